#include "reports/ui/ExpensesListReportDlg.h"

#include "reports/ExpensesListReport.h"

CExpensesListReportDlg::CExpensesListReportDlg(QWidget* parent)
    : CListReportDlgOf(QStringLiteral("Expense Log"), IDD, CExpensesListReport::kSection, parent)
{
}
