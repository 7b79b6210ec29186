#include "reports/ListReportSettings.h"

#include "print/FontSpecIni.h"
#include "util/CIniFile.h"

namespace {

constexpr int kListPointSize = 10;

} // namespace

CListReportSettings::CListReportSettings()
    : CReportSettings(DefaultReportFont(kListPointSize))
{
}

bool CListReportSettings::Save(CIniFile& ini, const QString& section) const
{
    return ini.WriteInt(section, QStringLiteral("PrintTo"), m_nPrintTo) && SaveOptions(ini, section)
        && WriteFontSpec(ini, section, m_font);
}

std::unique_ptr<CReportSettings> CListReportSettings::Clone() const
{
    return std::make_unique<CListReportSettings>(*this);
}

void CCommitteeListSettings::Load(const CIniFile& ini, const QString& section)
{
    CListReportSettings::Load(ini, section);
    m_bIncludePhone = ini.GetInt(section, QStringLiteral("IncludePhone"), m_bIncludePhone) != 0 ? 1 : 0;
    m_bIncludeEmail = ini.GetInt(section, QStringLiteral("IncludeEmail"), m_bIncludeEmail) != 0 ? 1 : 0;
}

bool CCommitteeListSettings::SaveOptions(CIniFile& ini, const QString& section) const
{
    return ini.WriteInt(section, QStringLiteral("IncludePhone"), m_bIncludePhone)
        && ini.WriteInt(section, QStringLiteral("IncludeEmail"), m_bIncludeEmail);
}

std::unique_ptr<CReportSettings> CCommitteeListSettings::Clone() const
{
    return std::make_unique<CCommitteeListSettings>(*this);
}
