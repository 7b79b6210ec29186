#pragma once
// The Rich Text writer: an ASCII file whose text is the Windows-1252 bytes,
// those above 127 as \'xx escapes, with the report's font slots as its font
// table, its tab stops as paragraph stops and fixed margins on the printer's
// paper.  Control words and text are joined with one blank where needed and
// the lines are wrapped after 80 columns.  A row of a list is a table row
// whose cells stand where the columns do, so that a word processor wraps a
// long text inside its own cell, as on paper.

#include "print/DocWriter.h"

#include <QSize>

class CRtfDocWriter final : public CDocWriter {
public:
    explicit CRtfDocWriter(CPrintDoc& doc)
        : CDocWriter(doc)
    {
    }

    char ModeLetter() const override { return 'R'; }
    DOCFILEKIND FileKind() const override;
    QString OpenKey() const override { return QStringLiteral("AutoWordProc"); }
    void Begin(const QString& path, bool noTitle) override;
    void Text(const QString& text, bool newline) override { RtfText(text, newline); }
    void Tab() override { RtfTab(); }
    bool HasTables() const override { return true; }
    void TableRow(const std::vector<TABLECELL>& cells) override;
    void NewPage() override { RtfPage(); }
    void EndFont() override;
    void BeginFont() override { RtfFont(); }
    void TabStops() override;
    void ResetParagraph() override;
    void SetHanging(bool on) override;
    int FieldWidth(int slot, int width) override;
    void End() override;

    // A control word (isControl) or text at the current place.
    void RtfWrite(bool isControl, const QString& text);
    void RtfBegin();
    void RtfHeader();
    void RtfFooter();
    void RtfEnd();
    void RtfText(const QString& text, bool newline);
    void RtfTab();
    void RtfPage();
    void RtfFont();
    void RtfTabStop(char kind, int position);

    // The Rich Text page of the document: the printer's paper in twips
    // (empty without a printer), and the width of its text between the
    // file's fixed margins in printer pixels (the text rectangle's width
    // without a printer).
    static QSize RtfPaperTwips(const CPrintDoc& doc);
    static int RtfTextWidth(const CPrintDoc& doc);

private:
    // The slot's font opens a group (bold or superscript).
    bool IsBoldOrSuper(int slot) const;

    // The last thing written was a control word: text next needs a blank.
    bool m_bRtfNeedBlank = false;
    // Characters written on the current output line.
    int m_nRtfColumn = 0;
    // The paragraphs hang at a stop of kind "H".
    bool m_bRtfHanging = false;
};
