#include "reports/ui/InvitationReportDlg.h"

#include "controls/CWordProcEdit.h"
#include "controls/ModalRun.h"
#include "reports/InvitationReport.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

CInvitationReportDlg::CInvitationReportDlg(QWidget* parent)
    : CReportSettingsDlg(
        Setup { QStringLiteral("Invitations"), IDD, QString::fromLatin1(CInvitationReport::kInvitation),
            QString(), QString(), QString(), 3, true },
        parent)
{
    okButton()->setText(QStringLiteral("&OK"));
    QBoxLayout* area = ownArea();
    auto addEditor = [this, area](int id, const QString& label, int maxLen) {
        CWordProcEdit* edit = NewNoteEntry(this, maxLen, qPrintable(ControlName(id)));
        auto* caption = new QLabel(label, this);
        caption->setBuddy(edit);
        area->addWidget(caption);
        area->addWidget(edit, 1);
        return edit;
    };
    m_pBodyEdit = addEditor(IDC_BODY, QStringLiteral("Opening text"), kMaxBody);
    m_pConclusionEdit = addEditor(IDC_CONCLUSION, QStringLiteral("Closing text"), kMaxConclusion);
    m_pContactEdit = addEditor(IDC_CONTACT, QStringLiteral("Contact information"), kMaxContact);
    m_ddx.Text(m_pBodyEdit, &m_strBody, kMaxBody);
    m_ddx.Text(m_pConclusionEdit, &m_strConclusion, kMaxConclusion);
    m_ddx.Text(m_pContactEdit, &m_strContact, kMaxContact);

    const struct {
        int id;
        const char* caption;
        int* value;
    } checks[] = {
        { IDC_INCLUDE_LOGO, "Include family reunion logo at top", &m_bIncludeLogo },
        { IDC_INCLUDE_DIRECTIONS, "Include directions to the reunion location", &m_bIncludeDirections },
        { IDC_INCLUDE_LODGING, "Include lodging information", &m_bIncludeLodging },
        { IDC_INCLUDE_SCHEDULE, "Include the schedule", &m_bIncludeSchedule },
        { IDC_INCLUDE_REGISTRATION, "Print a registration form on the invitation", &m_bIncludeRegistration },
    };
    for (const auto& c : checks)
        m_ddx.Check(AddCheck(c.id, QString::fromLatin1(c.caption)), c.value);

    // "Title Font" goes right under "&Font" in the button column.
    m_pTitleFont = new QPushButton(QStringLiteral("Title Font"), this);
    m_pTitleFont->setObjectName(ControlName(IDC_TITLE_FONT));
    InsertBelowFont({ m_pTitleFont });
    connect(m_pTitleFont, &QPushButton::clicked, this, &CInvitationReportDlg::OnTitleFont);
}

int CInvitationReportDlg::DoModal()
{
    return InitAndRunModal(*this);
}

void CInvitationReportDlg::SetValues(const CReportSettings& values)
{
    CReportSettingsDlg::SetValues(values);
    const auto* s = dynamic_cast<const CInvitationSettings*>(&values);
    if (!s)
        return;
    m_strKind = s->m_strKind;
    m_strBody = s->m_strBody;
    m_strConclusion = s->m_strConclusion;
    m_bIncludeLogo = s->m_bIncludeLogo;
    m_bIncludeSchedule = s->m_bIncludeSchedule;
    m_bIncludeDirections = s->m_bIncludeDirections;
    m_bIncludeLodging = s->m_bIncludeLodging;
    m_strContact = s->m_strContact;
    m_bIncludeRegistration = s->m_bIncludeRegistration;
    m_titleFont = s->m_titleFont;
}

void CInvitationReportDlg::TakeValues(CReportSettings& values) const
{
    CReportSettingsDlg::TakeValues(values);
    auto* s = dynamic_cast<CInvitationSettings*>(&values);
    if (!s)
        return;
    s->m_strBody = m_strBody;
    s->m_strConclusion = m_strConclusion;
    s->m_bIncludeLogo = m_bIncludeLogo;
    s->m_bIncludeSchedule = m_bIncludeSchedule;
    s->m_bIncludeDirections = m_bIncludeDirections;
    s->m_bIncludeLodging = m_bIncludeLodging;
    s->m_strContact = m_strContact;
    s->m_bIncludeRegistration = m_bIncludeRegistration;
    s->m_titleFont = m_titleFont;
}

void CInvitationReportDlg::OnInitDialog()
{
    CReportSettingsDlg::OnInitDialog();
    setWindowTitle(m_strKind);
}

void CInvitationReportDlg::ToControls()
{
    CReportSettingsDlg::ToControls();
    m_ddx.ToControls();
}

void CInvitationReportDlg::FromControls()
{
    CReportSettingsDlg::FromControls();
    m_ddx.FromControls();
}

void CInvitationReportDlg::OnTitleFont()
{
    ChooseFont(m_titleFont);
}

CWordProcEdit* CInvitationReportDlg::editor(int id) const
{
    switch (id) {
    case IDC_BODY:
        return m_pBodyEdit;
    case IDC_CONCLUSION:
        return m_pConclusionEdit;
    case IDC_CONTACT:
        return m_pContactEdit;
    default:
        return nullptr;
    }
}

QCheckBox* CInvitationReportDlg::checkBox(int id) const
{
    return qobject_cast<QCheckBox*>(control(id));
}
