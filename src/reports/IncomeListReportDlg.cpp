/*
 * Ties the dialog to the income list's settings section; DoModal initialises the dialog before
 * running it.
 */
#include "reports/IncomeListReportDlg.h"

#include "controls/ModalRun.h"
#include "reports/IncomeListReport.h"

CIncomeListReportDlg::CIncomeListReportDlg(QWidget* parent)
    : CListReportDlg(QStringLiteral("Income List"), IDD, CIncomeListReport::kSection, parent)
{
}

int CIncomeListReportDlg::DoModal()
{
    OnInitDialog();
    return RunModal(*this);
}
