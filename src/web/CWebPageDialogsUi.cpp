/*
 * Carries out the generator's user interface calls as modal boxes over m_pParent.
 */
#include "web/CWebPageDialogsUi.h"

#include "controls/KfMessageBox.h"
#include "web/CWebPageCreatedDlg.h"

bool CWebPageDialogsUi::AskYesNo(const QString& text)
{
    // Yes is the default button, so Enter agrees; a result other than IDYES counts as no.
    return KfMessageBox::show(m_pParent, text, QString::fromLatin1(kProductCaption),
               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1)
        == IDYES;
}

void CWebPageDialogsUi::ShowMessage(const QString& text)
{
    KfMessageBox::show(m_pParent, text);
}

void CWebPageDialogsUi::ShowCreated(const QString& message, const QString& homePath)
{
    CWebPageCreatedDlg dialog(m_pParent);
    dialog.m_strMessage = message;
    dialog.m_szHomePath = homePath;
    dialog.DoModal();
}
