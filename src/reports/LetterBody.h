#pragma once
// The text of a letter as the letters lay it out: paragraphs that end with
// line breaks, the moves back to the left edge, and the reunion logo in a
// square of an inch and a half at the top left corner of the text with the
// letter pushed down below it.  In the pages a line break goes down one
// line of the current font and back to the left edge; in the files it ends
// the line.

#include "print/PageLayout.h"

#include <QString>

class CPrintDoc;

class CLetterBody {
public:
    explicit CLetterBody(CPrintDoc& doc)
        : m_doc(doc)
    {
    }

    // The text laid out as a paragraph from the current position, followed
    // by the given number of line breaks.
    void Paragraph(const QString& text, int breaks = 0);
    void Breaks(int count) { Paragraph(QString(), count); }
    // The current position at the text's left edge on the current line.
    void ToLeftEdge();

    // The rectangle the logo takes: the picture fitted into the square at
    // the text's top left corner, moved into that corner.  A path that names
    // no readable picture keeps the space the fitting gives it.
    RECT FitLogo(const QString& path) const;
    // The picture in its rectangle, centred, without a thumbnail.
    void PutLogo(const RECT& rect, const QString& path);
    // Moves the current line down by lines of the current font until it no
    // longer lies above y.
    void SkipDownTo(int y);

private:
    CPrintDoc& m_doc;
};
