#pragma once
// The border style of name tags and forms, drawn by DrawBorder.

#include "util/Colorref.h"

struct BOXSTYLE {
    int nStyle = 0; // 0 none, 1 single line, 2 double line, 3 indented corners
    int dx = 0; // offset of the second line, the corner notches and the
    int dy = 0; // shadow, in device units; set by whoever draws
    bool bShadow = false;
    COLORREF crFill = RGB(255, 255, 255);
    COLORREF crShadow = RGB(192, 192, 192);
};
