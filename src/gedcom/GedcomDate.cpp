#include "gedcom/GedcomDate.h"

#include "util/DateTime.h"

#include <QRegularExpression>
#include <QStringList>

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

bool ReadGedcomDate(const QString& value, QString& out)
{
    QString text = value.trimmed().toUpper();
    // A date phrase in parentheses is text, not a date; "INT date (phrase)"
    // keeps its date.
    const qsizetype paren = text.indexOf(u'(');
    if (paren >= 0)
        text.truncate(paren);

    static const QRegularExpression escape(QStringLiteral("@#D([^@]*)@"));
    QRegularExpressionMatch m = escape.match(text);
    while (m.hasMatch()) {
        const QString calendar = m.captured(1).trimmed();
        if (calendar != QLatin1String("GREGORIAN") && calendar != QLatin1String("JULIAN"))
            return false;
        text.remove(m.capturedStart(), m.capturedLength());
        m = escape.match(text);
    }

    // An ISO date (written by some programs) in the GEDCOM order.
    static const QRegularExpression iso(QStringLiteral("\\b(\\d{4})-(\\d{2})-(\\d{2})\\b"));
    for (QRegularExpressionMatch d = iso.match(text); d.hasMatch(); d = iso.match(text)) {
        const int month = d.captured(2).toInt();
        if (month < 1 || month > 12)
            return false;
        text.replace(d.capturedStart(), d.capturedLength(),
            d.captured(3) + QLatin1Char(' ') + MonthNameUpper(month) + QLatin1Char(' ') + d.captured(1));
    }
    // A dual year keeps its first year: "1699/00" is 1699.
    static const QRegularExpression dual(QStringLiteral("(\\d{3,4})/\\d{1,2}\\b"));
    text.replace(dual, QStringLiteral("\\1"));

    QStringList words = Words(text);
    static const QStringList qualifiers { QStringLiteral("ABT"), QStringLiteral("CAL"), QStringLiteral("EST"),
        QStringLiteral("BEF"), QStringLiteral("AFT"), QStringLiteral("INT"), QStringLiteral("FROM"),
        QStringLiteral("BET"), QStringLiteral("TO"), QStringLiteral("ABOUT"), QStringLiteral("CIRCA") };
    while (!words.isEmpty() && qualifiers.contains(words.front()))
        words.removeFirst();
    // A range gives its first date.
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (words[i] == QLatin1String("AND") || words[i] == QLatin1String("TO")) {
            words = words.mid(0, i);
            break;
        }
    }
    if (words.isEmpty())
        return false;
    for (const QString& w : words)
        if (w == QLatin1String("BC") || w == QLatin1String("BCE") || w == QLatin1String("B"))
            return false;
    // A date ends in its year.
    if (!AllDigits(words.back()) || words.back().toInt() == 0)
        return false;

    QString stored;
    if (!ParseDate(stored, words.join(QLatin1Char(' ')), true))
        return false;
    if (stored.size() != 8 || stored.left(4) == QLatin1String("0000"))
        return false;
    out = stored;
    return true;
}
