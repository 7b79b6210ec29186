#include "reports/FlagSettings.h"

#include <algorithm>

CFlagSettings::CFlagSettings(const FONTSPEC& defaultFont, std::vector<Flag> flags)
    : CReportSettings(defaultFont)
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

std::unique_ptr<CReportSettings> CFlagSettings::Clone() const
{
    return std::make_unique<CFlagSettings>(*this);
}

void CFlagSettings::Apply(
    const CReportSettings& settings, std::initializer_list<std::pair<const char*, int*>> members)
{
    const auto* flags = dynamic_cast<const CFlagSettings*>(&settings);
    if (!flags)
        return;
    for (const auto& [key, member] : members) {
        const QString name = QString::fromLatin1(key);
        const auto& all = flags->m_flags;
        if (std::any_of(all.begin(), all.end(), [&name](const Flag& f) { return f.key == name; }))
            *member = flags->Value(name) != 0 ? 1 : 0;
    }
}
