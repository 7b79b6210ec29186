#include "reports/ui/IncomeListReportDlg.h"

#include "reports/IncomeListReport.h"

CIncomeListReportDlg::CIncomeListReportDlg(QWidget* parent)
    : CListReportDlgOf(QStringLiteral("Income List"), IDD, CIncomeListReport::kSection, parent)
{
}
