/*
 * Edits one committee member. The constructor adds the rows from top to bottom, and ToControls and
 * FromControls copy the title and notes between members and controls; the person is not copied
 * here but left to the base class.
 */
#include "records/planning/CCommitteeMemberDlg.h"

#include "controls/CWordProcEdit.h"

#include <QComboBox>

CCommitteeMemberDlg::CCommitteeMemberDlg(QWidget* parent)
    : CItemDlgT(
        parent, QStringLiteral("Committee Member"), 159, QStringLiteral("Select the committee member"))
{
    AddPersonRow();
    // The box is sorted, so "Activities committee" leads it whatever the order here. It is also
    // editable, so a title that is not listed can be typed, up to 50 characters.
    m_pTitle = AddCombo(1013, QStringLiteral("&Title"), 50, true, true,
        { QStringLiteral("Chairman"), QStringLiteral("Treasurer"), QStringLiteral("Food committee"),
            QStringLiteral("Activities committee"), QStringLiteral("Finance committee"),
            QStringLiteral("Communications committee"), QStringLiteral("Fundraising committee"),
            QStringLiteral("Family history committee"), QStringLiteral("Photography committee"),
            QStringLiteral("Lodging committee"), QStringLiteral("Welcoming committee"),
            QStringLiteral("Setup and cleanup committee") });
    m_editNotes = AddNote(1009, QStringLiteral("Notes / &Responsibilities"), 3000);
    AddButtons();
}

void CCommitteeMemberDlg::ToControls()
{
    m_pTitle->setEditText(m_strTitle);
    m_editNotes->setText(m_strNotes);
}

bool CCommitteeMemberDlg::FromControls()
{
    m_strTitle = m_pTitle->currentText();
    m_strNotes = m_editNotes->text();
    return true;
}
