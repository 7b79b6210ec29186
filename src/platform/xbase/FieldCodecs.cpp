#include "platform/xbase/Expr.h"

// The codecs of numbers and dates as the table's fields store them (text
// right-aligned in the field, dates as CCYYMMDD), which both the index
// expressions and the record accessors use.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace xbase {

double Expr::parseNumber(const char* text, int len)
{
    // Plain integers (the common case: identifiers, amounts) without strtod.
    int i = 0;
    while (i < len && text[i] == ' ')
        ++i;
    int end = len;
    while (end > i && text[end - 1] == ' ')
        --end;
    if (i == end)
        return 0.0;
    bool negative = false;
    int k = i;
    if (text[k] == '-' || text[k] == '+') {
        negative = text[k] == '-';
        ++k;
    }
    if (k < end && end - k <= 15) {
        long long v = 0;
        bool plain = true;
        for (int j = k; j < end && plain; ++j) {
            if (text[j] >= '0' && text[j] <= '9')
                v = v * 10 + (text[j] - '0');
            else
                plain = false;
        }
        if (plain)
            return static_cast<double>(negative ? -v : v);
    }
    char buf[64];
    int n = 0;
    for (int j = i; j < end && n < 63; ++j)
        if (text[j] != ' ')
            buf[n++] = text[j];
    buf[n] = 0;
    return std::strtod(buf, nullptr);
}

void Expr::formatNumber(double value, int len, int dec, std::string& out)
{
    // Round half away from zero at the last decimal, as dBASE does.
    static constexpr double powers[]
        = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15 };
    const double scale = dec >= 0 && dec <= 15 ? powers[dec] : std::pow(10.0, dec);
    const double scaled = std::round(value * scale);
    char buf[400];
    int n = 0;
    if (std::fabs(scaled) < 1e15 && dec <= 15) {
        // Exact in integer arithmetic: format the digits by hand.
        auto v = static_cast<long long>(scaled);
        const bool negative = v < 0;
        if (negative)
            v = -v;
        char digits[40];
        int d = 0;
        do {
            digits[d++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v > 0 || d <= dec);
        char* p = buf;
        if (negative)
            *p++ = '-';
        for (int j = d - 1; j >= 0; --j) {
            *p++ = digits[j];
            if (j == dec && dec > 0)
                *p++ = '.';
        }
        n = static_cast<int>(p - buf);
    } else {
        double rounded = scaled / scale;
        if (rounded == 0.0)
            rounded = 0.0; // no "-0"
        n = std::snprintf(buf, sizeof buf, "%.*f", dec, rounded);
    }
    if (n < 0 || n > len) {
        out.append(static_cast<std::size_t>(len), '*');
        return;
    }
    out.append(static_cast<std::size_t>(len - n), ' ');
    out.append(buf, static_cast<std::size_t>(n));
}

double Expr::julianDay(const char* s)
{
    int v[8];
    for (int i = 0; i < 8; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return 0.0;
        v[i] = s[i] - '0';
    }
    const long y = v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3];
    const long m = v[4] * 10 + v[5];
    const long d = v[6] * 10 + v[7];
    const long a = (14 - m) / 12;
    const long y2 = y + 4800 - a;
    const long m2 = m + 12 * a - 3;
    return static_cast<double>(d + (153 * m2 + 2) / 5 + 365 * y2 + y2 / 4 - y2 / 100 + y2 / 400 - 32045);
}

} // namespace xbase
