/*
 * Adds two check boxes, for the phone number and the e-mail address, to the shared list settings
 * dialog and binds each to its flag.
 */
#include "reports/ui/CommitteeListReportDlg.h"

#include "reports/CommitteeListReport.h"

#include <QBoxLayout>
#include <QCheckBox>

// The base and m_committee are given the same settings object, so the shared controls and these
// two boxes fill one set of values.
CCommitteeListReportDlg::CCommitteeListReportDlg(CCommitteeListSettings& values, QWidget* parent)
    : CListReportDlgOf(
        QStringLiteral("Reunion Committee"), IDD, CCommitteeListReport::kSection, values, parent)
    , m_committee(values)
    , m_pPhone(new QCheckBox(QStringLiteral("Print p&hone number?"), this))
    , m_pEmail(new QCheckBox(QStringLiteral("Print &email address?"), this))
{
    m_pPhone->setObjectName(ControlName(IDC_INCLUDE_PHONE));
    m_pEmail->setObjectName(ControlName(IDC_INCLUDE_EMAIL));
    ownArea()->addWidget(m_pPhone);
    ownArea()->addWidget(m_pEmail);
    exchange().Check(m_pPhone, &m_committee.m_bIncludePhone);
    exchange().Check(m_pEmail, &m_committee.m_bIncludeEmail);
}
