#pragma once
// "Expense Log": where the list is printed, its font and its page layout.

#include "reports/ui/ListReportDlg.h"

class CExpensesListReportDlg : public CListReportDlgOf<CExpensesListReportDlg> {
    Q_OBJECT
public:
    static constexpr int IDD = 432;

    explicit CExpensesListReportDlg(CListReportSettings& values, QWidget* parent = nullptr);
};
