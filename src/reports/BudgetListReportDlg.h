#pragma once
// "Budget List": where the list is printed, its font and its page layout.

#include "controls/ModalSeam.h"
#include "reports/ListReportDlg.h"

class CBudgetListReportDlg : public CListReportDlg {
    Q_OBJECT
public:
    static constexpr int IDD = 431;

    explicit CBudgetListReportDlg(QWidget* parent = nullptr);
    int DoModal();

    using Seam = CModalSeam<CBudgetListReportDlg>;
};
