#pragma once
// What the planning item dialogs check and convert, kept apart from the
// widgets: amounts, quantities, start times, dates, priorities and the cell
// texts of the lists.

#include <QString>

#include <optional>

namespace planning {

inline constexpr char kInvalidAmount[] = "Please enter a valid amount.";
inline constexpr char kNotAnInteger[] = "Please enter an integer.";
inline constexpr char kIntegerRange[] = "Please enter an integer between %1 and %2.";
inline constexpr char kInvalidTime[] = "Please enter the start time as hh:mm, for example 7:30.";

inline constexpr int kMinQuantity = 1;
inline constexpr int kMaxQuantity = 10000;
inline constexpr int kMaxPriority = 8;

// The cents of an amount text; nullopt when the text cannot be read for
// certain (then the dialog refuses it with kInvalidAmount).
std::optional<long> ReadAmount(const QString& text);

// An integer entry within [min, max]: the value, or in *message the text to
// show ("Please enter an integer." or the range message with min and max).
std::optional<int> ReadInteger(const QString& text, int min, int max, QString* message);

// The stored form of a start time: empty for an empty text, nullopt for a
// text that is not a time on the 12-hour or the 24-hour clock.
std::optional<QString> ReadStartTime(const QString& text, bool isPm);

// The stored form of a date text; empty when the text does not read as a
// date (two-digit years expanded).
QString StoredDate(const QString& text);
// A stored date in the long form of the item dialogs (style 6).
QString LongDate(const QString& stored);
// A stored date in the short form of the lists (style 4).
QString ListDate(const QString& stored);

// A stored priority as the index of the priority list, kept within 0 to 8.
int ClampPriority(long stored);

// The total of a shopping line, in cents, without overflow.
long long LineTotal(long quantity, long cents);
// Money text of a 64-bit amount of cents.
QString FormatMoney64(long long cents);

// A start time as the schedule window and the pages show it: "7:00 pm",
// and nothing at all for no time.
QString PrintedTime(const QString& stored);

} // namespace planning
