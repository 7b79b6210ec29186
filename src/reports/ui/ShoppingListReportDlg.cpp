#include "reports/ui/ShoppingListReportDlg.h"

#include "reports/ShoppingListReport.h"

CShoppingListReportDlg::CShoppingListReportDlg(QWidget* parent)
    : CListReportDlgOf(QStringLiteral("Shopping List"), IDD, CShoppingListReport::kSection, parent)
{
}
