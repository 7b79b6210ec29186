// The print document's text layout: printer fonts and widths, tab stops and
// cells, fitting text to a width, word wrapping and paragraphs.

#include "print/DocWriter.h"
#include "print/PrintDoc.h"
#include "print/Units.h"
#include "util/TextWidth.h"

#include <QFontMetrics>

#include <algorithm>

namespace {

bool IsBreak(QChar c)
{
    return c == u'\n' || c == u'\r';
}

// A paragraph line that begins with this character returns to the hanging
// stop: any printable character, accented letters included, but not a
// control character (a tab keeps its own place).
bool ReturnsToHang(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 32)
        return false;
    return u <= 127 || c.category() != QChar::Other_Control;
}

} // namespace

// ---------------------------------------------------------------------------
// Line breaking

int GetNextLine(const TextMeasure& measure, QString* line, const QString& text, int* pos, int maxWidth,
    bool breakWords, bool lineStart)
{
    const int start = std::clamp(*pos, 0, static_cast<int>(text.size()));
    const int len = static_cast<int>(text.size());
    for (int i = start;; ++i) {
        if (i >= len) {
            *line = text.mid(start, i - start);
            *pos = i;
            return 0;
        }
        if (IsBreak(text[i])) {
            *line = text.mid(start, i - start);
            int next = i + 1;
            if (next < len && IsBreak(text[next]) && text[next] != text[i])
                ++next;
            *pos = next;
            return 2;
        }
        // Does the text up to and including character i still fit?
        if (measure.width(text.mid(start, i - start + 1)) <= maxWidth)
            continue;
        if (text[i] == u' ') {
            // The blank may stand beyond the edge.
            *line = text.mid(start, i - start + 1);
            *pos = i + 1;
            return 1;
        }
        int j = i;
        if (breakWords) {
            while (j > start && text[j - 1] != u' ' && text[j - 1] != u',')
                --j;
        } else {
            j = start;
        }
        if (j > start) {
            *line = text.mid(start, j - start);
            *pos = j;
            return 1;
        }
        if (!lineStart) {
            // The text continues a line that has no room left for its
            // first word: the line ends before it, and the word goes whole
            // to the next line.
            line->clear();
            *pos = start;
            return 1;
        }
        // No blank or comma: the word is cut, and at least one character
        // is taken even when that one alone is too wide.
        const int end = std::max(i, start + 1);
        *line = text.mid(start, end - start);
        *pos = end;
        return 1;
    }
}

// ---------------------------------------------------------------------------
// Text layout

const QFont& CPrintDoc::PrinterFont(int slot)
{
    const size_t i = static_cast<size_t>(std::clamp(slot, 0, kFontSlots - 1));
    MeasureFont& m = m_measureFonts[i];
    const int dpiY = m_dcPrinter ? m_dcPrinter->logicalDpiY() : m_nDpiY;
    if (!m.valid || m.dpiY != dpiY || !(m.spec == m_Fonts[i].m_Spec)) {
        m.spec = m_Fonts[i].m_Spec;
        m.dpiY = dpiY;
        m.font = LogFontToQFont(SpecToLogFont(dpiY, m.spec));
        m.valid = true;
    }
    return m.font;
}

int CPrintDoc::TextWidth(int slot, const QString& text)
{
    if (text.isEmpty())
        return 0;
    if (!m_dcPrinter)
        return static_cast<int>(text.size());
    return QFontMetrics(PrinterFont(slot), m_dcPrinter).horizontalAdvance(text);
}

TextMeasure CPrintDoc::PrinterMeasure()
{
    if (!m_dcPrinter)
        return TextMeasure(nullptr);
    return TextMeasure(QFontMetrics(PrinterFont(m_nSelectedFont < 0 ? 0 : m_nSelectedFont), m_dcPrinter));
}

void CPrintDoc::SelectPrinterFont(int slot)
{
    m_nPreviousFont = m_nSelectedFont;
    m_nSelectedFont = std::clamp(slot, 0, kFontSlots - 1);
}

void CPrintDoc::RestorePrinterFont()
{
    m_nSelectedFont = m_nPreviousFont;
    m_nPreviousFont = -1;
}

int CPrintDoc::SetTab(int index, int num, int den, char kind)
{
    if (index < 0 || index >= kTabStops || den == 0)
        return 0;
    TABSTOP& t = m_Tabs[static_cast<size_t>(index)];
    t.nNum = num;
    t.nDen = den;
    t.chKind = kind;
    t.nX = static_cast<int>(units::InchFractionToPixels(num, den, m_nDpiX));
    return t.nX;
}

void CPrintDoc::Tab()
{
    const int next = m_nCurTab + 1;
    if (next >= kTabStops || m_Tabs[static_cast<size_t>(next)].chKind == 'X')
        return;
    const TABSTOP& t = m_Tabs[static_cast<size_t>(next)];
    m_nCurTab = next;
    switch (m_chMode) {
    case 'P': {
        m_x = m_rcText.left + t.nX;
        int flags = m_nCurJust & pagerec::kJustUpdateCP;
        if (t.chKind == 'R')
            flags += pagerec::kJustRight;
        else if (t.chKind == 'C')
            flags += pagerec::kJustCenter;
        SetJust(flags);
        MoveTo(m_x, m_y);
        break;
    }
    default:
        if (m_pWriter)
            m_pWriter->Tab();
        break;
    }
}

void CPrintDoc::WriteRtfTabs()
{
    if (m_pWriter)
        m_pWriter->TabStops();
}

void CPrintDoc::ResetRtfParagraph()
{
    if (m_pWriter)
        m_pWriter->ResetParagraph();
}

void CPrintDoc::SetRtfHanging(bool on)
{
    if (m_pWriter)
        m_pWriter->SetHanging(on);
}

void CPrintDoc::CellBounds(int* left, int* right) const
{
    const int cur = std::clamp(m_nCurTab, 0, kTabStops - 1);
    const TABSTOP& stop = m_Tabs[static_cast<size_t>(cur)];
    // On the pages the cell begins where the text stands; the files follow
    // the stops.
    const int x = m_chMode == 'P' ? m_x : m_rcText.left + stop.nX;
    const int edgeLeft = m_rcText.left;
    const int edgeRight = std::max(m_rcText.left, m_rcText.right);
    int next = edgeRight;
    if (cur + 1 < kTabStops && m_Tabs[static_cast<size_t>(cur + 1)].chKind != 'X')
        next = m_rcText.left + m_Tabs[static_cast<size_t>(cur + 1)].nX;
    const int prev = cur > 0 ? m_rcText.left + m_Tabs[static_cast<size_t>(cur - 1)].nX : edgeLeft;
    int l = x;
    int r = next;
    if (stop.chKind == 'R') {
        l = prev;
        r = x;
    } else if (stop.chKind == 'C') {
        const int half = std::max(0, std::min(x - prev, next - x));
        l = x - half;
        r = x + half;
    }
    *left = std::clamp(l, edgeLeft, edgeRight);
    *right = std::clamp(r, *left, edgeRight);
}

int CPrintDoc::FitLength(int slot, const QString& text, int width)
{
    // Widths grow with the length: a search over the beginnings.
    int lo = 0;
    int hi = static_cast<int>(text.size());
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (TextWidth(slot, text.left(mid)) <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

QString CPrintDoc::FitToWidth(int slot, const QString& text, int width)
{
    if (TextWidth(slot, text) <= width)
        return text;
    int lo = FitLength(slot, text, width);
    if (lo > 0 && text[lo - 1].isHighSurrogate())
        --lo;
    return text.left(lo);
}

int CPrintDoc::FitSlot(int slot, int spare, const QString& text, int width)
{
    slot = std::clamp(slot, 0, kFontSlots - 1);
    spare = std::clamp(spare, 0, kFontSlots - 1);
    if (TextWidth(slot, text) <= width)
        return slot;
    CPrintFont& f = m_Fonts[static_cast<size_t>(spare)];
    const FONTSPEC spec = m_Fonts[static_cast<size_t>(slot)].m_Spec;
    f.m_Spec = spec;
    // Widths grow with the size: the largest size that fits, one point at
    // the least.
    int lo = 1;
    int hi = std::max(1, spec.PointSize - 1);
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        f.m_Spec.PointSize = mid;
        if (TextWidth(spare, text) <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    f.m_Spec.PointSize = lo;
    if (m_dcPrinter)
        f.CreateForDC(m_dcPrinter, m_dcPrinter);
    return spare;
}

TextMeasure CPrintDoc::SlotMeasure(int slot)
{
    SelectPrinterFont(slot);
    TextMeasure measure = PrinterMeasure();
    RestorePrinterFont();
    return measure;
}

QStringList CPrintDoc::WrapText(int slot, const QString& text, int width)
{
    QStringList lines;
    const TextMeasure measure = SlotMeasure(slot);
    int pos = 0;
    for (;;) {
        QString line;
        const int r = GetNextLine(measure, &line, text, &pos, width, true);
        lines << line;
        if (r == 0 || pos >= text.size())
            break;
    }
    return lines;
}

void CPrintDoc::PrintWrapped(const QString& text)
{
    if (m_chMode != 'P') {
        PrintText(text, true);
        return;
    }
    const int slot = std::clamp(m_nCurFont, 0, kFontSlots - 1);
    const TextMeasure measure = SlotMeasure(slot);
    // The first piece starts where the text stands, the others at the left
    // edge, where each line break returns.
    int pos = 0;
    for (;;) {
        QString line;
        const int r
            = GetNextLine(measure, &line, text, &pos, m_rcText.right - m_x, true, m_x <= m_rcText.left);
        PrintText(line, true);
        if (r == 0 || pos >= text.size())
            return;
    }
}

void CPrintDoc::BreakBeforeLine(int slot)
{
    // A page whose top line does not fit takes the line all the same: a new
    // page would not have more room.
    const int lh = m_Fonts[static_cast<size_t>(slot)].m_nLineHeight;
    if (m_y + lh >= m_rcText.bottom && m_y > m_rcText.top)
        NewPage();
}

void CPrintDoc::PrintText(const QString& text, bool newline, bool clip)
{
    const int slot = std::clamp(m_nCurFont, 0, kFontSlots - 1);
    if (clip && m_chMode != 'P') {
        // The files carry the same cell as the page: the text cut where the
        // page cuts it, so the columns after it stay in place.
        int left = 0;
        int right = 0;
        CellBounds(&left, &right);
        const QString cut = FitToWidth(slot, text, right - left);
        PrintText(cut, newline, false);
        return;
    }
    switch (m_chMode) {
    case 'P': {
        const int lh = m_Fonts[static_cast<size_t>(slot)].m_nLineHeight;
        BreakBeforeLine(slot);
        if (clip) {
            int left = 0;
            int right = 0;
            CellBounds(&left, &right);
            const char kind = m_Tabs[static_cast<size_t>(std::clamp(m_nCurTab, 0, kTabStops - 1))].chKind;
            if (kind == 'R' || kind == 'C')
                // Text drawn to the left of its position cannot be clipped
                // by its record; it is cut to its cell instead.
                PutTextAt(m_x, m_y, FitToWidth(slot, text, right - left), slot);
            else
                PutClipTextAt(m_x, m_y, right, m_y + lh, text, slot);
        } else {
            PutTextAt(m_x, m_y, text, slot);
        }
        if (newline) {
            m_nCurTab = 0;
            m_y += lh;
            SetJust(m_nCurJust & pagerec::kJustUpdateCP);
            m_x = m_rcText.left;
        }
        break;
    }
    default:
        if (m_pWriter) {
            m_pWriter->Text(text, newline);
            if (newline)
                m_nCurTab = 0;
        }
        break;
    }
}

int CPrintDoc::PrintParagraph(const QString& text, int rightStop)
{
    if (text.isEmpty())
        return -1;
    const TABSTOP& cur = m_Tabs[static_cast<size_t>(std::clamp(m_nCurTab, 0, kTabStops - 1))];
    const int hang = cur.chKind == 'H' ? m_nCurTab : 0;
    auto tabToHang = [&](QChar first) {
        if (ReturnsToHang(first))
            for (int n = hang - m_nCurTab; n > 0 && m_nCurTab < hang; --n)
                Tab();
    };

    if (m_pWriter && m_pWriter->TakesParagraphWhole()) {
        m_pWriter->Text(text, false);
        return 0;
    }
    if (m_pWriter) {
        const int len = static_cast<int>(text.size());
        int start = 0;
        while (start < len) {
            int end = start;
            while (end < len && !IsBreak(text[end]))
                ++end;
            const QString segment = text.mid(start, end - start);
            const bool hasBreak = end < len;
            if (!segment.isEmpty())
                tabToHang(segment[0]);
            m_pWriter->Text(segment, hasBreak);
            if (!hasBreak)
                return 0;
            m_nCurTab = 0;
            int next = end + 1;
            if (next < len && IsBreak(text[next]) && text[next] != text[end])
                ++next;
            start = next;
        }
        return 1;
    }
    if (m_chMode != 'P')
        return 0;

    const int slot = std::clamp(m_nCurFont, 0, kFontSlots - 1);
    // A column with another beside it ends a blank before that one's stop.
    const bool toStop
        = rightStop > 0 && rightStop < kTabStops && m_Tabs[static_cast<size_t>(rightStop)].chKind != 'X';
    auto rightEdge = [&] {
        if (!toStop)
            return m_rcText.right;
        const int stop = m_rcText.left + m_Tabs[static_cast<size_t>(rightStop)].nX
            - TextWidth(slot, QStringLiteral(" "));
        return std::clamp(stop, m_rcText.left, m_rcText.right);
    };
    int right = rightEdge();
    int startX = m_rcText.left + cur.nX;
    int pos = 0;
    for (;;) {
        SelectPrinterFont(slot);
        if (pos < text.size()) {
            tabToHang(text[pos]);
            startX = m_rcText.left + m_Tabs[static_cast<size_t>(m_nCurTab)].nX;
        }
        const char kind = m_Tabs[static_cast<size_t>(m_nCurTab)].chKind;
        int width = right - m_x;
        if (kind == 'R')
            width = m_x - m_rcText.left;
        else if (kind == 'C')
            width = 2 * std::min(m_x - m_rcText.left, right - m_x);
        // A text that continues a line (after an earlier paragraph's text)
        // moves to the next line when its first word no longer fits.
        const bool lineStart = kind == 'R' || kind == 'C' || m_x <= startX;
        QString line;
        const int r = GetNextLine(PrinterMeasure(), &line, text, &pos, width, true, lineStart);
        RestorePrinterFont();
        if (!line.isEmpty() || r != 1)
            PutText(0, 0, line);
        const int lh = m_Fonts[static_cast<size_t>(slot)].m_nLineHeight;
        if (r == 0) {
            m_x += TextWidth(slot, line);
            return 0;
        }
        m_y += lh;
        if (r == 2) {
            m_nCurTab = 0;
            SetJust(pagerec::kJustUpdateCP);
            startX = m_rcText.left;
        }
        m_x = startX;
        if (m_y + lh >= m_rcText.bottom) {
            NewPage();
            right = rightEdge();
            startX = m_rcText.left + m_Tabs[static_cast<size_t>(m_nCurTab)].nX;
            m_x = startX;
        }
        MoveTo(startX, m_y);
    }
}

void CPrintDoc::PrintFillIn(const QString& text, int width, bool newline)
{
    const int slot = std::clamp(m_nCurFont, 0, kFontSlots - 1);
    if (m_chMode == 'P') {
        // The rule goes on the page its label goes on: break first, as the
        // label's own text would.
        BreakBeforeLine(slot);
        // A label wider than its field is cut at the field's end and leaves
        // no room for a line; a line never runs backwards.
        const QString label = FitToWidth(slot, text, std::max(0, width));
        const int tw = TextWidth(slot, label);
        if (width - tw > 0)
            PutHLine(m_x + tw, m_y + m_Fonts[static_cast<size_t>(slot)].m_nLineHeight, width - tw);
        PrintText(label, newline, false);
        return;
    }
    if (m_pWriter)
        width = m_pWriter->FieldWidth(slot, width);
    // The label and as many underscores as the same font takes on the
    // printer within the width; labels hold at most 200 characters.
    const QString s = text.left(200) + QString(299, u'_');
    PrintText(s.left(FitLength(slot, s, width)), newline, false);
}
