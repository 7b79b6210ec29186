#include "reports/ui/AssignmentsReportDlg.h"

#include "reports/AssignmentsReport.h"

CAssignmentsReportDlg::CAssignmentsReportDlg(QWidget* parent)
    : CListReportDlgOf(QStringLiteral("Assignment List"), IDD, CAssignmentsReport::kSection, parent)
{
}
