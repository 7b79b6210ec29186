#pragma once

#include <QPageSize>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QPaintDevice;
class QPainter;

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

    // The device the queue prints to (its device address), shown while
    // printing.
    virtual QString PortName() const { return QString(); }
    // Turns the sheet; the metrics above follow.
    virtual void SetOrientation(bool landscape) = 0;
    virtual bool IsLandscape() const = 0;
    // Prints on the given paper from now on (a stock of labels on its own
    // sheet); the metrics above follow.  False, with the paper unchanged,
    // when the device cannot take it or a job is under way.
    virtual bool SetPaper(const QPageSize& paper) = 0;

    // A print job of one copy: StartJob opens it with its first page ready
    // (false when it cannot be started), NewPage ends a page and starts the
    // next, EndJob finishes the job.  JobPainter paints the current page,
    // in device pixels from the sheet's top left corner.
    virtual bool StartJob(const QString& docName) = 0;
    virtual bool NewPage() = 0;
    virtual bool EndJob() = 0;
    virtual QPainter* JobPainter() = 0;

    // True when the device prints into a file whose name must be chosen
    // before a job starts (the PDF printer that stands in for a missing
    // queue).
    virtual bool NeedsOutputFile() const { return false; }
    virtual void SetOutputFile(const QString& path) { (void)path; }
};
