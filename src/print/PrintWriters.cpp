// The file writers of the print document: Rich Text (ASCII, the text's
// Windows-1252 bytes above 127 as \'xx escapes) and HTML (ASCII, numeric
// character references) over the shared line buffer: the primitives the
// writers of DocWriters.cpp write through.  Plain text is UTF-8.

#include "print/DocWriter.h"
#include "print/PrintDoc.h"
#include "print/Units.h"

#include "util/Cp1252.h"
#include "util/HtmlLineBuffer.h"

#include <QSaveFile>

#include <algorithm>

namespace {

// A soft limit: RtfWrite breaks lines between its pieces and does not split one, so a long text
// can run past it.
constexpr int kRtfWrapColumn = 80;
using units::kTwipsPerInch;
// The fixed margins of every Rich Text file, in twips.
constexpr int kRtfMarginLeft = 1440;
// RtfTextWidth subtracts both margins, and RtfBegin spells the same numbers out in \margl and
// \margr; they must change together.
constexpr int kRtfMarginRight = 720;

const char* FamilyKeyword(int pitchFamily)
{
    // Only the high four bits name the family; the low ones are masked off, so 0x22 gives \fswiss.
    // The blank at the end of each word separates it from the face name.
    switch (pitchFamily & 0xF0) {
    case 0x10:
        return " \\froman ";
    case 0x20:
        return " \\fswiss ";
    case 0x30:
        return " \\fmodern ";
    case 0x40:
        return " \\fscript ";
    case 0x50:
        return " \\fdecor ";
    default:
        return " \\fnil ";
    }
}

// Rich Text text: the Windows-1252 bytes with \, { and } escaped, bytes
// from 0x80 as \'xx, a tab as \tab and other control characters left out;
// columns counts the characters written.
QByteArray RtfEscape(const QString& text, int* columns)
{
    static const char kHex[] = "0123456789abcdef";
    const QByteArray bytes = ToCp1252(text);
    QByteArray out;
    out.reserve(bytes.size() + 8);
    for (char ch : bytes) {
        // Plain char may be signed: 0xE9 would then be negative, miss the test below and index
        // kHex wrongly. As unsigned it becomes \'e9, four columns.
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80) {
            out += "\\'";
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
            *columns += 4;
        } else if (b == '\t') {
            // A tab inside a text is the format's own tab.
            out += "\\tab ";
            *columns += 5;
        } else if (b < 0x20 && b != '\r' && b != '\n') {
            // Other control characters mean nothing in Rich Text: left out.
        } else if (b == '\\' || b == '{' || b == '}') {
            out += '\\';
            out += ch;
            *columns += 2;
        } else {
            out += ch;
            *columns += 1;
        }
    }
    return out;
}

} // namespace

// Quotes every value and doubles the quotes inside it: a"b and c give "a""b","c". An empty value
// still gives a pair of quotes, which keeps the columns aligned. No line end is added.
QString MailMergeLine(const QStringList& values)
{
    QStringList quoted;
    quoted.reserve(values.size());
    for (QString v : values)
        quoted << u'"' + v.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return quoted.join(u',');
}

// ---------------------------------------------------------------------------
// Rich Text

void CPrintDoc::RtfWrite(bool isControl, const QString& text)
{
    // Control text goes out unescaped, braces included, so document text must come in with
    // isControl false. The blank it may need is only noted here and written when text follows;
    // without it \tab before "le" would read as \table.
    if (isControl) {
        m_bRtfNeedBlank = true;
        const QByteArray bytes = text.toLatin1();
        WriteFile(bytes);
        m_nRtfColumn += static_cast<int>(bytes.size());
        // The line break ends the control word just as a blank does, so the pending blank is
        // dropped.
        if (m_nRtfColumn > kRtfWrapColumn) {
            WriteFile(QByteArrayLiteral("\n"));
            m_nRtfColumn = 0;
            m_bRtfNeedBlank = false;
        }
        return;
    }
    if (m_bRtfNeedBlank) {
        WriteFile(QByteArrayLiteral(" "));
        ++m_nRtfColumn;
    }
    m_bRtfNeedBlank = false;
    if (m_nRtfColumn >= kRtfWrapColumn) {
        WriteFile(QByteArrayLiteral("\n"));
        m_nRtfColumn = 0;
    }
    WriteFile(RtfEscape(text, &m_nRtfColumn));
}

void CPrintDoc::RtfBegin()
{
    // The entry number is the slot number, which RtfFont later writes after \f to select the font.
    QByteArray out = "{\\rtf1\\ansi{\\fonttbl\n";
    for (int i = 0; i < kFontSlots; ++i) {
        const FONTSPEC& spec = m_Fonts[static_cast<size_t>(i)].m_Spec;
        int columns = 0;
        out += "{\\f" + QByteArray::number(i) + FamilyKeyword(spec.PitchFamily);
        // A face name is text like any other: escaped, never raw bytes.
        out += RtfEscape(spec.FaceName, &columns);
        out += ";}\n";
    }
    // The page header and footer select this entry as \f10, which holds only while no font slot
    // has the number 10.
    out += "{\\f10 \\fswiss Arial;}\n}\n";
    out += "{\\colortbl ;\\red0\\green0\\blue0 ;}\n";
    // The paper the report prints on, so that a word processor lays the
    // text out on the page it has on paper, whatever its own default.
    const QSize paper = RtfPaperTwips();
    if (!paper.isEmpty()) {
        out += "\\paperw" + QByteArray::number(paper.width()) + "\\paperh"
            + QByteArray::number(paper.height());
        if (paper.width() > paper.height())
            out += "\\landscape";
    }
    out += "\\margl1440\\margr720\\margt720\\margb720\n";
    WriteFile(out);
    // The preamble went out through WriteFile directly, so the state RtfWrite depends on is set by
    // hand.
    m_nRtfColumn = 0;
    m_bRtfNeedBlank = true;
    m_bRtfHanging = false;
}

QSize CPrintDoc::RtfPaperTwips() const
{
    // Without a printer or a resolution the size is empty: RtfBegin then leaves the paper words
    // out and RtfTextWidth falls back to the page's own text width. Otherwise 5100 pixels at 600
    // dpi give 12240 twips, 8.5 inches.
    if (!m_pPrinter || m_nDpiX <= 0 || m_nDpiY <= 0)
        return QSize();
    const QSize px = m_pPrinter->PhysicalPageSize();
    return QSize(static_cast<int>(units::PixelsToTwips(px.width(), m_nDpiX)),
        static_cast<int>(units::PixelsToTwips(px.height(), m_nDpiY)));
}

int CPrintDoc::RtfTextWidth() const
{
    const QSize paper = RtfPaperTwips();
    if (paper.isEmpty())
        return m_rcText.width();
    // Half an inch at the least, on a paper narrower than the margins.
    const int twips = std::max(kTwipsPerInch / 2, paper.width() - kRtfMarginLeft - kRtfMarginRight);
    // On paper 12240 twips wide, 10080 remain between the margins, which is 4200 pixels at 600
    // dpi.
    return static_cast<int>(units::TwipsToPixels(twips, m_nDpiX));
}

void CPrintDoc::SetRtfHanging(bool on)
{
    if (m_pWriter)
        m_pWriter->SetHanging(on);
}

int CPrintDoc::RtfFieldWidth(int slot, int width)
{
    const int page = m_rcText.width();
    const int file = RtfTextWidth();
    // Fields are only ever narrowed: with a page of 4500 pixels and a file of 4200, a width of
    // 1500 becomes 1400. The product is taken in 64 bits so that it cannot overflow an int.
    if (page > file && page > 0)
        width = static_cast<int>(static_cast<long long>(width) * file / page);
    return std::max(0, width - TextWidth(slot, QStringLiteral("_")));
}

void CPrintDoc::RtfHeader()
{
    if (m_szTitle.isEmpty())
        return;
    // Two groups are opened here, and the two braces after the title close them. \fs counts half
    // points, so the title is 14 point.
    RtfWrite(true, QStringLiteral("{\\header \\pard \\qc \\brdrb\\brdrs\\brdrw15\\brsp20 {\\b\\f10\\fs28"));
    RtfWrite(false, m_szTitle);
    RtfWrite(true, QStringLiteral("\\par}}"));
}

void CPrintDoc::RtfFooter()
{
    RtfWrite(true, QStringLiteral("{\\footer \\pard \\qc {\\f10\\fs20 \\chpgn \\par}}"));
}

void CPrintDoc::RtfEnd()
{
    // The brace closes the group RtfBegin opened with {\rtf1, so this must be the last thing
    // written.
    WriteFile(QByteArrayLiteral("\\par}\n"));
}

void CPrintDoc::RtfText(const QString& text, bool newline)
{
    if (!text.isEmpty())
        RtfWrite(false, text);
    if (newline)
        RtfWrite(true, QStringLiteral("\\par"));
}

void CPrintDoc::RtfTab()
{
    RtfWrite(true, QStringLiteral("\\tab"));
}

void CPrintDoc::RtfPage()
{
    RtfWrite(true, QStringLiteral("\\page"));
}

void CPrintDoc::RtfFont()
{
    if (m_nCurFont < 0 || m_nCurFont >= kFontSlots)
        return;
    const FONTSPEC& spec = m_Fonts[static_cast<size_t>(m_nCurFont)].m_Spec;
    // Superscript and bold each open a group that has to be closed with a brace when the font
    // ends. Superscript returns early and so keeps the font and size in force around it.
    if (spec.Superscript) {
        RtfWrite(true, QStringLiteral("{\\up6"));
        return;
    }
    if (spec.Bold)
        RtfWrite(true, QStringLiteral("{\\b"));
    // Sizes are in half points: 12 point is written as \fs24.
    RtfWrite(true, QStringLiteral("\\f%1\\fs%2").arg(m_nCurFont).arg(2 * spec.PointSize));
}

void CPrintDoc::RtfTabStop(char kind, int position)
{
    // Positions come in hundredths of an inch: 150 becomes 2160 twips.
    const long long t = units::HundredthsToTwips(position);
    switch (kind) {
    case 'C':
        RtfWrite(true, QStringLiteral("\\tqc\\tx%1").arg(t));
        break;
    case 'L':
        RtfWrite(true, QStringLiteral("\\tx%1").arg(t));
        break;
    case 'R':
        RtfWrite(true, QStringLiteral("\\tqr\\tx%1").arg(t));
        break;
    case 'H':
        // The negative first-line indent cancels the left one, so the first line starts at the
        // margin and the following lines at the stop.
        RtfWrite(true, QStringLiteral("\\fi-%1\\li%1\\tx%1").arg(t));
        m_bRtfHanging = true;
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// HTML

void CPrintDoc::HtmlBegin()
{
    // The buffer gets a plain pointer to the file, so the file must be open by now and stay so
    // until HtmlEnd drops the buffer.
    m_pHtml = std::make_unique<CHtmlLineBuffer>(m_pFile.get());
    m_pHtml->Raw(QStringLiteral("<HTML>\n<HEAD>\n<TITLE>"));
    m_pHtml->Text(m_szTitle);
    m_pHtml->Raw(QStringLiteral("</TITLE>\n</HEAD>\n<BODY>\n"));
    HtmlHeading(1, m_szTitle);
    HtmlRule();
}

void CPrintDoc::HtmlEnd()
{
    if (!m_pHtml)
        return;
    // Flushed first, so that the buffered text lands ahead of the closing tags written directly.
    m_pHtml->Flush();
    m_pHtml->WriteDirect("</BODY>\n</HTML>\n");
    // Asked after the last write and before the reset, since the buffer's failure state goes with
    // it.
    if (m_pHtml->Failed())
        m_bFileFailed = true;
    m_pHtml.reset();
}

void CPrintDoc::HtmlText(const QString& text)
{
    if (!m_pHtml)
        return;
    m_pHtml->Text(text);
    // A line break in the text starts a new line, so tab counting begins again.
    if (text.contains(u'\n') || text.contains(u'\r'))
        m_nCurTab = 0;
}

void CPrintDoc::HtmlRaw(const QString& markup)
{
    // Markup is passed on as it is; document text belongs in HtmlText. Without a buffer, before
    // HtmlBegin or after HtmlEnd, the call does nothing.
    if (m_pHtml)
        m_pHtml->Raw(markup);
}

void CPrintDoc::HtmlFlush()
{
    if (m_pHtml)
        m_pHtml->Flush();
}

void CPrintDoc::HtmlHeading(int level, const QString& text)
{
    HtmlFlush();
    HtmlRaw(QStringLiteral("<H%1>").arg(level));
    HtmlText(text);
    HtmlRaw(QStringLiteral("</H%1>\n").arg(level));
}

void CPrintDoc::HtmlRule()
{
    HtmlRaw(QStringLiteral("<HR>\n"));
}

void CPrintDoc::HtmlFontTags()
{
    if (m_nCurFont < 0 || m_nCurFont >= kFontSlots)
        return;
    const FONTSPEC& spec = m_Fonts[static_cast<size_t>(m_nCurFont)].m_Spec;
    // Only one tag is opened, superscript winning over bold; its closing tag needs a separate call
    // with false.
    if (spec.Superscript)
        HtmlSuper(true);
    else if (spec.Bold)
        HtmlBold(true);
}

void CPrintDoc::HtmlBold(bool on)
{
    HtmlRaw(on ? QStringLiteral("<B>") : QStringLiteral("</B>"));
}

void CPrintDoc::HtmlSuper(bool on)
{
    HtmlRaw(on ? QStringLiteral("<SUP>") : QStringLiteral("</SUP>"));
}
