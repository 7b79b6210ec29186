#pragma once
// What the settings dialogs of the planning list reports share: the
// "Print to?" group with its screen, Rich Text and text radios, "&Font",
// "Page &layout" on the report's section, OK and Cancel; no filter group.

#include "controls/ModalRun.h"
#include "controls/ModalSeam.h"
#include "reports/ListReportSettings.h"
#include "reports/ui/ReportSettingsDlg.h"

class CListReportDlg : public CReportSettingsDlg {
    Q_OBJECT
protected:
    CListReportDlg(const QString& title, int resourceId, const char* section, CListReportSettings& values,
        QWidget* parent);
};

// The modal run of one list report's dialog, through that dialog's own seam.
template <class Dialog> class CListReportDlgOf : public CListReportDlg {
public:
    using Settings = CListReportSettings;
    using Seam = CModalSeam<Dialog>;

    int DoModal() { return InitAndRunModal(static_cast<Dialog&>(*this)); }

protected:
    using CListReportDlg::CListReportDlg;
};
