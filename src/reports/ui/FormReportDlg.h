#pragma once
// What the settings dialogs of the paper forms share: the "Print to?" group
// with its screen, Rich Text and text radios, "&Font", "Page &layout" on the
// form's section, OK and Cancel; no filter group.

#include "controls/ModalRun.h"
#include "controls/ModalSeam.h"
#include "reports/PaperFormReport.h"
#include "reports/ui/ReportSettingsDlg.h"

class CFormReportDlg : public CReportSettingsDlg {
    Q_OBJECT
protected:
    CFormReportDlg(
        const QString& title, int resourceId, const char* section, CFormSettings& values, QWidget* parent);
};

// The modal run of one form's dialog, through that dialog's own seam.
template <class Dialog> class CFormReportDlgOf : public CFormReportDlg {
public:
    using Settings = CFormSettings;
    using Seam = CModalSeam<Dialog>;

    int DoModal() { return InitAndRunModal(static_cast<Dialog&>(*this)); }

protected:
    using CFormReportDlg::CFormReportDlg;
};
