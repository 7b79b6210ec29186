#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QPaintDevice;

// A printer as the print engine sees it: a paint device with its resolution,
// physical page size, printable area and the offset of that area from the
// page's top-left corner, all in device pixels.
class CPrinterDevice {
public:
    virtual ~CPrinterDevice() = default;

    // The device fonts are measured and pages are painted on.
    virtual QPaintDevice* PaintDevice() = 0;
    virtual QString Name() const = 0;

    virtual int DpiX() const = 0;
    virtual int DpiY() const = 0;
    // The whole sheet.
    virtual QSize PhysicalPageSize() const = 0;
    // The part of the sheet the device can print on, in sheet coordinates.
    virtual QRect PrintableArea() const = 0;
    // Top-left corner of the printable area on the sheet.
    QPoint PrintingOffset() const { return PrintableArea().topLeft(); }
};
