#include "print/RtfDocWriter.h"

#include "print/PrintDoc.h"
#include "print/Units.h"
#include "util/Cp1252.h"

#include <QByteArray>

#include <algorithm>

namespace {

constexpr int kRtfWrapColumn = 80;
using units::kTwipsPerInch;
// The fixed margins of every Rich Text file, in twips.
constexpr int kRtfMarginLeft = 1440;
constexpr int kRtfMarginRight = 720;
// The narrowest table cell, so that no two cell edges fall together.
constexpr long long kRtfMinCellTwips = 15;

const char* FamilyKeyword(int pitchFamily)
{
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

DOCFILEKIND CRtfDocWriter::FileKind() const
{
    return { "Rich text (*.rtf) | *.rtf ||", "rtf", "RTF" };
}

void CRtfDocWriter::Begin(const QString& path, bool)
{
    m_doc.m_strFileName = path;
    RtfBegin();
    // The file's header and footer follow the layout's switches, as the
    // pages' do (the letters switch both off).
    if (m_doc.m_Layout.PrintHeader)
        RtfHeader();
    if (m_doc.m_Layout.PrintFooter)
        RtfFooter();
}

bool CRtfDocWriter::IsBoldOrSuper(int slot) const
{
    if (slot < 0 || slot >= CPrintDoc::kFontSlots)
        return false;
    const FONTSPEC& s = m_doc.m_Fonts[static_cast<size_t>(slot)].m_Spec;
    return s.Bold || s.Superscript;
}

// A bold or superscript slot opened a group that its end closes.
void CRtfDocWriter::EndFont()
{
    if (m_doc.m_nCurFont >= 0 && IsBoldOrSuper(m_doc.m_nCurFont))
        RtfWrite(true, QStringLiteral("}"));
}

void CRtfDocWriter::TabStops()
{
    for (int i = 1; i < CPrintDoc::kTabStops; ++i) {
        const TABSTOP& t = m_doc.m_Tabs[static_cast<size_t>(i)];
        if (t.chKind != 'X' && t.nDen != 0)
            RtfTabStop(t.chKind, static_cast<int>(units::InchFractionToHundredths(t.nNum, t.nDen)));
    }
}

// The cells have no padding of their own (\trgaph0) and start at the left
// margin (\trleft0): each reaches to where the next one's text begins, the
// last to its text's end, and each paragraph's indents put its text where
// the page has it.  The row leaves the table at its end (\pard), so
// that what follows is a paragraph of its own.
void CRtfDocWriter::TableRow(const std::vector<TABLECELL>& cells)
{
    if (cells.empty())
        return;
    const int dpi = m_doc.m_nDpiX > 0 ? m_doc.m_nDpiX : units::kTwipsPerInch;
    auto twips = [dpi](int pixels) { return units::PixelsToTwips(std::max(0, pixels), dpi); };
    const size_t n = cells.size();
    // Each text's indents from its cell's edges, and the edges.
    std::vector<long long> indents(n);
    std::vector<long long> rights(n);
    std::vector<long long> edges(n);
    long long edge = 0;
    for (size_t i = 0; i < n; ++i) {
        const long long left = std::max(edge, twips(cells[i].left));
        indents[i] = left - edge;
        rights[i] = std::max(left, twips(cells[i].right));
        const long long next = i + 1 < n ? twips(cells[i + 1].left) : rights[i];
        edges[i] = std::max({ rights[i], next, edge + kRtfMinCellTwips });
        edge = edges[i];
    }
    QString row = QStringLiteral("\\trowd\\trgaph0\\trleft0");
    for (const long long x : edges)
        row += QStringLiteral("\\cellx%1").arg(x);
    RtfWrite(true, row);
    for (size_t i = 0; i < n; ++i) {
        QString par = QStringLiteral("\\pard\\intbl");
        if (cells[i].kind == 'R')
            par += QStringLiteral("\\qr");
        else if (cells[i].kind == 'C')
            par += QStringLiteral("\\qc");
        if (indents[i] > 0)
            par += QStringLiteral("\\li%1").arg(indents[i]);
        if (edges[i] > rights[i])
            par += QStringLiteral("\\ri%1").arg(edges[i] - rights[i]);
        RtfWrite(true, par);
        if (!cells[i].text.isEmpty())
            RtfWrite(false, cells[i].text);
        RtfWrite(true, QStringLiteral("\\cell"));
    }
    RtfWrite(true, QStringLiteral("\\row"));
    ResetParagraph();
}

void CRtfDocWriter::ResetParagraph()
{
    RtfWrite(true, QStringLiteral("\\pard"));
    m_bRtfHanging = false;
}

void CRtfDocWriter::SetHanging(bool on)
{
    if (on == m_bRtfHanging)
        return;
    if (!on) {
        RtfWrite(true, QStringLiteral("\\fi0\\li0"));
        m_bRtfHanging = false;
        return;
    }
    for (int i = 1; i < CPrintDoc::kTabStops; ++i) {
        const TABSTOP& t = m_doc.m_Tabs[static_cast<size_t>(i)];
        if (t.chKind == 'H' && t.nDen != 0) {
            const long long twips = units::HundredthsToTwips(units::InchFractionToHundredths(t.nNum, t.nDen));
            RtfWrite(true, QStringLiteral("\\fi-%1\\li%1").arg(twips));
            m_bRtfHanging = true;
            return;
        }
    }
}

// Fields side by side share the file's text width as they share the page's,
// each an underscore short of its share, so that a word processor's own
// measure never wraps the last field of a line.
int CRtfDocWriter::FieldWidth(int slot, int width)
{
    const int page = m_doc.m_rcText.width();
    const int file = RtfTextWidth(m_doc);
    if (page > file && page > 0)
        width = static_cast<int>(static_cast<long long>(width) * file / page);
    return std::max(0, width - m_doc.TextWidth(slot, QStringLiteral("_")));
}

void CRtfDocWriter::End()
{
    EndFont();
    RtfEnd();
}

void CRtfDocWriter::RtfWrite(bool isControl, const QString& text)
{
    if (isControl) {
        m_bRtfNeedBlank = true;
        const QByteArray bytes = text.toLatin1();
        Write(bytes);
        m_nRtfColumn += static_cast<int>(bytes.size());
        if (m_nRtfColumn > kRtfWrapColumn) {
            Write(QByteArrayLiteral("\n"));
            m_nRtfColumn = 0;
            m_bRtfNeedBlank = false;
        }
        return;
    }
    if (m_bRtfNeedBlank) {
        Write(QByteArrayLiteral(" "));
        ++m_nRtfColumn;
    }
    m_bRtfNeedBlank = false;
    if (m_nRtfColumn >= kRtfWrapColumn) {
        Write(QByteArrayLiteral("\n"));
        m_nRtfColumn = 0;
    }
    Write(RtfEscape(text, &m_nRtfColumn));
}

void CRtfDocWriter::RtfBegin()
{
    QByteArray out = "{\\rtf1\\ansi{\\fonttbl\n";
    for (int i = 0; i < CPrintDoc::kFontSlots; ++i) {
        const FONTSPEC& spec = m_doc.m_Fonts[static_cast<size_t>(i)].m_Spec;
        int columns = 0;
        out += "{\\f" + QByteArray::number(i) + FamilyKeyword(spec.PitchFamily);
        // A face name is text like any other: escaped, never raw bytes.
        out += RtfEscape(spec.FaceName, &columns);
        out += ";}\n";
    }
    out += "{\\f10 \\fswiss Arial;}\n}\n";
    out += "{\\colortbl ;\\red0\\green0\\blue0 ;}\n";
    // The paper the report prints on, so that a word processor lays the
    // text out on the page it has on paper, whatever its own default.
    const QSize paper = RtfPaperTwips(m_doc);
    if (!paper.isEmpty()) {
        out += "\\paperw" + QByteArray::number(paper.width()) + "\\paperh"
            + QByteArray::number(paper.height());
        if (paper.width() > paper.height())
            out += "\\landscape";
    }
    out += "\\margl1440\\margr720\\margt720\\margb720\n";
    Write(out);
    m_nRtfColumn = 0;
    m_bRtfNeedBlank = true;
    m_bRtfHanging = false;
}

QSize CRtfDocWriter::RtfPaperTwips(const CPrintDoc& doc)
{
    if (!doc.m_pPrinter || doc.m_nDpiX <= 0 || doc.m_nDpiY <= 0)
        return QSize();
    const QSize px = doc.m_pPrinter->PhysicalPageSize();
    return QSize(static_cast<int>(units::PixelsToTwips(px.width(), doc.m_nDpiX)),
        static_cast<int>(units::PixelsToTwips(px.height(), doc.m_nDpiY)));
}

int CRtfDocWriter::RtfTextWidth(const CPrintDoc& doc)
{
    const QSize paper = RtfPaperTwips(doc);
    if (paper.isEmpty())
        return doc.m_rcText.width();
    // Half an inch at the least, on a paper narrower than the margins.
    const int twips = std::max(kTwipsPerInch / 2, paper.width() - kRtfMarginLeft - kRtfMarginRight);
    return static_cast<int>(units::TwipsToPixels(twips, doc.m_nDpiX));
}

void CRtfDocWriter::RtfHeader()
{
    if (m_doc.m_szTitle.isEmpty())
        return;
    RtfWrite(true, QStringLiteral("{\\header \\pard \\qc \\brdrb\\brdrs\\brdrw15\\brsp20 {\\b\\f10\\fs28"));
    RtfWrite(false, m_doc.m_szTitle);
    RtfWrite(true, QStringLiteral("\\par}}"));
}

void CRtfDocWriter::RtfFooter()
{
    RtfWrite(true, QStringLiteral("{\\footer \\pard \\qc {\\f10\\fs20 \\chpgn \\par}}"));
}

void CRtfDocWriter::RtfEnd()
{
    Write(QByteArrayLiteral("\\par}\n"));
}

void CRtfDocWriter::RtfText(const QString& text, bool newline)
{
    if (!text.isEmpty())
        RtfWrite(false, text);
    if (newline)
        RtfWrite(true, QStringLiteral("\\par"));
}

void CRtfDocWriter::RtfTab()
{
    RtfWrite(true, QStringLiteral("\\tab"));
}

void CRtfDocWriter::RtfPage()
{
    RtfWrite(true, QStringLiteral("\\page"));
}

void CRtfDocWriter::RtfFont()
{
    const int slot = m_doc.m_nCurFont;
    if (slot < 0 || slot >= CPrintDoc::kFontSlots)
        return;
    const FONTSPEC& spec = m_doc.m_Fonts[static_cast<size_t>(slot)].m_Spec;
    if (spec.Superscript) {
        RtfWrite(true, QStringLiteral("{\\up6"));
        return;
    }
    if (spec.Bold)
        RtfWrite(true, QStringLiteral("{\\b"));
    RtfWrite(true, QStringLiteral("\\f%1\\fs%2").arg(slot).arg(2 * spec.PointSize));
}

void CRtfDocWriter::RtfTabStop(char kind, int position)
{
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
        RtfWrite(true, QStringLiteral("\\fi-%1\\li%1\\tx%1").arg(t));
        m_bRtfHanging = true;
        break;
    default:
        break;
    }
}
