#pragma once
// The settings of the label sheets (mailing labels, name tags): the filter,
// the font, the first label to print, the sheet's layout and the catalogue
// number of the stock it was taken from.  The section holds no output
// target: these reports always build the preview.

#include "reports/LabelLayout.h"
#include "reports/ReportSettings.h"

class CLabelSettings : public CSettingsOf<CLabelSettings> {
public:
    static constexpr int kMinStart = 1;
    static constexpr int kMaxStart = 99;

    // idKey names the catalogue number ("LabelID", "NameTagID").
    CLabelSettings(const FONTSPEC& defaultFont, QString idKey);

    int m_nStartRow = 1;
    int m_nStartCol = 1;
    LABELLAYOUT m_layout;
    int m_nLayoutId = 1;

    const QString& IdKey() const { return m_strIdKey; }

protected:
    // Filter, the report's own options, the six font keys, StartRow,
    // StartCol, the eight layout keys and the catalogue number, in this
    // order.
    void Keys(CSettingsKeys& keys) final;
    // The options a report keeps between Filter and the font.
    virtual void OptionKeys(CSettingsKeys&) { }

private:
    QString m_strIdKey;
};
