/*
 * Runs OnInitDialog once, at the dialog's first show event.
 */
#include "controls/InitOnShowDialog.h"

void CInitOnShowDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_bInitialised)
        return;
    // Set before the call, so a show event raised inside OnInitDialog cannot start it again.
    m_bInitialised = true;
    OnInitDialog();
}
