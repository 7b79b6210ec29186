/*
 * Supplies the shared list dialog with its title, id and settings section only.
 */
#include "reports/ui/ShoppingListReportDlg.h"

#include "reports/ShoppingListReport.h"

CShoppingListReportDlg::CShoppingListReportDlg(CListReportSettings& values, QWidget* parent)
    : CListReportDlgOf(QStringLiteral("Shopping List"), IDD, CShoppingListReport::kSection, values, parent)
{
}
