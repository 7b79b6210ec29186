/*
 * Builds the assignment dialog and copies its values between the public members and the controls.
 * Callers set the members before the dialog runs and read them afterwards. Dates pass through as
 * display text, status and priority as list positions.
 */
#include "records/planning/CAssignmentDlg.h"

#include "controls/CWordProcEdit.h"

#include <QComboBox>
#include <QLineEdit>

CAssignmentDlg::CAssignmentDlg(QWidget* parent)
    : CItemDlgT(
        parent, QStringLiteral("Assignment"), 426, QStringLiteral("Select the person for the assignment"))
{
    AddPersonRow();
    m_pAssignment = AddEdit(1000, QStringLiteral("&Assignment"), 50);
    m_pDateAssigned = AddDateEdit(1009, QStringLiteral("&Date assigned"), 1015);
    m_pDateDone = AddDateEdit(1002, QStringLiteral("Date to be &completed"), 1016);
    // The position of an entry is the value kept in m_nStatus, so reordering the entries would
    // change what gets stored.
    m_pStatus = AddCombo(1013, QStringLiteral("&Status"), 0, false, false,
        { QStringLiteral("Open"), QStringLiteral("Completed") });
    // The label is one above the stored index, and the nine entries must keep matching
    // kMaxPriority, which is 8.
    m_pPriority = AddCombo(1014, QStringLiteral("&Priority (1=High)"), 0, false, false,
        { QStringLiteral("1 (high)"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
            QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
            QStringLiteral("9 (low)") });
    m_editDetails = AddNote(1004, QStringLiteral("De&tails"), 3000);
    AddButtons();
}

void CAssignmentDlg::ToControls()
{
    m_pAssignment->setText(m_strAssignment);
    m_editDetails->setText(m_strDetails);
    m_pDateAssigned->setText(m_strDateAssigned);
    m_pDateDone->setText(m_strDateDone);
    m_pStatus->setCurrentIndex(m_nStatus);
    m_pPriority->setCurrentIndex(m_nPriority);
}

bool CAssignmentDlg::FromControls()
{
    m_strAssignment = m_pAssignment->text();
    m_strDetails = m_editDetails->text();
    m_strDateAssigned = m_pDateAssigned->text();
    m_strDateDone = m_pDateDone->text();
    m_nStatus = m_pStatus->currentIndex();
    m_nPriority = m_pPriority->currentIndex();
    // Nothing is refused here; the date texts go back as typed.
    return true;
}
