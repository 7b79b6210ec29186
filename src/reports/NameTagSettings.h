#pragma once
// The settings of the name tags: those of every label sheet and whether
// the family's city and state are printed under the name.

#include "reports/LabelSettings.h"

class CNameTagSettings : public CSettingsOf<CNameTagSettings, CLabelSettings> {
public:
    explicit CNameTagSettings(const FONTSPEC& defaultFont);

    int m_bIncludeCity = 1;

protected:
    // IncludeCity.
    void OptionKeys(CSettingsKeys& keys) override;
};
