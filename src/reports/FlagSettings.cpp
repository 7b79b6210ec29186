/*
 * Keeps the options as a list of key and value pairs that is fixed at construction and searched by
 * exact key. Keys runs through the target, the filter, those options and the font in one fixed
 * order.
 */
#include "reports/FlagSettings.h"

#include <algorithm>

CFlagSettings::CFlagSettings(const FONTSPEC& defaultFont, std::vector<Flag> flags)
    : CSettingsOf(defaultFont)
    , m_flags(std::move(flags))
{
}

int CFlagSettings::Value(const QString& key) const
{
    const auto it
        = std::find_if(m_flags.begin(), m_flags.end(), [&key](const Flag& f) { return f.key == key; });
    return it == m_flags.end() ? 0 : it->value;
}

void CFlagSettings::SetValue(const QString& key, int value)
{
    // A key that is not in the list changes nothing; no option is added for it.
    for (Flag& f : m_flags)
        if (f.key == key)
            f.value = value;
}

void CFlagSettings::Keys(CSettingsKeys& keys)
{
    keys.Int(QStringLiteral("PrintTo"), m_nPrintTo);
    keys.Int(QStringLiteral("Filter"), m_nFilter);
    for (Flag& f : m_flags)
        keys.Int(f.key, f.value);
    keys.Font(QString(), m_font);
}
