/*
 * Gives the common list report dialog the title and settings section of the assignment list and
 * runs it modally.
 */
#include "reports/AssignmentsReportDlg.h"

#include "controls/ModalRun.h"
#include "reports/AssignmentsReport.h"

CAssignmentsReportDlg::CAssignmentsReportDlg(QWidget* parent)
    : CListReportDlg(QStringLiteral("Assignment List"), IDD, CAssignmentsReport::kSection, parent)
{
}

int CAssignmentsReportDlg::DoModal()
{
    OnInitDialog();
    return RunModal(*this);
}
