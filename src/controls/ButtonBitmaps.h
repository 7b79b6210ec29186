#pragma once
// The small pictures of the bitmap push buttons, drawn by the program itself
// on the light grey that the buttons treat as transparent.

#include <QColor>
#include <QImage>

// Identifiers of the button pictures.
constexpr int IDB_SELECT = 365; // green check mark (Select, OK)
constexpr int IDB_UNMARK = 397; // box with its mark struck out
constexpr int IDB_ADD = 398; // plus sign
constexpr int IDB_DELETE = 399; // red cross
constexpr int IDB_EDIT = 400; // pencil
constexpr int IDB_PRINT = 401; // printer
constexpr int IDB_CLOSE = 402; // door with an arrow
constexpr int IDB_IMPORT = 409; // arrow into a tray
constexpr int IDB_FIND = 419; // magnifying glass
constexpr int IDB_CALENDAR = 421; // calendar page
constexpr int IDB_MARK = 425; // box with a mark
constexpr int IDB_FIND_ONLINE = 426; // globe under a magnifying glass

// The colour the buttons take as transparent, RGB 192, 192, 192.
inline QColor ButtonTransparentColor()
{
    return QColor(192, 192, 192);
}

// The picture of a button bitmap: 24 x 24 pixels on the transparent light
// grey; a null image for an identifier without a picture.
QImage ButtonBitmap(int bitmapId);
