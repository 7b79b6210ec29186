#include "reports/ui/SurveyReportDlg.h"

#include "controls/ModalRun.h"
#include "reports/SurveyReport.h"

CSurveyReportDlg::CSurveyReportDlg(QWidget* parent)
    : CReportSettingsDlg(Setup { QStringLiteral("Survey"), IDD, QString::fromLatin1(CSurveyReport::kSection),
                             QString(), QString(), QString(), 3, true },
        parent)
{
}

int CSurveyReportDlg::DoModal()
{
    return InitAndRunModal(*this);
}
