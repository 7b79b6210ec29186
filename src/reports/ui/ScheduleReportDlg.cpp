/*
 * Hands the shared list dialog its title, id and settings section, nothing else.
 */
#include "reports/ui/ScheduleReportDlg.h"

#include "reports/ScheduleReport.h"

CScheduleReportDlg::CScheduleReportDlg(CListReportSettings& values, QWidget* parent)
    : CListReportDlgOf(QStringLiteral("Schedule"), IDD, CScheduleReport::kSection, values, parent)
{
}
