#include "reports/ReportSettings.h"

#include "print/FontSpecIni.h"
#include "util/CIniFile.h"

FONTSPEC DefaultReportFont(int pointSize, bool bold)
{
    FONTSPEC font;
    font.FaceName = QStringLiteral("Times New Roman");
    font.PointSize = pointSize;
    font.PitchFamily = 18;
    font.Bold = bold ? 1 : 0;
    return font;
}

CReportSettings::CReportSettings(const FONTSPEC& defaultFont)
    : m_font(defaultFont)
{
}

void CReportSettings::Load(const CIniFile& ini, const QString& section)
{
    m_nPrintTo = ini.GetInt(section, QStringLiteral("PrintTo"), m_nPrintTo);
    m_nFilter = ini.GetInt(section, QStringLiteral("Filter"), m_nFilter);
    m_font = ReadFontSpec(ini, section, QString(), m_font);
}

bool CReportSettings::Save(CIniFile& ini, const QString& section) const
{
    return ini.WriteInt(section, QStringLiteral("PrintTo"), m_nPrintTo)
        && ini.WriteInt(section, QStringLiteral("Filter"), m_nFilter) && WriteFontSpec(ini, section, m_font);
}

QStringList CReportSettings::Texts() const
{
    return { m_font.FaceName };
}

std::unique_ptr<CReportSettings> CReportSettings::Clone() const
{
    return std::make_unique<CReportSettings>(*this);
}
