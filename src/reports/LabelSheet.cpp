#include "reports/LabelSheet.h"

#include "print/PrintDoc.h"

#include <algorithm>

namespace {

int ToPixels(int hundredths, int dpi)
{
    return static_cast<int>(static_cast<long long>(hundredths) * dpi / 100);
}

} // namespace

CLabelSheet::CLabelSheet(const LABELLAYOUT& layout, const CPrintDoc& doc)
    : m_px(layout)
{
    m_px.SizeX = ToPixels(layout.SizeX, doc.m_nDpiX);
    m_px.PitchX = ToPixels(layout.PitchX, doc.m_nDpiX);
    m_px.MarginsX = ToPixels(layout.MarginsX, doc.m_nDpiX);
    m_px.SizeY = ToPixels(layout.SizeY, doc.m_nDpiY);
    m_px.PitchY = ToPixels(layout.PitchY, doc.m_nDpiY);
    m_px.MarginsY = ToPixels(layout.MarginsY, doc.m_nDpiY);
    // Output positions count from the printable area, the layout from the
    // paper's corner.
    if (doc.m_pPrinter) {
        const QPoint offset = doc.m_pPrinter->PrintingOffset();
        m_px.MarginsX -= offset.x();
        m_px.MarginsY -= offset.y();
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
    RECT rc;
    rc.left = m_px.MarginsX + column * m_px.PitchX;
    rc.top = m_px.MarginsY + row * m_px.PitchY;
    rc.right = rc.left + m_px.SizeX;
    rc.bottom = rc.top + m_px.SizeY;
    return rc;
}

long long CLabelSheet::FirstCell(int startRow, int startCol) const
{
    const long long cell = (static_cast<long long>(startRow) - 1) * m_px.NumCols + startCol - 1;
    return cell < 0 || cell >= CellsPerSheet() ? 0 : cell;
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
    for (int column = 0; column < m_px.NumCols; ++column)
        for (int row = 0; row < m_px.NumRows; ++row) {
            const RECT rc = CellRect(static_cast<long long>(row) * m_px.NumCols + column);
            doc.PutPreviewRect(rc.left, rc.top, rc.right, rc.bottom, QStringLiteral("N"));
        }
}
