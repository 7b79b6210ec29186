#pragma once
// "Budget List": where the list is printed, its font and its page layout.

#include "reports/ui/ListReportDlg.h"

class CBudgetListReportDlg : public CListReportDlgOf<CBudgetListReportDlg> {
    Q_OBJECT
public:
    static constexpr int IDD = 431;

    explicit CBudgetListReportDlg(CListReportSettings& values, QWidget* parent = nullptr);
};
