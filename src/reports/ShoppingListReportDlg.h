#pragma once
// "Shopping List": where the list is printed, its font and its page layout.

#include "controls/ModalSeam.h"
#include "reports/ListReportDlg.h"

class CShoppingListReportDlg : public CListReportDlg {
    Q_OBJECT
public:
    static constexpr int IDD = 433;

    explicit CShoppingListReportDlg(QWidget* parent = nullptr);
    int DoModal();

    using Seam = CModalSeam<CShoppingListReportDlg>;
};
