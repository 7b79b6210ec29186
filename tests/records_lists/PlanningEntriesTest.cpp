/*
 * Checks the functions that turn typed planning entries into stored values and stored values back
 * into display text. The tests are tables of input and expected result, run in a loop that names
 * the failing input, or plain comparisons for the formatters. No table or window is involved, so
 * the tests do not depend on each other or on an order.
 */
#include "records/PlanningEntries.h"

#include <gtest/gtest.h>

#include <climits>

using namespace planning;

namespace {

TEST(PlanningEntriesTest, AmountsAreReadOnlyWhenTheirValueIsCertain)
{
    // Blank text is a certain 0, while text that cannot be read gives nullopt, so a caller can
    // tell the two apart. "12.345" gives 1234 because the half cent is dropped. "$1,000.50" passes
    // with its thousands comma, but "1,00" does not group by thousands and is refused.
    const struct {
        const char* text;
        std::optional<long> cents;
    } cases[] = {
        { "12.5", 1250 },
        { "12", 1200 },
        { "", 0 },
        { "   ", 0 },
        { ".05", 5 },
        { "12.345", 1234 },
        { "-1.5", -150 },
        { "$1,000.50", 100050 },
        { "12abc", std::nullopt },
        { "1,00", std::nullopt },
        { "1.2.3", std::nullopt },
        { "$", std::nullopt },
        { "9999999999", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadAmount(QString::fromLatin1(c.text)), c.cents) << c.text;
}

TEST(PlanningEntriesTest, IntegerEntriesSayWhetherTheTextOrTheRangeIsWrong)
{
    // A whole number outside 1 to 10000 gets the range message, even one too long for an int such
    // as 99999999999999. Text that is no whole number, "2.5" and blank included, gets the shorter
    // message.
    const struct {
        const char* text;
        std::optional<int> value;
        const char* message;
    } cases[] = {
        { "1", 1, "" },
        { "10000", 10000, "" },
        { " 12 ", 12, "" },
        { "0", std::nullopt, "Please enter an integer between 1 and 10000." },
        { "10001", std::nullopt, "Please enter an integer between 1 and 10000." },
        { "-3", std::nullopt, "Please enter an integer between 1 and 10000." },
        { "99999999999999", std::nullopt, "Please enter an integer between 1 and 10000." },
        { "abc", std::nullopt, "Please enter an integer." },
        { "", std::nullopt, "Please enter an integer." },
        { "2.5", std::nullopt, "Please enter an integer." },
    };
    for (const auto& c : cases) {
        QString message;
        EXPECT_EQ(ReadInteger(QString::fromLatin1(c.text), kMinQuantity, kMaxQuantity, &message), c.value)
            << c.text;
        // A good entry has to leave the message empty, so this comparison runs for accepted values
        // too.
        EXPECT_EQ(message.toStdString(), std::string(c.message)) << c.text;
    }
}

TEST(PlanningEntriesTest, StartTimesAreStoredOnThe24HourClockOrRefused)
{
    // The am/pm choice matters for hours 1 to 12: 12:30 am is stored as 0030 and 7 pm as 1900.
    // Blank text gives an empty string, meaning no time was set, which is different from the
    // nullopt of a refused entry.
    const struct {
        const char* text;
        bool pm;
        std::optional<QString> stored;
    } cases[] = {
        { "12:30", false, QStringLiteral("0030") },
        { "12:30", true, QStringLiteral("1230") },
        { "7", true, QStringLiteral("1900") },
        { "7:00", false, QStringLiteral("0700") },
        { "10:5", false, QStringLiteral("1005") },
        { "", true, QString() },
        { "  ", false, QString() },
        // The 24-hour clock: hours 0 and 13 to 23 stand whatever the choice.
        { "13:00", false, QStringLiteral("1300") },
        { "14:30", true, QStringLiteral("1430") },
        { "0:30", false, QStringLiteral("0030") },
        { "24:00", false, std::nullopt },
        { "9.30", false, std::nullopt },
        { "1:60", true, std::nullopt },
        { "123456", false, std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadStartTime(QString::fromLatin1(c.text), c.pm), c.stored) << c.text << " pm=" << c.pm;
}

TEST(PlanningEntriesTest, ScheduleCellsAndDates)
{
    // In the window as on the pages: no time is no text at all.
    EXPECT_EQ(PrintedTime(QStringLiteral("0030")), QStringLiteral("12:30 am"));
    EXPECT_EQ(PrintedTime(QStringLiteral("1230")), QStringLiteral("12:30 pm"));
    EXPECT_EQ(PrintedTime(QStringLiteral("1900")), QStringLiteral("7:00 pm"));
    EXPECT_EQ(PrintedTime(QString()), QString());
    EXPECT_EQ(PrintedTime(QStringLiteral("    ")), QString());
    // The two-digit year 05 is read as 2005, and the stored form is year, month, day, so it sorts
    // as text.
    EXPECT_EQ(StoredDate(QStringLiteral("5/1/05")), QStringLiteral("20050501"));
    EXPECT_EQ(StoredDate(QString()), QString());
    // February has no 30th, so the result is the same empty text as for no date.
    EXPECT_EQ(StoredDate(QStringLiteral("2/30/2000")), QString());
    EXPECT_EQ(LongDate(QStringLiteral("20050501")), QStringLiteral("May 1, 2005"));
    EXPECT_EQ(ListDate(QStringLiteral("20050501")), QStringLiteral("May 1, 2005"));
    EXPECT_EQ(ListDate(QStringLiteral("20270105")), QStringLiteral("Jan 5, 2027"));
    EXPECT_EQ(ListDate(QString()), QString());
}

TEST(PlanningEntriesTest, PrioritiesAreKeptOnTheListAndTotalsDoNotOverflow)
{
    // Stored priorities are held to the range 0 to 8: 9 and 100 become 8, and -1 becomes 0.
    const std::pair<long, int> priorities[]
        = { { 0, 0 }, { 8, 8 }, { 3, 3 }, { 9, 8 }, { -1, 0 }, { 100, 8 } };
    for (const auto& [stored, index] : priorities)
        EXPECT_EQ(ClampPriority(stored), index) << stored;
    // 3 times 250 cents is 750 cents, printed as 7.50.
    EXPECT_EQ(FormatMoney64(LineTotal(3, 250)), QStringLiteral("7.50"));
    EXPECT_EQ(FormatMoney64(LineTotal(12, 0)), QStringLiteral("0.00"));
    // Beyond the 32-bit range: the largest cost a money field holds, 10000 times.
    EXPECT_EQ(FormatMoney64(LineTotal(10000, 999999999)), QStringLiteral("99999999900.00"));
    // The total is -10 cents. Its whole part is 0, which carries no sign, so the minus has to be
    // written separately.
    EXPECT_EQ(FormatMoney64(LineTotal(2, -5)), QStringLiteral("-0.10"));
    // The lowest 64-bit value has no positive counterpart in the same type, so a formatter that
    // simply negated it would overflow.
    EXPECT_EQ(FormatMoney64(LLONG_MIN), QStringLiteral("-92233720368547758.08"));
}

} // namespace
