/*
 * Passes the sign-in sheet's title, identifier and section to the shared form dialog.
 */
#include "reports/ui/RegistrationReportDlg.h"

#include "reports/RegistrationReport.h"

CRegistrationReportDlg::CRegistrationReportDlg(CFormSettings& values, QWidget* parent)
    : CFormReportDlgOf(QStringLiteral("Sign-in Sheet"), IDD, CRegistrationReport::kSection, values, parent)
{
}
