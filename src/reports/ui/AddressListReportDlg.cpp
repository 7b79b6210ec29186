/*
 * Sets up the address list dialog by handing the shared flag dialog its captions, id and section,
 * then adds three check boxes of its own for phone, e-mail and web site.
 */
#include "reports/ui/AddressListReportDlg.h"

#include "controls/ModalRun.h"
#include "reports/AddressListReport.h"

#include <QBoxLayout>
#include <QCheckBox>

CAddressListReportDlg::CAddressListReportDlg(CFlagSettings& values, QWidget* parent)
    : CFlagSettingsDlg(
        Setup { QStringLiteral("Address List"), IDD, QString::fromLatin1(CAddressListReport::kSection),
            QStringLiteral("Addresses to print"), QStringLiteral("Print &all addresses"),
            QStringLiteral("&Select families"), 4, true },
        values, parent)
{
    // The flag names come from CAddressListReport, so the dialog and the report share one key for
    // each choice.
    ownArea()->addWidget(
        AddFlag(IDC_PHONE, QStringLiteral("Print p&hone number?"), CAddressListReport::kIncludePhone, this));
    ownArea()->addWidget(
        AddFlag(IDC_EMAIL, QStringLiteral("Print &email address?"), CAddressListReport::kIncludeEmail, this));
    ownArea()->addWidget(AddFlag(
        IDC_WEBSITE, QStringLiteral("Print website &URL?"), CAddressListReport::kIncludeWebsite, this));
}

int CAddressListReportDlg::DoModal()
{
    return InitAndRunModal(*this);
}
