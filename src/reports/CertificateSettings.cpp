#include "reports/CertificateSettings.h"

#include "print/FontSpecIni.h"
#include "util/CIniFile.h"

namespace {

const QString kAward = QStringLiteral("Award");
const QString kName = QStringLiteral("Name");

} // namespace

CCertificateSettings::CCertificateSettings()
    : CReportSettings(DefaultReportFont(18))
{
}

void CCertificateSettings::Load(const CIniFile& ini, const QString& section)
{
    auto text = [&](const QString& key, const QString& current, int maxLen) {
        return ini.GetString(section, key, current).left(maxLen);
    };
    m_strAward = text(kAward, m_strAward, kMaxAward);
    m_strName = text(kName, m_strName, kMaxName);
    m_strDate = text(QStringLiteral("Date"), m_strDate, kMaxDate);
    m_strSignature = text(QStringLiteral("Signature"), m_strSignature, kMaxSignature);
    m_strSignerTitle = text(QStringLiteral("Title"), m_strSignerTitle, kMaxSignerTitle);
    m_font = ReadFontSpec(ini, section, QString(), m_font);
    m_fontAward = ReadFontSpec(ini, section, kAward, m_fontAward);
    m_fontName = ReadFontSpec(ini, section, kName, m_fontName);
}

bool CCertificateSettings::Save(CIniFile& ini, const QString& section) const
{
    return ini.WriteString(section, kAward, m_strAward) && ini.WriteString(section, kName, m_strName)
        && ini.WriteString(section, QStringLiteral("Date"), m_strDate)
        && ini.WriteString(section, QStringLiteral("Signature"), m_strSignature)
        && ini.WriteString(section, QStringLiteral("Title"), m_strSignerTitle)
        && WriteFontSpec(ini, section, m_font) && WriteFontSpec(ini, section, m_fontAward, kAward)
        && WriteFontSpec(ini, section, m_fontName, kName);
}

QStringList CCertificateSettings::Texts() const
{
    return { m_strAward, m_strName, m_strDate, m_strSignature, m_strSignerTitle, m_font.FaceName,
        m_fontAward.FaceName, m_fontName.FaceName };
}

std::unique_ptr<CReportSettings> CCertificateSettings::Clone() const
{
    return std::make_unique<CCertificateSettings>(*this);
}
