#pragma once
// A report settings dialog with check boxes for on/off options: each box
// bound to an int member of the dialog and to its key of the section, its
// value going in and out with the other settings.

#include "reports/ui/ReportSettingsDlg.h"

#include <QString>

#include <vector>

class QCheckBox;

class CFlagSettingsDlg : public CReportSettingsDlg {
    Q_OBJECT
public:
    void SetValues(const CReportSettings& values) override;
    void TakeValues(CReportSettings& values) const override;
    // The option box of an identifier, null when there is none.
    QCheckBox* check(int id) const;

protected:
    using CReportSettingsDlg::CReportSettingsDlg;

    // A check box with its control identifier, bound to member and key.
    QCheckBox* AddFlag(int id, const QString& caption, const char* key, int* member, QWidget* parent);
    void ToControls() override;
    void FromControls() override;

private:
    struct Binding {
        int id;
        QCheckBox* box;
        QString key;
        int* member;
    };
    std::vector<Binding> m_flags;
};
