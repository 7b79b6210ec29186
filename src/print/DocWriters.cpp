// The print document's file writers.  Each one writes through the document's
// own primitives (the Rich Text and HTML writers' operations and WriteFile),
// which keep the file's state.

#include "print/DocWriter.h"

#include "print/PrintDoc.h"
#include "print/Units.h"
#include "util/DateTime.h"

#include <QByteArray>

namespace {

// Rich Text output. The state it depends on (m_nCurFont, m_Tabs, m_bRtfHanging) lives in the
// document, so the order of calls here and of changes there matters.
class CRtfDocWriter final : public CDocWriter {
public:
    explicit CRtfDocWriter(CPrintDoc& doc)
        : CDocWriter(doc)
    {
    }
    char ModeLetter() const override { return 'R'; }
    DOCFILEKIND FileKind() const override { return { "Rich text (*.rtf) | *.rtf ||", "rtf", "RTF" }; }
    QString OpenKey() const override { return QStringLiteral("AutoWordProc"); }
    void Begin(const QString& path, bool) override
    {
        m_doc.m_strFileName = path;
        m_doc.RtfBegin();
        // The file's header and footer follow the layout's switches, as the
        // pages' do (the letters switch both off).
        if (m_doc.m_Layout.PrintHeader)
            m_doc.RtfHeader();
        if (m_doc.m_Layout.PrintFooter)
            m_doc.RtfFooter();
    }
    void Text(const QString& text, bool newline) override { m_doc.RtfText(text, newline); }
    void Tab() override { m_doc.RtfTab(); }
    void NewPage() override { m_doc.RtfPage(); }
    // A bold or superscript slot opened a group that its end closes.
    void EndFont() override
    {
        // This reads the slot that is ending, so EndFont has to run before m_nCurFont moves on, or
        // the closing braces would not match the groups opened. A negative slot means no font is
        // current.
        if (m_doc.m_nCurFont >= 0 && m_doc.IsBoldOrSuper(m_doc.m_nCurFont))
            m_doc.RtfWrite(true, QStringLiteral("}"));
    }
    void BeginFont() override { m_doc.RtfFont(); }
    void TabStops() override
    {
        for (int i = 1; i < CPrintDoc::kTabStops; ++i) {
            const TABSTOP& t = m_doc.m_Tabs[static_cast<size_t>(i)];
            // A stop of kind X, or one whose inch fraction has a zero denominator, is passed over.
            if (t.chKind != 'X' && t.nDen != 0)
                m_doc.RtfTabStop(t.chKind, static_cast<int>(units::InchFractionToHundredths(t.nNum, t.nDen)));
        }
    }
    void ResetParagraph() override
    {
        // \pard puts paragraph formatting back to its defaults, tab stops and indents included, so
        // the flag can drop without \fi0\li0, and stops wanted afterwards must be written again.
        m_doc.RtfWrite(true, QStringLiteral("\\pard"));
        m_doc.m_bRtfHanging = false;
    }
    void SetHanging(bool on) override
    {
        // Only a change is written, so repeated calls add nothing to the file.
        if (on == m_doc.m_bRtfHanging)
            return;
        if (!on) {
            m_doc.RtfWrite(true, QStringLiteral("\\fi0\\li0"));
            m_doc.m_bRtfHanging = false;
            return;
        }
        // The first usable H stop sets the indent. With none, nothing is written and the flag
        // stays false, so a later call looks again.
        for (int i = 1; i < CPrintDoc::kTabStops; ++i) {
            const TABSTOP& t = m_doc.m_Tabs[static_cast<size_t>(i)];
            if (t.chKind == 'H' && t.nDen != 0) {
                const long long twips
                    = units::HundredthsToTwips(units::InchFractionToHundredths(t.nNum, t.nDen));
                // Both %1 take the same number: 720 twips, half an inch, gives \fi-720\li720, so
                // the first line starts at the margin and the following ones half an inch in.
                m_doc.RtfWrite(true, QStringLiteral("\\fi-%1\\li%1").arg(twips));
                m_doc.m_bRtfHanging = true;
                return;
            }
        }
    }
    int FieldWidth(int slot, int width) override { return m_doc.RtfFieldWidth(slot, width); }
    void End() override
    {
        // A bold or superscript slot may still have its group open; its brace has to come before
        // RtfEnd.
        EndFont();
        m_doc.RtfEnd();
    }
};

// Plain text, and the mail-merge file, which is plain text without a title
// block that is never opened afterwards.
class CTextDocWriter final : public CDocWriter {
public:
    CTextDocWriter(CPrintDoc& doc, bool mailMerge)
        : CDocWriter(doc)
        , m_bMailMerge(mailMerge)
    {
    }
    // Mail merge answers T as well, so this letter cannot tell the two apart; given to
    // MakeDocWriter it makes a plain text writer.
    char ModeLetter() const override { return 'T'; }
    DOCFILEKIND FileKind() const override
    {
        if (m_bMailMerge)
            return { "Mail merge files | *.mmf ||", "mmf", "MMF" };
        return { "Text files|*.txt||", "txt", "TXT" };
    }
    QString OpenKey() const override { return m_bMailMerge ? QString() : QStringLiteral("AutoEditor"); }
    void Begin(const QString& path, bool noTitle) override
    {
        // Mail merge writes nothing here, whatever noTitle says.
        if (m_bMailMerge) {
            m_doc.m_strFileName.clear(); // a mail-merge file is never opened afterwards
            return;
        }
        m_doc.m_strFileName = path;
        if (!noTitle) {
            m_doc.WriteFile((m_doc.m_szTitle + QStringLiteral(" - ") + GetToday(6) + u'\n').toUtf8());
            m_doc.WriteFile(QByteArray(79, '-') + '\n');
        }
    }
    void Text(const QString& text, bool newline) override
    {
        m_doc.WriteFile(text.toUtf8());
        if (newline)
            m_doc.WriteFile(QByteArrayLiteral("\n"));
    }
    void Tab() override { m_doc.WriteFile(QByteArrayLiteral("\t")); }

private:
    bool m_bMailMerge;
};

// HTML output. It keeps the base class's empty OpenKey, and its Begin uses neither argument, so
// m_strFileName is not set here.
class CHtmlDocWriter final : public CDocWriter {
public:
    explicit CHtmlDocWriter(CPrintDoc& doc)
        : CDocWriter(doc)
    {
    }
    char ModeLetter() const override { return 'H'; }
    DOCFILEKIND FileKind() const override { return { "HTML (*.htm)|*.htm||", "htm", "HTM" }; }
    void Begin(const QString&, bool) override { m_doc.HtmlBegin(); }
    void Text(const QString& text, bool newline) override
    {
        m_doc.HtmlText(text);
        if (newline)
            m_doc.HtmlText(QStringLiteral("\n"));
    }
    bool TakesParagraphWhole() const override { return true; }
    void Tab() override { m_doc.HtmlText(QStringLiteral("\t")); }
    // Tags close in the order they were opened in reverse.
    void EndFont() override
    {
        // Without a current slot there is no tag to close, and a negative number cast to size_t
        // would index far outside m_Fonts.
        if (m_doc.m_nCurFont < 0)
            return;
        const FONTSPEC& old = m_doc.m_Fonts[static_cast<size_t>(m_doc.m_nCurFont)].m_Spec;
        if (old.Superscript)
            m_doc.HtmlSuper(false);
        else if (old.Bold)
            m_doc.HtmlBold(false);
    }
    void BeginFont() override { m_doc.HtmlFontTags(); }
    void End() override { m_doc.HtmlEnd(); }
};

} // namespace

// The writer keeps a reference to doc, so doc must outlive it. Letters match in upper case only;
// others, P included, give null, which a caller must test for.
std::unique_ptr<CDocWriter> MakeDocWriter(char mode, CPrintDoc& doc)
{
    switch (mode) {
    case 'R':
        return std::make_unique<CRtfDocWriter>(doc);
    case 'T':
        return std::make_unique<CTextDocWriter>(doc, false);
    case 'M':
        return std::make_unique<CTextDocWriter>(doc, true);
    case 'H':
        return std::make_unique<CHtmlDocWriter>(doc);
    default:
        return nullptr;
    }
}
