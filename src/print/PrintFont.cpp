#include "print/PrintFont.h"

#include <QFontMetrics>
#include <QPaintDevice>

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
    m_lfOutput.lfHeight = (outDC->logicalDpiY() * m_nZoomNum * lf.lfHeight / m_nZoomDen) / measureDpiY;
    if (lf.lfWidth != 0)
        m_lfOutput.lfWidth = (outDC->logicalDpiX() * m_nZoomNum * lf.lfWidth / m_nZoomDen) / measureDpiX;
    m_font = LogFontToQFont(m_lfOutput);
    m_bCreated = true;
    return true;
}
