#include "platform/printer/QtPrinterDevice.h"

#include <QPageLayout>
#include <QPrinterInfo>

CQtPrinterDevice::CQtPrinterDevice()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) {
        m_printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    } else {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_bPdf = true;
    }
    m_printer->setFullPage(true);
}

CQtPrinterDevice::~CQtPrinterDevice() = default;

QPaintDevice* CQtPrinterDevice::PaintDevice()
{
    return m_printer.get();
}

QString CQtPrinterDevice::Name() const
{
    return m_bPdf ? QStringLiteral("PDF") : m_printer->printerName();
}

int CQtPrinterDevice::DpiX() const
{
    return m_printer->logicalDpiX();
}

int CQtPrinterDevice::DpiY() const
{
    return m_printer->logicalDpiY();
}

QSize CQtPrinterDevice::PhysicalPageSize() const
{
    return m_printer->pageLayout().fullRectPixels(m_printer->resolution()).size();
}

QRect CQtPrinterDevice::PrintableArea() const
{
    // The printable area is the sheet less the device's minimum margins.
    QPageLayout layout = m_printer->pageLayout();
    layout.setMargins(layout.minimumMargins());
    return layout.paintRectPixels(m_printer->resolution());
}
