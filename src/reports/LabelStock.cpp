/*
 * Checks a layout against its sheet by the outermost edges of its cells, so no cell is visited
 * singly.
 */
#include "reports/LabelStock.h"

#include <QSizeF>

#include <algorithm>
#include <cmath>

namespace {

// The nearest and farthest edge of count cells of the given size, pitch
// apart from the first at margin.
struct Extent {
    long long from;
    long long to;
};

Extent CellsExtent(long long margin, long long size, long long pitch, long long count)
{
    // Needs a count of at least 1. Margin 19, size 263, pitch 275 and 3 cells give 550 here and a
    // far edge of 832; a negative pitch or size moves the near edge instead.
    const long long last = (count - 1) * pitch;
    return { margin + std::min(0LL, last) + std::min(0LL, size),
        margin + std::max(0LL, last) + std::max(0LL, size) };
}

} // namespace

QPageSize LabelStockPaper()
{
    return QPageSize(QPageSize::Letter);
}

bool LayoutFitsPaper(const LABELLAYOUT& layout, const QPageSize& paper)
{
    if (!layout.HasCells())
        return true;
    const QSizeF inches = paper.size(QPageSize::Inch);
    const long long width = std::llround(inches.width() * 100);
    const long long height = std::llround(inches.height() * 100);
    const Extent across = CellsExtent(layout.MarginsX, layout.SizeX, layout.PitchX, layout.NumCols);
    const Extent down = CellsExtent(layout.MarginsY, layout.SizeY, layout.PitchY, layout.NumRows);
    return across.from >= 0 && across.to <= width && down.from >= 0 && down.to <= height;
}
