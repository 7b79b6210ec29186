/*
 * Converts between the text typed or shown for planning items and the values stored for them. The
 * Read functions return an optional, so a refused entry stays distinct from a zero or an empty
 * one. Money, date and time parsing is left to the util helpers, while range checks and 64-bit
 * arithmetic are done here.
 */
#include "records/PlanningEntries.h"

#include "util/DateTime.h"
#include "util/Numbers.h"

#include <algorithm>

namespace planning {

std::optional<long> ReadAmount(const QString& text)
{
    return ParseMoney(text);
}

std::optional<int> ReadInteger(const QString& text, int min, int max, QString* message)
{
    bool ok = false;
    // Reading 64 bits lets 3000000000 reach the range check and get the range message. Text too
    // large even for that counts as not an integer.
    const long long value = text.trimmed().toLongLong(&ok);
    if (!ok) {
        if (message)
            *message = QString::fromLatin1(kNotAnInteger);
        return std::nullopt;
    }
    if (value < min || value > max) {
        if (message)
            *message = QString::fromLatin1(kIntegerRange).arg(min).arg(max);
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::optional<QString> ReadStartTime(const QString& text, bool isPm)
{
    if (text.trimmed().isEmpty())
        return QString();
    QString stored;
    if (!ParseTime(stored, text, isPm))
        return std::nullopt;
    return stored;
}

QString StoredDate(const QString& text)
{
    QString stored;
    if (!ParseDate(stored, text, true))
        return {};
    return stored;
}

QString LongDate(const QString& stored)
{
    return FormatDate(stored, DATESTYLE_MONTH_D_YYYY);
}

QString ListDate(const QString& stored)
{
    return FormatDate(stored, DATESTYLE_MON_D_YYYY);
}

int ClampPriority(long stored)
{
    // For example, -3 becomes 0 and 12 becomes 8.
    return static_cast<int>(std::clamp(stored, 0L, static_cast<long>(kMaxPriority)));
}

long long LineTotal(long quantity, long cents)
{
    // Both factors are widened before multiplying, since long may have 32 bits: 10000 times 300000
    // cents is 3000000000, above that limit.
    return static_cast<long long>(quantity) * static_cast<long long>(cents);
}

QString FormatMoney64(long long cents)
{
    const bool negative = cents < 0;
    // The magnitude as unsigned, so the most negative value needs no care.
    unsigned long long magnitude
        = negative ? 0ULL - static_cast<unsigned long long>(cents) : static_cast<unsigned long long>(cents);
    QString digits = QString::number(magnitude);
    // Three digits leave one before the point: 5 becomes "005" and then "0.05".
    while (digits.size() < 3)
        digits.prepend(QLatin1Char('0'));
    digits.insert(digits.size() - 2, QLatin1Char('.'));
    return negative ? QLatin1Char('-') + digits : digits;
}

QString PrintedTime(const QString& stored)
{
    bool isPm = false;
    const QString time = FormatTime(stored, isPm);
    // No "am" or "pm" where there is no time.
    if (time.isEmpty())
        return QString();
    return time + (isPm ? QStringLiteral(" pm") : QStringLiteral(" am"));
}

} // namespace planning
