/*
 * Moves the document's print position and places a letter's text and logo. FitLogo only works out
 * a rectangle, PutLogo draws in the one it is given, and SkipDownTo can then bring the text below
 * it.
 */
#include "reports/LetterBody.h"

#include "print/PrintDoc.h"
#include "print/Units.h"

#include <algorithm>

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

} // namespace

void CLetterBody::Paragraph(const QString& text, int breaks)
{
    const QString whole = text + kLineBreak.repeated(std::max(0, breaks));
    if (!whole.isEmpty())
        m_doc.PrintParagraph(whole);
}

void CLetterBody::ToLeftEdge()
{
    m_doc.m_x = m_doc.m_rcText.left;
    m_doc.MoveTo(m_doc.m_x, m_doc.m_y);
}

RECT CLetterBody::FitLogo(const QString& path) const
{
    const RECT& text = m_doc.m_rcText;
    const RECT square { text.left, text.top, text.left + units::InchesToPixels(3, 2, m_doc.m_nDpiX),
        text.top + units::InchesToPixels(3, 2, m_doc.m_nDpiY) };
    const RECT fitted = FitPictureInRect(path, square, 0, 0);
    return RECT { text.left, text.top, text.left + fitted.width(), text.top + fitted.height() };
}

void CLetterBody::PutLogo(const RECT& rect, const QString& path)
{
    m_doc.PutPhoto(rect.left, rect.top, rect.right, rect.bottom, path, 0, 0, false);
}

void CLetterBody::SkipDownTo(int y)
{
    const int slot = std::clamp(m_doc.m_nCurFont, 0, CPrintDoc::kFontSlots - 1);
    const int lineHeight = m_doc.m_Fonts[static_cast<size_t>(slot)].m_nLineHeight;
    // A line height of zero would keep the loop below from ever ending.
    if (lineHeight <= 0)
        return;
    // Goes by whole lines and so may pass y: from 20 with a line height of 30, a y of 100 is left
    // behind at 110.
    while (m_doc.m_y < y)
        m_doc.m_y += lineHeight;
}
