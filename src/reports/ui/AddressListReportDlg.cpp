#include "reports/ui/AddressListReportDlg.h"

#include "controls/ModalRun.h"
#include "reports/AddressListReport.h"

#include <QBoxLayout>
#include <QCheckBox>

CAddressListReportDlg::CAddressListReportDlg(QWidget* parent)
    : CFlagSettingsDlg(
        Setup { QStringLiteral("Address List"), IDD, QString::fromLatin1(CAddressListReport::kSection),
            QStringLiteral("Addresses to print"), QStringLiteral("Print &all addresses"),
            QStringLiteral("&Select families"), 4, true },
        parent)
{
    ownArea()->addWidget(AddFlag(IDC_PHONE, QStringLiteral("Print p&hone number?"),
        CAddressListReport::kIncludePhone, &m_bIncludePhone, this));
    ownArea()->addWidget(AddFlag(IDC_EMAIL, QStringLiteral("Print &email address?"),
        CAddressListReport::kIncludeEmail, &m_bIncludeEmail, this));
    ownArea()->addWidget(AddFlag(IDC_WEBSITE, QStringLiteral("Print website &URL?"),
        CAddressListReport::kIncludeWebsite, &m_bIncludeWebsite, this));
}

int CAddressListReportDlg::DoModal()
{
    return InitAndRunModal(*this);
}
