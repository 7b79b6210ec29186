/*
 * Gives the shared list settings dialog the title, resource number and section of the budget list.
 */
#include "reports/ui/BudgetListReportDlg.h"

#include "reports/BudgetListReport.h"

CBudgetListReportDlg::CBudgetListReportDlg(CListReportSettings& values, QWidget* parent)
    : CListReportDlgOf(QStringLiteral("Budget List"), IDD, CBudgetListReport::kSection, values, parent)
{
}
