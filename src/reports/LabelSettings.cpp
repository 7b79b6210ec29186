/*
 * Hands each label setting to the key list under its key name; the catalogue number goes under the
 * name the constructor was given.
 */
#include "reports/LabelSettings.h"

CLabelSettings::CLabelSettings(const FONTSPEC& defaultFont, QString idKey)
    : CSettingsOf(defaultFont)
    , m_strIdKey(std::move(idKey))
{
}

void CLabelSettings::Keys(CSettingsKeys& keys)
{
    keys.Int(QStringLiteral("Filter"), m_nFilter);
    OptionKeys(keys);
    keys.Font(QString(), m_font);
    keys.Int(QStringLiteral("StartRow"), m_nStartRow);
    keys.Int(QStringLiteral("StartCol"), m_nStartCol);
    keys.Layout(m_layout);
    keys.Int(m_strIdKey, m_nLayoutId);
}
