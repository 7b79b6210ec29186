/*
 * Gives the shared list settings dialog the title, resource number and section of the expense log.
 */
#include "reports/ui/ExpensesListReportDlg.h"

#include "reports/ExpensesListReport.h"

CExpensesListReportDlg::CExpensesListReportDlg(CListReportSettings& values, QWidget* parent)
    : CListReportDlgOf(QStringLiteral("Expense Log"), IDD, CExpensesListReport::kSection, values, parent)
{
}
