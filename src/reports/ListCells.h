#pragma once
// The cells of a list line laid out in their columns.  On the pages a text
// that does not fit its column wraps to further lines inside it and the row
// grows, as a word processor's table does; a value that must be read whole
// (a phone number, an amount, a date, a time) is never cut: it is printed
// in a smaller copy of the row's font, one spare slot per column, whose size
// is the smallest any row of the build needed, down to a readable floor;
// only a value that the floor cannot hold takes a second line, broken at
// its blanks.  The files carry every value whole, one line per row.

#include <QString>
#include <QStringList>

#include <vector>

class CPrintDoc;

class CListCells {
public:
    // The first spare font slot; column i takes the spare slot after it.
    static constexpr int kFirstSpareSlot = 2;
    // The smallest size a whole value is made, in points.
    static constexpr int kFloorPoints = 6;

    struct Row {
        std::vector<QStringList> lines; // each cell's lines, at least one
        std::vector<int> fonts; // the font slot each cell is printed in
        int height = 1; // the lines the row takes
    };

    // The columns whose values are read whole, by index; the others wrap.
    void SetWholeColumns(std::vector<bool> whole) { m_whole = std::move(whole); }
    // A new build: the spare slots' sizes are forgotten.
    void Reset() { m_points.clear(); }

    // The cells laid out at the current stops in the current font on a
    // line width wide; a header's cells all wrap.
    Row Lay(CPrintDoc& doc, const QStringList& cells, bool header, int width);
    // Prints the row from the current line: each line of it the cells at
    // their stops, separated by tab moves, the last one ending the line.
    void Print(CPrintDoc& doc, const Row& row) const;

private:
    // The text's lines in the slot wrapped at room, without the blanks they
    // broke at.
    static QStringList Wrapped(CPrintDoc& doc, int slot, const QString& text, int room);
    // The slot that prints text within room: the row's slot when it fits,
    // else the column's spare slot made small enough (the floor at the
    // least).
    int WholeSlot(CPrintDoc& doc, size_t column, int slot, const QString& text, int room);

    std::vector<bool> m_whole;
    std::vector<int> m_points; // each column's spare size (0: unused)
};
