/*
 * Lists the families of the global g_FamilyTable by name in a single column. The constructor opens
 * the table through Setup and the destructor closes it; in between, CloseTable and OpenTable let
 * other code work with the table closed.
 */
#include "records/ui/CFamilyDataList.h"

#include "records/FamilyText.h"
#include "store/CFamilyTable.h"

CFamilyDataList::CFamilyDataList(QWidget* parent)
    : CDataList(parent)
{
    Setup();
}

CFamilyDataList::~CFamilyDataList()
{
    CloseTable();
}

void CFamilyDataList::Setup()
{
    m_nSearchCol = 1;
    m_bRowLines = 0;
    OpenTable();
    AddColumn(QString(), -1, DL_LEFT);
}

void CFamilyDataList::OpenTable()
{
    m_pTable = &g_FamilyTable;
    // A table that is already open is used as it is. If opening fails, the list only updates its
    // bounds.
    if (!g_FamilyTable.isValid() && g_FamilyTable.Open() != r4success) {
        UpdateBounds();
        return;
    }
    g_FamilyTable.select("NAME");
    g_FamilyTable.top();
    UpdateBounds();
    // The page starts again at the first family: families may have been
    // added or removed while the table was closed.
    if (!isEmpty())
        Refresh(DL_TOP);
}

void CFamilyDataList::CloseTable()
{
    if (g_FamilyTable.isValid())
        g_FamilyTable.Close();
    UpdateBounds();
}

void CFamilyDataList::GetCellText(QString& text, int column)
{
    // Any other column, or a closed table, leaves the text untouched.
    if (column == 1 && g_FamilyTable.isValid())
        text = g_FamilyTable.GetNameLastFirst();
}

QString CFamilyDataList::SearchKey(const QString& typed) const
{
    return NameSearchKey(typed);
}
