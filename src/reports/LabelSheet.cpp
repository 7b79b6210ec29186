#include "reports/LabelSheet.h"

#include "print/PrintDoc.h"
#include "print/Units.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

namespace {

int ClampToInt(long long v)
{
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

int ToPixels(int hundredths, int dpi)
{
    return ClampToInt(units::HundredthsToPixels(hundredths, dpi));
}

// A distance from the paper's corner, margin hundredths of an inch and
// steps times a pitch, in pixels (truncated, as every length of a layout).
// Distances far beyond any paper are held where the products cannot
// overflow; they stay off the paper on their side.
long long EdgeToPixels(long long margin, long long steps, const InchFraction& pitch, int dpi)
{
    constexpr long long kFar = 1LL << 40; // hundredths
    const long long den = std::max(1LL, pitch.den);
    // In 1 / (100 den) of an inch; each term is held within reach first.
    const long long far = kFar * den;
    const long long start = std::clamp(margin, -kFar, kFar) * den;
    const long long stepLimit = far / std::max(1LL, std::llabs(100 * pitch.num));
    const long long step = 100 * pitch.num * std::clamp(steps, -stepLimit, stepLimit);
    const long long distance = std::clamp(start + step, -far, far);
    const long long unit = 100 * den;
    return distance / unit * dpi + distance % unit * dpi / unit;
}

long long FloorDiv(long long a, long long b) // b > 0
{
    return a / b - (a % b < 0 ? 1 : 0);
}

// The cells along one direction, count of them at margin + k * pitch and
// size long, that reach into [from, to): the first index and one past the
// last.  Cells at one place (pitch 0) are one.
std::pair<long long, long long> CellsOnPaper(
    long long margin, long long pitch, long long size, long long count, long long from, long long to)
{
    // Cell k covers margin + k * pitch + near .. + far and shows when that
    // overlaps the paper.
    const long long near = std::min(0LL, size);
    const long long far = std::max(0LL, size);
    long long first = 0;
    long long end = 0;
    if (pitch == 0) {
        end = margin + far > from && margin + near < to ? 1 : 0;
    } else if (pitch > 0) {
        first = FloorDiv(from - far - margin, pitch) + 1;
        end = -FloorDiv(-(to - near - margin), pitch);
    } else {
        first = FloorDiv(margin + near - to, -pitch) + 1;
        end = -FloorDiv(-(margin + far - from), -pitch);
    }
    first = std::clamp(first, 0LL, count);
    end = std::clamp(end, first, std::min(count, pitch == 0 ? 1LL : count));
    return { first, end };
}

} // namespace

CLabelSheet::CLabelSheet(const LABELLAYOUT& layout, const CPrintDoc& doc)
    : CLabelSheet(layout, doc, LABELPITCH::Of(layout))
{
}

CLabelSheet::CLabelSheet(const LABELLAYOUT& layout, const CPrintDoc& doc, const LABELPITCH& pitch)
    : m_px(layout)
    , m_hundredths(layout)
    , m_pitch(pitch)
    , m_nDpiX(doc.m_nDpiX)
    , m_nDpiY(doc.m_nDpiY)
{
    m_px.SizeX = ToPixels(layout.SizeX, doc.m_nDpiX);
    m_px.PitchX = ToPixels(layout.PitchX, doc.m_nDpiX);
    m_px.MarginsX = ToPixels(layout.MarginsX, doc.m_nDpiX);
    m_px.SizeY = ToPixels(layout.SizeY, doc.m_nDpiY);
    m_px.PitchY = ToPixels(layout.PitchY, doc.m_nDpiY);
    m_px.MarginsY = ToPixels(layout.MarginsY, doc.m_nDpiY);
    // Output positions count from the printable area, the layout from the
    // paper's corner.
    m_rcPaper = doc.m_rcPrintable;
    if (doc.m_pPrinter) {
        const QPoint offset = doc.m_pPrinter->PrintingOffset();
        m_offset = offset;
        m_px.MarginsX = ClampToInt(static_cast<long long>(m_px.MarginsX) - offset.x());
        m_px.MarginsY = ClampToInt(static_cast<long long>(m_px.MarginsY) - offset.y());
        const QSize paper = doc.m_pPrinter->PhysicalPageSize();
        m_rcPaper
            = RECT { -offset.x(), -offset.y(), paper.width() - offset.x(), paper.height() - offset.y() };
    }
}

long long CLabelSheet::CellsPerSheet() const
{
    return m_px.HasCells() ? static_cast<long long>(m_px.NumCols) * m_px.NumRows : 0;
}

RECT CLabelSheet::CellRect(long long i) const
{
    const long long cols = std::max(1, m_px.NumCols);
    const auto column = static_cast<int>(i % cols);
    const auto row = static_cast<int>(i / cols);
    // Each edge is converted from its distance to the paper's corner (the
    // margin and the pitches up to it, in the stock's own fractions where
    // it gives them), so a pitch that is no whole number of pixels, or of
    // hundredths, does not add up its rounding across the sheet.  Wide
    // enough for any layout the settings hold; positions beyond int are off
    // every paper.
    const long long left = ClampToInt(EdgeToPixels(m_hundredths.MarginsX, column, m_pitch.x, m_nDpiX))
        - static_cast<long long>(m_offset.x());
    const long long top = ClampToInt(EdgeToPixels(m_hundredths.MarginsY, row, m_pitch.y, m_nDpiY))
        - static_cast<long long>(m_offset.y());
    RECT rc;
    rc.left = ClampToInt(left);
    rc.top = ClampToInt(top);
    rc.right = ClampToInt(left + m_px.SizeX);
    rc.bottom = ClampToInt(top + m_px.SizeY);
    return rc;
}

long long CLabelSheet::FirstCell(int startRow, int startCol) const
{
    // A column beyond the sheet's columns is off the sheet as a row beyond
    // its rows is: it must not count on into the next row.
    if (startRow < 1 || startCol < 1 || startRow > m_px.NumRows || startCol > m_px.NumCols)
        return 0;
    const long long cell = (static_cast<long long>(startRow) - 1) * m_px.NumCols + startCol - 1;
    return cell >= CellsPerSheet() ? 0 : cell;
}

void CLabelSheet::Begin(CPrintDoc& doc, int startRow, int startCol)
{
    m_nCell = FirstCell(startRow, startCol);
    PutGuides(doc);
}

RECT CLabelSheet::Current(CPrintDoc& doc)
{
    if (m_nCell >= CellsPerSheet()) {
        doc.NewPage();
        m_nCell = 0;
        PutGuides(doc);
    }
    return CellRect(m_nCell);
}

void CLabelSheet::PutGuides(CPrintDoc& doc) const
{
    // Only the cells on the paper have a guide to show: a layout of more
    // cells than a sheet can hold would otherwise take hours and all memory.
    const auto [firstColumn, endColumn]
        = CellsOnPaper(m_px.MarginsX, m_px.PitchX, m_px.SizeX, m_px.NumCols, m_rcPaper.left, m_rcPaper.right);
    const auto [firstRow, endRow]
        = CellsOnPaper(m_px.MarginsY, m_px.PitchY, m_px.SizeY, m_px.NumRows, m_rcPaper.top, m_rcPaper.bottom);
    for (long long column = firstColumn; column < endColumn; ++column)
        for (long long row = firstRow; row < endRow; ++row) {
            const RECT rc = CellRect(row * m_px.NumCols + column);
            doc.PutPreviewRect(rc.left, rc.top, rc.right, rc.bottom, QStringLiteral("N"));
        }
}
