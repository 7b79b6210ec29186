#pragma once
// Fits a block of lines that must be read whole into a box: the type gets
// smaller a point at a time down to a readable floor, then a line too wide
// is broken at its blanks onto further lines; only a block that even the
// floor cannot hold is given back as not whole, for the caller to cut and
// to say so.

#include <QSize>
#include <QString>

#include <functional>
#include <vector>

// One line of a block in one of the block's fonts (an index of the sizes
// given to CBlockFit).
struct FitLine {
    int font = 0;
    QString text;
};

// How a block is measured: the width of a text and the line step of a font
// at a point size, in the box's units.
class CFitMeasure {
public:
    virtual ~CFitMeasure() = default;
    virtual int Width(int font, int pointSize, const QString& text) = 0;
    virtual int LineHeight(int font, int pointSize) = 0;
};

struct FittedBlock {
    int shrink = 0; // points taken off each font's size (no font below the floor)
    std::vector<FitLine> lines; // as they are to be printed
    int height = 0; // the lines' heights together
    bool whole = true; // false: not even the floor holds the block
};

class CBlockFit {
public:
    // The readable floor of the reports that fit their text: six points.
    static constexpr int kReadableFloor = 6;

    // sizes: the point size of each font of the block; floor: the smallest
    // size a font is made (a font already below it keeps its size).
    CBlockFit(std::vector<int> sizes, int floor = kReadableFloor);

    // The size of a font with shrink points taken off.
    int SizeOf(int font, int shrink) const;
    // The shrink that puts every font at the floor (or its own size).
    int MaxShrink() const { return m_nMaxShrink; }

    // The largest type at which every line fits the box whole: first the
    // lines as given at each size from the fonts' own down to the floor,
    // then with too-wide lines broken at blanks, again from the largest
    // size.  box gives the box (width, height) at a shrink, usable whether
    // a shrink can be printed (the floor always can).  When nothing fits,
    // the lines at the floor, not whole: broken at blanks when each word
    // fits the width, else as given.
    FittedBlock Fit(const std::vector<FitLine>& lines, const std::function<QSize(int shrink)>& box,
        CFitMeasure& measure, const std::function<bool(int shrink)>& usable) const;

private:
    // The lines at a shrink with every line wider than width broken at
    // blanks; false when a single word is wider.
    bool Break(const std::vector<FitLine>& lines, int shrink, int width, CFitMeasure& measure,
        std::vector<FitLine>* out) const;
    int Height(const std::vector<FitLine>& lines, int shrink, CFitMeasure& measure) const;

    std::vector<int> m_sizes;
    int m_nFloor;
    int m_nMaxShrink = 0;
};
