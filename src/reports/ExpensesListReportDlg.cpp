/*
 * Gives the shared list dialog the expense log's title and section, and fills it before the modal
 * loop starts.
 */
#include "reports/ExpensesListReportDlg.h"

#include "controls/ModalRun.h"
#include "reports/ExpensesListReport.h"

CExpensesListReportDlg::CExpensesListReportDlg(QWidget* parent)
    : CListReportDlg(QStringLiteral("Expense Log"), IDD, CExpensesListReport::kSection, parent)
{
}

int CExpensesListReportDlg::DoModal()
{
    OnInitDialog();
    return RunModal(*this);
}
