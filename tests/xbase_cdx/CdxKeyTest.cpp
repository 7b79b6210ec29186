// Numeric and date key forms: byte order is value order.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/xbase/CdxKey.h"

namespace {

using namespace xbase;

// Turns doubles and dates into eight-byte keys and checks exact bytes, the way back to a double,
// and the order between neighbouring values.
TEST(CdxKey, BytesSortLikeTheValues)
{
    // Must stay in ascending order, as each key is compared with the one before it.
    const double values[]
        = { -HUGE_VAL, -1e300, -41.5, -1.0, -1e-300, 0.0, 1e-300, 0.5, 1.0, 41.0, 42.0, 1e300, HUGE_VAL };
    for (std::size_t i = 0; i < std::size(values); ++i) {
        const std::string key = CdxKey::fromDouble(values[i]);
        ASSERT_EQ(key.size(), 8u);
        EXPECT_EQ(CdxKey::toDouble(key), values[i]);
        if (i > 0) {
            EXPECT_LT(CdxKey::fromDouble(values[i - 1]), key) << values[i];
        }
    }
    EXPECT_EQ(CdxKey::fromDouble(-0.0), CdxKey::fromDouble(0.0));
    // The IEEE form of 1.0 starts 3F F0; setting the sign bit gives BF and lifts positive values
    // above negative ones.
    EXPECT_EQ(CdxKey::fromDouble(1.0), std::string("\xBF\xF0\0\0\0\0\0\0", 8));
    EXPECT_EQ(CdxKey::toDouble("short"), 0.0);
}

TEST(CdxKey, DatesAreJulianDays)
{
    EXPECT_EQ(CdxKey::julianDay(2000, 1, 1), 2451545);
    EXPECT_EQ(CdxKey::julianDay(1858, 11, 17), 2400001);
    EXPECT_EQ(CdxKey::fromDtos("20270704"), CdxKey::fromDouble(CdxKey::julianDay(2027, 7, 4)));
    EXPECT_LT(CdxKey::fromDtos("19991231"), CdxKey::fromDtos("20000101"));
    // Unusable dates share the key of zero, below every real date.
    for (const char* blank : { "        ", "", "2027070", "20271301", "2027AB04" })
        EXPECT_EQ(CdxKey::fromDtos(blank), CdxKey::fromDouble(0.0)) << blank;
    EXPECT_LT(CdxKey::fromDtos(""), CdxKey::fromDtos("00010101"));
}

} // namespace
