#include "platform/printer/QtPrinterDevice.h"

#include <QPageLayout>
#include <QPrinterInfo>

namespace {

// A queue prints on the paper it is set up for: QPrinter otherwise keeps its
// own default (A4) whenever the queue also offers that size.
void UseQueuePaper(QPrinter& printer, const QPrinterInfo& queue)
{
    const QPageSize paper = queue.defaultPageSize();
    if (paper.isValid())
        printer.setPageSize(paper);
}

} // namespace

CQtPrinterDevice::CQtPrinterDevice()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) {
        m_printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        UseQueuePaper(*m_printer, info);
    } else {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_bPdf = true;
    }
    m_printer->setFullPage(true);
}

CQtPrinterDevice::CQtPrinterDevice(const QPrinterInfo& queue)
    : m_printer(std::make_unique<QPrinter>(queue, QPrinter::HighResolution))
{
    UseQueuePaper(*m_printer, queue);
    m_printer->setFullPage(true);
}

CQtPrinterDevice::CQtPrinterDevice(const QString& pdfFile)
    : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)), m_bPdf(true)
{
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setOutputFileName(pdfFile);
    m_printer->setFullPage(true);
}

CQtPrinterDevice::~CQtPrinterDevice()
{
    if (m_painter)
        EndJob();
}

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
    // The printer paints the full sheet, and a full-page layout would give
    // the full sheet as its paint rectangle whatever its margins.
    QPageLayout layout = m_printer->pageLayout();
    layout.setMode(QPageLayout::StandardMode);
    layout.setMargins(layout.minimumMargins());
    return layout.paintRectPixels(m_printer->resolution());
}

QString CQtPrinterDevice::PortName() const
{
    if (m_bPdf)
        return m_printer->outputFileName();
    const QPrinterInfo info = QPrinterInfo::printerInfo(m_printer->printerName());
    return info.isNull() ? QString() : info.location();
}

void CQtPrinterDevice::SetOrientation(bool landscape)
{
    m_printer->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool CQtPrinterDevice::IsLandscape() const
{
    return m_printer->pageLayout().orientation() == QPageLayout::Landscape;
}

void CQtPrinterDevice::SetOutputFile(const QString& path)
{
    m_printer->setOutputFileName(path);
}

bool CQtPrinterDevice::StartJob(const QString& docName)
{
    if (m_painter)
        return false;
    if (m_bPdf && m_printer->outputFileName().isEmpty())
        return false;
    // Pages, odd or even and copies are chosen by the caller, which sends
    // each page once: the queue prints one copy of everything it gets.
    m_printer->setDocName(docName);
    m_printer->setCopyCount(1);
    m_printer->setCollateCopies(false);
    m_printer->setPrintRange(QPrinter::AllPages);
    m_printer->setPageOrder(QPrinter::FirstPageFirst);
    m_printer->setDuplex(QPrinter::DuplexNone);
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(m_printer.get()))
        return false;
    m_painter = std::move(painter);
    return true;
}

bool CQtPrinterDevice::NewPage()
{
    return m_painter && m_printer->newPage();
}

bool CQtPrinterDevice::EndJob()
{
    if (!m_painter)
        return false;
    const bool ok = m_painter->end();
    m_painter.reset();
    return ok;
}
