#pragma once

#include "platform/printer/PrinterDevice.h"

#include <QImage>
#include <QPainter>
#include <QPicture>

#include <memory>
#include <vector>

// A printer with fixed metrics for tests: a resolution, a sheet size and a
// printable area given in pixels, so every coordinate can be worked out by
// hand.  Fonts measured on it use the given resolution.  A print job records
// each page as a picture of its painting; a job start can be made to fail.
class CFixedPrinterDevice : public CPrinterDevice {
public:
    // Defaults: 600 dpi, US Letter (5100 x 6600), a quarter inch unprintable
    // at every edge.
    CFixedPrinterDevice(int nDpiX = 600, int nDpiY = 600, QSize pageSize = QSize(5100, 6600),
        QRect printable = QRect(150, 150, 4800, 6300));
    ~CFixedPrinterDevice() override;

    QPaintDevice* PaintDevice() override { return &m_image; }
    QString Name() const override { return QStringLiteral("Test printer"); }
    QString PortName() const override { return QStringLiteral("test:"); }
    int DpiX() const override { return m_nDpiX; }
    int DpiY() const override { return m_nDpiY; }
    QSize PhysicalPageSize() const override;
    QRect PrintableArea() const override;
    void SetOrientation(bool landscape) override { m_bLandscape = landscape; }
    bool IsLandscape() const override { return m_bLandscape; }
    // A new sheet size at the device's resolution; the unprintable strips
    // at the four edges stay as they were.
    bool SetPaper(const QPageSize& paper) override;

    bool StartJob(const QString& docName) override;
    bool NewPage() override;
    bool EndJob() override;
    QPainter* JobPainter() override { return m_painter.get(); }

    // Test controls and records.
    void SetFailJobStart(bool fail) { m_bFailStart = fail; }
    // The papers asked for, in order.
    const std::vector<QPageSize>& Papers() const { return m_papers; }
    struct Job {
        QString name;
        std::vector<QPicture> pages;
        bool ended = false;
    };
    const std::vector<Job>& Jobs() const { return m_jobs; }
    // A recorded page replayed onto a white image of the sheet's size.
    QImage PageImage(size_t job, size_t page) const;

private:
    void BeginPage();
    void FinishPage();

    int m_nDpiX;
    int m_nDpiY;
    QSize m_pageSize;
    QRect m_printable;
    bool m_bLandscape = false;
    bool m_bFailStart = false;
    QImage m_image;
    std::vector<Job> m_jobs;
    std::vector<QPageSize> m_papers;
    std::unique_ptr<QPicture> m_page;
    std::unique_ptr<QPainter> m_painter;
};
