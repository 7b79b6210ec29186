/*
 * Gives the shared paper form dialog the title, resource number and section of the evaluation
 * form.
 */
#include "reports/ui/EvaluationReportDlg.h"

#include "reports/EvaluationReport.h"

CEvaluationReportDlg::CEvaluationReportDlg(CFormSettings& values, QWidget* parent)
    : CFormReportDlgOf(QStringLiteral("Evaluation Form"), IDD, CEvaluationReport::kSection, values, parent)
{
}
