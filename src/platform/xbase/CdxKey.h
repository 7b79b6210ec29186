#pragma once
// Key forms of numeric and date index keys: 8 bytes that compare as unsigned
// bytes in the order of the values (an IEEE double, big-endian, with the sign
// bit set for values >= 0 and every bit inverted for negative values).  A
// date key is the key of its Julian day number; a blank date is the key of 0.

#include <string>
#include <string_view>

namespace xbase::CdxKey {

constexpr int numericKeyLen = 8;

std::string fromDouble(double value);
// The value of an 8-byte key (0.0 when the key is not 8 bytes).
double toDouble(std::string_view key);
// Julian day number of a date (proleptic Gregorian); 0 for year 0.
long julianDay(int year, int month, int day);
// Key of a date given as eight digits YYYYMMDD; blank or invalid text gives
// the key of day 0.
std::string fromDtos(std::string_view yyyymmdd);

} // namespace xbase::CdxKey
