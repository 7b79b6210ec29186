#include "reports/NameTagSettings.h"

#include "util/CIniFile.h"

CNameTagSettings::CNameTagSettings(const FONTSPEC& defaultFont)
    : CLabelSettings(defaultFont, QStringLiteral("NameTagID"))
{
}

std::unique_ptr<CReportSettings> CNameTagSettings::Clone() const
{
    return std::make_unique<CNameTagSettings>(*this);
}

void CNameTagSettings::LoadOptions(const CIniFile& ini, const QString& section)
{
    m_bIncludeCity = ini.GetInt(section, QStringLiteral("IncludeCity"), m_bIncludeCity);
}

bool CNameTagSettings::SaveOptions(CIniFile& ini, const QString& section) const
{
    return ini.WriteInt(section, QStringLiteral("IncludeCity"), m_bIncludeCity);
}
