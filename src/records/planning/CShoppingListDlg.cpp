/*
 * Shows shopping records as item, quantity and line total, and moves one record's fields into and
 * out of the item dialog for adding and editing. NewItem creates that dialog in m_pItem, and
 * LoadItem, RunItem and StoreItem all use it, so NewItem has to come first. The record keeps the
 * cost of one item in m_Amount, not the cost of the line.
 */
#include "records/planning/CShoppingListDlg.h"

#include "records/PlanningEntries.h"
#include "records/planning/CShoppingItemDlg.h"
#include "store/CMoneyTable.h"
#include "store/RecordCodes.h"
#include "store/TableSupport.h"
#include "util/Cp1252.h"
#include "util/Numbers.h"
#include "util/TextUtil.h"

CShoppingDataList::CShoppingDataList()
    : CPlanningDataList(std::make_unique<CShoppingTemp>(), QString())
{
    SetColumns({
        { QStringLiteral("Shopping Item"), -1, DL_LEFT, [this] { return shopping().GetDesc(); } },
        { QStringLiteral("Quantity"), 9, DL_RIGHT,
            [this] { return QString::number(shopping().m_Quantity.getLong()); } },
        { QStringLiteral("Total"), 12, DL_RIGHT,
            [this] {
                // The total is worked out each time the cell's text is asked for. StoreItem saves
                // no total, so it cannot disagree with the quantity and cost.
                return planning::FormatMoney64(
                    planning::LineTotal(shopping().m_Quantity.getLong(), shopping().m_Amount.getLong()));
            } },
    });
}

// The two ids after the button list repeat those of Delete and Print, so they must change together
// with the list.
CShoppingListDlg::CShoppingListDlg(QWidget* parent)
    : CPlanningListDlg(parent, QStringLiteral("Shopping List"), 166, std::make_unique<CShoppingDataList>(),
        { { 1005, QStringLiteral("&Add\nAdd an item to the shopping list") },
            { 1015, QStringLiteral("&Edit\nEdit the highlighted item") },
            { 1016, QStringLiteral("&Delete\nDelete the highlighted item") },
            { 1024, QStringLiteral("&Print\nPrint shopping list") },
            { 1, QStringLiteral("&Close\nClose the shopping list") } },
        1016, 1024, QStringLiteral("ShoppingList"))
{
}

// Defined here because the header only declares CShoppingItemDlg, and unique_ptr needs the full
// type to delete it.
CShoppingListDlg::~CShoppingListDlg() = default;

void CShoppingListDlg::NewItem(const CIdTable*)
{
    // A new dialog each time, so nothing typed for an earlier item carries over and the quantity
    // starts at 1.
    m_pItem = std::make_unique<CShoppingItemDlg>(this);
}

void CShoppingListDlg::LoadItem(CIdTable& source)
{
    auto& m = static_cast<CMoneyTable&>(source);
    m_pItem->m_strItem = m.GetDescript();
    m_pItem->m_strCost = FormatMoney(m.m_Amount.getLong());
    m_pItem->m_strDetails = FromCp1252(m.m_Note.str());
    m_pItem->m_nQuantity = static_cast<int>(m.m_Category.getLong());
}

bool CShoppingListDlg::RunItem(bool)
{
    return RunChecked([this] { return m_pItem->DoModal(); },
        [this] {
            // An empty string means there is no complaint. The trimming serves only this test;
            // StoreItem passes on m_strItem as it stands.
            return Trim(m_pItem->m_strItem).isEmpty() ? QStringLiteral("You must enter a description.")
                                                      : QString();
        });
}

void CShoppingListDlg::StoreItem(CIdTable& source, bool bAdding)
{
    auto& m = static_cast<CMoneyTable&>(source);
    // The kind is set only on a new record; an edited one keeps what it has.
    if (bAdding)
        m.m_RecType.assign(RECTYPE_SHOPPING);
    m.m_Descript.assign(TableBytes(m_pItem->m_strItem));
    // LoadItem fills only the cost's text, so m_nCost is right only once Validate has converted
    // it.
    m.m_Amount.assignLong(m_pItem->m_nCost);
    m.m_Note.assign(TableBytes(m_pItem->m_strDetails));
    m.m_Category.assignLong(m_pItem->m_nQuantity);
}

QString CShoppingListDlg::DeleteQuestion() const
{
    return QStringLiteral("Delete this item from the shopping list?");
}
