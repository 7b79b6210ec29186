#include "reports/ui/RegistrationReportDlg.h"

#include "controls/ModalRun.h"
#include "reports/RegistrationReport.h"

CRegistrationReportDlg::CRegistrationReportDlg(CFormSettings& values, QWidget* parent)
    : CReportSettingsDlg(
        Setup { QStringLiteral("Sign-in Sheet"), IDD, QString::fromLatin1(CRegistrationReport::kSection),
            QString(), QString(), QString(), 3, true },
        values, parent)
{
}

int CRegistrationReportDlg::DoModal()
{
    return InitAndRunModal(*this);
}
