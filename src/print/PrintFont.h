#pragma once

#include "print/FontSpec.h"

#include <QFont>

class QPaintDevice;

// A font realised for one output device while its metrics come from a
// measuring device (the printer), so a page laid out in printer pixels looks
// the same on the screen at any zoom.
class CPrintFont {
public:
    CPrintFont() = default;

    // Builds the output font for outDC; the metrics are those of the font on
    // measureDC.  The output size is the measured size scaled by
    // dpi(outDC) x zoom / dpi(measureDC).
    bool CreateForDC(const QPaintDevice* outDC, const QPaintDevice* measureDC);

    // The font to draw with on the output device (valid once created).
    const QFont& font() const { return m_font; }
    // The logical font as last built for the output device.
    const LOGFONTSPEC& outputLogFont() const { return m_lfOutput; }

    bool m_bCreated = false;
    FONTSPEC m_Spec;
    int m_nZoomNum = 1;
    int m_nZoomDen = 1;
    int m_nHeight = 0; // ascent + descent on the measuring device
    int m_nLineHeight = 0; // m_nHeight + external leading
    int m_nDescent = 0;
    int m_nAveCharWidth = 0;

private:
    QFont m_font;
    LOGFONTSPEC m_lfOutput;
};
