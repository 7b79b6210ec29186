#pragma once
// The entries of the page layout sheet as text: margins in inches (shown in
// the shortest decimal form and read back to whole hundredths, rounded) and
// the starting page number, with the range checks and messages of the
// sheet's data validation.  Numbers are read and written with a decimal
// point whatever the user's locale.

#include <QString>

namespace pagelayout {

constexpr int kMaxMargin = 500; // hundredths of an inch
constexpr int kMinStartPage = 1;
constexpr int kMaxStartPage = 30000;

// 100 -> "1", 50 -> "0.5", 75 -> "0.75", 29 -> "0.29".
QString FormatMargin(int hundredths);
// A margin entry: a number of inches from 0 to 5; the margin in hundredths
// (rounded to the nearest) or, when refused, the validation message.
bool ParseMargin(const QString& text, int* hundredths, QString* message);
// A starting page number from 1 to 30000.
bool ParseStartPage(const QString& text, int* page, QString* message);

} // namespace pagelayout
