#pragma once
// The HTML writer: an ASCII page (numeric character references above 126)
// with the document's title as its title and first heading, written through
// a pending line that breaks at the fixed widths of CHtmlLineBuffer.

#include "print/DocWriter.h"

#include <memory>

class CHtmlLineBuffer;

class CHtmlDocWriter final : public CDocWriter {
public:
    explicit CHtmlDocWriter(CPrintDoc& doc);
    ~CHtmlDocWriter() override;

    char ModeLetter() const override { return 'H'; }
    DOCFILEKIND FileKind() const override;
    void Begin(const QString& path, bool noTitle) override;
    void Text(const QString& text, bool newline) override;
    bool TakesParagraphWhole() const override { return true; }
    void Tab() override { HtmlText(QStringLiteral("\t")); }
    void EndFont() override;
    void BeginFont() override { HtmlFontTags(); }
    void End() override { HtmlEnd(); }

    // The file's head, title, heading and rule; its end, after which
    // nothing more is written to it.
    void HtmlBegin();
    void HtmlEnd();
    void HtmlText(const QString& text);
    void HtmlRaw(const QString& markup);
    void HtmlFlush();
    void HtmlHeading(int level, const QString& text);
    void HtmlRule();
    void HtmlFontTags();
    void HtmlBold(bool on);
    void HtmlSuper(bool on);

private:
    // The pending output line; none before the file's beginning and after
    // its end.
    std::unique_ptr<CHtmlLineBuffer> m_pHtml;
};
