#pragma once
// The plain text writer (UTF-8, a title block unless the report asks for
// none) and the mail-merge file, which is plain text without a title block
// and is never opened afterwards.

#include "print/DocWriter.h"

class CTextDocWriter final : public CDocWriter {
public:
    CTextDocWriter(CPrintDoc& doc, bool mailMerge)
        : CDocWriter(doc)
        , m_bMailMerge(mailMerge)
    {
    }

    char ModeLetter() const override { return 'T'; }
    DOCFILEKIND FileKind() const override;
    QString OpenKey() const override;
    void Begin(const QString& path, bool noTitle) override;
    void Text(const QString& text, bool newline) override;
    void Tab() override;

private:
    bool m_bMailMerge;
};
