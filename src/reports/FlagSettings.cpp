#include "reports/FlagSettings.h"

#include "print/FontSpecIni.h"
#include "util/CIniFile.h"

#include <algorithm>

CFlagSettings::CFlagSettings(const FONTSPEC& defaultFont, std::vector<Flag> flags)
    : CReportSettings(defaultFont)
    , m_flags(std::move(flags))
{
}

int CFlagSettings::Value(const QString& key) const
{
    const auto it
        = std::find_if(m_flags.begin(), m_flags.end(), [&key](const Flag& f) { return f.key == key; });
    return it == m_flags.end() ? 0 : it->value;
}

void CFlagSettings::SetValue(const QString& key, int value)
{
    for (Flag& f : m_flags)
        if (f.key == key)
            f.value = value;
}

void CFlagSettings::Load(const CIniFile& ini, const QString& section)
{
    CReportSettings::Load(ini, section);
    for (Flag& f : m_flags)
        f.value = ini.GetInt(section, f.key, f.value);
}

bool CFlagSettings::Save(CIniFile& ini, const QString& section) const
{
    if (!ini.WriteInt(section, QStringLiteral("PrintTo"), m_nPrintTo)
        || !ini.WriteInt(section, QStringLiteral("Filter"), m_nFilter))
        return false;
    for (const Flag& f : m_flags)
        if (!ini.WriteInt(section, f.key, f.value))
            return false;
    return WriteFontSpec(ini, section, m_font);
}

std::unique_ptr<CReportSettings> CFlagSettings::Clone() const
{
    return std::make_unique<CFlagSettings>(*this);
}
