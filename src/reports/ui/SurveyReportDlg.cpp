/*
 * Gives the shared form dialog its title, id and settings section.
 */
#include "reports/ui/SurveyReportDlg.h"

#include "reports/SurveyReport.h"

CSurveyReportDlg::CSurveyReportDlg(CFormSettings& values, QWidget* parent)
    : CFormReportDlgOf(QStringLiteral("Survey"), IDD, CSurveyReport::kSection, values, parent)
{
}
