#pragma once

#include "platform/printer/PrinterDevice.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

class CScratchFile;

// The system's default print queue through Qt PrintSupport; without any
// queue, Qt's PDF printer (a file chosen when printing), so preview, printing
// and exports always have a device.
class CQtPrinterDevice : public CPrinterDevice {
public:
    // The system's default queue on its own default paper, or the PDF
    // printer on the system's paper when there is none.
    CQtPrinterDevice();
    // The named queue.
    explicit CQtPrinterDevice(const QPrinterInfo& queue);
    // The PDF printer writing pdfFile, on the system's paper.
    explicit CQtPrinterDevice(const QString& pdfFile);
    ~CQtPrinterDevice() override;

    QPaintDevice* PaintDevice() override;
    QString Name() const override;
    int DpiX() const override;
    int DpiY() const override;
    QSize PhysicalPageSize() const override;
    QRect PrintableArea() const override;
    QString PortName() const override;
    void SetOrientation(bool landscape) override;
    bool SetPaper(const QPageSize& paper) override;
    bool IsLandscape() const override;

    bool StartJob(const QString& docName) override;
    bool NewPage() override;
    // Ends the job; a PDF file is put in place of the old one only when it
    // was written whole (false otherwise, and the old file stays).
    bool EndJob() override;
    QPainter* JobPainter() override { return m_painter.get(); }

    bool NeedsOutputFile() const override { return m_bPdf; }
    void SetOutputFile(const QString& path) override;

    // True when no print queue exists and the PDF printer stands in.
    bool IsPdfPrinter() const { return m_bPdf; }
    QPrinter& printer() { return *m_printer; }

private:
    // After the painter ended (ended: it said it did): puts a PDF job's file
    // in place when it is whole; the job's result.
    bool FinishPdf(bool ended);

    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    bool m_bPdf = false;
    // The PDF file of the job, while it is written beside the file it
    // replaces; put in place by EndJob when it is whole.
    std::unique_ptr<CScratchFile> m_pPdfScratch;
    QString m_strPdfTarget;
};
