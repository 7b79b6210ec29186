#pragma once
// "Phone List": all or the selected families, printed to the screen, a Rich
// Text file or a text file, with the report font and the page layout.

#include "controls/ModalSeam.h"
#include "reports/ui/ReportSettingsDlg.h"

class CPhoneListReportDlg : public CReportSettingsDlg {
    Q_OBJECT
public:
    static constexpr int IDD = 429;

    explicit CPhoneListReportDlg(CReportSettings& values, QWidget* parent = nullptr);
    int DoModal();

    using Seam = CModalSeam<CPhoneListReportDlg>;
};
