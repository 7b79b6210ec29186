/*
 * Settings dialog of the address list, which adds three check boxes to the common report settings
 * dialog. Each box is registered in m_checks with its settings key and the bool member that
 * belongs to it. The four overrides that carry values between settings, members and controls run
 * the base class's step first and then the same step for the boxes.
 */
#include "reports/AddressListReportDlg.h"

#include "controls/ModalRun.h"
#include "reports/AddressListReport.h"
#include "reports/FlagSettings.h"

#include <QBoxLayout>
#include <QCheckBox>

CAddressListReportDlg::CAddressListReportDlg(QWidget* parent)
    : CReportSettingsDlg(
        Setup { QStringLiteral("Address List"), IDD, QString::fromLatin1(CAddressListReport::kSection),
            QStringLiteral("Addresses to print"), QStringLiteral("Print &all addresses"),
            QStringLiteral("&Select families"), 4, true },
        parent)
{
    ownArea()->addWidget(m_checks.Add(IDC_PHONE, QStringLiteral("Print p&hone number?"),
        CAddressListReport::kIncludePhone, &m_bIncludePhone, this));
    ownArea()->addWidget(m_checks.Add(IDC_EMAIL, QStringLiteral("Print &email address?"),
        CAddressListReport::kIncludeEmail, &m_bIncludeEmail, this));
    ownArea()->addWidget(m_checks.Add(IDC_WEBSITE, QStringLiteral("Print website &URL?"),
        CAddressListReport::kIncludeWebsite, &m_bIncludeWebsite, this));
}

int CAddressListReportDlg::DoModal()
{
    // Done here and not in the constructor, so a caller can still hand over values between
    // construction and the modal run.
    OnInitDialog();
    return RunModal(*this);
}

void CAddressListReportDlg::SetValues(const CReportSettings& values)
{
    CReportSettingsDlg::SetValues(values);
    // Settings of any other type leave the boxes' values as they are.
    if (const auto* flags = dynamic_cast<const CFlagSettings*>(&values))
        m_checks.SetValues(*flags);
}

void CAddressListReportDlg::TakeValues(CReportSettings& values) const
{
    CReportSettingsDlg::TakeValues(values);
    // Settings of another type still receive the common values, only without the three flags.
    if (auto* flags = dynamic_cast<CFlagSettings*>(&values))
        m_checks.TakeValues(*flags);
}

void CAddressListReportDlg::ToControls()
{
    CReportSettingsDlg::ToControls();
    m_checks.ToControls();
}

void CAddressListReportDlg::FromControls()
{
    CReportSettingsDlg::FromControls();
    m_checks.FromControls();
}
