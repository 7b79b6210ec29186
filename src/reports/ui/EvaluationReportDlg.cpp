#include "reports/ui/EvaluationReportDlg.h"

#include "controls/ModalRun.h"
#include "reports/EvaluationReport.h"

CEvaluationReportDlg::CEvaluationReportDlg(CFormSettings& values, QWidget* parent)
    : CReportSettingsDlg(
        Setup { QStringLiteral("Evaluation Form"), IDD, QString::fromLatin1(CEvaluationReport::kSection),
            QString(), QString(), QString(), 3, true },
        values, parent)
{
}

int CEvaluationReportDlg::DoModal()
{
    return InitAndRunModal(*this);
}
