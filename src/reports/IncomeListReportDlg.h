#pragma once
// "Income List": where the list is printed, its font and its page layout.

#include "controls/ModalSeam.h"
#include "reports/ListReportDlg.h"

class CIncomeListReportDlg : public CListReportDlg {
    Q_OBJECT
public:
    static constexpr int IDD = 450;

    explicit CIncomeListReportDlg(QWidget* parent = nullptr);
    int DoModal();

    using Seam = CModalSeam<CIncomeListReportDlg>;
};
