/*
 * Turns long values into fixed-width fields and cents into decimal text, and reads typed amounts
 * back into cents. Both formatters take their digits from a helper that works on the magnitude,
 * and handle sign and filling themselves. The parser is one pass from left to right with a single
 * index: sign and dollar sign, units, decimals, then a check that nothing is left over.
 */
#include "util/Numbers.h"

#include "util/TextUtil.h"

namespace {

// The decimal digits of |value|, also for the most negative long.
QString magnitudeDigits(long value)
{
    // Subtracting in unsigned arithmetic is defined even for the most negative long, whose
    // magnitude a long cannot hold.
    const unsigned long magnitude
        = value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    return QString::number(magnitude);
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

void skipBlanks(const QString& s, qsizetype& i)
{
    while (i < s.size() && s[i].unicode() >= 1 && s[i].unicode() <= 32)
        ++i;
}

} // namespace

QString FormatInt(long value, int width)
{
    if (width == 0)
        return QString();
    const int size = width < 0 ? -width : width;
    const QString digits = magnitudeDigits(value);
    const bool negative = value < 0;
    const qsizetype needed = digits.size() + (negative ? 1 : 0);
    // Must come before justifying, since rightJustified leaves longer text uncut: 1234 in width 3
    // gives "***", and so does -5 in width -3.
    if ((negative && width < 0) || needed > size)
        return QString(size, u'*');
    if (width < 0)
        return digits.rightJustified(size, u'0');
    return (negative ? QStringLiteral("-") + digits : digits).rightJustified(size, u' ');
}

QString FormatMoney(long cents)
{
    // Three digits at least, so one is left for the units: 5 becomes "005", then "0.05".
    const QString digits = magnitudeDigits(cents).rightJustified(3, u'0');
    const QString text = digits.left(digits.size() - 2) + u'.' + digits.right(2);
    return cents < 0 ? u'-' + text : text;
}

std::optional<long> ParseMoney(const QString& input)
{
    const QString s = Trim(input);
    if (s.isEmpty())
        return 0L;
    qsizetype i = 0;
    bool negative = false;
    bool signSeen = false;
    bool dollarSeen = false;
    // A sign and a dollar sign, in either order, each at most once.
    for (;;) {
        skipBlanks(s, i);
        if (i >= s.size())
            return std::nullopt;
        if (!signSeen && (s[i] == u'-' || s[i] == u'+')) {
            negative = s[i] == u'-';
            signSeen = true;
            ++i;
        } else if (!dollarSeen && s[i] == u'$') {
            dollarSeen = true;
            ++i;
        } else {
            break;
        }
    }
    // Whole units, with thousands separators only in groups of three.
    long units = 0;
    int digitCount = 0;
    int groupDigits = 0;
    bool grouped = false;
    // One above the largest whole units, 10000000. Stopping there keeps units and the later cents
    // within a 32-bit long; the exact range is checked at the end.
    constexpr long kUnitLimit = kMaxMoneyCents / 100 + 1;
    for (; i < s.size(); ++i) {
        if (isDigit(s[i])) {
            units = units * 10 + (s[i].unicode() - u'0');
            if (units > kUnitLimit)
                return std::nullopt;
            ++digitCount;
            ++groupDigits;
        } else if (s[i] == u',') {
            // The first group may hold one to three digits, later ones exactly three, so
            // "1234,567" is refused here.
            if (groupDigits == 0 || (grouped ? groupDigits != 3 : groupDigits > 3))
                return std::nullopt;
            grouped = true;
            groupDigits = 0;
        } else {
            break;
        }
    }
    // No comma closes the last group, so it is checked here: "1,00" ends with two digits.
    if (grouped && groupDigits != 3)
        return std::nullopt;
    // Decimals: one is tenths, more than two are cut.
    long fraction = 0;
    int fractionDigits = 0;
    if (i < s.size() && s[i] == u'.') {
        for (++i; i < s.size() && isDigit(s[i]); ++i) {
            if (fractionDigits < 2)
                fraction = fraction * 10 + (s[i].unicode() - u'0');
            ++fractionDigits;
        }
    }
    // Refuses leftovers such as the "abc" of "12abc", and a lone "."; "1." passes and gives 100.
    if (i != s.size() || digitCount + fractionDigits == 0)
        return std::nullopt;
    if (fractionDigits == 1)
        fraction *= 10;
    long cents = units * 100 + fraction;
    if (negative)
        cents = -cents;
    if (cents > kMaxMoneyCents || cents < kMinMoneyCents)
        return std::nullopt;
    return cents;
}
