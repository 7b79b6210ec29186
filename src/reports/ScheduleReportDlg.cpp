/*
 * Ties the shared list dialog to the schedule's section; DoModal initialises it before the modal
 * run.
 */
#include "reports/ScheduleReportDlg.h"

#include "controls/ModalRun.h"
#include "reports/ScheduleReport.h"

CScheduleReportDlg::CScheduleReportDlg(QWidget* parent)
    : CListReportDlg(QStringLiteral("Schedule"), IDD, CScheduleReport::kSection, parent)
{
}

int CScheduleReportDlg::DoModal()
{
    OnInitDialog();
    return RunModal(*this);
}
