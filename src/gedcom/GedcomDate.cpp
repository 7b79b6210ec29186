#include "gedcom/GedcomDate.h"

#include "util/DateTime.h"

#include <QCalendar>
#include <QDate>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {

// The words of the value: runs of letters and digits, upper-cased.
QStringList Words(const QString& text)
{
    QStringList words;
    QString word;
    for (const QChar c : text) {
        if (c.isLetterOrNumber()) {
            word.append(c.toUpper());
        } else if (!word.isEmpty()) {
            words << word;
            word.clear();
        }
    }
    if (!word.isEmpty())
        words << word;
    return words;
}

// The month of a month word, 0 when it is none.
int MonthOfWord(const QString& word)
{
    for (int m = 1; m <= 12; ++m) {
        const QString name = MonthNameUpper(m);
        if (word == name || word == name.left(3))
            return m;
    }
    return word == QLatin1String("SEPT") ? 9 : 0;
}

// Whether word is a month: GEDCOM's three-letter name or the English one.
bool IsMonthWord(const QString& word)
{
    return MonthOfWord(word) != 0;
}

bool AllDigits(const QString& word)
{
    if (word.isEmpty())
        return false;
    for (const QChar c : word)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

GedcomDateReading ReadGedcomDate(const QString& value)
{
    GedcomDateReading r;
    const auto none = [&r](const QString& problem) {
        r.date.clear();
        r.problem = problem;
        return r;
    };
    QString text = value.trimmed().toUpper();
    if (text.isEmpty())
        return r;
    const QString noDate = QStringLiteral("NO DATE IN IT");
    const QString noSuchDate = QStringLiteral("NO SUCH DATE");
    const QString otherCalendar = QStringLiteral("NOT A GREGORIAN OR JULIAN DATE");
    const QString afterToday = QStringLiteral("AFTER TODAY");
    // A date phrase in parentheses is text, not a date; "INT date (phrase)"
    // keeps its date.
    const qsizetype paren = text.indexOf(u'(');
    if (paren >= 0)
        text.truncate(paren);

    bool julian = false;
    static const QRegularExpression escape(QStringLiteral("@#D([^@]*)@"));
    QRegularExpressionMatch m = escape.match(text);
    while (m.hasMatch()) {
        const QString calendar = m.captured(1).trimmed();
        if (calendar == QLatin1String("JULIAN"))
            julian = true;
        else if (calendar != QLatin1String("GREGORIAN"))
            return none(otherCalendar);
        text.remove(m.capturedStart(), m.capturedLength());
        m = escape.match(text);
    }

    // An ISO date (written by some programs) in the GEDCOM order.
    static const QRegularExpression iso(QStringLiteral("\\b(\\d{4})-(\\d{2})-(\\d{2})\\b"));
    for (QRegularExpressionMatch d = iso.match(text); d.hasMatch(); d = iso.match(text)) {
        const int month = d.captured(2).toInt();
        if (month < 1 || month > 12)
            return none(noSuchDate);
        text.replace(d.capturedStart(), d.capturedLength(),
            d.captured(3) + QLatin1Char(' ') + MonthNameUpper(month) + QLatin1Char(' ') + d.captured(1));
    }
    // A dual year keeps its first year: "1699/00" and "1942/1943" are 1699
    // and 1942.
    static const QRegularExpression dual(QStringLiteral("(\\d{3,4})/\\d{1,4}\\b"));
    text.replace(dual, QStringLiteral("\\1"));

    QStringList words = Words(text);
    static const QStringList qualifiers { QStringLiteral("ABT"), QStringLiteral("CAL"), QStringLiteral("EST"),
        QStringLiteral("BEF"), QStringLiteral("AFT"), QStringLiteral("INT"), QStringLiteral("FROM"),
        QStringLiteral("BET"), QStringLiteral("TO"), QStringLiteral("ABOUT"), QStringLiteral("CIRCA"),
        QStringLiteral("C"), QStringLiteral("CA"), QStringLiteral("BEFORE"), QStringLiteral("AFTER"),
        QStringLiteral("BETWEEN"), QStringLiteral("ESTIMATED"), QStringLiteral("CALCULATED"),
        // The calendars written as words.
        QStringLiteral("GREGORIAN"), QStringLiteral("JULIAN") };
    while (!words.isEmpty() && qualifiers.contains(words.front())) {
        julian = julian || words.front() == QLatin1String("JULIAN");
        words.removeFirst();
    }
    if (!words.isEmpty()
        && (words.front() == QLatin1String("HEBREW") || words.front() == QLatin1String("FRENCH")))
        return none(otherCalendar);
    // A range gives its first date.
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (words[i] == QLatin1String("AND") || words[i] == QLatin1String("TO")) {
            words = words.mid(0, i);
            break;
        }
    }
    if (words.isEmpty())
        return none(noDate);
    for (const QString& w : words)
        if (w == QLatin1String("BC") || w == QLatin1String("BCE") || w == QLatin1String("B"))
            return none(QStringLiteral("BEFORE THE COMMON ERA"));
    // A date ends in its year.
    if (!AllDigits(words.back()) || words.back().toInt() == 0) {
        const bool datePart = std::any_of(words.begin(), words.end(),
            [](const QString& w) { return w.front().isDigit() || IsMonthWord(w); });
        return none(datePart ? QStringLiteral("NO YEAR") : noDate);
    }
    // Any other word must be a month: a month name of another language would
    // otherwise be passed over and the day taken for the month.
    for (const QString& w : words) {
        if (!w.front().isDigit() && !IsMonthWord(w))
            return none(QStringLiteral("%1 IS NOT A MONTH").arg(w));
    }

    if (julian) {
        // A whole Julian date is the Gregorian day it was; a year or a month
        // alone has no single Gregorian counterpart and stays as written.
        const int month = words.size() == 3 && AllDigits(words[0]) ? MonthOfWord(words[1]) : 0;
        if (month > 0 && words[2].size() >= 3) {
            const QDate day(words[2].toInt(), month, words[0].toInt(), QCalendar(QCalendar::System::Julian));
            if (!day.isValid())
                return none(noSuchDate);
            if (StoredDateAfterToday(day.toString(QStringLiteral("yyyyMMdd"))))
                return none(afterToday);
            r.date = day.toString(QStringLiteral("yyyyMMdd"));
            r.calendar = GedcomDateReading::Calendar::JulianConverted;
            return r;
        }
        r.calendar = GedcomDateReading::Calendar::JulianAsWritten;
    }
    QString stored;
    if (!ParseBirthday(stored, words.join(QLatin1Char(' '))))
        return none(noSuchDate);
    if (stored.size() != 8 || stored.left(4) == QLatin1String("0000"))
        return none(QStringLiteral("NO YEAR"));
    // A year of three or four digits is kept as written, also when it is
    // still to come; a birth cannot be.
    if (StoredDateAfterToday(stored))
        return none(afterToday);
    r.date = stored;
    return r;
}
