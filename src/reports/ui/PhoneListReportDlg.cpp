/*
 * Turns the shared settings dialog into the phone list's through its Setup: three print targets
 * leave out mail merge, and the filter text makes the base add its radios.
 */
#include "reports/ui/PhoneListReportDlg.h"

#include "controls/ModalRun.h"
#include "reports/PhoneListReport.h"

CPhoneListReportDlg::CPhoneListReportDlg(CReportSettings& values, QWidget* parent)
    : CReportSettingsDlg(
        Setup { QStringLiteral("Phone List"), IDD, QString::fromLatin1(CPhoneListReport::kSection),
            QStringLiteral("Phone numbers to print"), QStringLiteral("Print &all phone numbers"),
            QStringLiteral("&Selected families"), 3, true },
        values, parent)
{
}

int CPhoneListReportDlg::DoModal()
{
    return InitAndRunModal(*this);
}
