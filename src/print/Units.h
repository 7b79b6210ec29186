#pragma once
// The print engine's units and the conversions between them.  Positions on
// a page are device pixels at a device's resolution (dots per inch); page
// margins and label sizes are hundredths of an inch; font sizes are points
// (72 to the inch); Rich Text measures in twips (1440 to the inch); tab stops
// are fractions of an inch.  Integer conversions truncate toward zero and
// work in 64 bits, so that a length from a settings file far beyond any
// paper cannot overflow on the way.

#include <cmath>

namespace units {

inline constexpr int kHundredthsPerInch = 100;
inline constexpr int kPointsPerInch = 72;
inline constexpr int kTwipsPerInch = 1440;

// Hundredths of an inch to device pixels at dpi (truncated).
constexpr long long HundredthsToPixels(long long hundredths, int dpi)
{
    return hundredths * dpi / kHundredthsPerInch;
}

// Device pixels at dpi to hundredths of an inch, to the nearest one.
inline long PixelsToHundredths(int pixels, int dpi)
{
    return std::lround(pixels * static_cast<double>(kHundredthsPerInch) / dpi);
}

// Hundredths of an inch as inches.
constexpr double HundredthsToInches(int hundredths)
{
    return hundredths / static_cast<double>(kHundredthsPerInch);
}

// num/den of an inch to device pixels at dpi (truncated).
constexpr long long InchFractionToPixels(long long num, long long den, int dpi)
{
    return num * dpi / den;
}

// The same as a whole number of pixels, for the small fixed lengths of a
// page (a border's line, a mark, a logo's square).
constexpr int InchesToPixels(int num, int den, int dpi)
{
    return static_cast<int>(InchFractionToPixels(num, den, dpi));
}

// num/den of an inch to hundredths of an inch (truncated).
constexpr long long InchFractionToHundredths(long long num, long long den)
{
    return num * kHundredthsPerInch / den;
}

// Points to device pixels at dpi, unrounded.
constexpr double PointsToPixels(double points, int dpi)
{
    return points * dpi / static_cast<double>(kPointsPerInch);
}

// Device pixels at dpi to points, unrounded.
constexpr double PixelsToPoints(double pixels, int dpi)
{
    return pixels * static_cast<double>(kPointsPerInch) / dpi;
}

// Hundredths of an inch to twips (truncated).
constexpr long long HundredthsToTwips(long long hundredths)
{
    return hundredths * kTwipsPerInch / kHundredthsPerInch;
}

// Device pixels at dpi to twips, and back (truncated).
constexpr long long PixelsToTwips(long long pixels, int dpi)
{
    return pixels * kTwipsPerInch / dpi;
}
constexpr long long TwipsToPixels(long long twips, int dpi)
{
    return twips * dpi / kTwipsPerInch;
}

// Device pixels at fromDpi to device pixels at toDpi, to the nearest one;
// without a resolution to convert from, the value as it is.
inline int RescalePixels(int pixels, int toDpi, int fromDpi)
{
    return fromDpi > 0 ? static_cast<int>(std::lround(static_cast<double>(pixels) * toDpi / fromDpi))
                       : pixels;
}

} // namespace units
