/*
 * Works out how wide each cell of a row may be and cuts texts to that width. FitRowCells takes the
 * rooms from CellRooms and passes each to CutToWidth; all measuring goes through the caller's
 * width function.
 */
#include "reports/ColumnFit.h"

#include <algorithm>

QString CutToWidth(const QString& text, int room, const std::function<int(const QString&)>& width)
{
    if (room <= 0)
        return QString();
    if (width(text) <= room)
        return text;
    qsizetype lo = 0;
    qsizetype hi = text.size();
    while (lo < hi) {
        // Rounding up keeps the search moving: with lo 3 and hi 4, mid is 4, while rounding down
        // would give 3 again without end.
        const qsizetype mid = (lo + hi + 1) / 2;
        if (width(text.left(mid)) <= room)
            lo = mid;
        else
            hi = mid - 1;
    }
    if (lo > 0 && text[lo - 1].isHighSurrogate())
        --lo;
    return text.left(lo);
}

std::vector<CellRoom> CellRooms(const QStringList& cells, const std::vector<ColumnStop>& stops, int textWidth,
    int gap, const std::function<int(const QString&)>& width)
{
    const qsizetype n = cells.size();
    // Cell 0 starts at the left edge whatever stops[0] holds. A cell past the last stop gets kind
    // 'X' at textWidth, which leaves it no width.
    auto stop = [&](qsizetype i) {
        if (i <= 0)
            return ColumnStop { 0, 'L' };
        return i < static_cast<qsizetype>(stops.size()) ? stops[static_cast<size_t>(i)]
                                                        : ColumnStop { textWidth, 'X' };
    };
    std::vector<CellRoom> rooms(static_cast<size_t>(n));
    std::vector<int> used(static_cast<size_t>(n), 0);
    // Right-aligned cells first: the amounts keep their room, and a text to
    // their left gives way.
    for (qsizetype i = 0; i < n; ++i) {
        const ColumnStop s = stop(i);
        if (s.kind != 'R')
            continue;
        const ColumnStop before = stop(i - 1);
        const int left = std::max(0, before.x + (before.kind == 'R' ? gap : 0));
        CellRoom& room = rooms[static_cast<size_t>(i)];
        room = { left, std::max(left, std::min(s.x, textWidth)) };
        // The room taken is the text's width, not the whole column. With stops 0, 100 and a
        // right-aligned 300, gap 10 and an amount 60 wide, the middle cell runs from 100 to 230.
        used[static_cast<size_t>(i)] = std::min(width(cells[i]), room.width());
    }
    for (qsizetype i = 0; i < n; ++i) {
        const ColumnStop s = stop(i);
        if (s.kind == 'R')
            continue;
        int right = textWidth;
        if (i + 1 < n) {
            const ColumnStop next = stop(i + 1);
            if (next.kind == 'R')
                right = next.x - used[static_cast<size_t>(i + 1)] - gap;
            else if (next.kind != 'X')
                right = next.x - gap;
        }
        right = std::min(right, textWidth);
        int left = s.x;
        if (s.kind == 'C') {
            // Centred on its stop, within the columns on either side.
            const int half = std::min(s.x - stop(i - 1).x, right - s.x);
            left = s.x - half;
            right = s.x + half;
        }
        // A right edge left of the start becomes a width of zero, never a negative one.
        rooms[static_cast<size_t>(i)] = { left, std::max(left, right) };
    }
    return rooms;
}

QStringList FitRowCells(const QStringList& cells, const std::vector<ColumnStop>& stops, int textWidth,
    int gap, const std::function<int(const QString&)>& width)
{
    const std::vector<CellRoom> rooms = CellRooms(cells, stops, textWidth, gap, width);
    QStringList out = cells;
    for (qsizetype i = 0; i < cells.size(); ++i)
        out[i] = CutToWidth(cells[i], rooms[static_cast<size_t>(i)].width(), width);
    return out;
}
