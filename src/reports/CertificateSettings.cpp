/*
 * Ties the certificate's texts and fonts to the keys they are stored under, each text with its
 * greatest length.
 */
#include "reports/CertificateSettings.h"

namespace {

const QString kAward = QStringLiteral("Award");
const QString kName = QStringLiteral("Name");

} // namespace

CCertificateSettings::CCertificateSettings()
    : CSettingsOf(DefaultReportFont(18))
{
}

void CCertificateSettings::Keys(CSettingsKeys& keys)
{
    keys.Text(kAward, m_strAward, kMaxAward);
    keys.Text(kName, m_strName, kMaxName);
    keys.Text(QStringLiteral("Date"), m_strDate, kMaxDate);
    keys.Text(QStringLiteral("Signature"), m_strSignature, kMaxSignature);
    keys.Text(QStringLiteral("Title"), m_strSignerTitle, kMaxSignerTitle);
    keys.Font(QString(), m_font);
    // kAward is the key of a text above and the prefix of a font here, so changing it moves both.
    keys.Font(kAward, m_fontAward);
    keys.Font(kName, m_fontName);
}
