#pragma once
// What the settings dialogs of the planning list reports share: the
// "Print to?" group with its screen, Rich Text and text radios, "&Font",
// "Page &layout" on the report's section, OK and Cancel; no filter group.

#include "reports/ReportSettingsDlg.h"

class CListReportDlg : public CReportSettingsDlg {
    Q_OBJECT
protected:
    CListReportDlg(const QString& title, int resourceId, const char* section, QWidget* parent);
};
