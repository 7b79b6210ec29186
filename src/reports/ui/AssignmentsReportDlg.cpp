/*
 * Passes the assignment list's title, id and section to the shared list dialog.
 */
#include "reports/ui/AssignmentsReportDlg.h"

#include "reports/AssignmentsReport.h"

CAssignmentsReportDlg::CAssignmentsReportDlg(CListReportSettings& values, QWidget* parent)
    : CListReportDlgOf(QStringLiteral("Assignment List"), IDD, CAssignmentsReport::kSection, values, parent)
{
}
