#include "platform/printer/QtPrinterDevice.h"

#include "platform/files/CScratchFile.h"
#include "platform/printer/PdfCheck.h"

#include "platform/printer/SystemPaper.h"

#include <QFile>
#include <QPageLayout>
#include <QPrintEngine>
#include <QPrinterInfo>
#include <QUrl>

#include <cups/cups.h>

namespace {

// The print engine's property that carries further options of the print
// system's job (name, value, name, value, ...).
constexpr auto kJobOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The print system's description of one queue, freed when done.
struct CupsDest {
    cups_dest_t* dest = nullptr;
    explicit CupsDest(const QString& name)
        : dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.toLocal8Bit().constData(), nullptr))
    {
    }
    ~CupsDest()
    {
        if (dest)
            cupsFreeDests(1, dest);
    }
    CupsDest(const CupsDest&) = delete;
    CupsDest& operator=(const CupsDest&) = delete;
    QString Option(const char* key) const
    {
        const char* value = dest ? cupsGetOption(key, dest->num_options, dest->options) : nullptr;
        return value ? QString::fromUtf8(value) : QString();
    }
};

// A device address without any user name or password it may carry.
QString WithoutCredentials(const QString& uri)
{
    const QUrl url(uri);
    if (!url.isValid() || url.userInfo().isEmpty())
        return uri;
    return url.toString(QUrl::RemoveUserInfo);
}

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
        m_printer->setPageSize(SystemPaper());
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
    : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
    , m_bPdf(true)
{
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setPageSize(SystemPaper());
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
    const QPageLayout layout = m_printer->pageLayout();
    QMarginsF edges = layout.minimumMargins();
    // A queue names the edges of the upright sheet, and they stay so when
    // the sheet is turned.  Landscape turns the page a quarter turn
    // counter-clockwise on the sheet, as the print system does: the page's
    // left edge is the sheet's bottom, its top the sheet's left side.
    if (layout.orientation() == QPageLayout::Landscape)
        edges = QMarginsF(edges.bottom(), edges.left(), edges.top(), edges.right());
    const QPageLayout printable(layout.pageSize(), layout.orientation(), edges, layout.units(), edges);
    return printable.paintRectPixels(m_printer->resolution());
}

QString CQtPrinterDevice::PortName() const
{
    if (m_bPdf)
        return m_printer->outputFileName();
    // The device the queue sends its jobs to, or when the print system does
    // not say, the printer's make and model.
    const CupsDest dest(m_printer->printerName());
    const QString uri = dest.Option("device-uri");
    if (!uri.isEmpty())
        return WithoutCredentials(uri);
    const QPrinterInfo info = QPrinterInfo::printerInfo(m_printer->printerName());
    return info.isNull() ? QString() : info.makeAndModel();
}

void CQtPrinterDevice::SetOrientation(bool landscape)
{
    m_printer->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool CQtPrinterDevice::SetPaper(const QPageSize& paper)
{
    if (!paper.isValid() || m_painter)
        return false;
    QPageSize use = paper;
    // A queue may offer one size under several names (Letter and ANSI A);
    // the one under the paper's own name is the one its edges are given for.
    if (!m_bPdf) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(m_printer->printerName());
        for (const QPageSize& size : info.supportedPageSizes())
            if (size.key() == paper.key() && size.isEquivalentTo(paper)) {
                use = size;
                break;
            }
    }
    return m_printer->setPageSize(use) && m_printer->pageLayout().pageSize().isEquivalentTo(paper);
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
    // Pages are laid out on the paper and within the printable area the
    // queue reports, so the queue prints them as they are: never shrunk or
    // stretched to its paper (which would move every label off its cell).
    if (!m_bPdf)
        m_printer->printEngine()->setProperty(kJobOptions,
            QStringList { QStringLiteral("print-scaling"), QStringLiteral("none"),
                QStringLiteral("fit-to-page"), QStringLiteral("false") });
    // The PDF file is written beside the one it replaces, which stays whole
    // until the job is complete.
    if (m_bPdf) {
        m_strPdfTarget = m_printer->outputFileName();
        m_pPdfScratch = std::make_unique<CScratchFile>(m_strPdfTarget);
        if (!m_pPdfScratch->Create()) {
            m_pPdfScratch.reset();
            return false;
        }
        m_printer->setOutputFileName(m_pPdfScratch->Path());
    }
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(m_printer.get())) {
        FinishPdf(false);
        return false;
    }
    m_painter = std::move(painter);
    return true;
}

bool CQtPrinterDevice::FinishPdf(bool ended)
{
    if (!m_pPdfScratch)
        return ended;
    m_printer->setOutputFileName(m_strPdfTarget);
    // The engine does not say when the disk refused its bytes: the file is
    // put in place only when it was written to its end.
    QFile written(m_pPdfScratch->Path());
    const bool whole = ended && written.open(QIODevice::ReadOnly) && IsWholePdf(written.readAll())
        && written.error() == QFileDevice::NoError;
    const bool installed = whole && m_pPdfScratch->Install();
    m_pPdfScratch.reset(); // removes a file not put in place
    return installed;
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
    return FinishPdf(ok);
}
