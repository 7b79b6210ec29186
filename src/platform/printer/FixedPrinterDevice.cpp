#include "platform/printer/FixedPrinterDevice.h"

#include <cmath>

namespace {

int DotsPerMeter(int dpi)
{
    return static_cast<int>(std::lround(dpi / 0.0254));
}

}  // namespace

CFixedPrinterDevice::CFixedPrinterDevice(int nDpiX, int nDpiY, QSize pageSize, QRect printable)
    : m_nDpiX(nDpiX), m_nDpiY(nDpiY), m_pageSize(pageSize), m_printable(printable), m_image(64, 64, QImage::Format_RGB32)
{
    // The image's resolution is what fonts measured on it see.
    m_image.setDotsPerMeterX(DotsPerMeter(nDpiX));
    m_image.setDotsPerMeterY(DotsPerMeter(nDpiY));
    m_image.fill(Qt::white);
}
