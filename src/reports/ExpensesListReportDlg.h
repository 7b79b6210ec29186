#pragma once
// "Expense Log": where the list is printed, its font and its page layout.

#include "controls/ModalSeam.h"
#include "reports/ListReportDlg.h"

class CExpensesListReportDlg : public CListReportDlg {
    Q_OBJECT
public:
    static constexpr int IDD = 432;

    explicit CExpensesListReportDlg(QWidget* parent = nullptr);
    int DoModal();

    using Seam = CModalSeam<CExpensesListReportDlg>;
};
