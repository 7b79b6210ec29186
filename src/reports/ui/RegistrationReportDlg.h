#pragma once
// "Sign-in Sheet": the form printed to the screen, a Rich Text file or a text file,
// with the report font and the page layout.

#include "reports/ui/FormReportDlg.h"

class CRegistrationReportDlg : public CFormReportDlgOf<CRegistrationReportDlg> {
    Q_OBJECT
public:
    static constexpr int IDD = 442;

    explicit CRegistrationReportDlg(CFormSettings& values, QWidget* parent = nullptr);
};
