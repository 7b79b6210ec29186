#pragma once
// Text that must be read whole, made to fit a box: smaller type first, then
// a second line, never cut while that can hold it.  Only when even the
// smallest readable type wrapped onto further lines does not fit are lines
// left out, and then the last line kept ends in a mark that says so.
//
// The fonts of a document belong to the whole document, so the smaller
// sizes live in spare font slots that keep their size once given: a page
// built earlier still draws in the size it was laid out in.

#include <QString>
#include <QStringList>

#include <map>

class CPrintDoc;

// Smaller copies of one font slot, each size in a spare slot of its own.
// The last spare slot is kept for trying sizes out and is never printed in;
// the one before it holds the floor size, so a size can always be served:
// when the spare slots run out, by the largest size already made that is
// smaller than the one asked for.
class CSmallerFontSlots {
public:
    // The readable floor of type made smaller to fit.
    static constexpr int kFloorPoints = 6;

    // base: the slot whose font is made smaller; firstSpare..lastSpare: the
    // slots the smaller copies may take (at least two).
    CSmallerFontSlots(CPrintDoc& doc, int base, int firstSpare, int lastSpare);

    int Base() const { return m_nBase; }
    // The base font's size in points.
    int BasePoints() const;
    // The smallest size the copies go down to: the floor, or the base size
    // when that is smaller already.
    int FloorPoints() const;
    // A slot whose font is the base font at the given size or smaller, to
    // print in: the base slot itself for its own size.
    int SlotFor(int points);
    // A slot whose font is the base font at exactly the given size, to
    // measure with only: the next call may change it.
    int Probe(int points);

private:
    void Make(int slot, int points);

    CPrintDoc& m_doc;
    int m_nBase;
    int m_nNextSpare;
    int m_nFloorSlot;
    int m_nProbeSlot;
    std::map<int, int> m_slots; // size -> slot
};

// A block as it is to be printed.
struct FittedBlock {
    int slot = 0;
    QStringList lines;
    int lineHeight = 0;
    // Lines were left out that hold more than blanks; the last kept line
    // ends in the mark.
    bool cut = false;
    int Height() const { return static_cast<int>(lines.size()) * lineHeight; }
};

enum class BlockWrap {
    // Each line is a unit (an address line, a message): it is made smaller
    // until it fits on its own line; only when no size down to the floor
    // holds it so does it wrap, in the largest size that holds it wrapped.
    AfterShrinking,
    // A paragraph: it wraps at its own size and is made smaller only when
    // the wrapped block is too tall.
    First,
};

// The step from line to line as a ratio of the font's line height (a block
// that steps by another font's lines).
struct LineStepRatio {
    int num = 1;
    int den = 1;
};

// The lines fitted into width x height in the largest size of fonts.Base()
// that holds them whole, as wrap says; blank lines at the end do not count.
// maxLines (0: no limit) bounds the lines a block may take.
FittedBlock FitBlock(CPrintDoc& doc, CSmallerFontSlots& fonts, const QStringList& lines, int width,
    int height, BlockWrap wrap, const QString& cutMark, int maxLines = 0, LineStepRatio step = {});
