// The print document's page records: text, boxes, borders, rules and
// pictures written as records onto the current page.

#include "print/DocWriter.h"
#include "print/PrintDoc.h"
#include "print/Units.h"

#include <algorithm>
#include <cstdint>

using pagerec::CRecordLine;
using pagerec::Tag;

namespace {

// text cut into pieces a record can carry, never inside a surrogate pair.
QStringList RecordPieces(const QString& text)
{
    QStringList pieces;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype n = std::min<qsizetype>(pagerec::kMaxText, text.size() - start);
        // The test n > 1 keeps at least one character in a piece, so start moves forward on each
        // pass and the loop ends. An empty text gives no pieces.
        if (start + n < text.size() && n > 1 && text[start + n - 1].isHighSurrogate())
            --n;
        pieces << text.mid(start, n);
        start += n;
    }
    return pieces;
}

} // namespace

// ---------------------------------------------------------------------------
// Page records

void CPrintDoc::AppendRecord(const QString& line)
{
    // The record writers below all end here, so they can be called in any mode: outside mode 'P'
    // their records are dropped.
    if (m_chMode != 'P' || line.isEmpty())
        return;
    m_PageStore.Append(line);
}

void CPrintDoc::PutText(int x, int y, const QString& text)
{
    if (text.size() <= pagerec::kMaxText) {
        AppendRecord(CRecordLine(Tag::Text).num(x).num(y).text(text).line());
        return;
    }
    // A record carries at most kMaxText characters: a longer text goes in
    // pieces, each placed where it stands in the whole text.
    const QStringList pieces = RecordPieces(text);
    const int total = CurrentWidth(text);
    // The centre value doubles as the mask for the alignment. The comparison with kJustRight below
    // works only while the bits of that flag lie within those of kJustCenter.
    const int align = m_nCurJust & pagerec::kJustCenter;
    int before = 0;
    for (const QString& piece : pieces) {
        const int width = CurrentWidth(piece);
        // With x 500 and pieces 200 and 100 wide, left-aligned pieces go to 500 and 700. Centred
        // ones go to 450 and 600, the middles of their shares of the span 350 to 650.
        // Right-aligned ones go to 400 and 500, where each piece ends.
        int px = x + before;
        if ((m_nCurJust & pagerec::kJustUpdateCP) != 0)
            px = x; // drawn at the current position, which moves on
        else if (align == pagerec::kJustCenter)
            px = x - total / 2 + before + width / 2;
        else if (align == pagerec::kJustRight)
            px = x - (total - before - width);
        AppendRecord(CRecordLine(Tag::Text).num(px).num(y).text(piece).line());
        before += width;
    }
}

void CPrintDoc::PutClipText(int x1, int y1, int x2, int y2, const QString& text)
{
    if (text.size() <= pagerec::kMaxText) {
        AppendRecord(CRecordLine(Tag::ClipText).num(x1).num(y1).num(x2).num(y2).text(text).line());
        return;
    }
    // Pieces run from left to right whatever the justification; PrintText sends right and centre
    // cells through PutTextAt instead. Each piece keeps the right edge x2, so the one that crosses
    // it is clipped there.
    int before = 0;
    for (const QString& piece : RecordPieces(text)) {
        const int px = x1 + before;
        if (px >= x2)
            break; // the rest lies beyond the clip
        AppendRecord(CRecordLine(Tag::ClipText).num(px).num(y1).num(x2).num(y2).text(piece).line());
        before += CurrentWidth(piece);
    }
}

int CPrintDoc::CurrentWidth(const QString& text)
{
    // Measures in the font last chosen by SetFont, so the font must be set before a long text is
    // put, or its pieces are placed by the wrong widths.
    return TextWidth(std::clamp(m_nCurFont, 0, kFontSlots - 1), text);
}

void CPrintDoc::PutTextAt(int x, int y, const QString& text, int slot)
{
    const CPrintFont& f = m_Fonts[static_cast<size_t>(std::clamp(slot, 0, kFontSlots - 1))];
    // The external leading goes above the text: with a height of 40 and a line height of 46, text
    // for a line at y is put at y + 6. The slot decides this offset alone; it does not select a
    // font, so it should be the current slot, as PrintText passes it.
    PutText(x, y + f.m_nLineHeight - f.m_nHeight, text);
}

void CPrintDoc::PutClipTextAt(int x1, int y1, int x2, int y2, const QString& text, int slot)
{
    const CPrintFont& f = m_Fonts[static_cast<size_t>(std::clamp(slot, 0, kFontSlots - 1))];
    // Both edges of the clip move down by the leading, so its height stays y2 - y1 and matches the
    // text's shifted position.
    const int lead = f.m_nLineHeight - f.m_nHeight;
    PutClipText(x1, y1 + lead, x2, y2 + lead, text);
}

void CPrintDoc::MoveTo(int x, int y)
{
    // Writes the record but leaves m_x and m_y alone; callers that track the position update those
    // themselves.
    AppendRecord(CRecordLine(Tag::Move).num(x).num(y).line());
}

void CPrintDoc::SetFont(int slot)
{
    // A slot out of range changes nothing: no record is written and the current font stays.
    if (slot < 0 || slot >= kFontSlots)
        return;
    if (m_chMode == 'P') {
        AppendRecord(CRecordLine(Tag::Font).num(slot).line());
    } else if (m_pWriter) {
        // EndFont runs while m_nCurFont still names the old slot, BeginFont after it names the new
        // one. Keep the assignment between the two calls.
        m_pWriter->EndFont();
    }
    m_nCurFont = slot;
    if (m_pWriter)
        m_pWriter->BeginFont();
}

void CPrintDoc::SetJust(int flags)
{
    if (m_chMode != 'P')
        return;
    // The flags go both into the page and into m_nCurJust, because PutText works out the places of
    // its pieces from the member. Changing one without the other would misplace long texts.
    AppendRecord(CRecordLine(Tag::Just).num(flags).line());
    m_nCurJust = flags;
}

void CPrintDoc::PutRect(int x1, int y1, int x2, int y2, const QString& fill)
{
    AppendRecord(CRecordLine(Tag::Rect).num(x1).num(y1).num(x2).num(y2).text(fill, pagerec::kMaxText).line());
}

void CPrintDoc::PutPreviewRect(int x1, int y1, int x2, int y2, const QString& fill)
{
    AppendRecord(
        CRecordLine(Tag::PreviewRect).num(x1).num(y1).num(x2).num(y2).text(fill, pagerec::kMaxText).line());
}

void CPrintDoc::PutBorder(int x1, int y1, int x2, int y2, const BOXSTYLE& style)
{
    // The sixteenth of an inch is converted separately for each axis, so the border keeps its
    // proportions on a printer whose two resolutions differ. GetBorderInsets uses the same unit;
    // change both together, or contents will no longer fit inside the frame.
    AppendRecord(CRecordLine(Tag::Border)
                     .num(x1)
                     .num(y1)
                     .num(x2)
                     .num(y2)
                     .num(style.nStyle)
                     .num(units::InchesToPixels(1, 16, m_nDpiX))
                     .num(units::InchesToPixels(1, 16, m_nDpiY))
                     .num(style.bShadow ? 1 : 0)
                     .num(static_cast<std::int32_t>(style.crFill))
                     .num(static_cast<std::int32_t>(style.crShadow))
                     .line());
}

void CPrintDoc::PutHLine(int x, int y, int length)
{
    AppendRecord(CRecordLine(Tag::HLine).num(x).num(y).num(length).line());
}

void CPrintDoc::PutPhoto(
    int x1, int y1, int x2, int y2, const QString& path, int noCenterX, int noCenterY, bool makeThumb)
{
    AppendRecord(CRecordLine(Tag::Photo)
                     .num(x1)
                     .num(y1)
                     .num(x2)
                     .num(y2)
                     .num(noCenterX)
                     .num(noCenterY)
                     .num(makeThumb ? 1 : 0)
                     .whole(path, pagerec::kMaxPath)
                     .line());
}

void CPrintDoc::GetBorderInsets(const BOXSTYLE& style, int* left, int* top, int* right, int* bottom) const
{
    const int u = units::InchesToPixels(1, 16, m_nDpiX);
    const int v = units::InchesToPixels(1, 16, m_nDpiY);
    switch (style.nStyle) {
    // Style 0 takes no room, even when bShadow is set.
    case 0:
        *left = *top = *right = *bottom = 0;
        break;
    // Style 1 reserves room for its shadow alone, at the right and bottom.
    case 1:
        *left = *top = 0;
        *right = style.bShadow ? u : 0;
        *bottom = style.bShadow ? v : 0;
        break;
    case 2:
    // One unit on each side, and a second at the right and bottom for a shadow. At 320 dpi a
    // sixteenth is 20 pixels, so a shadowed box has 20 on the left and 40 on the right.
    case 3:
        *left = u;
        *top = v;
        *right = style.bShadow ? units::InchesToPixels(2, 16, m_nDpiX) : u;
        *bottom = style.bShadow ? units::InchesToPixels(2, 16, m_nDpiY) : v;
        break;
    // Another style leaves the four outputs as the caller set them.
    default:
        break;
    }
}
