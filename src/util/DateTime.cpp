#include "util/DateTime.h"

#include "util/TextUtil.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <optional>
#include <vector>

namespace {

constexpr std::array<const char*, 13> kMonthNames = { "", "January", "February", "March", "April", "May",
    "June", "July", "August", "September", "October", "November", "December" };

constexpr std::array<const char*, 13> kMonthNamesUpper = { "", "JANUARY", "FEBRUARY", "MARCH", "APRIL", "MAY",
    "JUNE", "JULY", "AUGUST", "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER" };

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The characters start .. start+count-1 of s as a decimal number, each
// character that is not a digit counting as 0 (missing characters too).
int digitsAt(const QString& s, int start, int count)
{
    int value = 0;
    for (int i = start; i < start + count; ++i) {
        const QChar c = i < s.size() ? s[i] : QChar(u'0');
        value = value * 10 + (c >= u'0' && c <= u'9' ? c.unicode() - u'0' : 0);
    }
    return value;
}

// The number at the start of s as the C library's atoi reads it: leading
// blanks, an optional sign, digits up to the first other character.
long atoiOf(QStringView s)
{
    qsizetype i = 0;
    while (i < s.size() && (s[i] == u' ' || (s[i] >= u'\t' && s[i] <= u'\r')))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        negative = s[i++] == u'-';
    long value = 0;
    for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i) {
        if (value < 100000000L)
            value = value * 10 + (s[i].unicode() - u'0');
    }
    return negative ? -value : value;
}

// A whole number written as digits only, blanks around it allowed; nullopt
// for anything else ("9.30", "3a", "+1", "1 30").  Empty text is 0.
std::optional<long> digitsOnly(QStringView s)
{
    s = s.trimmed();
    long value = 0;
    for (const QChar c : s) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        if (value < 100000000L)
            value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
}
QString fourDigits(int n)
{
    return QStringLiteral("%1").arg(n, 4, 10, QChar(u'0'));
}

QString abbreviation(int month)
{
    return MonthName(month).left(3);
}
QString abbreviationUpper(int month)
{
    return MonthNameUpper(month).left(3);
}

struct DateParts {
    int year = 0;
    int month = 0;
    int day = 0;
};

DateParts readParts(const QString& trimmed)
{
    if (trimmed.size() < 8)
        return {};
    return { digitsAt(trimmed, 0, 4), digitsAt(trimmed, 4, 2), digitsAt(trimmed, 6, 2) };
}

// Styles 4 and 6: the parts that are 0 are left out.
QString partialDate(const DateParts& d, const QString& monthWord)
{
    QString out;
    if (d.month != 0)
        out += monthWord;
    if (d.day != 0) {
        if (d.month != 0)
            out += u' ';
        out += QString::number(d.day);
    }
    if ((d.month != 0 || d.day != 0) && d.year != 0)
        out += QStringLiteral(", ");
    if (d.year != 0)
        out += fourDigits(d.year);
    return out;
}

// Styles 8 to 15 put the day before the month word: the odd ones write the
// day with two digits, 10, 11, 14 and 15 the word in capitals, and 12 to 15
// join the parts with '-' in place of ' '.  Without a year the year and its
// separator are left out, and for day 0 the day too.
QString dayFirstDate(const DateParts& d, int style)
{
    const int variant = style - 8;
    const QString day = (variant & 1) != 0 ? twoDigits(d.day) : QString::number(d.day);
    const QString word = (variant & 2) != 0 ? abbreviationUpper(d.month) : abbreviation(d.month);
    const QChar separator = (variant & 4) != 0 ? u'-' : u' ';
    if (d.year == 0)
        return d.day == 0 ? word : day + separator + word;
    return day + separator + word + separator + fourDigits(d.year);
}

// A date without a year in any style but -1: the year and its separator are
// left out, and in the styles with a month word a day 0 too, so that the
// text reads back as the same date ("5/1", "05/00", "Jan 5", "JAN").  A date
// with no part at all is the empty text.
QString yearlessDate(const DateParts& d, int style)
{
    if (d.month == 0 && d.day == 0)
        return QString();
    const QString M = QString::number(d.month);
    const QString D = QString::number(d.day);
    const QString MM = twoDigits(d.month);
    const QString DD = twoDigits(d.day);
    // The month word, then the day after the separator when there is one.
    const auto wordFirst = [&](const QString& word) { return d.day == 0 ? word : word + u' ' + D; };
    switch (style) {
    case 0:
    case 1:
        return M + u'/' + D;
    case 2:
    case 3:
        return MM + u'/' + DD;
    case 4:
        return partialDate(d, abbreviation(d.month));
    case 5:
        return wordFirst(abbreviationUpper(d.month));
    case 6:
        return partialDate(d, MonthName(d.month));
    case 7:
        return wordFirst(MonthNameUpper(d.month));
    default:
        return dayFirstDate(d, style);
    }
}

struct DateToken {
    bool isMonth = false;
    int value = 0; // the month, or the number
    int digits = 0; // digits the number was written with (leading zeros too)
    bool numeric = false; // begins with a digit
};

bool isAsciiLetter(QChar c)
{
    return c >= u'A' && c <= u'Z';
}
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The month whose upper-case name begins with word, tried in calendar order;
// 0 when none does.
int monthOfPrefix(const QString& word)
{
    for (int m = 1; m <= 12; ++m)
        if (QString::fromLatin1(kMonthNamesUpper[static_cast<std::size_t>(m)]).startsWith(word))
            return m;
    return 0;
}

// Reads the next run of letters and digits from pos.  False at the end of
// the text; *tooLarge when the token's number is above 9999.
bool nextDateToken(const QString& text, qsizetype& pos, DateToken& token, bool& tooLarge)
{
    while (pos < text.size() && !isAsciiLetter(text[pos]) && !isAsciiDigit(text[pos]))
        ++pos;
    if (pos >= text.size())
        return false;
    const qsizetype start = pos;
    while (pos < text.size() && (isAsciiLetter(text[pos]) || isAsciiDigit(text[pos])))
        ++pos;
    const QString word = text.mid(start, pos - start);
    token = {};
    if (const int month = monthOfPrefix(word); month != 0) {
        token.isMonth = true;
        token.value = month;
        return true;
    }
    long number = 0;
    token.numeric = isAsciiDigit(word[0]);
    for (qsizetype i = 0; i < word.size() && isAsciiDigit(word[i]); ++i) {
        ++token.digits;
        number = number * 10 + (word[i].unicode() - u'0');
        if (number > 9999) {
            tooLarge = true;
            return true;
        }
    }
    token.value = static_cast<int>(number);
    return true;
}

// Gives the kept tokens their meaning; false for a combination that is no date.
bool assignDateParts(const std::vector<DateToken>& t, DateParts& d)
{
    auto M = [&](std::size_t i) { return t[i].isMonth; };
    auto N = [&](std::size_t i) { return !t[i].isMonth; };
    // The first two tokens as the month and the day, or as the day and the
    // month; two numbers read month first unless the first is above 12.
    const auto monthDay = [&] {
        d.month = t[0].value;
        d.day = t[1].value;
    };
    const auto dayMonth = [&] {
        d.day = t[0].value;
        d.month = t[1].value;
    };
    const auto twoNumbers = [&] {
        if (t[0].value < 13)
            monthDay();
        else
            dayMonth();
    };
    d = {};
    switch (t.size()) {
    case 0:
        return true;
    case 1:
        (M(0) ? d.month : d.year) = t[0].value;
        return true;
    case 2:
        if (M(0) && N(1)) {
            d.month = t[0].value;
            (t[1].value <= 31 ? d.day : d.year) = t[1].value;
        } else if (N(0) && M(1)) {
            dayMonth();
        } else if (N(0) && N(1)) {
            if (t[1].value >= 32) {
                d.month = t[0].value;
                d.year = t[1].value;
            } else {
                twoNumbers();
            }
        } else {
            return false;
        }
        return true;
    case 3:
        if (M(0) && N(1) && N(2)) {
            monthDay();
        } else if (N(0) && M(1) && N(2)) {
            dayMonth();
        } else if (N(0) && N(1) && N(2)) {
            twoNumbers();
        } else {
            return false;
        }
        d.year = t[2].value;
        return true;
    default:
        return false;
    }
}

std::atomic<qint64> g_todayOverride { 0 }; // Julian day, 0 for the clock

} // namespace

QString MonthName(int month)
{
    return month >= 1 && month <= 12 ? QString::fromLatin1(kMonthNames[static_cast<std::size_t>(month)])
                                     : QString();
}

QString MonthNameUpper(int month)
{
    return month >= 1 && month <= 12 ? QString::fromLatin1(kMonthNamesUpper[static_cast<std::size_t>(month)])
                                     : QString();
}

int DaysInMonth(int month, int year)
{
    static constexpr std::array<int, 13> kDays = { 0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    if (month < 0 || month > 12)
        return 0;
    if (month == 2 && isLeapYear(year))
        return 29;
    return kDays[static_cast<std::size_t>(month)];
}

QString FormatDate(const QString& date, int style)
{
    const QString text = Trim(date);
    if (text.size() < 8 || style < -1 || style > 15)
        return QString();
    const DateParts d = readParts(text);
    const QString M = QString::number(d.month);
    const QString D = QString::number(d.day);
    const QString MM = twoDigits(d.month);
    const QString DD = twoDigits(d.day);
    const QString YY = twoDigits(d.year % 100);
    const QString YYYY = fourDigits(d.year);
    if (style == -1)
        return text;
    if (d.year == 0)
        return yearlessDate(d, style);
    switch (style) {
    case 0:
        return M + u'/' + D + u'/' + YY;
    case 1:
        return M + u'/' + D + u'/' + YYYY;
    case 2:
        return MM + u'/' + DD + u'/' + YY;
    case 3:
        return MM + u'/' + DD + u'/' + YYYY;
    case 4:
        return partialDate(d, abbreviation(d.month));
    case 5:
        return abbreviationUpper(d.month) + u' ' + D + QStringLiteral(", ") + YYYY;
    case 6:
        return partialDate(d, MonthName(d.month));
    case 7:
        return MonthNameUpper(d.month) + u' ' + D + QStringLiteral(", ") + YYYY;
    default:
        return dayFirstDate(d, style);
    }
}

int ExpandTwoDigitYear(int year, int todayYear)
{
    // The hundred years that end ten years after today.
    const int first = todayYear + 10 - 99;
    return first + (((year - first) % 100) + 100) % 100;
}

namespace {

// How a year written with one or two digits is completed.
enum class YearWindow {
    Kept, // as written (year 5 stays 0005)
    Planning, // the hundred years that end ten years after today
    Past, // the hundred years up to today
};

bool parseDateIn(QString& out, const QString& text, YearWindow window)
{
    QString work = Trim(text);
    for (QChar& c : work)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 0x20);
    if (work.isEmpty()) {
        out.clear();
        return false;
    }
    std::vector<DateToken> kept;
    qsizetype pos = 0;
    DateToken token;
    bool tooLarge = false;
    // Numbers 0 written after the last part kept: one after a month ("May
    // 00") or after two parts ("1/5/00") is a year that was given, unlike a
    // date with no year at all ("May", "5/1"); after a single number it is a
    // day not given ("5/0" is May), and a second one the year ("5/0/00").
    int zerosAfter = 0;
    int zeroDigits = 0; // digits the last of them was written with
    while (kept.size() < 3 && nextDateToken(work, pos, token, tooLarge)) {
        if (tooLarge)
            return false;
        if (token.isMonth || token.value > 0) {
            kept.push_back(token);
            zerosAfter = 0;
        } else if (token.numeric && !kept.empty()) {
            ++zerosAfter;
            zeroDigits = token.digits;
        }
    }
    // Text with no date in it ("xyz", "tbd", "?", "Living") is no date.
    if (kept.empty())
        return false;
    DateParts d;
    bool yearGiven = false;
    int yearDigits = 0;
    const bool allNumbers
        = std::none_of(kept.begin(), kept.end(), [](const DateToken& t) { return t.isMonth; });
    if (allNumbers && kept.size() >= 2 && kept[0].digits >= 3) {
        // Year first, as in 1958-03-14 (or 1958-03).
        d.year = kept[0].value;
        d.month = kept[1].value;
        d.day = kept.size() == 3 ? kept[2].value : 0;
        yearGiven = true;
        yearDigits = kept[0].digits;
    } else if (kept.size() == 1 && !kept[0].isMonth && zerosAfter > 0 && kept[0].value <= 12) {
        d.month = kept[0].value;
        yearGiven = zerosAfter > 1;
        yearDigits = zeroDigits;
    } else {
        if (!assignDateParts(kept, d))
            return false;
        // The year, when given, is the last part kept.
        yearGiven = d.year != 0 || zerosAfter > 0;
        yearDigits = d.year != 0 ? kept.back().digits : zeroDigits;
    }
    if (d.month < 0 || d.month > 12 || d.year < 0 || d.year > 9999 || d.day < 0)
        return false;
    // A year of three or four digits stands as written: "5/1/0000" is a
    // date without a year, as FormatDate never writes one.
    if (yearGiven && yearDigits <= 2) {
        if (window == YearWindow::Planning)
            d.year = ExpandTwoDigitYear(d.year, TodayDate().year());
        else if (window == YearWindow::Past)
            d.year = PastTwoDigitYear(d.year, d.month, d.day, TodayDate());
    }
    // Checked in the year stored: 2/29/00 is a date in 2000, not in 2100.
    if (d.day > DaysInMonth(d.month, d.year))
        return false;
    out = fourDigits(d.year) + twoDigits(d.month) + twoDigits(d.day);
    return true;
}

} // namespace

bool ParseDate(QString& out, const QString& text, bool expandYear)
{
    return parseDateIn(out, text, expandYear ? YearWindow::Planning : YearWindow::Kept);
}

bool ParseBirthday(QString& out, const QString& text)
{
    return parseDateIn(out, text, YearWindow::Past);
}

bool StoredDateAfterToday(const QString& stored)
{
    const int year = stored.mid(0, 4).toInt();
    const int month = stored.mid(4, 2).toInt();
    const int day = stored.mid(6, 2).toInt();
    if (year == 0)
        return false;
    const QDate today = TodayDate();
    if (year != today.year())
        return year > today.year();
    if (month == 0 || month != today.month())
        return month > today.month();
    return day > today.day();
}

int PastTwoDigitYear(int year, int month, int day, const QDate& today)
{
    const int todayYear = today.year();
    int full = todayYear - (((todayYear - year) % 100) + 100) % 100;
    // This year's date still to come lies a hundred years back.
    if (full == todayYear && (month > today.month() || (month == today.month() && day > today.day())))
        full -= 100;
    return full;
}

QDate TodayDate()
{
    const qint64 jd = g_todayOverride.load();
    return jd != 0 ? QDate::fromJulianDay(jd) : QDate::currentDate();
}

void SetTodayOverride(const QDate& date)
{
    g_todayOverride.store(date.isValid() ? date.toJulianDay() : 0);
}

QString GetToday(int style)
{
    const QDate today = TodayDate();
    return FormatDate(fourDigits(today.year()) + twoDigits(today.month()) + twoDigits(today.day()), style);
}

QString DateRangeText(const QString& start, const QString& end)
{
    const QString first = Trim(start);
    const QString second = Trim(end);
    // A range with one date missing is that one date.
    if (first.size() < 8 && second.size() < 8)
        return QString();
    if (first.size() < 8 || second.size() < 8) {
        const QString& date = first.size() < 8 ? second : first;
        return DateRangeText(date, date);
    }
    const DateParts a = readParts(first);
    const DateParts b = readParts(second);
    const QString n1 = MonthName(a.month);
    const QString n2 = MonthName(b.month);
    const QString d1 = QString::number(a.day);
    const QString d2 = QString::number(b.day);
    // A year 0 (a date given without one) is left out with its comma.
    const auto withYear = [](const QString& text, int year) {
        return year != 0 ? text + QStringLiteral(", ") + QString::number(year) : text;
    };
    if (a.year == b.year && a.month == b.month && a.day == b.day)
        return withYear(n1 + u' ' + d1, a.year);
    if (a.year == b.year && a.month == b.month)
        return withYear(n1 + u' ' + d1 + u'-' + d2, a.year);
    if (a.year == b.year)
        return withYear(n1 + u' ' + d1 + QStringLiteral(" - ") + n2 + u' ' + d2, a.year);
    return withYear(n1 + u' ' + d1, a.year) + QStringLiteral(" - ") + withYear(n2 + u' ' + d2, b.year);
}

bool AgeInHundredths(const QString& from, const QString& to, long& out)
{
    out = 0;
    QString first = Trim(from);
    QString second = Trim(to);
    if (first.isEmpty() || second.isEmpty())
        return false;
    DateParts a { digitsAt(first, 0, 4), digitsAt(first, 4, 2), digitsAt(first, 6, 2) };
    DateParts b { digitsAt(second, 0, 4), digitsAt(second, 4, 2), digitsAt(second, 6, 2) };
    if (a.year == 0 || b.year == 0)
        return false;
    const bool exchanged = first.compare(second) > 0;
    if (exchanged)
        std::swap(a, b);
    if (a.month == 0)
        a.month = b.month;
    if (b.month == 0)
        b.month = a.month;
    if (a.day == 0)
        a.day = b.day;
    if (b.day == 0)
        b.day = a.day;
    long months = b.month - a.month;
    if (b.day < a.day)
        --months;
    long years = b.year - a.year;
    if (months < 0) {
        months += 12;
        --years;
    }
    out = years * 100 + months * 100 / 12;
    if (exchanged)
        out = -out;
    return true;
}

QString FormatTime(const QString& hhmm, bool& isPm)
{
    const QString text = Trim(hhmm);
    isPm = false;
    if (text.isEmpty())
        return QString();
    long hours = atoiOf(QStringView(text).left(2));
    const long minutes = text.size() > 2 ? atoiOf(QStringView(text).mid(2, 2)) : 0;
    isPm = hours > 11;
    if (hours == 0)
        hours = 12;
    else if (hours > 12)
        hours -= 12;
    return QString::number(hours) + u':' + QStringLiteral("%1").arg(minutes, 2, 10, QChar(u'0'));
}

bool ParseTime(QString& out, const QString& text, bool isPm)
{
    out.clear();
    const QString t = Trim(text);
    if (t.size() > 5)
        return false;
    // The text is h, h:m or h:mm; a text such as "9.30" or "9:3a" is refused
    // rather than read as another time than the one typed.
    const qsizetype colon = t.indexOf(u':');
    const QStringView hourText = colon < 0 ? QStringView(t) : QStringView(t).left(colon);
    if (hourText.trimmed().isEmpty())
        return false;
    const std::optional<long> hour = digitsOnly(hourText);
    const std::optional<long> minutes = colon < 0 ? 0L : digitsOnly(QStringView(t).mid(colon + 1));
    if (!hour || !minutes || *hour > 23 || *minutes > 59 || (colon < 0 && *hour == 0))
        return false;
    int hour24 = static_cast<int>(*hour);
    // Hours 0 and 13 to 23 can only be on the 24-hour clock.
    if (hour24 >= 1 && hour24 <= 12) {
        if (hour24 == 12)
            hour24 = isPm ? 12 : 0;
        else if (isPm)
            hour24 += 12;
    }
    out = twoDigits(hour24) + twoDigits(static_cast<int>(*minutes));
    return true;
}
