#include "reports/LabelSettings.h"

#include "print/FontSpecIni.h"
#include "util/CIniFile.h"

CLabelSettings::CLabelSettings(const FONTSPEC& defaultFont, QString idKey)
    : CReportSettings(defaultFont)
    , m_strIdKey(std::move(idKey))
{
}

void CLabelSettings::Load(const CIniFile& ini, const QString& section)
{
    m_nFilter = ini.GetInt(section, QStringLiteral("Filter"), m_nFilter);
    LoadOptions(ini, section);
    m_font = ReadFontSpec(ini, section, QString(), m_font);
    m_nLayoutId = ini.GetInt(section, m_strIdKey, m_nLayoutId);
    m_nStartRow = ini.GetInt(section, QStringLiteral("StartRow"), m_nStartRow);
    m_nStartCol = ini.GetInt(section, QStringLiteral("StartCol"), m_nStartCol);
    ReadLayout(ini, section, m_layout);
}

bool CLabelSettings::Save(CIniFile& ini, const QString& section) const
{
    return ini.WriteInt(section, QStringLiteral("Filter"), m_nFilter) && SaveOptions(ini, section)
        && WriteFontSpec(ini, section, m_font)
        && ini.WriteInt(section, QStringLiteral("StartRow"), m_nStartRow)
        && ini.WriteInt(section, QStringLiteral("StartCol"), m_nStartCol)
        && WriteLayout(ini, section, m_layout) && ini.WriteInt(section, m_strIdKey, m_nLayoutId);
}

std::unique_ptr<CReportSettings> CLabelSettings::Clone() const
{
    return std::make_unique<CLabelSettings>(*this);
}
