#pragma once
// Report settings with on/off options of their own beside the target, the
// filter and the font: each option is one integer key of the section,
// written after Filter and before the font keys, in the order given.

#include "reports/ReportSettings.h"

#include <QString>

#include <utility>
#include <vector>

class CFlagSettings : public CSettingsOf<CFlagSettings> {
public:
    struct Flag {
        QString key;
        int value = 0;
    };

    CFlagSettings(const FONTSPEC& defaultFont, std::vector<Flag> flags);

    // The option's value (0 for a key the settings do not have).
    int Value(const QString& key) const;
    void SetValue(const QString& key, int value);
    const std::vector<Flag>& Flags() const { return m_flags; }

protected:
    // PrintTo, Filter, the options, then the six font keys.
    void Keys(CSettingsKeys& keys) override;

private:
    std::vector<Flag> m_flags;
};
