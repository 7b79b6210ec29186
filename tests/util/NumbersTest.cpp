/*
 * Tables for fitting integers into a fixed width, writing cents as an amount, and reading typed
 * amounts back into cents. Amounts are whole cents in a long, so no comparison depends on floating
 * point. ParseMoney returns an empty optional for a refused text, which differs from the 0 it
 * gives for a blank one. The last test sends FormatMoney's output back through ParseMoney.
 */
#include "util/Numbers.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(FormatInt, WidthsSignsAndOverflow)
{
    struct Case {
        long value;
        int width;
        const char* expected;
    };
    // A negative width asks for leading zeros, and stars replace a number that does not fit, its
    // minus sign included. A negative number with zero padding gives stars even where it would
    // fit, as -5 at -3 does. LONG_MIN is here because its negation overflows a long.
    const Case cases[] = {
        { 5, 3, "  5" },
        { 5, -3, "005" },
        { -5, 3, " -5" },
        { -12, 3, "-12" },
        { -123, 3, "***" },
        { 1234, 3, "***" },
        { -5, -3, "***" },
        { 0, 3, "  0" },
        { 0, -3, "000" },
        { 123, 3, "123" },
        { 123, -3, "123" },
        { 7, 1, "7" },
        { 42, 0, "" },
        { 1, 10, "         1" },
        { LONG_MIN, 3, "***" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatInt(c.value, c.width), QString::fromLatin1(c.expected))
            << c.value << " width " << c.width;
}

TEST(FormatMoney, TwoDecimals)
{
    struct Case {
        long cents;
        const char* expected;
    };
    // For -5 the whole part is 0 and has no sign of its own, so the minus must be taken from the
    // cents.
    const Case cases[] = {
        { 0, "0.00" },
        { 5, "0.05" },
        { 123, "1.23" },
        { 100000, "1000.00" },
        { -50, "-0.50" },
        { -5, "-0.05" },
        { 999999999, "9999999.99" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatMoney(c.cents), QString::fromLatin1(c.expected)) << c.cents;
}

TEST(ParseMoney, AcceptedTexts)
{
    struct Case {
        const char* text;
        long cents;
    };
    // Digits past the second decimal are cut, not rounded: 12.349 gives 1234.
    const Case cases[] = {
        { "12", 1200 },
        { "12.5", 1250 },
        { "12.345", 1234 },
        { "12.349", 1234 },
        { "-1.5", -150 },
        { ".5", 50 },
        { "12.", 1200 },
        { "", 0 },
        { "   ", 0 },
        { "  7.25 ", 725 },
        { "+3", 300 },
        { "$12", 1200 },
        { "$ 12.50", 1250 },
        { "-$5", -500 },
        { "$-5", -500 },
        { "1,000", 100000 },
        { "$1,000.50", 100050 },
        { "1,234,567.8", 123456780 },
        { "0.07", 7 },
        { "9999999.99", 999999999 },
        { "-999999.99", -99999999 },
    };
    for (const Case& c : cases) {
        const std::optional<long> cents = ParseMoney(QString::fromLatin1(c.text));
        // Reading an empty optional is undefined, so the test stops here first.
        ASSERT_TRUE(cents.has_value()) << c.text;
        EXPECT_EQ(*cents, c.cents) << c.text;
    }
}

// Texts that the plain "number at the start" reading would turn into another
// amount than the one typed ("1,00" as 1, "12abc" as 12) are refused.
TEST(ParseMoney, RefusedTexts)
{
    // 10000000.00 and -1000000 each lie one cent beyond the largest and smallest amounts accepted
    // above.
    const char* const texts[] = { "1,00", "1,0000", ",100", "1234,567", "1,000,00", "12abc", "abc", "1.2.3",
        "$", "-", ".", "--1", "$$1", "12$", "1 000", "1.000,50", "12-", "10000000.00", "-1000000", "(5)" };
    for (const char* text : texts)
        EXPECT_FALSE(ParseMoney(QString::fromLatin1(text)).has_value()) << text;
}

TEST(ParseMoney, ReadsBackEveryFormattedAmount)
{
    for (long cents : { 0L, 1L, 99L, 100L, 123456L, -1L, -99999999L, 999999999L }) {
        const std::optional<long> back = ParseMoney(FormatMoney(cents));
        ASSERT_TRUE(back.has_value()) << cents;
        EXPECT_EQ(*back, cents);
    }
}

} // namespace
