#pragma once

#include "platform/printer/PrinterDevice.h"

#include <QPrinter>

#include <memory>

// The system's default print queue through Qt PrintSupport; without any
// queue, Qt's PDF printer (a file chosen when printing), so preview, printing
// and exports always have a device.
class CQtPrinterDevice : public CPrinterDevice {
public:
    CQtPrinterDevice();
    ~CQtPrinterDevice() override;

    QPaintDevice* PaintDevice() override;
    QString Name() const override;
    int DpiX() const override;
    int DpiY() const override;
    QSize PhysicalPageSize() const override;
    QRect PrintableArea() const override;

    // True when no print queue exists and the PDF printer stands in.
    bool IsPdfPrinter() const { return m_bPdf; }
    QPrinter& printer() { return *m_printer; }

private:
    std::unique_ptr<QPrinter> m_printer;
    bool m_bPdf = false;
};
