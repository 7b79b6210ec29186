#pragma once
// Font slots of a print document at smaller sizes, for text that is set in
// smaller type to fit its box.  A slot's font is the document's for every
// page, so each size once given keeps its slot to the end of the output.

#include "print/BlockFit.h"
#include "print/FontSpec.h"

#include <QFont>

#include <map>
#include <utility>
#include <vector>

class CPrintDoc;

class CSizeSlots : public CFitMeasure {
public:
    // bases: the slots of the block's fonts, already built, in the order of
    // the fit's fonts; the slots from firstFree up are handed out at smaller
    // sizes, those at the fit's floor first, so the floor can always be had.
    CSizeSlots(CPrintDoc& doc, std::vector<int> bases, int firstFree, const CBlockFit& fit);

    // Whether every font of the block can be printed at the shrink: a slot
    // holds its size or one is free for each that lacks one.
    bool Usable(int shrink) const;
    // The slot that prints font at the shrink (given out now if need be);
    // when no slot is free, the one of the largest size below it.
    int Slot(int font, int shrink);

    int Width(int font, int pointSize, const QString& text) override;
    int LineHeight(int font, int pointSize) override;
    // The average character width of a font at a point size.
    int AveCharWidth(int font, int pointSize);

private:
    FONTSPEC SpecAt(int font, int pointSize) const;
    const QFont& FontAt(int font, int pointSize);
    // The slot given to font at pointSize, or -1.
    int Given(int font, int pointSize) const;
    int Give(int font, int pointSize);

    CPrintDoc& m_doc;
    std::vector<int> m_bases;
    const CBlockFit& m_fit;
    int m_nNextFree;
    std::map<std::pair<int, int>, int> m_given; // (font, size) -> slot
    std::map<std::pair<int, int>, QFont> m_fonts; // (font, size) -> measuring font
};
