#include "reports/ui/CommitteeListReportDlg.h"

#include "reports/CommitteeListReport.h"
#include "reports/ListReportSettings.h"

#include <QBoxLayout>
#include <QCheckBox>

CCommitteeListReportDlg::CCommitteeListReportDlg(QWidget* parent)
    : CListReportDlgOf(QStringLiteral("Reunion Committee"), IDD, CCommitteeListReport::kSection, parent)
    , m_pPhone(new QCheckBox(QStringLiteral("Print p&hone number?"), this))
    , m_pEmail(new QCheckBox(QStringLiteral("Print &email address?"), this))
{
    m_pPhone->setObjectName(QStringLiteral("IDC_%1").arg(IDC_INCLUDE_PHONE));
    m_pEmail->setObjectName(QStringLiteral("IDC_%1").arg(IDC_INCLUDE_EMAIL));
    ownArea()->addWidget(m_pPhone);
    ownArea()->addWidget(m_pEmail);
}

void CCommitteeListReportDlg::SetValues(const CReportSettings& values)
{
    CListReportDlgOf::SetValues(values);
    if (const auto* own = dynamic_cast<const CCommitteeListSettings*>(&values)) {
        m_bIncludePhone = own->m_bIncludePhone;
        m_bIncludeEmail = own->m_bIncludeEmail;
    }
}

void CCommitteeListReportDlg::TakeValues(CReportSettings& values) const
{
    CListReportDlgOf::TakeValues(values);
    if (auto* own = dynamic_cast<CCommitteeListSettings*>(&values)) {
        own->m_bIncludePhone = m_bIncludePhone;
        own->m_bIncludeEmail = m_bIncludeEmail;
    }
}

void CCommitteeListReportDlg::ToControls()
{
    CListReportDlgOf::ToControls();
    m_pPhone->setChecked(m_bIncludePhone != 0);
    m_pEmail->setChecked(m_bIncludeEmail != 0);
}

void CCommitteeListReportDlg::FromControls()
{
    CListReportDlgOf::FromControls();
    m_bIncludePhone = m_pPhone->isChecked() ? 1 : 0;
    m_bIncludeEmail = m_pEmail->isChecked() ? 1 : 0;
}
