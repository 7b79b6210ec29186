/*
 * Maps the list reports' settings to their keys; the base fixes the order, so a derived section
 * adds its own between output target and font.
 */
#include "reports/ListReportSettings.h"

namespace {

constexpr int kListPointSize = 10;

} // namespace

CListReportSettings::CListReportSettings()
    : CSettingsOf(DefaultReportFont(kListPointSize))
{
}

void CListReportSettings::Keys(CSettingsKeys& keys)
{
    keys.Int(QStringLiteral("PrintTo"), m_nPrintTo);
    OptionKeys(keys);
    keys.Font(QString(), m_font);
}

void CCommitteeListSettings::OptionKeys(CSettingsKeys& keys)
{
    keys.Flag(QStringLiteral("IncludePhone"), m_bIncludePhone);
    keys.Flag(QStringLiteral("IncludeEmail"), m_bIncludeEmail);
}
