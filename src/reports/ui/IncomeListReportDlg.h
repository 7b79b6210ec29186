#pragma once
// "Income List": where the list is printed, its font and its page layout.

#include "reports/ui/ListReportDlg.h"

class CIncomeListReportDlg : public CListReportDlgOf<CIncomeListReportDlg> {
    Q_OBJECT
public:
    static constexpr int IDD = 450;

    explicit CIncomeListReportDlg(CListReportSettings& values, QWidget* parent = nullptr);
};
