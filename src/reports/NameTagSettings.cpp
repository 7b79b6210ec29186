/*
 * Hands the label settings their font and key name, and adds the city option.
 */
#include "reports/NameTagSettings.h"

CNameTagSettings::CNameTagSettings(const FONTSPEC& defaultFont)
    : CSettingsOf(defaultFont, QStringLiteral("NameTagID"))
{
}

void CNameTagSettings::OptionKeys(CSettingsKeys& keys)
{
    keys.Int(QStringLiteral("IncludeCity"), m_bIncludeCity);
}
