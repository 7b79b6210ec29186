#pragma once
// The renderer of a print document's pages: one drawing of a page, its
// header and footer or a page's records on a painter for a render target.
// It holds what that drawing needs (the target, the page's records, the
// fonts built for the output device, the page's text rectangle) for as long
// as it lives, which is one call; the document keeps only its pages, layout
// and fonts, and the pictures of the page that is loaded.

#include "print/PageRecords.h"
#include "print/PrintDoc.h"
#include "print/RenderTarget.h"

#include <array>

class QPainter;

class CPageRenderer {
public:
    CPageRenderer(CPrintDoc& doc, QPainter& dc, const RENDERTARGET& target);
    CPageRenderer(const CPageRenderer&) = delete;
    CPageRenderer& operator=(const CPageRenderer&) = delete;

    // Page `page` (1-based): the header and footer around its text
    // rectangle (the odd or the even pages'), then the page's records.  The
    // document's own text rectangle is left as it is.
    void RenderPage(int page);
    void DrawHeaderFooter(int page);
    void DrawRecords(const QString& pageText);

private:
    // Every font slot built for the output device at the target's zoom,
    // keeping the printer's measurements.
    void BuildFonts();
    void DrawPhoto(const pagerec::PageRecord& rec, int index);

    CPrintDoc& m_doc;
    QPainter& m_dc;
    const RENDERTARGET m_target;
    // The text rectangle the header and footer are drawn around: the
    // document's, or the drawn page's in RenderPage.
    RECT m_rcText;
    std::array<CPrintFont, CPrintDoc::kFontSlots> m_fonts;
};
