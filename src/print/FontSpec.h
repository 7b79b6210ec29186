#pragma once

#include <QFont>
#include <QString>

class QPaintDevice;

// The description of a font everywhere in the program: report and page
// layout settings store it, the font chooser edits it, CPrintFont realises it.
struct FONTSPEC {
    static constexpr int kMaxFaceName = 99; // characters the settings may hold
    static constexpr int kMaxDeviceFaceName = 31; // characters a device font takes

    QString FaceName = QStringLiteral("Arial");
    int PointSize = 10;
    int PitchFamily = 34; // low byte: pitch (bits 0-1) and family (bits 4-7)
    int Italics = 0;
    int Underline = 0;
    int Bold = 0;
    int Superscript = 0; // only for the Rich Text and HTML writers; never stored

    bool operator==(const FONTSPEC&) const = default;
};

// Pitch and family codes of the low byte of PitchFamily.
constexpr int kFixedPitch = 1;
constexpr int kVariablePitch = 2;
constexpr int kFamilyRoman = 0x10;
constexpr int kFamilySwiss = 0x20;
constexpr int kFamilyModern = 0x30;
constexpr int kFamilyScript = 0x40;
constexpr int kFamilyDecorative = 0x50;

// A device's logical font as built from a FONTSPEC.  Height follows the
// convention of the device fonts the layout was designed for: negative
// selects by character (em) height in device pixels.
struct LOGFONTSPEC {
    int lfHeight = 0;
    int lfWidth = 0; // 0: the face's own proportions
    int lfWeight = 400;
    bool lfItalic = false;
    bool lfUnderline = false;
    int lfPitchAndFamily = 0;
    QString lfFaceName; // at most kMaxDeviceFaceName characters
};

// The logical font for the device: height = -(PointSize x dpiY / 72, rounded).
LOGFONTSPEC SpecToLogFont(const QPaintDevice* dc, const FONTSPEC& spec);
// The same from a resolution, for callers that know only the dpi.
LOGFONTSPEC SpecToLogFont(int nDpiY, const FONTSPEC& spec);

// A QFont that draws the logical font: the em height in device pixels, the
// weight, the flags and a style hint from the family bits.
QFont LogFontToQFont(const LOGFONTSPEC& lf);
