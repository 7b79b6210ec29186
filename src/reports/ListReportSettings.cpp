#include "reports/ListReportSettings.h"

namespace {

constexpr int kListPointSize = 10;

} // namespace

CListReportSettings::CListReportSettings()
    : CReportSettings(DefaultReportFont(kListPointSize))
{
}

void CListReportSettings::Keys(CSettingsKeys& keys)
{
    keys.Int(QStringLiteral("PrintTo"), m_nPrintTo);
    OptionKeys(keys);
    keys.Font(QString(), m_font);
}

std::unique_ptr<CReportSettings> CListReportSettings::Clone() const
{
    return std::make_unique<CListReportSettings>(*this);
}

void CCommitteeListSettings::OptionKeys(CSettingsKeys& keys)
{
    keys.Flag(QStringLiteral("IncludePhone"), m_bIncludePhone);
    keys.Flag(QStringLiteral("IncludeEmail"), m_bIncludeEmail);
}

std::unique_ptr<CReportSettings> CCommitteeListSettings::Clone() const
{
    return std::make_unique<CCommitteeListSettings>(*this);
}
