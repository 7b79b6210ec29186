#pragma once
// Dates and times as the tables store them, and their display forms.
//
// A stored date is eight digits YYYYMMDD, 00 for a month or day not given
// (a year alone is 19500000); a stored time is four digits HHMM on the
// 24-hour clock.

#include <QDate>
#include <QString>

// The display styles of FormatDate (example: the stored date 20050105).
enum DATESTYLE : int {
    DATESTYLE_STORED = -1, // 20050105 (the stored text, trimmed)
    DATESTYLE_M_D_YY = 0, // 1/5/05
    DATESTYLE_M_D_YYYY = 1, // 1/5/2005
    DATESTYLE_MM_DD_YY = 2, // 01/05/05
    DATESTYLE_MM_DD_YYYY = 3, // 01/05/2005
    DATESTYLE_MON_D_YYYY = 4, // Jan 5, 2005 (zero parts left out)
    DATESTYLE_UMON_D_YYYY = 5, // JAN 5, 2005
    DATESTYLE_MONTH_D_YYYY = 6, // January 5, 2005 (zero parts left out)
    DATESTYLE_UMONTH_D_YYYY = 7, // JANUARY 5, 2005
    DATESTYLE_D_MON_YYYY = 8, // 5 Jan 2005
    DATESTYLE_DD_MON_YYYY = 9, // 05 Jan 2005
    DATESTYLE_D_UMON_YYYY = 10, // 5 JAN 2005
    DATESTYLE_DD_UMON_YYYY = 11, // 05 JAN 2005
    DATESTYLE_D_MON_YYYY_DASH = 12, // 5-Jan-2005
    DATESTYLE_DD_MON_YYYY_DASH = 13, // 05-Jan-2005
    DATESTYLE_D_UMON_YYYY_DASH = 14, // 5-JAN-2005
    DATESTYLE_DD_UMON_YYYY_DASH = 15, // 05-JAN-2005
};

// Month names for month 1 to 12; the empty text for 0 or anything else.
QString MonthName(int month); // "January"
QString MonthNameUpper(int month); // "JANUARY"

// Days of a month (0 for month 0), with February's 29 in Gregorian leap years.
int DaysInMonth(int month, int year);

// The display text of a stored date.  The date is trimmed first; shorter than
// eight characters gives the empty text; characters that are not digits count
// as 0.  A style outside -1 to 15 gives the empty text.  A date without a
// year (year 0) is written without one in every style ("1/5", "Jan 5",
// "05 JAN"), so that ParseDate reads it back without one; a date with no
// part at all is the empty text.
QString FormatDate(const QString& date, int style);

// Reads free-form date text ("1/5/05", "5th of May 2001", "ABT 1900", "Ju 4
// 1776", "1958-03-14") into the stored form.  Empty text: out becomes empty
// and the result is false.  Invalid text, and text with no date in it
// ("xyz", "unknown"): false and out unchanged.  A date given without a year
// ("May", "5/1", "5/0", "5/1/0000") keeps year 0.  Three numbers whose first
// is written with three or four digits are year, month and day.  expandYear
// puts a year written with one or two digits into the hundred years that end
// ten years after today (GetToday): in 2026, 00 to 36 are 20xx and 37 to 99
// are 19xx; years of three or four digits are kept.
bool ParseDate(QString& out, const QString& text, bool expandYear = true);

// ParseDate for a date of birth: a year written with one or two digits takes
// the century that puts the date in the past, the hundred years up to today
// ("3/2/30" is 1930 in 2026, "1/5/05" is 2005).
bool ParseBirthday(QString& out, const QString& text);

// Whether a stored date (YYYYMMDD) lies after today (TodayDate); a part not
// given counts as the earliest it can be (a year alone is that year's first
// day), and a date without a year is never after today.
bool StoredDateAfterToday(const QString& stored);

// The year of a one- or two-digit year (0 to 99) in the hundred years that
// end ten years after todayYear.
int ExpandTwoDigitYear(int year, int todayYear);

// The year of a one- or two-digit year (0 to 99) that puts the date of that
// month and day (0: not given) no later than today.
int PastTwoDigitYear(int year, int month, int day, const QDate& today);

// Today's local date through FormatDate in the given style (-1: stored form).
QString GetToday(int style);
// The date GetToday reports: the clock, or the date set for tests.
QDate TodayDate();
// Makes GetToday report the given date; an invalid date returns to the clock.
void SetTodayOverride(const QDate& date);

// Sets "today" for one scope (tests).
class ScopedToday {
public:
    explicit ScopedToday(const QDate& date) { SetTodayOverride(date); }
    ~ScopedToday() { SetTodayOverride(QDate()); }
    ScopedToday(const ScopedToday&) = delete;
    ScopedToday& operator=(const ScopedToday&) = delete;
};

// The text of a date range: "January 5, 2005", "January 5-7, 2005",
// "January 30 - February 2, 2005" or "December 30, 2005 - January 2, 2006".
// The dates are not put in order.  A date shorter than eight characters is
// missing: the text is then that of the other date alone, or empty when both
// are missing.
QString DateRangeText(const QString& start, const QString& end);

// Age from one stored date to another in hundredths of years (11 months count
// 91); negative when from is later than to.  A month or day that is 0 in one
// date takes the other date's.  False (out 0) when either date is empty or
// has year 0.
bool AgeInHundredths(const QString& from, const QString& to, long& out);

// The 12-hour text of a stored time: "1330" gives "1:30" with isPm true,
// "0005" gives "12:05" with isPm false; empty gives empty and isPm false.
QString FormatTime(const QString& hhmm, bool& isPm);

// The stored time of text h, h:m or h:mm ("1:30" with pm gives "1330", "9"
// gives "0900").  Hours 1 to 12 are on the 12-hour clock and take isPm;
// hours 0 and 13 to 23 are on the 24-hour clock and stand as typed ("14:30"
// gives "1430", "0:30" gives "0030", whatever isPm says).  out starts empty;
// false (out empty) for text longer than five characters, hours above 23,
// minutes outside 0-59, or anything but digits around the colon ("9.30",
// "9:3a").
bool ParseTime(QString& out, const QString& text, bool isPm);
