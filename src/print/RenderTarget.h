#pragma once
// Where a page is drawn: on paper (the printer, at identity scale) or on a
// screen (the screen's resolution at a zoom ratio, with printer pixel 0,0 at
// an origin).  The renderer maps the records' printer pixels through it and
// draws the pictures as it says.

#include <QPoint>

class QPaintDevice;

struct RENDERTARGET {
    bool bPaper = false;
    int nZoomNum = 1;
    int nZoomDen = 1;
    QPoint ptOrigin; // output position of printer pixel 0,0
    int nDpiX = 96; // the screen's resolution (unused on paper)
    int nDpiY = 96;
    int nPrinterDpiX = 600; // the resolution the records were laid out at
    int nPrinterDpiY = 600;
    // The output device the fonts are built for (the printer on paper).
    const QPaintDevice* fontDevice = nullptr;
    // On paper, pictures are resampled smoothly (the profile's Dither).
    bool bDither = true;
    // On a screen, pictures are drawn; off, a light gray box of each
    // picture's size takes its place (the profile's PreviewPhotos).
    bool bPhotos = true;

    // Record coordinates and lengths on the output.
    int X(int x) const;
    int Y(int y) const;
    int LenX(int len) const;
    int LenY(int len) const;
    // The zoom the fonts are built at: none on paper.
    int FontZoomNum() const { return bPaper ? 1 : nZoomNum; }
    int FontZoomDen() const { return bPaper ? 1 : nZoomDen; }
};
