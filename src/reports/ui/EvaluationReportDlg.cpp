#include "reports/ui/EvaluationReportDlg.h"

#include "controls/ModalRun.h"
#include "reports/EvaluationReport.h"

CEvaluationReportDlg::CEvaluationReportDlg(QWidget* parent)
    : CReportSettingsDlg(
        Setup { QStringLiteral("Evaluation Form"), IDD, QString::fromLatin1(CEvaluationReport::kSection),
            QString(), QString(), QString(), 3, true },
        parent)
{
}

int CEvaluationReportDlg::DoModal()
{
    return InitAndRunModal(*this);
}
