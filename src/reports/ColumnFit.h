#pragma once
// The room of each cell of one list row, so that no text runs over the
// column beside it or past the right edge of the text: a text wraps inside
// it, a value read whole is made to fit it.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

struct ColumnStop {
    int x = 0; // from the left edge of the text
    char kind = 'L'; // the stop's TabKind letter
};

// The horizontal extent of a cell, from the left edge of the text.
struct CellRoom {
    int left = 0;
    int right = 0;
    int width() const { return right - left; }
};

// cells[i] stands at stops[i] (stops[0] is the left edge).  A right-aligned
// cell ends at its stop and may reach back to the stop before it (a gap
// short of it when that one is right-aligned too); a left-aligned cell ends
// a gap before the next column begins: the next stop, or where the next
// cell's right-aligned text begins; the last cell ends at textWidth.
std::vector<CellRoom> CellRooms(const QStringList& cells, const std::vector<ColumnStop>& stops, int textWidth,
    int gap, const std::function<int(const QString&)>& width);

// The cells of CellRooms each cut to the longest beginning whose width fits
// its room.
QStringList FitRowCells(const QStringList& cells, const std::vector<ColumnStop>& stops, int textWidth,
    int gap, const std::function<int(const QString&)>& width);

// The longest beginning of text whose width fits room (nothing when room is
// below one character), never ending inside a surrogate pair.
QString CutToWidth(const QString& text, int room, const std::function<int(const QString&)>& width);
