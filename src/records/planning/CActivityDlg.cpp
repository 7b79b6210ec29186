/*
 * Puts a description field ahead of the shared schedule controls and copies it to and from its
 * member, leaving the other values to CScheduleItemDlg.
 */
#include "records/planning/CActivityDlg.h"

#include <QLineEdit>

CActivityDlg::CActivityDlg(QWidget* parent)
    : CItemDlgT(parent, QStringLiteral("Activity"), 162,
        QStringLiteral("You must enter a description for this activity."))
{
    m_pDescription = AddEdit(1000, QStringLiteral("&Activity description"), 80);
    SetNameControl(m_pDescription);
    AddScheduleControls(
        QStringLiteral("&Date"), QStringLiteral("&Start time (hh:mm)"), QStringLiteral("&Note"));
}

void CActivityDlg::ToControls()
{
    m_pDescription->setText(m_strDescription);
    CScheduleItemDlg::ToControls();
}

bool CActivityDlg::FromControls()
{
    m_strDescription = m_pDescription->text();
    // The base decides the result; the description has been copied by then even if it refuses.
    return CScheduleItemDlg::FromControls();
}
