#pragma once
// The decorative box of name tags and forms on any QPainter device.

#include "util/BoxStyle.h"
#include "util/Colorref.h"

class QPainter;

// Border styles of DrawBorder and BOXSTYLE::nStyle.
inline constexpr int BORDER_NONE = 0;
inline constexpr int BORDER_SINGLE = 1;
inline constexpr int BORDER_DOUBLE = 2;
inline constexpr int BORDER_INDENTED = 3;

// Draws a box filled with fill: style 1 a single outline on (left, top,
// right, bottom); style 2 an outer box grown by dx and dy with a second
// outline on the given rectangle; style 3 a box whose corners are notched
// inwards by dx and dy.  With shadow, strips of shadowColour dx and dy wide
// at its lower right.  A rectangle covers the pixels from left to right - 1
// and top to bottom - 1, and outlines are one device pixel wide.  Any other
// style, or no painter, draws nothing.  The painter's state is restored.
void DrawBorder(QPainter* painter, int left, int top, int right, int bottom, int style, int dx, int dy,
    bool shadow, COLORREF fill, COLORREF shadowColour);

// The same with the style, offsets and colours of a BOXSTYLE.
void DrawBorder(QPainter* painter, int left, int top, int right, int bottom, const BOXSTYLE& style);
