/*
 * Packs and unpacks colour channels by shift and mask, and routes both QColor conversions through
 * those same helpers.
 */
#pragma once
// Colours as the page records and settings store them: 0x00BBGGRR.

#include <QColor>

#include <cstdint>

using COLORREF = std::uint32_t;

constexpr COLORREF RGB(int red, int green, int blue)
{
    // Masking keeps an out-of-range channel out of its neighbours: 256 becomes 0. RGB(255, 128, 0)
    // gives 0x000080FF.
    return static_cast<COLORREF>(red & 0xFF) | (static_cast<COLORREF>(green & 0xFF) << 8)
        | (static_cast<COLORREF>(blue & 0xFF) << 16);
}
constexpr int GetRValue(COLORREF c)
{
    return static_cast<int>(c & 0xFF);
}
constexpr int GetGValue(COLORREF c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int GetBValue(COLORREF c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}

inline QColor ColorrefToQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
inline COLORREF QColorToColorref(const QColor& c)
{
    // Alpha is dropped, so a translucent colour comes back opaque from ColorrefToQColor.
    return RGB(c.red(), c.green(), c.blue());
}
