/*
 * Converts margins between hundredths of an inch and text, and typed starting pages to integers.
 * Both parsers trim the entry, read it in the C locale and then check its range; they set the
 * number only on success and the message only on refusal.
 */
#include "print/PageLayoutValues.h"

#include "print/Units.h"

#include <QLocale>

#include <cmath>

namespace {

// The C locale refusing digit grouping: "0,5" is not a number.
QLocale NumberLocale()
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator | QLocale::OmitGroupSeparator);
    return c;
}

} // namespace

namespace pagelayout {

QString FormatMargin(int hundredths)
{
    // The sign is kept apart because -5 / 100 is 0 and would lose it; -5 gives "-0.05".
    const bool negative = hundredths < 0;
    const int v = std::abs(hundredths);
    QString text = QString::number(v / 100);
    if (const int frac = v % 100; frac != 0) {
        text += QLatin1Char('.');
        // Two padded digits keep 5 as "0.05"; a nonzero fraction stops the trimming before the
        // point.
        text += QStringLiteral("%1").arg(frac, 2, 10, QLatin1Char('0'));
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
    }
    return negative ? QLatin1Char('-') + text : text;
}

bool ParseMargin(const QString& text, int* hundredths, QString* message)
{
    bool ok = false;
    const double inches = NumberLocale().toDouble(text.trimmed(), &ok);
    // NaN would pass both range comparisons below, so it is refused here.
    if (!ok || !std::isfinite(inches)) {
        *message = QStringLiteral("Please enter a number.");
        return false;
    }
    // The range applies before rounding: 5.001 is refused although it would round to 500.
    if (inches < 0.0 || inches > units::HundredthsToInches(kMaxMargin)) {
        *message = QStringLiteral("Please enter a number between 0 and 5.");
        return false;
    }
    // Typed decimals are meant exactly: 1.005 is 100.49999... in binary, and
    // still rounds up to 101.
    *hundredths = static_cast<int>(std::lround(inches * 100.0 + 1e-7));
    return true;
}

bool ParseStartPage(const QString& text, int* page, QString* message)
{
    bool ok = false;
    // The 64-bit read lets 3000000000 reach the range message.
    const qlonglong value = NumberLocale().toLongLong(text.trimmed(), &ok);
    if (!ok) {
        *message = QStringLiteral("Please enter an integer.");
        return false;
    }
    if (value < kMinStartPage || value > kMaxStartPage) {
        *message = QStringLiteral("Please enter an integer between %1 and %2.")
                       .arg(kMinStartPage)
                       .arg(kMaxStartPage);
        return false;
    }
    *page = static_cast<int>(value);
    return true;
}

} // namespace pagelayout
