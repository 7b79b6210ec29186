#pragma once
// "Schedule": where the list is printed, its font and its page layout.

#include "reports/ui/ListReportDlg.h"

class CScheduleReportDlg : public CListReportDlgOf<CScheduleReportDlg> {
    Q_OBJECT
public:
    static constexpr int IDD = 434;

    explicit CScheduleReportDlg(CListReportSettings& values, QWidget* parent = nullptr);
};
