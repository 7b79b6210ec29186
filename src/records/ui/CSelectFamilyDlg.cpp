/*
 * Lets the user pick one family from a list, with a preview read from the family table.
 */
#include "records/ui/CSelectFamilyDlg.h"

#include "controls/ModalRun.h"
#include "records/FamilyText.h"
#include "store/CFamilyTable.h"

CSelectFamilyDlg::CSelectFamilyDlg(QWidget* parent)
    : CListPickerDlg(parent, QStringLiteral("Select Family"), QStringLiteral("&Select\nSelect a family"),
        QStringLiteral("&Close\nClose the family list"))
{
    AttachList(m_List);
}

int CSelectFamilyDlg::DoModal()
{
    return InitAndRunModal(*this);
}

QString CSelectFamilyDlg::InfoText(long recNo)
{
    // The preview comes from the table's current record, hence the move first; if it fails, the
    // preview is empty.
    if (g_FamilyTable.go(recNo) != r4success)
        return QString();
    return FamilyPreview(g_FamilyTable);
}
