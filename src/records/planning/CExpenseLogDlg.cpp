/*
 * Lists the expenses of the money table with their dates and amounts and passes one at a time to
 * the entry dialog. NewItem makes that dialog, which LoadItem, RunItem and StoreItem then share
 * through m_pItem. Amounts are whole cents in the record and text in the dialog, and dates change
 * form on the way in and out. The category travels as an ID.
 */
#include "records/planning/CExpenseLogDlg.h"

#include "records/PlanningEntries.h"
#include "records/planning/CExpenseDlg.h"
#include "store/CMoneyTable.h"
#include "store/RecordCodes.h"
#include "store/TableSupport.h"
#include "util/Cp1252.h"
#include "util/Numbers.h"
#include "util/TextUtil.h"

using namespace planning;

CExpenseDataList::CExpenseDataList()
    : CPlanningDataList(std::make_unique<CExpenseTemp>(), QString())
{
    SetColumns({
        { QStringLiteral("Date"), 18, DL_LEFT,
            [this] { return ListDate(Trim(QString::fromLatin1(expenses().m_Date.str()))); } },
        { QStringLiteral("Expense Item"), -1, DL_LEFT, [this] { return expenses().GetDesc(); } },
        { QStringLiteral("Amount"), 15, DL_RIGHT,
            [this] { return FormatMoney(expenses().m_Amount.getLong()); } },
    });
}

// After the buttons come the numbers of Delete and Print, in that order; they must match the
// entries in the list above them.
CExpenseLogDlg::CExpenseLogDlg(QWidget* parent)
    : CPlanningListDlg(parent, QStringLiteral("Expense Log"), 156, std::make_unique<CExpenseDataList>(),
        { { 1005, QStringLiteral("&Add\nAdd a transaction") },
            { 1015, QStringLiteral("&Edit\nEdit the highlighted transaction") },
            { 1016, QStringLiteral("&Delete\nDelete the highlighted transaction") },
            { 1024, QStringLiteral("&Print\nPrint the expense log") },
            { 1, QStringLiteral("&Close\nClose the expense log") } },
        1016, 1024, QStringLiteral("ExpensesList"))
{
}

CExpenseLogDlg::~CExpenseLogDlg() = default;

void CExpenseLogDlg::NewItem(const CIdTable*)
{
    m_pItem = std::make_unique<CExpenseDlg>(this);
}

void CExpenseLogDlg::LoadItem(CIdTable& source)
{
    auto& m = static_cast<CMoneyTable&>(source);
    m_pItem->m_strDescription = m.GetDescript();
    m_pItem->m_strAmount = FormatMoney(m.m_Amount.getLong());
    m_pItem->m_strDetails = FromCp1252(m.m_Note.str());
    m_pItem->m_strCheckNum = m.GetCheckNum();
    m_pItem->m_nCategory = m.m_Category.getLong();
    // The dialog works with the long form of the date; StoreItem turns it back with StoredDate, so
    // the two conversions belong together.
    m_pItem->m_strDate = LongDate(m.GetDate());
}

bool CExpenseLogDlg::RunItem(bool)
{
    // The check runs on the member, which FromControls has filled by the time OK closes the
    // dialog. Blanks alone count as no description, for new and edited expenses alike.
    return RunChecked([this] { return m_pItem->DoModal(); },
        [this] {
            return Trim(m_pItem->m_strDescription).isEmpty() ? QStringLiteral("You must enter a description.")
                                                             : QString();
        });
}

void CExpenseLogDlg::StoreItem(CIdTable& source, bool bAdding)
{
    auto& m = static_cast<CMoneyTable&>(source);
    // Only a new record is given its type. This type is also what CBudgetDlg::DeletingRecord seeks
    // when a category is deleted.
    if (bAdding)
        m.m_RecType.assign(RECTYPE_EXPENSE);
    m.m_Descript.assign(TableBytes(m_pItem->m_strDescription));
    // Takes the cents that Validate worked out, not the text in m_strAmount, which stays as typed.
    m.m_Amount.assignLong(m_pItem->m_nAmount);
    m.m_Note.assign(TableBytes(m_pItem->m_strDetails));
    m.m_CheckNum.assign(TableBytes(m_pItem->m_strCheckNum));
    // 0 when no category was chosen, the same value a deleted category leaves behind.
    m.m_Category.assignLong(m_pItem->m_nCategory);
    m.m_Date.assign(TableBytes(StoredDate(m_pItem->m_strDate)));
}

QString CExpenseLogDlg::DeleteQuestion() const
{
    return QStringLiteral("Delete this expense item?");
}
