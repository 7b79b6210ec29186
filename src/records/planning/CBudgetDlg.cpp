/*
 * Lists the budget categories of the money table and lets the user add, edit, delete and print
 * them. NewItem makes the entry dialog, LoadItem fills it from a record, RunItem shows it and
 * StoreItem writes its members back. The last three use m_pItem, so NewItem must come first.
 * Deleting a category also touches the expenses that name it.
 */
#include "records/planning/CBudgetDlg.h"

#include "records/planning/CBudgetCategoryDlg.h"
#include "store/CMoneyTable.h"
#include "store/RecordCodes.h"
#include "store/TableSupport.h"
#include "util/Numbers.h"
#include "util/TextUtil.h"

#include <cmath>

CBudgetDataList::CBudgetDataList()
    : CPlanningDataList(std::make_unique<CBudgetTemp>(), QString::fromLatin1(kWindowTempName))
{
    SetColumns({
        { QStringLiteral("Budget Item"), -1, DL_LEFT, [this] { return budget().GetDesc(); } },
        { QStringLiteral("Amount"), 15, DL_RIGHT,
            [this] { return FormatMoney(budget().m_Amount.getLong()); } },
    });
}

CBudgetDlg::CBudgetDlg(QWidget* parent)
    : CPlanningListDlg(parent, QStringLiteral("Budget"), 155, std::make_unique<CBudgetDataList>(),
        { { 1005, QStringLiteral("&Add\nAdd an item to the budget") },
            { 1015, QStringLiteral("&Edit\nEdit the highlighted budget item") },
            { 1016, QStringLiteral("&Delete\nDelete the highlighted budget item") },
            { 1024, QStringLiteral("&Print\nPrint the budget") },
            { 1, QStringLiteral("&Close\nClose the budget window") } },
        1016, 1024, QStringLiteral("BudgetList"))
{
}

CBudgetDlg::~CBudgetDlg() = default;

void CBudgetDlg::NewItem(const CIdTable*)
{
    m_pItem = std::make_unique<CBudgetCategoryDlg>(this);
}

void CBudgetDlg::LoadItem(CIdTable& source)
{
    auto& m = static_cast<CMoneyTable&>(source);
    m_pItem->m_strName = m.GetDescript();
    m_pItem->m_strAmount = FormatMoney(m.m_Amount.getLong());
}

bool CBudgetDlg::RunItem(bool bAdding)
{
    const QString fault = bAdding ? QStringLiteral("You must enter a budget category name.")
                                  : QStringLiteral("You must enter a description.");
    // The check returns an empty text when the name passes. A name of blanks alone trims to
    // nothing and gives the fault.
    return RunChecked([this] { return m_pItem->DoModal(); },
        [this, fault] { return Trim(m_pItem->m_strName).isEmpty() ? fault : QString(); });
}

void CBudgetDlg::StoreItem(CIdTable& source, bool bAdding)
{
    auto& m = static_cast<CMoneyTable&>(source);
    // The type is set only on a new record; an edited one keeps the type it has.
    if (bAdding)
        m.m_RecType.assign(RECTYPE_BUDGET);
    m.m_Descript.assign(TableBytes(m_pItem->m_strName));
    // Whole cents, worked out when OK was accepted: twelve dollars fifty is stored as 1250.
    m.m_Amount.assignLong(m_pItem->m_nAmount);
}

void CBudgetDlg::DeletingRecord(CIdTable& source)
{
    // The category's expenses lose it before the category goes, so that no
    // expense keeps an identifier a new category may be given.
    auto& m = static_cast<CMoneyTable&>(source);
    // Taken before the seek, which moves the table off the category's own record.
    const long id = std::lround(m.m_Id.getDouble());
    m.select("DATE");
    if (m.seek(RECTYPE_EXPENSE) == r4success) {
        for (int rc = r4success; rc == r4success; rc = m.skip(1)) {
            // The walk relies on the DATE order keeping records of one type together: the first
            // record of another type ends it.
            if (m.m_RecType.str() != RECTYPE_EXPENSE)
                break;
            if (m.m_Category.getLong() == id)
                m.m_Category.assignLong(0);
        }
    }
    // Leaves the ID order selected for the caller, but the current record may no longer be the
    // category.
    m.select("ID");
}

QString CBudgetDlg::DeleteQuestion() const
{
    return QStringLiteral("Delete this budget item?");
}
