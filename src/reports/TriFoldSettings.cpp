#include "reports/TriFoldSettings.h"

#include "print/FontSpecIni.h"
#include "util/CIniFile.h"

CTriFoldSettings::CTriFoldSettings()
    : CReportSettings(DefaultReportFont(10))
{
}

void CTriFoldSettings::Load(const CIniFile& ini, const QString& section)
{
    m_nFilter = ini.GetInt(section, QStringLiteral("Filter"), m_nFilter);
    IncludeMailAddr = ini.GetInt(section, QStringLiteral("IncludeMailAddr"), IncludeMailAddr);
    IncludeReturnAddr = ini.GetInt(section, QStringLiteral("IncludeReturnAddr"), IncludeReturnAddr);
    m_strMessage = ini.GetString(section, QStringLiteral("Message"), m_strMessage).left(kMaxMessage);
    m_font = ReadFontSpec(ini, section, QString(), m_font);
}

bool CTriFoldSettings::Save(CIniFile& ini, const QString& section) const
{
    return ini.WriteInt(section, QStringLiteral("Filter"), m_nFilter)
        && ini.WriteString(section, QStringLiteral("Message"), m_strMessage)
        && ini.WriteInt(section, QStringLiteral("IncludeMailAddr"), IncludeMailAddr)
        && ini.WriteInt(section, QStringLiteral("IncludeReturnAddr"), IncludeReturnAddr)
        && WriteFontSpec(ini, section, m_font);
}

QStringList CTriFoldSettings::Texts() const
{
    return { m_strMessage, m_font.FaceName };
}

std::unique_ptr<CReportSettings> CTriFoldSettings::Clone() const
{
    return std::make_unique<CTriFoldSettings>(*this);
}
