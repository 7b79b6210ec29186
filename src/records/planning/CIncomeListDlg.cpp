/*
 * Lists the money received, with its source and amount, and moves one item at a time between a
 * record of the money table and the entry dialog. NewItem must run first, since LoadItem, RunItem
 * and StoreItem work on the dialog it puts in m_pItem. The table is shared with budget categories
 * and expenses, so the record type tells them apart and one field has a different meaning here.
 */
#include "records/planning/CIncomeListDlg.h"

#include "records/PlanningEntries.h"
#include "records/planning/CIncomeItemDlg.h"
#include "store/CMoneyTable.h"
#include "store/RecordCodes.h"
#include "store/TableSupport.h"
#include "util/Cp1252.h"
#include "util/Numbers.h"
#include "util/TextUtil.h"

using namespace planning;

CIncomeDataList::CIncomeDataList()
    : CPlanningDataList(std::make_unique<CIncomeTemp>(), QString())
{
    // The width of -1 is on the "Received from" column here, while the expense log has it on the
    // item's description.
    SetColumns({
        { QStringLiteral("Date"), 17, DL_LEFT,
            [this] { return ListDate(Trim(QString::fromLatin1(income().m_Date.str()))); } },
        { QStringLiteral("Income Item"), 25, DL_LEFT, [this] { return income().GetDesc(); } },
        { QStringLiteral("Received from"), -1, DL_LEFT, [this] { return income().GetName(); } },
        { QStringLiteral("Amount"), 12, DL_RIGHT,
            [this] { return FormatMoney(income().m_Amount.getLong()); } },
    });
}

CIncomeListDlg::CIncomeListDlg(QWidget* parent)
    : CPlanningListDlg(parent, QStringLiteral("Income List"), 448, std::make_unique<CIncomeDataList>(),
        { { 1005, QStringLiteral("&Add\nAdd an income item") },
            { 1015, QStringLiteral("&Edit\nEdit the highlighted income item") },
            { 1016, QStringLiteral("&Delete\nDelete the highlighted income item") },
            { 1024, QStringLiteral("&Print\nPrint the income list") },
            { 1, QStringLiteral("&Close\nClose the income list") } },
        1016, 1024, QStringLiteral("IncomeList"))
{
}

CIncomeListDlg::~CIncomeListDlg() = default;

void CIncomeListDlg::NewItem(const CIdTable*)
{
    m_pItem = std::make_unique<CIncomeItemDlg>(this);
}

void CIncomeListDlg::LoadItem(CIdTable& source)
{
    auto& m = static_cast<CMoneyTable&>(source);
    m_pItem->m_strDescription = m.GetDescript();
    m_pItem->m_strAmount = FormatMoney(m.m_Amount.getLong());
    m_pItem->m_strDetails = FromCp1252(m.m_Note.str());
    // In an income record m_Category holds the ID of the paying family, not a budget category as
    // in an expense; 0 means no family. StoreItem writes it back the same way.
    m_pItem->m_nFamilyId = m.m_Category.getLong();
    m_pItem->m_strDate = LongDate(m.GetDate());
}

bool CIncomeListDlg::RunItem(bool)
{
    // Both adding and editing need a description; one made of blanks alone trims to nothing and is
    // refused.
    return RunChecked([this] { return m_pItem->DoModal(); },
        [this] {
            return Trim(m_pItem->m_strDescription).isEmpty() ? QStringLiteral("You must enter a description.")
                                                             : QString();
        });
}

void CIncomeListDlg::StoreItem(CIdTable& source, bool bAdding)
{
    auto& m = static_cast<CMoneyTable&>(source);
    if (bAdding) {
        m.m_RecType.assign(RECTYPE_INCOME);
        // The income dialog has no check number, so the field is emptied in a new record. Editing
        // leaves it as it is.
        m.m_CheckNum.assign(std::string());
    }
    m.m_Descript.assign(TableBytes(m_pItem->m_strDescription));
    // The cents set by the dialog's Validate, so RunItem must have ended with an accepted OK
    // before this is stored.
    m.m_Amount.assignLong(m_pItem->m_nAmount);
    m.m_Note.assign(TableBytes(m_pItem->m_strDetails));
    m.m_Category.assignLong(m_pItem->m_nFamilyId);
    // The date went into the dialog in its long form and is turned back into the stored form here.
    m.m_Date.assign(TableBytes(StoredDate(m_pItem->m_strDate)));
}

QString CIncomeListDlg::DeleteQuestion() const
{
    return QStringLiteral("Delete this income item?");
}
