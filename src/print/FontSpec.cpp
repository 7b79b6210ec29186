#include "print/FontSpec.h"

#include "print/Units.h"

#include <QPaintDevice>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

LOGFONTSPEC SpecToLogFont(int nDpiY, const FONTSPEC& spec)
{
    LOGFONTSPEC lf;
    // A size of a settings file may be beyond what a font can be: the
    // height stops at the largest one rather than wrapping round.
    lf.lfHeight = -static_cast<int>(std::clamp(std::round(units::PointsToPixels(spec.PointSize, nDpiY)),
        -static_cast<double>(std::numeric_limits<int>::max()),
        static_cast<double>(std::numeric_limits<int>::max())));
    lf.lfWidth = 0;
    lf.lfWeight = spec.Bold ? 700 : 400;
    lf.lfItalic = spec.Italics != 0;
    lf.lfUnderline = spec.Underline != 0;
    lf.lfPitchAndFamily = spec.PitchFamily & 0xFF;
    // A device font holds at most 31 characters of its face name.
    lf.lfFaceName = spec.FaceName.left(FONTSPEC::kMaxDeviceFaceName);
    return lf;
}

LOGFONTSPEC SpecToLogFont(const QPaintDevice* dc, const FONTSPEC& spec)
{
    return SpecToLogFont(dc ? dc->logicalDpiY() : 96, spec);
}

QFont LogFontToQFont(const LOGFONTSPEC& lf)
{
    QFont font(lf.lfFaceName);
    // The size is in device pixels; a zero height would mean "any size", so
    // the smallest font is one pixel.
    font.setPixelSize(std::max(1, std::abs(lf.lfHeight)));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(lf.lfWeight, 100, 900)));
    font.setItalic(lf.lfItalic);
    font.setUnderline(lf.lfUnderline);
    switch (lf.lfPitchAndFamily & 0xF0) {
    case kFamilyRoman:
        font.setStyleHint(QFont::Serif);
        break;
    case kFamilySwiss:
        font.setStyleHint(QFont::SansSerif);
        break;
    case kFamilyModern:
        font.setStyleHint(QFont::TypeWriter);
        break;
    case kFamilyScript:
        font.setStyleHint(QFont::Cursive);
        break;
    case kFamilyDecorative:
        font.setStyleHint(QFont::Decorative);
        break;
    default:
        break;
    }
    if ((lf.lfPitchAndFamily & 0x03) == kFixedPitch)
        font.setFixedPitch(true);
    return font;
}
