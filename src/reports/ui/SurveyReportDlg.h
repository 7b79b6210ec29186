#pragma once
// "Survey": the form printed to the screen, a Rich Text file or a text file,
// with the report font and the page layout.

#include "controls/ModalSeam.h"
#include "reports/PaperFormReport.h"
#include "reports/ui/ReportSettingsDlg.h"

class CSurveyReportDlg : public CReportSettingsDlg {
    Q_OBJECT
public:
    using Settings = CFormSettings;

    static constexpr int IDD = 440;

    explicit CSurveyReportDlg(CFormSettings& values, QWidget* parent = nullptr);
    int DoModal();

    using Seam = CModalSeam<CSurveyReportDlg>;
};
