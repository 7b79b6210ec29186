/*
 * Ties the shared list dialog to the shopping list's section; DoModal initialises it before the
 * modal run.
 */
#include "reports/ShoppingListReportDlg.h"

#include "controls/ModalRun.h"
#include "reports/ShoppingListReport.h"

CShoppingListReportDlg::CShoppingListReportDlg(QWidget* parent)
    : CListReportDlg(QStringLiteral("Shopping List"), IDD, CShoppingListReport::kSection, parent)
{
}

int CShoppingListReportDlg::DoModal()
{
    OnInitDialog();
    return RunModal(*this);
}
