/*
 * Gives the mailer a 10-point default font and ties each stored key to its field, passing
 * kMaxMessage along with the message.
 */
#include "reports/TriFoldSettings.h"

CTriFoldSettings::CTriFoldSettings()
    : CSettingsOf(DefaultReportFont(10))
{
}

void CTriFoldSettings::Keys(CSettingsKeys& keys)
{
    keys.Int(QStringLiteral("Filter"), m_nFilter);
    keys.Text(QStringLiteral("Message"), m_strMessage, kMaxMessage);
    keys.Int(QStringLiteral("IncludeMailAddr"), IncludeMailAddr);
    keys.Int(QStringLiteral("IncludeReturnAddr"), IncludeReturnAddr);
    keys.Font(QString(), m_font);
}
