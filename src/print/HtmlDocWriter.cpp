/*
 * Turns a document's text and font changes into an HTML page, collected in a line buffer that
 * exists from HtmlBegin to HtmlEnd. Text goes through HtmlText and markup through HtmlRaw, and
 * both do nothing without the buffer. The font tags follow the document's current font slot, so a
 * tag must be closed before that slot changes.
 */
#include "print/HtmlDocWriter.h"

#include "print/PrintDoc.h"
#include "util/HtmlLineBuffer.h"

CHtmlDocWriter::CHtmlDocWriter(CPrintDoc& doc)
    : CDocWriter(doc)
{
}

CHtmlDocWriter::~CHtmlDocWriter() = default;

DOCFILEKIND CHtmlDocWriter::FileKind() const
{
    return { "HTML (*.htm)|*.htm||", "htm", "HTM" };
}

void CHtmlDocWriter::Begin(const QString&, bool)
{
    HtmlBegin();
}

void CHtmlDocWriter::Text(const QString& text, bool newline)
{
    HtmlText(text);
    if (newline)
        HtmlText(QStringLiteral("\n"));
}

// Tags close in the order they were opened in reverse.
void CHtmlDocWriter::EndFont()
{
    if (m_doc.m_nCurFont < 0)
        return;
    const FONTSPEC& old = m_doc.m_Fonts[static_cast<size_t>(m_doc.m_nCurFont)].m_Spec;
    // Must test in the same order as HtmlFontTags: a font that is both superscript and bold opened
    // only SUP, so only SUP is closed.
    if (old.Superscript)
        HtmlSuper(false);
    else if (old.Bold)
        HtmlBold(false);
}

void CHtmlDocWriter::HtmlBegin()
{
    m_pHtml = std::make_unique<CHtmlLineBuffer>(OutputFile());
    m_pHtml->Raw(QStringLiteral("<HTML>\n<HEAD>\n<TITLE>"));
    m_pHtml->Text(m_doc.m_szTitle);
    m_pHtml->Raw(QStringLiteral("</TITLE>\n</HEAD>\n<BODY>\n"));
    HtmlHeading(1, m_doc.m_szTitle);
    HtmlRule();
}

void CHtmlDocWriter::HtmlEnd()
{
    if (!m_pHtml)
        return;
    // WriteDirect is called only after the flush, so that pending text comes before the closing
    // tags.
    m_pHtml->Flush();
    m_pHtml->WriteDirect("</BODY>\n</HTML>\n");
    // The failure has to be passed on before the buffer, which holds it, is destroyed.
    if (m_pHtml->Failed())
        SetFileFailed();
    m_pHtml.reset();
}

void CHtmlDocWriter::HtmlText(const QString& text)
{
    if (!m_pHtml)
        return;
    m_pHtml->Text(text);
    // A line break puts the document back at its first tab stop.
    if (text.contains(u'\n') || text.contains(u'\r'))
        m_doc.m_nCurTab = 0;
}

void CHtmlDocWriter::HtmlRaw(const QString& markup)
{
    if (m_pHtml)
        m_pHtml->Raw(markup);
}

void CHtmlDocWriter::HtmlFlush()
{
    if (m_pHtml)
        m_pHtml->Flush();
}

void CHtmlDocWriter::HtmlHeading(int level, const QString& text)
{
    HtmlFlush();
    HtmlRaw(QStringLiteral("<H%1>").arg(level));
    HtmlText(text);
    HtmlRaw(QStringLiteral("</H%1>\n").arg(level));
}

void CHtmlDocWriter::HtmlRule()
{
    HtmlRaw(QStringLiteral("<HR>\n"));
}

void CHtmlDocWriter::HtmlFontTags()
{
    const int slot = m_doc.m_nCurFont;
    if (slot < 0 || slot >= CPrintDoc::kFontSlots)
        return;
    const FONTSPEC& spec = m_doc.m_Fonts[static_cast<size_t>(slot)].m_Spec;
    if (spec.Superscript)
        HtmlSuper(true);
    else if (spec.Bold)
        HtmlBold(true);
}

void CHtmlDocWriter::HtmlBold(bool on)
{
    HtmlRaw(on ? QStringLiteral("<B>") : QStringLiteral("</B>"));
}

void CHtmlDocWriter::HtmlSuper(bool on)
{
    HtmlRaw(on ? QStringLiteral("<SUP>") : QStringLiteral("</SUP>"));
}
