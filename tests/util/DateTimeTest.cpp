/*
 * Converts dates and times between typed text, stored digits and display text, and checks each
 * result against a table. A stored date is eight digits, year then month then day, with zeros for
 * a part that is missing; a stored time is four digits, hour then minute. Two-digit years and
 * birthdays are read relative to today, so the tests that depend on it hold a ScopedToday, which
 * sets the clock until it leaves scope. Output arguments start with a value no case expects, which
 * shows whether a call wrote to them. Several tests feed the formatter's text back to the parser,
 * so a change on one side can break the other.
 */
#include "util/DateTime.h"

#include <gtest/gtest.h>

namespace {

// The expected form keeps zeros where the text gives no part: "May" becomes 00000500 and "ABT
// 1900" becomes 19000000.
struct ParseCase {
    const char* text;
    const char* expected; // nullptr: invalid
};

// Numbers are read month first, but one above 12 in first place is taken as the day: 13/1/99 and
// 1/13/99 both give 19990113. A month name may be cut short and the earliest match in the calendar
// wins, so "Ju" is June and "jul" is July. Words that are no month, such as "of", are passed over,
// yet a text with nothing else is refused.
TEST(ParseDate, FreeFormTexts)
{
    // The short years below depend on this day: in 2026 the year 36 still means 2036, while 37
    // means 1937.
    const ScopedToday today(QDate(2026, 6, 15));
    const ParseCase cases[] = {
        { "1/5/05", "20050105" },
        { "13/1/99", "19990113" },
        { "1/13/99", "19990113" },
        { "5/1/19", "20190501" },
        { "5/1/20", "20200501" },
        { "7/4/27", "20270704" }, // next summer's reunion
        { "7/4/36", "20360704" },
        { "7/4/37", "19370704" },
        { "7/4/99", "19990704" },
        { "1/5/00", "20000105" },
        { "May 00", "20000500" },
        { "7/4/0027", "00270704" }, // four digits are kept as typed
        { "7/4/1927", "19270704" },
        { "5/1", "00000501" }, // no year: kept without one
        { "5/1/0000", "00000501" }, // a year of four zeros is no year, as written
        { "05/01", "00000501" },
        { "5/0", "00000500" }, // May, without a day or a year
        { "05/00", "00000500" },
        { "5/0/00", "20000500" }, // a second zero is the year
        { "5/0/0000", "00000500" },
        { "13/0", "20130000" }, // no month: a year, as before
        { "1958-03-14", "19580314" }, // year first
        { "1958-3-4", "19580304" },
        { "1958/03/14", "19580314" },
        { "0958-03-14", "09580314" },
        { "1958-03", "19580300" },
        { "1958-02-30", nullptr },
        { "1958-13-01", nullptr },
        { "Feb 29", "00000229" },
        { "Ju 4 1776", "17760604" },
        { "jul 4 1776", "17760704" },
        { "5th of May 2001", "20010505" },
        { "ABT 1900", "19000000" },
        { "May", "00000500" },
        { "xyz", nullptr }, // no date in it
        { "tbd", nullptr },
        { "?", nullptr },
        { "unknown", nullptr },
        { "Living", nullptr },
        { "ABT", nullptr },
        { "0", nullptr },
        { "00/00/0000", nullptr },
        { "100", "01000000" },
        { "1 2 3 4", "20030102" },
        { "  December 25, 1999  ", "19991225" },
        { "25 dec 1999", "19991225" },
        { "Dec 1999", "19991200" },
        { "Dec 31", "00001231" },
        { "2/29/2000", "20000229" },
        { "2/29/2004", "20040229" },
        { "3 1 2000 99999", "20000301" }, // nothing after the third kept token is read
        { "0 5 0 1999", "19990500" }, // zeros are passed over: 5 and 1999 are month and year
        { "2/29/1900", nullptr },
        { "2/30/2000", nullptr },
        { "31 APR 2000", nullptr },
        { "13 14", nullptr },
        { "BET 1900 AND 1910", nullptr },
        { "20050105", nullptr },
        { "May June", nullptr },
        { "May 5 June", nullptr },
        { "1 2 May", nullptr },
    };
    for (const ParseCase& c : cases) {
        // A text that is not blank but cannot be read must leave the caller's value alone, which
        // this marker makes visible.
        QString out = QStringLiteral("unchanged");
        // The last argument turns on the expansion of short years to four digits.
        const bool ok = ParseDate(out, QString::fromLatin1(c.text), true);
        if (c.expected) {
            EXPECT_TRUE(ok) << c.text;
            EXPECT_EQ(out, QString::fromLatin1(c.expected)) << c.text;
        } else {
            EXPECT_FALSE(ok) << c.text;
            EXPECT_EQ(out, QStringLiteral("unchanged")) << c.text;
        }
    }
}

// The window covers a hundred years and ends ten years after the current year. In 2026 it runs
// from 1937 to 2036, in 1995 from 1906 to 2005. Only the year of today counts here: the window is
// the same on January 1 and December 31, and moves by one at the new year.
TEST(ParseDate, TwoDigitYearsFollowToday)
{
    struct Case {
        QDate today;
        const char* text;
        const char* expected;
    };
    // The rows sit on both sides of the window's edge, where an error of one year would show. In
    // 2090 the edge crosses a century, so 00 is 2100 but 01 is 2001.
    const Case cases[] = {
        { QDate(2026, 1, 1), "1/1/36", "20360101" },
        { QDate(2026, 12, 31), "1/1/37", "19370101" },
        { QDate(2027, 1, 1), "1/1/37", "20370101" },
        { QDate(2027, 1, 1), "1/1/38", "19380101" },
        { QDate(2090, 5, 5), "1/1/99", "20990101" },
        { QDate(2090, 5, 5), "1/1/00", "21000101" },
        { QDate(2090, 5, 5), "1/1/01", "20010101" },
        { QDate(1995, 5, 5), "1/1/05", "20050101" },
        { QDate(1995, 5, 5), "1/1/06", "19060101" },
        { QDate(2026, 6, 15), "May 1776", "17760500" },
        { QDate(2026, 6, 15), "May", "00000500" },
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that each row's clock is put away before the next row sets
        // its own.
        const ScopedToday today(c.today);
        QString out;
        EXPECT_TRUE(ParseDate(out, QString::fromLatin1(c.text), true)) << c.text;
        EXPECT_EQ(out, QString::fromLatin1(c.expected)) << c.text << " in " << c.today.year();
    }
    // The day is checked in the year stored.
    const ScopedToday in2090(QDate(2090, 5, 5));
    // Here 00 expands to 2100, which is no leap year, so February 29 is refused; 04 expands to
    // 2004, which has that day. Checking the day before expanding the year would give the wrong
    // answer.
    QString out = QStringLiteral("unchanged");
    EXPECT_FALSE(ParseDate(out, QStringLiteral("2/29/00"), true));
    EXPECT_EQ(out, QStringLiteral("unchanged"));
    EXPECT_TRUE(ParseDate(out, QStringLiteral("2/29/04"), true));
    EXPECT_EQ(out, QStringLiteral("20040229"));
}

// A date without a year is valid to store and show, but the age calculation must refuse it instead
// of counting from year zero.
TEST(ParseDate, DatesWithoutAYearShowWithoutOneAndHaveNoAge)
{
    const ScopedToday today(QDate(2026, 6, 15));
    QString out;
    ASSERT_TRUE(ParseDate(out, QStringLiteral("May 5"), true));
    EXPECT_EQ(FormatDate(out, DATESTYLE_MONTH_D_YYYY), QStringLiteral("May 5"));
    EXPECT_EQ(FormatDate(out, DATESTYLE_MON_D_YYYY), QStringLiteral("May 5"));
    // Starts at -1 because a failed calculation must still set the age to 0.
    long age = -1;
    EXPECT_FALSE(AgeInHundredths(out, GetToday(DATESTYLE_STORED), age));
    EXPECT_EQ(age, 0);
}

// Every date without a year, written in every style, reads back as itself:
// the member dialog shows a stored birthday and stores what it shows.
TEST(ParseDate, YearlessDatesReadBackFromEveryStyle)
{
    const ScopedToday today(QDate(2026, 6, 15));
    // The samples cover a plain day, the last day of the year, the leap day and two months without
    // a day. February 29 must be accepted although no year is there to prove it a leap year.
    for (const char* stored : { "00000501", "00001231", "00000229", "00000500", "00000100" }) {
        // These are the sixteen text styles. The stored form, style -1, is left out, as ParseDate
        // does not take eight digits in a row: it refuses "20050105".
        for (int style = 0; style <= 15; ++style) {
            const QString shown = FormatDate(QString::fromLatin1(stored), style);
            QString back = QStringLiteral("unchanged");
            // A month without a day relies on the zero in the number styles: 00000500 shows as
            // "5/0" in style 1, and that zero tells the parser the day is missing.
            EXPECT_TRUE(ParseDate(back, shown, true))
                << stored << " style " << style << " " << shown.toStdString();
            EXPECT_EQ(back, QString::fromLatin1(stored)) << " style " << style << " " << shown.toStdString();
            // Set again so that the birthday check cannot pass on the value ParseDate left behind.
            back = QStringLiteral("unchanged");
            EXPECT_TRUE(ParseBirthday(back, shown)) << stored << " style " << style;
            EXPECT_EQ(back, QString::fromLatin1(stored)) << " style " << style;
        }
    }
}

// A birthday's two-digit year lies in the hundred years up to today; event
// and planning dates keep the window that reaches ten years ahead.
TEST(ParseBirthday, TwoDigitYearsLieInThePast)
{
    // Both results come from one text on one day. A null birthday means ParseBirthday refuses the
    // text although ParseDate accepts it.
    struct Case {
        QDate today;
        const char* text;
        const char* birthday;
        const char* planning;
    };
    // A short year that would put the birthday after today moves back a century: on June 15, 2026,
    // "3/2/30" is 2030 for planning but 1930 for a birthday. The comparison goes down to the day
    // when there is one, otherwise to the month, so "Jun 40" in June 2040 stays 2040 and "Jul 40"
    // becomes 1940. Four-digit years are never moved, even into the future.
    const Case cases[] = {
        { QDate(2026, 6, 15), "3/2/30", "19300302", "20300302" },
        { QDate(2026, 6, 15), "1/5/05", "20050105", "20050105" },
        { QDate(2026, 6, 15), "1/5/62", "19620105", "19620105" },
        { QDate(2026, 6, 15), "1/5/00", "20000105", "20000105" },
        { QDate(2026, 6, 15), "6/15/26", "20260615", "20260615" }, // born today
        { QDate(2026, 6, 15), "6/16/26", "19260616", "20260616" }, // tomorrow is not yet
        { QDate(2040, 6, 15), "Jul 40", "19400700", "20400700" }, // July has not come yet
        { QDate(2040, 6, 15), "Jun 40", "20400600", "20400600" }, // this month
        { QDate(2026, 6, 15), "May 36", "19360500", "20360500" },
        { QDate(2026, 6, 15), "1/5/1962", "19620105", "19620105" }, // four digits as written
        { QDate(2026, 6, 15), "3/2/2030", "20300302", "20300302" },
        { QDate(2026, 6, 15), "5/1", "00000501", "00000501" }, // no year stays without one
        { QDate(2026, 6, 15), "1958-03-14", "19580314", "19580314" },
        { QDate(2000, 3, 1), "2/29/00", "20000229", "20000229" },
        { QDate(2000, 2, 28), "2/29/00", nullptr, "20000229" }, // 1900 had no February 29
    };
    for (const Case& c : cases) {
        const ScopedToday today(c.today);
        QString out = QStringLiteral("unchanged");
        const bool ok = ParseBirthday(out, QString::fromLatin1(c.text));
        EXPECT_EQ(ok, c.birthday != nullptr) << c.text;
        EXPECT_EQ(out, c.birthday ? QString::fromLatin1(c.birthday) : QStringLiteral("unchanged")) << c.text;
        QString planned;
        EXPECT_TRUE(ParseDate(planned, QString::fromLatin1(c.text), true)) << c.text;
        EXPECT_EQ(planned, QString::fromLatin1(c.planning)) << c.text;
    }
}

// Blank text counts as a failure but empties the output, unlike unreadable text, which leaves it
// as it was. Callers can therefore tell a cleared field from a mistyped one.
TEST(ParseDate, EmptyTextClearsOutAndFails)
{
    QString out = QStringLiteral("19990101");
    EXPECT_FALSE(ParseDate(out, QStringLiteral("   "), true));
    EXPECT_TRUE(out.isEmpty());
}

// Without expansion 05 is the year 5, stored with leading zeros as 0005.
TEST(ParseDate, WithoutExpansionKeepsShortYears)
{
    QString out;
    ASSERT_TRUE(ParseDate(out, QStringLiteral("1/5/05"), false));
    EXPECT_EQ(out, QStringLiteral("00050105"));
}

// Style -1 is the stored form and 0 to 15 are the text styles; the numbers just outside, -2 and
// 16, give an empty text.
struct FormatCase {
    const char* date;
    int style;
    const char* expected;
};

TEST(FormatDate, EveryStyle)
{
    // From style 8 on, the odd numbers pad the day to two digits, 10, 11, 14 and 15 use capitals,
    // and 12 to 15 join the parts with hyphens. Blanks are trimmed before the length is checked,
    // so "  20050105" works while the seven digits of "2005010" give nothing. A stray character
    // does not void the date: "2005x105" still shows month 1.
    const FormatCase cases[] = {
        { "20050105", -1, "20050105" },
        { "20050105", 0, "1/5/05" },
        { "20050105", 1, "1/5/2005" },
        { "20050105", 2, "01/05/05" },
        { "20050105", 3, "01/05/2005" },
        { "20050105", 4, "Jan 5, 2005" },
        { "20050105", 5, "JAN 5, 2005" },
        { "20050105", 6, "January 5, 2005" },
        { "20050105", 7, "JANUARY 5, 2005" },
        { "20050105", 8, "5 Jan 2005" },
        { "20050105", 9, "05 Jan 2005" },
        { "20050105", 10, "5 JAN 2005" },
        { "20050105", 11, "05 JAN 2005" },
        { "20050105", 12, "5-Jan-2005" },
        { "20050105", 13, "05-Jan-2005" },
        { "20050105", 14, "5-JAN-2005" },
        { "20050105", 15, "05-JAN-2005" },
        { "19991231", 0, "12/31/99" },
        { "20050105", 16, "" },
        { "20050105", -2, "" },
        // Partial dates: styles 4 and 6 leave zero parts out.
        { "20050100", 6, "January, 2005" },
        { "20050100", 4, "Jan, 2005" },
        { "20050005", 6, "5, 2005" },
        { "00000105", 6, "January 5" },
        { "00000105", 4, "Jan 5" },
        { "20050000", 6, "2005" },
        { "00000000", 6, "" },
        { "00000000", 4, "" },
        // Other styles print zero parts as they are.
        { "20050005", 5, " 5, 2005" },
        { "20050100", 3, "01/00/2005" },
        { "20050005", 8, "5  2005" },
        // No year: left out in every style, so the text reads back the same.
        { "00000105", 0, "1/5" },
        { "00000105", 1, "1/5" },
        { "00000105", 2, "01/05" },
        { "00000105", 3, "01/05" },
        { "00000105", 5, "JAN 5" },
        { "00000105", 7, "JANUARY 5" },
        { "00000105", 8, "5 Jan" },
        { "00000105", 9, "05 Jan" },
        { "00000105", 10, "5 JAN" },
        { "00000105", 11, "05 JAN" },
        { "00000105", 12, "5-Jan" },
        { "00000105", 13, "05-Jan" },
        { "00000105", 14, "5-JAN" },
        { "00000105", 15, "05-JAN" },
        { "00000500", 1, "5/0" },
        { "00000500", 3, "05/00" },
        { "00000500", 5, "MAY" },
        { "00000500", 9, "May" },
        { "00000500", 15, "MAY" },
        { "00000000", 1, "" },
        { "00000000", 11, "" },
        { "00000105", -1, "00000105" },
        // Trimming, length and non-digits.
        { "  20050105", 6, "January 5, 2005" },
        { "2005010", 6, "" },
        { "", 3, "" },
        { "2005x105", 3, "01/05/2005" },
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatDate(QString::fromLatin1(c.date), c.style), QString::fromLatin1(c.expected))
            << c.date << " style " << c.style;
}

TEST(DaysInMonth, LeapYearsAndMonthZero)
{
    // Month 0 is what a date without a month carries, so it needs an answer: no days.
    EXPECT_EQ(DaysInMonth(0, 2000), 0);
    EXPECT_EQ(DaysInMonth(1, 2001), 31);
    EXPECT_EQ(DaysInMonth(2, 2001), 28);
    EXPECT_EQ(DaysInMonth(2, 2004), 29);
    // A century year is a leap year only when 400 divides it: 1900 has 28 days in February, 2000
    // has 29.
    EXPECT_EQ(DaysInMonth(2, 1900), 28);
    EXPECT_EQ(DaysInMonth(2, 2000), 29);
    EXPECT_EQ(DaysInMonth(4, 2000), 30);
    EXPECT_EQ(DaysInMonth(12, 2000), 31);
}

TEST(GetToday, ReadsTheClockTestsSet)
{
    {
        // The inner block ends this clock's life, so the check after it must see the real date
        // again.
        ScopedToday today(QDate(2007, 3, 9));
        EXPECT_EQ(GetToday(-1), QStringLiteral("20070309"));
        EXPECT_EQ(GetToday(6), QStringLiteral("March 9, 2007"));
    }
    EXPECT_EQ(GetToday(-1), QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
}

// The text names a shared part once: the same month and year give "January 5-7, 2005", the same
// year alone gives "January 30 - February 2, 2005", and different years are both written out. If
// one end is blank, the other stands alone.
TEST(DateRangeText, EachShape)
{
    struct Case {
        const char* start;
        const char* end;
        const char* expected;
    };
    // Dates given in reverse keep their order: neither end is swapped, as the row from 2006 to
    // 2005 shows.
    const Case cases[] = {
        { "20050105", "20050105", "January 5, 2005" },
        // A date without a year has none in the text.
        { "00000704", "00000704", "July 4" },
        { "00000704", "00000706", "July 4-6" },
        { "00000630", "00000702", "June 30 - July 2" },
        { "00001230", "20060102", "December 30 - January 2, 2006" },
        { "20050105", "20050107", "January 5-7, 2005" },
        { "20050130", "20050202", "January 30 - February 2, 2005" },
        { "20051230", "20060102", "December 30, 2005 - January 2, 2006" },
        { "20060102", "20051230", "January 2, 2006 - December 30, 2005" },
        { " 20050105 ", "20050105", "January 5, 2005" },
        { "20050105", "", "January 5, 2005" },
        { "", "20050107", "January 7, 2005" },
        { "", "  ", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateRangeText(QString::fromLatin1(c.start), QString::fromLatin1(c.end)),
            QString::fromLatin1(c.expected))
            << c.start << " " << c.end;
}

// The age is whole years times 100 plus the completed months as a share of the year, cut down to a
// whole number. From June 15, 1980 to January 15, 2005 is 24 years and 7 months: 7 / 12 is 0.583,
// giving 2458.
TEST(AgeInHundredths, FromBirthToDay)
{
    struct Case {
        const char* from;
        const char* to;
        long expected;
    };
    // One day short of the 25th birthday leaves 24 years and 11 months, so 2491. A birth date with
    // only a year counts whole years. When the second date is earlier, the result is the age
    // between them with a minus sign.
    const Case cases[] = {
        { "19800115", "20050114", 2491 },
        { "19800115", "20050115", 2500 },
        { "19800615", "20050115", 2458 },
        { "19840229", "20050228", 2091 },
        { "19800000", "20050615", 2500 },
        { "20050114", "19800615", -2450 },
        { "20050101", "20050101", 0 },
    };
    for (const Case& c : cases) {
        long age = -1;
        EXPECT_TRUE(AgeInHundredths(QString::fromLatin1(c.from), QString::fromLatin1(c.to), age)) << c.from;
        EXPECT_EQ(age, c.expected) << c.from << " " << c.to;
    }
    // Either argument can make the call fail, when it is empty or has no year, so each bad date is
    // tried in both places.
    for (const char* bad : { "", "00000615" }) {
        long age = 99;
        EXPECT_FALSE(AgeInHundredths(QString::fromLatin1(bad), QStringLiteral("20050615"), age)) << bad;
        EXPECT_EQ(age, 0);
        EXPECT_FALSE(AgeInHundredths(QStringLiteral("20050615"), QString::fromLatin1(bad), age)) << bad;
    }
}

// Hour 0 shows as 12 in the morning and hour 12 as 12 in the afternoon; later hours lose 12, so
// 1330 becomes "1:30" with pm set.
TEST(FormatTime, TwelveHourText)
{
    struct Case {
        const char* hhmm;
        const char* expected;
        bool pm;
    };
    const Case cases[] = {
        { "1330", "1:30", true },
        { "0005", "12:05", false },
        { "1200", "12:00", true },
        { "1159", "11:59", false },
        { "2359", "11:59", true },
        { "0900", "9:00", false },
        { " 0930 ", "9:30", false },
        { "", "", false },
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected value, so the call must write it even for an
        // empty time.
        bool pm = !c.pm;
        EXPECT_EQ(FormatTime(QString::fromLatin1(c.hhmm), pm), QString::fromLatin1(c.expected)) << c.hhmm;
        EXPECT_EQ(pm, c.pm) << c.hhmm;
    }
}

TEST(ParseTime, StoredForm)
{
    struct Case {
        const char* text;
        bool pm;
        const char* expected; // nullptr: refused
    };
    // Missing minutes are zero and a single minute digit is a unit, so "10:5" is 1005, not 1050.
    // With 12 the choice decides between 0000 and 1200. A lone "0" is refused, while "0:30" is
    // accepted because the colon marks it as a time.
    const Case cases[] = {
        { "1:30", true, "1330" },
        { "12:00", false, "0000" },
        { "12:00", true, "1200" },
        { "9", false, "0900" },
        { "9", true, "2100" },
        { "10:5", false, "1005" },
        { " 11:59 ", true, "2359" },
        // The 24-hour clock: hours 0 and 13 to 23 stand whatever the choice.
        { "13:00", false, "1300" },
        { "14:30", false, "1430" },
        { "14:30", true, "1430" },
        { "23:59", true, "2359" },
        { "0:30", false, "0030" },
        { "00:30", true, "0030" },
        { "0:00", false, "0000" },
        { "14", false, "1400" },
        { "24:00", false, nullptr },
        { "25:00", true, nullptr },
        { "0", false, nullptr },
        { "1:60", false, nullptr },
        { "123456", false, nullptr },
        { "", false, nullptr },
        // Only digits around the colon: nothing is read as another time.
        { "9.30", false, nullptr },
        { "1 30", false, nullptr },
        { "9:3a", false, nullptr },
        { "+1:30", false, nullptr },
        { "1:-5", false, nullptr },
        { ":30", false, nullptr },
        { "12:", true, "1200" },
    };
    for (const Case& c : cases) {
        QString out = QStringLiteral("x");
        const bool ok = ParseTime(out, QString::fromLatin1(c.text), c.pm);
        EXPECT_EQ(ok, c.expected != nullptr) << c.text;
        // A refused time empties the output, whereas ParseDate keeps the old value for unreadable
        // text.
        EXPECT_EQ(out, c.expected ? QString::fromLatin1(c.expected) : QString()) << c.text;
    }
}

// The shown text alone is ambiguous, so the pm flag must travel with it: 0030 and 1230 both show
// as "12:30".
TEST(ParseTime, RoundTripsWithFormatTime)
{
    for (int h = 0; h < 24; ++h) {
        for (int m : { 0, 1, 30, 59 }) {
            // Both numbers are padded with zeros to two digits, so hour 9 and minute 1 make
            // "0901".
            const QString stored
                = QStringLiteral("%1%2").arg(h, 2, 10, QChar(u'0')).arg(m, 2, 10, QChar(u'0'));
            bool pm = false;
            const QString shown = FormatTime(stored, pm);
            QString back;
            ASSERT_TRUE(ParseTime(back, shown, pm)) << stored.toStdString();
            EXPECT_EQ(back, stored);
        }
    }
}

} // namespace
