/*
 * Builds the meal form and carries the meal's name between m_strName and an editable combo box,
 * while the base class handles date, time and note.
 */
#include "records/planning/CMealDlg.h"

#include <QComboBox>

CMealDlg::CMealDlg(QWidget* parent)
    : CItemDlgT(
        parent, QStringLiteral("Meal"), 428, QStringLiteral("You must enter a description for this meal."))
{
    m_pName = AddCombo(1013, QStringLiteral("&Name (breakfast, brunch, Dinner Dance, etc.)"), 80, true, false,
        { QStringLiteral("Breakfast"), QStringLiteral("Brunch"), QStringLiteral("Lunch"),
            QStringLiteral("Dinner"), QStringLiteral("Snack") });
    // The shared check on OK moves the focus to this control when it refuses a blank name.
    SetNameControl(m_pName);
    AddScheduleControls(QStringLiteral("&Date"), QStringLiteral("&Start time"), QStringLiteral("No&te"));
}

void CMealDlg::ToControls()
{
    m_pName->setEditText(m_strName);
    CScheduleItemDlg::ToControls();
}

bool CMealDlg::FromControls()
{
    m_strName = m_pName->currentText();
    return CScheduleItemDlg::FromControls();
}
