#include "reports/NameTagSettings.h"

CNameTagSettings::CNameTagSettings(const FONTSPEC& defaultFont)
    : CLabelSettings(defaultFont, QStringLiteral("NameTagID"))
{
}

std::unique_ptr<CReportSettings> CNameTagSettings::Clone() const
{
    return std::make_unique<CNameTagSettings>(*this);
}

void CNameTagSettings::OptionKeys(CSettingsKeys& keys)
{
    keys.Int(QStringLiteral("IncludeCity"), m_bIncludeCity);
}
