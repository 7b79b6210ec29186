/*
 * Gives the common list report dialog the title and settings section of the budget list and runs
 * it modally.
 */
#include "reports/BudgetListReportDlg.h"

#include "controls/ModalRun.h"
#include "reports/BudgetListReport.h"

CBudgetListReportDlg::CBudgetListReportDlg(QWidget* parent)
    : CListReportDlg(QStringLiteral("Budget List"), IDD, CBudgetListReport::kSection, parent)
{
}

int CBudgetListReportDlg::DoModal()
{
    OnInitDialog();
    return RunModal(*this);
}
