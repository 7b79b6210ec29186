/*
 * Stands in for a printer by recording pages as QPicture objects under a given resolution, page
 * size and printable area. StartJob opens a job and its first page, NewPage files the current page
 * and begins another, and EndJob files the last. A live m_painter marks an open job, and calls
 * that do not fit that state return false.
 */
#include "platform/printer/FixedPrinterDevice.h"

#include <cmath>

namespace {

// An inch is 0.0254 metres, so 300 dpi becomes 11811.
int DotsPerMeter(int dpi)
{
    return static_cast<int>(std::lround(dpi / 0.0254));
}

} // namespace

CFixedPrinterDevice::CFixedPrinterDevice(int nDpiX, int nDpiY, QSize pageSize, QRect printable)
    : m_nDpiX(nDpiX)
    , m_nDpiY(nDpiY)
    , m_pageSize(pageSize)
    , m_printable(printable)
    , m_image(64, 64, QImage::Format_RGB32)
{
    // The image's resolution is what fonts measured on it see.
    m_image.setDotsPerMeterX(DotsPerMeter(nDpiX));
    m_image.setDotsPerMeterY(DotsPerMeter(nDpiY));
    m_image.fill(Qt::white);
}

CFixedPrinterDevice::~CFixedPrinterDevice()
{
    if (m_painter)
        EndJob();
}

QSize CFixedPrinterDevice::PhysicalPageSize() const
{
    return m_bLandscape ? m_pageSize.transposed() : m_pageSize;
}

QRect CFixedPrinterDevice::PrintableArea() const
{
    if (!m_bLandscape)
        return m_printable;
    // Landscape swaps the axes, so the left margin becomes the top one.
    return QRect(m_printable.top(), m_printable.left(), m_printable.height(), m_printable.width());
}

bool CFixedPrinterDevice::SetPaper(const QPageSize& paper)
{
    if (!paper.isValid() || m_painter)
        return false;
    m_papers.push_back(paper);
    const QSizeF inches = paper.size(QPageSize::Inch);
    const QSize size(static_cast<int>(std::lround(inches.width() * m_nDpiX)),
        static_cast<int>(std::lround(inches.height() * m_nDpiY)));
    // The right and bottom margins are carried over to the new paper; left and top stay put. A
    // page 2550 wide with right() at 2499 gives 51, so a width of 2481 moves right() to 2430.
    const int right = m_pageSize.width() - m_printable.right();
    const int bottom = m_pageSize.height() - m_printable.bottom();
    m_printable.setRight(size.width() - right);
    m_printable.setBottom(size.height() - bottom);
    m_pageSize = size;
    return true;
}

void CFixedPrinterDevice::BeginPage()
{
    m_page = std::make_unique<QPicture>();
    m_painter = std::make_unique<QPainter>(m_page.get());
}

void CFixedPrinterDevice::FinishPage()
{
    if (!m_painter)
        return;
    // Painting must end before the picture is copied into the job, and the painter goes before the
    // picture it draws on.
    m_painter->end();
    m_painter.reset();
    m_jobs.back().pages.push_back(*m_page);
    m_page.reset();
}

bool CFixedPrinterDevice::StartJob(const QString& docName)
{
    if (m_bFailStart || m_painter)
        return false;
    m_jobs.push_back(Job { docName, {}, false });
    BeginPage();
    return true;
}

bool CFixedPrinterDevice::NewPage()
{
    if (!m_painter)
        return false;
    FinishPage();
    BeginPage();
    return true;
}

bool CFixedPrinterDevice::EndJob()
{
    if (!m_painter)
        return false;
    FinishPage();
    m_jobs.back().ended = true;
    return true;
}

QImage CFixedPrinterDevice::PageImage(size_t job, size_t page) const
{
    QImage image(PhysicalPageSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    // An unknown job or page gives a blank white image.
    if (job < m_jobs.size() && page < m_jobs[job].pages.size()) {
        QPainter p(&image);
        // Copied because play() is not const while this method is.
        QPicture picture = m_jobs[job].pages[page];
        picture.play(&p);
    }
    return image;
}
