#pragma once
// "Evaluation Form": the form printed to the screen, a Rich Text file or a text file,
// with the report font and the page layout.

#include "reports/ui/FormReportDlg.h"

class CEvaluationReportDlg : public CFormReportDlgOf<CEvaluationReportDlg> {
    Q_OBJECT
public:
    static constexpr int IDD = 439;

    explicit CEvaluationReportDlg(CFormSettings& values, QWidget* parent = nullptr);
};
