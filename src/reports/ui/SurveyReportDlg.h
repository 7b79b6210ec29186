#pragma once
// "Survey": the form printed to the screen, a Rich Text file or a text file,
// with the report font and the page layout.

#include "reports/ui/FormReportDlg.h"

class CSurveyReportDlg : public CFormReportDlgOf<CSurveyReportDlg> {
    Q_OBJECT
public:
    static constexpr int IDD = 440;

    explicit CSurveyReportDlg(CFormSettings& values, QWidget* parent = nullptr);
};
