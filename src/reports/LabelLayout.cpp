/*
 * Fills a sheet layout from catalogue text or from the settings, writes it back to the settings,
 * and works out the exact pitch of its cells. Parser, reader and writer walk the pointers from
 * Fields by index, so the order of that list decides which value lands where. The pitch takes its
 * own path: ParseStockSize turns the size text into fractions, and LABELPITCH::Of has AxisPitch
 * choose, for each axis alone, between that fraction and the layout's hundredths.
 */
#include "reports/LabelLayout.h"

#include "util/CIniFile.h"

#include <QRegularExpression>

#include <array>
#include <cstdlib>

namespace {

constexpr int kParmValues = 8;
// Counts the sign too. Five characters give at most 99999, which keeps the unchecked int
// arithmetic in LeadingInteger from overflowing.
constexpr int kParmValueMax = 5;

// Must stay in the order of both Fields lists: key i is read into and written from pointer i.
constexpr std::array<const char*, kParmValues> kLayoutKeys
    = { "NumCols", "NumRows", "SizeX", "SizeY", "PitchX", "PitchY", "MarginsX", "MarginsY" };

std::array<int*, kParmValues> Fields(LABELLAYOUT& l)
{
    return { &l.NumCols, &l.NumRows, &l.SizeX, &l.SizeY, &l.PitchX, &l.PitchY, &l.MarginsX, &l.MarginsY };
}

std::array<const int*, kParmValues> Fields(const LABELLAYOUT& l)
{
    return { &l.NumCols, &l.NumRows, &l.SizeX, &l.SizeY, &l.PitchX, &l.PitchY, &l.MarginsX, &l.MarginsY };
}

// An optional sign and the decimal digits that follow it; 0 without any.
int LeadingInteger(const QString& text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    int value = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
        value = value * 10 + (text[i].unicode() - '0');
    return negative ? -value : value;
}

} // namespace

LABELLAYOUT ParseLayoutParm(const QString& parm)
{
    // Starts from zeros because the struct's defaults describe a 3 by 10 sheet, which missing
    // values would otherwise take on.
    LABELLAYOUT layout = LABELLAYOUT::Zero();
    const auto fields = Fields(layout);
    qsizetype pos = 0;
    for (int i = 0; i < kParmValues && pos <= parm.size(); ++i) {
        qsizetype end = parm.size();
        if (i + 1 < kParmValues) {
            // Each blank ends a value, so two in a row put a zero between them: "3  10" reads as
            // NumCols 3, NumRows 0, SizeX 10.
            const qsizetype blank = parm.indexOf(QLatin1Char(' '), pos);
            if (blank >= 0)
                end = blank;
        }
        *fields[static_cast<size_t>(i)] = LeadingInteger(parm.mid(pos, end - pos).left(kParmValueMax));
        if (end == parm.size())
            break; // the values after the text's end are missing
        pos = end + 1;
    }
    return layout;
}

void ReadLayout(const CIniFile& ini, const QString& section, LABELLAYOUT& layout)
{
    const auto fields = Fields(layout);
    for (size_t i = 0; i < kLayoutKeys.size(); ++i)
        *fields[i] = ini.GetInt(section, QLatin1String(kLayoutKeys[i]), *fields[i]);
}

bool WriteLayout(CIniFile& ini, const QString& section, const LABELLAYOUT& layout)
{
    const auto fields = Fields(layout);
    // Stops at the first failed write; the keys before it have already been handed to ini.
    for (size_t i = 0; i < kLayoutKeys.size(); ++i)
        if (!ini.WriteInt(section, QLatin1String(kLayoutKeys[i]), *fields[i]))
            return false;
    return true;
}

namespace {

// Stock sizes are a few inches in small fractions; larger numbers are no
// stock's and are not read.
constexpr long long kMaxWhole = 10000;
// With both bounds the largest numerator is 10000 * 1000 + 10000, so the products in AxisPitch
// stay well within long long.
constexpr long long kMaxDenominator = 1000;

// "w", "n/d" or "w n/d" as a fraction of an inch.
std::optional<InchFraction> ParseMixed(const QString& whole, const QString& num, const QString& den)
{
    bool ok = true;
    const long long w = whole.isEmpty() ? 0 : whole.toLongLong(&ok);
    if (!ok || w > kMaxWhole)
        return std::nullopt;
    if (num.isEmpty())
        return InchFraction { w, 1 };
    bool okNum = false;
    bool okDen = false;
    const long long n = num.toLongLong(&okNum);
    const long long d = den.toLongLong(&okDen);
    if (!okNum || !okDen || d <= 0 || d > kMaxDenominator || n > kMaxWhole)
        return std::nullopt;
    // "2 5/8" gives 2 * 8 + 5 = 21 over 8.
    return InchFraction { w * d + n, d };
}

// The axis' pitch: the stock's fraction where cells touch and hundredths
// only round it.
InchFraction AxisPitch(int size, int pitch, const std::optional<InchFraction>& stock)
{
    const InchFraction hundredths { pitch, 100 };
    // The fraction matters only where hundredths cannot hold it: 1/2 is exactly 50 and stays in
    // hundredths, 10/3 leaves a remainder.
    if (!stock || pitch != size || size <= 0 || (100 * stock->num) % stock->den == 0)
        return hundredths;
    // The size in hundredths, to the nearest one, must be the layout's.
    const long long twice = 200 * stock->num / stock->den;
    const long long nearest = (twice + 1) / 2;
    return nearest == size ? *stock : hundredths;
}

} // namespace

std::optional<std::pair<InchFraction, InchFraction>> ParseStockSize(const QString& desc3)
{
    static const QRegularExpression size(
        QStringLiteral("^\\s*(?:(\\d+)\\s+)?(?:(\\d+)/(\\d+)|(\\d+))\\s*x\\s*(?:(\\d+)\\s+)?(?:(\\d+)/"
                       "(\\d+)|(\\d+))\\s*in\\s*$"));
    const QRegularExpressionMatch m = size.match(desc3);
    if (!m.hasMatch())
        return std::nullopt;
    // A lone whole number comes in the last group of its side.
    const auto side = [&m](int first) {
        // A leading and a lone whole number together, as in "2 5 x 1 in", pass the pattern but
        // make no size.
        if (!m.captured(first + 3).isEmpty())
            return m.captured(first).isEmpty() ? ParseMixed(m.captured(first + 3), QString(), QString())
                                               : std::optional<InchFraction>();
        return ParseMixed(m.captured(first), m.captured(first + 1), m.captured(first + 2));
    };
    const std::optional<InchFraction> width = side(1);
    const std::optional<InchFraction> height = side(5);
    if (!width || !height)
        return std::nullopt;
    return std::make_pair(*width, *height);
}

LABELPITCH LABELPITCH::Of(const LABELLAYOUT& layout, const QString& desc3)
{
    const auto stock = ParseStockSize(desc3);
    return { AxisPitch(layout.SizeX, layout.PitchX, stock ? std::optional(stock->first) : std::nullopt),
        AxisPitch(layout.SizeY, layout.PitchY, stock ? std::optional(stock->second) : std::nullopt) };
}
