#pragma once

#include "platform/printer/PrinterDevice.h"

#include <QImage>

// A printer with fixed metrics for tests: a resolution, a sheet size and a
// printable area given in pixels, so every coordinate can be worked out by
// hand.  Fonts measured on it use the given resolution; painting goes to a
// small image, since tests check records and text rather than pixels.
class CFixedPrinterDevice : public CPrinterDevice {
public:
    // Defaults: 600 dpi, US Letter (5100 x 6600), a quarter inch unprintable
    // at every edge.
    CFixedPrinterDevice(int nDpiX = 600, int nDpiY = 600, QSize pageSize = QSize(5100, 6600),
                        QRect printable = QRect(150, 150, 4800, 6300));

    QPaintDevice* PaintDevice() override { return &m_image; }
    QString Name() const override { return QStringLiteral("Test printer"); }
    int DpiX() const override { return m_nDpiX; }
    int DpiY() const override { return m_nDpiY; }
    QSize PhysicalPageSize() const override { return m_pageSize; }
    QRect PrintableArea() const override { return m_printable; }

private:
    int m_nDpiX;
    int m_nDpiY;
    QSize m_pageSize;
    QRect m_printable;
    QImage m_image;
};
