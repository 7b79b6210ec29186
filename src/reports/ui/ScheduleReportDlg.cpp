#include "reports/ui/ScheduleReportDlg.h"

#include "reports/ScheduleReport.h"

CScheduleReportDlg::CScheduleReportDlg(QWidget* parent)
    : CListReportDlgOf(QStringLiteral("Schedule"), IDD, CScheduleReport::kSection, parent)
{
}
