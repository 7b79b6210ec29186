#pragma once
// "Assignment List": where the list is printed, its font and its page layout.

#include "reports/ui/ListReportDlg.h"

class CAssignmentsReportDlg : public CListReportDlgOf<CAssignmentsReportDlg> {
    Q_OBJECT
public:
    static constexpr int IDD = 436;

    explicit CAssignmentsReportDlg(CListReportSettings& values, QWidget* parent = nullptr);
};
