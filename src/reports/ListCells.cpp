/*
 * Lays out one row of list cells and prints it. Lay measures each cell against its column's room
 * and records its lines and font slot; Print then replays that Row line by line, tabbing between
 * columns. Columns marked in m_whole are shrunk by WholeSlot before they wrap, and m_points
 * remembers the size found for later rows. Print compares the recorded slots with the document's
 * current font, so that font must be the one the row was laid in.
 */
#include "reports/ListCells.h"

#include "print/PrintDoc.h"
#include "reports/ColumnFit.h"

#include <algorithm>

CListCells::Row CListCells::Lay(CPrintDoc& doc, const QStringList& cells, bool header, int width)
{
    Row row;
    const int slot = std::clamp(doc.m_nCurFont, 0, CPrintDoc::kFontSlots - 1);
    row.fonts.assign(static_cast<size_t>(cells.size()), slot);
    if (doc.m_chMode != 'P') {
        for (const QString& cell : cells)
            row.lines.push_back({ cell });
        return row;
    }
    std::vector<ColumnStop> stops;
    for (qsizetype i = 0; i < cells.size() && i < CPrintDoc::kTabStops; ++i) {
        const TABSTOP& t = doc.m_Tabs[static_cast<size_t>(i)];
        stops.push_back({ t.nX, t.chKind });
    }
    auto measure = [&doc, slot](const QString& text) { return doc.TextWidth(slot, text); };
    const std::vector<CellRoom> rooms
        = CellRooms(cells, stops, width, doc.TextWidth(slot, QStringLiteral(" ")), measure);
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const size_t c = static_cast<size_t>(i);
        const QString& text = cells[i];
        const int room = rooms[c].width();
        // A cell that fits stays in the row's font, even where its column already has a smaller
        // spare size.
        if (text.isEmpty() || measure(text) <= room) {
            row.lines.push_back({ text });
        } else if (!header && c < m_whole.size() && m_whole[c]) {
            // Smaller type first; only what the smallest readable size
            // cannot hold takes a second line, broken at its blanks.
            row.fonts[c] = WholeSlot(doc, c, slot, text, room);
            if (doc.TextWidth(row.fonts[c], text) <= room)
                row.lines.push_back({ text });
            else
                row.lines.push_back(Wrapped(doc, row.fonts[c], text, room));
        } else {
            row.lines.push_back(Wrapped(doc, slot, text, room));
        }
        row.height = std::max(row.height, static_cast<int>(row.lines.back().size()));
    }
    return row;
}

QStringList CListCells::Wrapped(CPrintDoc& doc, int slot, const QString& text, int room)
{
    QStringList lines = doc.WrapText(slot, text, std::max(1, room));
    // The blank a line broke at stays out of its column.
    for (QString& line : lines)
        while (line.endsWith(u' '))
            line.chop(1);
    return lines;
}

int CListCells::WholeSlot(CPrintDoc& doc, size_t column, int slot, const QString& text, int room)
{
    const int spare = kFirstSpareSlot + static_cast<int>(column);
    // Without a spare slot the row's own comes back, in which the text is already known to be too
    // wide, so Lay wraps it.
    if (spare >= CPrintDoc::kFontSlots)
        return slot;
    if (m_points.size() <= column)
        m_points.resize(column + 1, 0);
    CPrintFont& f = doc.m_Fonts[static_cast<size_t>(spare)];
    const FONTSPEC spec = doc.m_Fonts[static_cast<size_t>(slot)].m_Spec;
    // The spare size only ever goes down, so that the rows printed before
    // in that slot still fit.
    const int floor = std::min(spec.PointSize, kFloorPoints);
    // The full size has already failed in Lay, so the search begins one point below it, but not
    // under the floor. A 0 in m_points means the column has not been shrunk yet.
    int hi = std::max(floor, spec.PointSize - 1);
    if (m_points[column] > 0)
        hi = std::min(hi, m_points[column]);
    int lo = floor;
    f.m_Spec = spec;
    // Finds the largest size that fits: with lo 6 and hi 9 it tries 8, then 9 or 7. Mid must round
    // up, since with lo 7 and hi 8 rounding down could try 7 forever. The floor is taken without
    // being measured, which is why Lay checks the width again.
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        f.m_Spec.PointSize = mid;
        if (doc.TextWidth(spare, text) <= room)
            lo = mid;
        else
            hi = mid - 1;
    }
    f.m_Spec.PointSize = lo;
    if (doc.m_dcPrinter)
        f.CreateForDC(doc.m_dcPrinter, doc.m_dcPrinter);
    m_points[column] = lo;
    return spare;
}

void CListCells::Print(CPrintDoc& doc, const Row& row) const
{
    const size_t n = row.lines.size();
    if (n == 0)
        return;
    const int slot = std::clamp(doc.m_nCurFont, 0, CPrintDoc::kFontSlots - 1);
    auto printIn = [&doc, slot](int cellSlot, const QString& text) {
        if (cellSlot != slot)
            doc.SetFont(cellSlot);
        doc.PrintText(text, false);
        if (cellSlot != slot)
            doc.SetFont(slot);
    };
    for (int k = 0; k < row.height; ++k) {
        for (size_t i = 0; i < n; ++i) {
            const QStringList& lines = row.lines[i];
            const QString text = k < lines.size() ? lines[k] : QString();
            if (i + 1 < n) {
                if (!text.isEmpty())
                    printIn(row.fonts[i], text);
                // Tabs even past a cell that is empty or out of lines, so the next cell still
                // starts in its own column.
                doc.Tab();
            } else if (row.fonts[i] == slot) {
                doc.PrintText(text, true);
            } else {
                // The line ends in the row's font, whose line height the
                // next line is below.
                printIn(row.fonts[i], text);
                doc.PrintText(QString(), true);
            }
        }
    }
}
