/*
 * Gives the shared list settings dialog the title, resource number and section of the income list.
 */
#include "reports/ui/IncomeListReportDlg.h"

#include "reports/IncomeListReport.h"

CIncomeListReportDlg::CIncomeListReportDlg(CListReportSettings& values, QWidget* parent)
    : CListReportDlgOf(QStringLiteral("Income List"), IDD, CIncomeListReport::kSection, values, parent)
{
}
