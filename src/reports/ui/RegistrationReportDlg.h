#pragma once
// "Sign-in Sheet": the form printed to the screen, a Rich Text file or a text file,
// with the report font and the page layout.

#include "controls/ModalSeam.h"
#include "reports/PaperFormReport.h"
#include "reports/ui/ReportSettingsDlg.h"

class CRegistrationReportDlg : public CReportSettingsDlg {
    Q_OBJECT
public:
    using Settings = CFormSettings;

    static constexpr int IDD = 442;

    explicit CRegistrationReportDlg(CFormSettings& values, QWidget* parent = nullptr);
    int DoModal();

    using Seam = CModalSeam<CRegistrationReportDlg>;
};
