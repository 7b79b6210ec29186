#pragma once
// Report settings with on/off options of their own beside the target, the
// filter and the font: each option is one integer key of the section,
// written after Filter and before the font keys, in the order given.

#include "reports/ReportSettings.h"

#include <QString>

#include <initializer_list>
#include <utility>
#include <vector>

class CFlagSettings : public CReportSettings {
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

    std::unique_ptr<CReportSettings> Clone() const override;

    // Sets each member to 1 when its option is on, else 0; members of
    // options the settings do not have stay as they are.
    static void Apply(
        const CReportSettings& settings, std::initializer_list<std::pair<const char*, int*>> members);

protected:
    // PrintTo, Filter, the options, then the six font keys.
    void Keys(CSettingsKeys& keys) override;

private:
    std::vector<Flag> m_flags;
};
