#include "reports/ui/BudgetListReportDlg.h"

#include "reports/BudgetListReport.h"

CBudgetListReportDlg::CBudgetListReportDlg(QWidget* parent)
    : CListReportDlgOf(QStringLiteral("Budget List"), IDD, CBudgetListReport::kSection, parent)
{
}
