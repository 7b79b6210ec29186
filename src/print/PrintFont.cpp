#include "print/PrintFont.h"

#include <QFontMetrics>
#include <QPaintDevice>

#include <algorithm>
#include <limits>

namespace {

// value x outDpi x zoom / measureDpi, truncating at each division as the
// layout expects, in 64 bits and kept within int (a font of a settings
// file may be huge).
int ScaledBy(int value, int outDpi, int zoomNum, int zoomDen, int measureDpi)
{
    const long long v = static_cast<long long>(outDpi) * zoomNum * value / zoomDen / measureDpi;
    return static_cast<int>(
        std::clamp<long long>(v, -std::numeric_limits<int>::max(), std::numeric_limits<int>::max()));
}

} // namespace

bool CPrintFont::CreateForDC(const QPaintDevice* outDC, const QPaintDevice* measureDC)
{
    m_bCreated = false;
    if (!outDC || !measureDC || m_nZoomDen == 0)
        return false;

    const LOGFONTSPEC lf = SpecToLogFont(measureDC, m_Spec);
    const QFont measureFont = LogFontToQFont(lf);
    const QFontMetrics fm(measureFont, measureDC);
    m_nHeight = fm.height();
    m_nLineHeight = fm.height() + fm.leading();
    m_nDescent = fm.descent();
    m_nAveCharWidth = fm.averageCharWidth();

    // The output font is the measured one scaled to the output device and
    // the zoom, in integer steps that truncate as the layout expects.
    const int measureDpiY = measureDC->logicalDpiY();
    const int measureDpiX = measureDC->logicalDpiX();
    if (measureDpiY <= 0 || measureDpiX <= 0)
        return false;
    m_lfOutput = lf;
    m_lfOutput.lfHeight = ScaledBy(lf.lfHeight, outDC->logicalDpiY(), m_nZoomNum, m_nZoomDen, measureDpiY);
    if (lf.lfWidth != 0)
        m_lfOutput.lfWidth = ScaledBy(lf.lfWidth, outDC->logicalDpiX(), m_nZoomNum, m_nZoomDen, measureDpiX);
    m_font = LogFontToQFont(m_lfOutput);
    m_bCreated = true;
    return true;
}
