// The fitting of a block of lines into a box, measured by a stand-in where
// each character is as wide as the point size and each line as high.

#include "print/BlockFit.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Makes every expected size plain arithmetic: "abcd" at 10 points is 40 wide and two lines are 20
// high, which just fills the box of the first case.
class CCharMeasure : public CFitMeasure {
public:
    int Width(int, int pointSize, const QString& text) override
    {
        return static_cast<int>(text.size()) * pointSize;
    }
    int LineHeight(int, int pointSize) override { return pointSize; }
};

QStringList Texts(const std::vector<FitLine>& lines)
{
    QStringList texts;
    for (const FitLine& l : lines)
        texts << l.text;
    return texts;
}

TEST(BlockFit, SmallerTypeThenBrokenLinesThenNotWhole)
{
    // Five letters at 10 points are 50 wide and fit 40 only at 8, a shrink of 2. The 14 characters
    // of "aaaa bbbb cccc" still need 84 at the floor of 6, so the text returns to 10 points and is
    // broken. Eleven letters without a space need 66 at the floor, so that block stays at shrink 4
    // and is not whole.
    const struct {
        const char* what;
        std::vector<int> sizes;
        QStringList lines;
        int width, height;
        int shrink;
        QStringList printed;
        bool whole;
    } cases[] = {
        { "fits at its size", { 10 }, { "abcd", "ab" }, 40, 20, 0, { "abcd", "ab" }, true },
        { "too wide: two points smaller", { 10 }, { "abcde" }, 40, 20, 2, { "abcde" }, true },
        { "too high: smaller", { 10, 10 }, { "a", "b", "c" }, 100, 24, 2, { "a", "b", "c" }, true },
        { "smaller first, broken only when the floor is too wide", { 10 }, { "aaaa bbbb cccc" }, 60, 100, 0,
            { "aaaa", "bbbb", "cccc" }, true },
        { "no size holds it unbroken: broken at its own size", { 10 }, { "aa bb" }, 24, 100, 0,
            { "aa", "bb" }, true },
        { "a word wider than the floor: not whole", { 10 }, { "abcdefghijk" }, 60, 100, 4, { "abcdefghijk" },
            false },
        { "not whole, broken where each word fits", { 10 }, { "aa bb", "cc" }, 12, 12, 4,
            { "aa", "bb", "cc" }, false },
        { "a font below the floor keeps its size", { 10, 4 }, { "abcdefgh", "abcdefghijklmnopq" }, 70, 100, 2,
            { "abcdefgh", "abcdefghijklmnopq" }, true },
    };
    CCharMeasure measure;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CBlockFit fit(c.sizes, 6);
        std::vector<FitLine> lines;
        // Line i uses font i, and lines beyond the last font share it.
        for (int i = 0; i < c.lines.size(); ++i)
            lines.push_back({ std::min<int>(i, static_cast<int>(c.sizes.size()) - 1), c.lines[i] });
        const FittedBlock block = fit.Fit(
            lines, [&](int) { return QSize(c.width, c.height); }, measure, [](int) { return true; });
        EXPECT_EQ(block.shrink, c.shrink);
        EXPECT_EQ(Texts(block.lines), c.printed);
        EXPECT_EQ(block.whole, c.whole);
    }
}

// A size that cannot be printed (no font slot for it) is passed over for
// the next smaller one.
TEST(BlockFit, SizesThatCannotBePrintedArePassedOver)
{
    CCharMeasure measure;
    const CBlockFit fit({ 10 }, 6);
    // A shrink of 2 would be the first to fit, 5 times 8 being 40. As it is refused, 7 points is
    // used, 35 wide.
    const FittedBlock block = fit.Fit(
        { { 0, "abcde" } }, [](int) { return QSize(40, 20); }, measure,
        [](int shrink) { return shrink != 2; });
    EXPECT_EQ(block.shrink, 3);
    EXPECT_TRUE(block.whole);
    EXPECT_EQ(fit.SizeOf(0, 3), 7);
    // 10 less 9 would be 1, but the floor holds it at 6. A font that starts at 4 is never raised
    // to the floor.
    EXPECT_EQ(fit.SizeOf(0, 9), 6);
    EXPECT_EQ(CBlockFit({ 10, 4 }, 6).SizeOf(1, 3), 4);
}

} // namespace
