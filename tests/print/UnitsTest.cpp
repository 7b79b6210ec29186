/*
 * Checks the conversions between pixels, hundredths of an inch, twips, points and inches against
 * values worked out by hand. The conversions in the first table drop the fraction, while
 * PixelsToHundredths and RescalePixels round to the nearest whole number, so one kind can't stand
 * in for the other. Points and inches are computed in double.
 */
#include "print/Units.h"

#include <gtest/gtest.h>

#include <iterator>

// Each conversion truncates (or rounds) as the page geometry, the fonts and
// the Rich Text writer need; the cases pin the direction of the cut.
TEST(Units, WholeConversionsTruncateTowardZero)
{
    struct Case {
        long long got;
        long long want;
    };
    // An inch has 1440 twips, so PixelsToTwips(5100, 600) is 5100 * 1440 / 600 = 12240, and
    // TwipsToPixels(10080, 600) is 10080 * 600 / 1440 = 4200.
    const Case cases[] = {
        { units::HundredthsToPixels(100, 600), 600 },
        { units::HundredthsToPixels(33, 600), 198 },
        { units::HundredthsToPixels(1, 96), 0 }, // 0.96 pixels
        { units::HundredthsToPixels(-1, 150), -1 }, // -1.5 toward zero
        { units::HundredthsToPixels(1LL << 40, 1200), (1LL << 40) * 12 }, // no overflow
        { units::InchFractionToPixels(3, 2, 300), 450 },
        { units::InchFractionToPixels(1, 16, 95), 5 },
        { units::InchesToPixels(1, 8, 600), 75 },
        { units::InchFractionToHundredths(1, 3), 33 },
        { units::HundredthsToTwips(125), 1800 },
        { units::HundredthsToTwips(1), 14 }, // 14.4 twips
        { units::PixelsToTwips(5100, 600), 12240 },
        { units::PixelsToTwips(1, 600), 2 }, // 2.4 twips
        { units::TwipsToPixels(10080, 600), 4200 },
        { units::TwipsToPixels(1, 600), 0 },
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

TEST(Units, PixelsToHundredthsRoundsToNearest)
{
    EXPECT_EQ(units::PixelsToHundredths(5100, 600), 850);
    EXPECT_EQ(units::PixelsToHundredths(9, 600), 2); // 1.5 rounds up
    EXPECT_EQ(units::PixelsToHundredths(8, 600), 1); // 1.33
}

TEST(Units, PointsAndInches)
{
    EXPECT_DOUBLE_EQ(units::PointsToPixels(12, 600), 100.0);
    EXPECT_DOUBLE_EQ(units::PointsToPixels(10, 96), 10.0 * 96 / 72);
    EXPECT_DOUBLE_EQ(units::PixelsToPoints(100, 600), 12.0);
    EXPECT_DOUBLE_EQ(units::HundredthsToInches(125), 1.25);
}

TEST(Units, RescalePixelsRoundsAndKeepsAValueWithoutResolution)
{
    EXPECT_EQ(units::RescalePixels(600, 96, 600), 96);
    EXPECT_EQ(units::RescalePixels(3, 96, 600), 0); // 0.48
    EXPECT_EQ(units::RescalePixels(4, 96, 600), 1); // 0.64
    // -0.64 rounds away from zero, the mirror of the case above.
    EXPECT_EQ(units::RescalePixels(-4, 96, 600), -1);
    // A source resolution of 0 can't be divided by, so the value comes back unchanged.
    EXPECT_EQ(units::RescalePixels(77, 96, 0), 77);
}
