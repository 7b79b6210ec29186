#include "reports/ui/SurveyReportDlg.h"

#include "controls/ModalRun.h"
#include "reports/SurveyReport.h"

CSurveyReportDlg::CSurveyReportDlg(CFormSettings& values, QWidget* parent)
    : CReportSettingsDlg(Setup { QStringLiteral("Survey"), IDD, QString::fromLatin1(CSurveyReport::kSection),
                             QString(), QString(), QString(), 3, true },
        values, parent)
{
}

int CSurveyReportDlg::DoModal()
{
    return InitAndRunModal(*this);
}
