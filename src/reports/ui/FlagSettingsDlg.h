#pragma once
// A report settings dialog with check boxes for on/off options: each box
// bound to its key of the section in the report's flag settings.

#include "reports/FlagSettings.h"
#include "reports/ui/ReportSettingsDlg.h"

#include <QString>

#include <map>

class QCheckBox;

class CFlagSettingsDlg : public CReportSettingsDlg {
    Q_OBJECT
public:
    using Settings = CFlagSettings;

    const CFlagSettings& values() const { return m_flags; }
    // The option box of an identifier, null when there is none.
    QCheckBox* check(int id) const;

protected:
    CFlagSettingsDlg(const Setup& setup, CFlagSettings& values, QWidget* parent);

    // A check box with its control identifier, bound to the option's key:
    // checked while the option is on, and 1 or 0 when taken back.
    QCheckBox* AddFlag(int id, const QString& caption, const char* key, QWidget* parent);

private:
    CFlagSettings& m_flags;
    std::map<int, QCheckBox*> m_boxes;
};
