/*
 * Lets the user pick one person from a list, with a preview read from the person table.
 */
#include "records/ui/CPersonListDlg.h"

#include "controls/ModalRun.h"
#include "records/FamilyText.h"
#include "store/CPersonTable.h"

CPersonListDlg::CPersonListDlg(QWidget* parent)
    : CListPickerDlg(parent, QStringLiteral("List of Individuals"),
        QStringLiteral("&Select\nSelect a person"), QStringLiteral("&Close\nClose the person list"))
{
    AttachList(m_List);
}

int CPersonListDlg::DoModal()
{
    return InitAndRunModal(*this);
}

QString CPersonListDlg::InfoText(long recNo)
{
    // PersonPreview reads from the table, so the table must first stand on the record; a failed
    // move gives an empty preview.
    if (g_PersonTable.go(recNo) != r4success)
        return QString();
    return PersonPreview(g_PersonTable);
}
