#pragma once
// "Shopping List": where the list is printed, its font and its page layout.

#include "reports/ui/ListReportDlg.h"

class CShoppingListReportDlg : public CListReportDlgOf<CShoppingListReportDlg> {
    Q_OBJECT
public:
    static constexpr int IDD = 433;

    explicit CShoppingListReportDlg(CListReportSettings& values, QWidget* parent = nullptr);
};
