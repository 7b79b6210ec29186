/*
 * Adds the letter's own controls to the area the base class offers and pairs each with a member of
 * the caller's settings through the base's exchange. The settings are held by reference, so they
 * must outlive the dialog.
 */
#include "reports/ui/ThankYouReportDlg.h"

#include "controls/CWordProcEdit.h"
#include "controls/ModalRun.h"
#include "reports/ThankYouReport.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

CThankYouReportDlg::CThankYouReportDlg(CThankYouSettings& values, QWidget* parent)
    : CReportSettingsDlg(
        Setup { QStringLiteral("Thank You Letter"), IDD, QString::fromLatin1(CThankYouReport::kSection),
            QString(), QString(), QString(), 3, true },
        values, parent)
    , m_letter(values)
{
    QBoxLayout* area = ownArea();
    // Pressing the underlined letter moves the focus to the buddy, so a control has to exist
    // before its caption is made.
    auto caption = [this, area](const char* text, QWidget* buddy) {
        auto* label = new QLabel(QString::fromLatin1(text), this);
        label->setBuddy(buddy);
        area->addWidget(label);
    };
    // One limit serves both the entry and its exchange, so the two cannot disagree.
    auto addEntry = [&](int id, const char* label, QString* value, int maxLen) {
        QLineEdit* edit = NewEntry(this, maxLen, qPrintable(ControlName(id)));
        caption(label, edit);
        area->addWidget(edit);
        m_entries[id] = edit;
        exchange().Text(edit, value, maxLen);
    };
    addEntry(IDC_NAME, "&Dear", &m_letter.m_strName, kMaxName);
    m_pBodyEdit = NewNoteEntry(this, kMaxBody, qPrintable(ControlName(IDC_BODY)));
    caption("&Body of letter", m_pBodyEdit);
    // The stretch of 1 gives the body the spare height; the single-line entries get none.
    area->addWidget(m_pBodyEdit, 1);
    exchange().Text(m_pBodyEdit, &m_letter.m_strBody, kMaxBody);
    addEntry(IDC_SALUTATION, "&Salutation (i.e. Best regards, Sincerely, etc.)", &m_letter.m_strSalutation,
        kMaxSalutation);
    addEntry(IDC_SIGNATURE, "&Name of person signing letter", &m_letter.m_strSignature, kMaxSignature);
    addEntry(IDC_TITLE, "T&itle of person signing letter (i.e. Reunion chairman)", &m_letter.m_strTitle,
        kMaxTitle);

    const struct {
        int id;
        const char* caption;
        int* value;
    } checks[] = {
        { IDC_INCLUDE_LOGO, "Print family reunion l&ogo", &m_letter.m_bIncludeLogo },
        { IDC_RETURN_ADDRESS, "P&rint return address", &m_letter.m_bReturnAddress },
    };
    for (const auto& c : checks)
        exchange().Check(AddCheck(c.id, QString::fromLatin1(c.caption)), c.value);
}

int CThankYouReportDlg::DoModal()
{
    return InitAndRunModal(*this);
}

// Gives null for an id that addEntry did not register, such as IDC_BODY, whose editor is kept in
// m_pBodyEdit.
QLineEdit* CThankYouReportDlg::entry(int id) const
{
    const auto it = m_entries.find(id);
    return it == m_entries.end() ? nullptr : it->second;
}

// The cast gives null when the id belongs to a control of another type.
QCheckBox* CThankYouReportDlg::checkBox(int id) const
{
    return qobject_cast<QCheckBox*>(control(id));
}
