/*
 * Builds the settings dialog of a letter, with three text editors, five check boxes and a button
 * for the title font. The constructor creates the controls and pairs the editors and boxes with
 * members of the caller's settings through the exchange. OnInitDialog then shows the values and
 * puts the letter's kind in the caption.
 */
#include "reports/ui/InvitationReportDlg.h"

#include "controls/CWordProcEdit.h"
#include "controls/ModalRun.h"
#include "reports/InvitationReport.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

// The section is the invitation's whatever kind of letter the values hold.
CInvitationReportDlg::CInvitationReportDlg(CInvitationSettings& values, QWidget* parent)
    : CReportSettingsDlg(
        Setup { QStringLiteral("Invitations"), IDD, QString::fromLatin1(CInvitationReport::kInvitation),
            QString(), QString(), QString(), 3, true },
        values, parent)
    , m_letter(values)
{
    okButton()->setText(QStringLiteral("&OK"));
    QBoxLayout* area = ownArea();
    // The stretch of 1 gives the three editors equal shares of the spare height, while the
    // captions keep their own.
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
    exchange().Text(m_pBodyEdit, &m_letter.m_strBody, kMaxBody);
    exchange().Text(m_pConclusionEdit, &m_letter.m_strConclusion, kMaxConclusion);
    exchange().Text(m_pContactEdit, &m_letter.m_strContact, kMaxContact);

    // Besides its identifier and its int member in the settings, a new option needs only a row
    // here; the loop makes the box and binds it.
    const struct {
        int id;
        const char* caption;
        int* value;
    } checks[] = {
        { IDC_INCLUDE_LOGO, "Include family reunion logo at top", &m_letter.m_bIncludeLogo },
        { IDC_INCLUDE_DIRECTIONS, "Include directions to the reunion location",
            &m_letter.m_bIncludeDirections },
        { IDC_INCLUDE_LODGING, "Include lodging information", &m_letter.m_bIncludeLodging },
        { IDC_INCLUDE_SCHEDULE, "Include the schedule", &m_letter.m_bIncludeSchedule },
        { IDC_INCLUDE_REGISTRATION, "Print a registration form on the invitation",
            &m_letter.m_bIncludeRegistration },
    };
    for (const auto& c : checks)
        exchange().Check(AddCheck(c.id, QString::fromLatin1(c.caption)), c.value);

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

void CInvitationReportDlg::OnInitDialog()
{
    CReportSettingsDlg::OnInitDialog();
    // Replaces the title given in the constructor, since the kind is known only from the values.
    setWindowTitle(m_letter.m_strKind);
}

// The font bypasses the exchange: the base works on the settings' own member.
void CInvitationReportDlg::OnTitleFont()
{
    ChooseFont(m_letter.m_titleFont);
}

// Finds the three text editors only; other identifiers give null.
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
    // The cast turns a control of another type into null, so the identifier of an editor or of the
    // title font button gives null here.
    return qobject_cast<QCheckBox*>(control(id));
}
