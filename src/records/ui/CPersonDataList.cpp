/*
 * Shows the person table as a one-column list, reading each cell from the table's current record
 * and turning typed text into a key through NameSearchKey.
 */
#include "records/ui/CPersonDataList.h"

#include "records/FamilyText.h"
#include "store/CPersonTable.h"

CPersonDataList::CPersonDataList(QWidget* parent)
    : CDataList(parent)
{
    Setup();
}

CPersonDataList::~CPersonDataList()
{
    if (g_PersonTable.isValid())
        g_PersonTable.Close();
}

void CPersonDataList::Setup()
{
    m_pTable = &g_PersonTable;
    m_nSearchCol = 1;
    m_bRowLines = 0;
    // A table that is already open is used as it stands; without an open table GetCellText leaves
    // its text untouched.
    if (g_PersonTable.isValid() || g_PersonTable.Open() == r4success) {
        g_PersonTable.select("NAME");
        g_PersonTable.top();
    }
    UpdateBounds();
    AddColumn(QString(), -1, DL_LEFT);
}

void CPersonDataList::GetCellText(QString& text, int column)
{
    if (column == 1 && g_PersonTable.isValid())
        text = g_PersonTable.GetNameLastFirst();
}

QString CPersonDataList::SearchKey(const QString& typed) const
{
    return NameSearchKey(typed);
}
