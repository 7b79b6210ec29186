#pragma once
// "Schedule": where the list is printed, its font and its page layout.

#include "controls/ModalSeam.h"
#include "reports/ListReportDlg.h"

class CScheduleReportDlg : public CListReportDlg {
    Q_OBJECT
public:
    static constexpr int IDD = 434;

    explicit CScheduleReportDlg(QWidget* parent = nullptr);
    int DoModal();

    using Seam = CModalSeam<CScheduleReportDlg>;
};
