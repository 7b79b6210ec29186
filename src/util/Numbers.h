#pragma once
// Fixed-width numbers and money in cents.

#include <QString>

#include <optional>

// Exactly |width| characters holding the digits of |value| right-aligned.
// width < 0: zero-filled; width > 0: blank-filled, with "-" just left of the
// first digit of a negative value.  A value that does not fit (too many
// digits, no room for the sign, or negative with a negative width) fills the
// field with "*".  Width 0 gives the empty text.
QString FormatInt(long value, int width);

// Cents as decimal text with two decimals and no thousands separators:
// 5 gives "0.05", 100000 gives "1000.00", -50 gives "-0.50".
QString FormatMoney(long cents);

// The largest magnitude of cents a money field (N 9) holds.
inline constexpr long kMaxMoneyCents = 999999999L;
inline constexpr long kMinMoneyCents = -99999999L;

// Reads an amount of money typed by the user into cents.  Empty or blank text
// is 0.  Accepted: an optional sign, an optional "$" (before or after the
// sign), whole units with or without thousands separators in groups of three
// ("1,000" and "1000"), and an optional "." with decimals (one decimal is
// tenths, more than two are cut after the second without rounding).  So "12"
// gives 1200, ".5" 50, "12.345" 1234, "-1.5" -150, "$1,000.50" 100050.
// Anything else ("1,00", "12abc", "1.2.3", "$", "--1") and amounts outside
// what a money field holds are refused with nullopt, so that no text becomes
// a different amount than the one typed.
std::optional<long> ParseMoney(const QString& text);
