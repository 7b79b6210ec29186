#include "platform/xbase/CdxKey.h"

#include <bit>
#include <cstdint>

namespace xbase::CdxKey {

std::string fromDouble(double value)
{
    if (value == 0.0)
        value = 0.0; // -0.0 keys like 0.0
    auto bits = std::bit_cast<std::uint64_t>(value);
    if ((bits >> 63) != 0)
        bits = ~bits;
    else
        bits |= 1ull << 63;
    std::string key(numericKeyLen, '\0');
    for (int i = 0; i < numericKeyLen; ++i)
        key[static_cast<std::size_t>(i)] = static_cast<char>(bits >> (56 - 8 * i));
    return key;
}

double toDouble(std::string_view key)
{
    if (key.size() != static_cast<std::size_t>(numericKeyLen))
        return 0.0;
    std::uint64_t bits = 0;
    for (char c : key)
        bits = (bits << 8) | static_cast<unsigned char>(c);
    if ((bits >> 63) != 0)
        bits &= ~(1ull << 63);
    else
        bits = ~bits;
    return std::bit_cast<double>(bits);
}

long julianDay(int year, int month, int day)
{
    if (year <= 0)
        return 0;
    const long a = (14 - month) / 12;
    const long y = year + 4800 - a;
    const long m = month + 12 * a - 3;
    return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

std::string fromDtos(std::string_view t)
{
    if (t.size() != 8)
        return fromDouble(0.0);
    int v[8];
    for (std::size_t i = 0; i < 8; ++i) {
        if (t[i] < '0' || t[i] > '9')
            return fromDouble(0.0);
        v[i] = t[i] - '0';
    }
    const int year = v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3];
    const int month = v[4] * 10 + v[5];
    const int day = v[6] * 10 + v[7];
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return fromDouble(0.0);
    return fromDouble(static_cast<double>(julianDay(year, month, day)));
}

} // namespace xbase::CdxKey
