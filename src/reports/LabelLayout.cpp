#include "reports/LabelLayout.h"

#include "util/CIniFile.h"

#include <array>

namespace {

constexpr int kParmValues = 8;
constexpr int kParmValueMax = 5;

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
    LABELLAYOUT layout = LABELLAYOUT::Zero();
    const auto fields = Fields(layout);
    qsizetype pos = 0;
    for (int i = 0; i < kParmValues && pos <= parm.size(); ++i) {
        qsizetype end = parm.size();
        if (i + 1 < kParmValues) {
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
    for (size_t i = 0; i < kLayoutKeys.size(); ++i)
        if (!ini.WriteInt(section, QLatin1String(kLayoutKeys[i]), *fields[i]))
            return false;
    return true;
}
