#pragma once
// "Assignment List": where the list is printed, its font and its page layout.

#include "controls/ModalSeam.h"
#include "reports/ListReportDlg.h"

class CAssignmentsReportDlg : public CListReportDlg {
    Q_OBJECT
public:
    static constexpr int IDD = 436;

    explicit CAssignmentsReportDlg(QWidget* parent = nullptr);
    int DoModal();

    using Seam = CModalSeam<CAssignmentsReportDlg>;
};
