/*
 * Prints one row for each income record by walking the money table in its DATE order and looking
 * up the paying family by number. PrintRows opens both tables and selects their orders before the
 * walk, and Payer relies on that.
 */
#include "reports/IncomeListReport.h"

#include "store/CFamilyTable.h"
#include "store/CMoneyTable.h"
#include "store/CTableOpen.h"
#include "store/RecordCodes.h"
#include "util/DateTime.h"
#include "util/Numbers.h"

#include <cmath>

namespace {

// "Surname, Given" of the paying family; empty for none or one that is gone.
QString Payer(long familyId)
{
    // The seek runs on the order selected last, so FAMILY_ID must be selected before this is
    // called.
    if (familyId == 0 || !g_FamilyTable.isValid()
        || g_FamilyTable.seekDouble(static_cast<double>(familyId)) != r4success)
        return {};
    return g_FamilyTable.GetNameLastFirst();
}

} // namespace

CIncomeListReport::CIncomeListReport()
    : CListReport(kSection, QStringLiteral("Income List"),
        { QStringLiteral("Date"), QStringLiteral("Description"), QStringLiteral("Received from"),
            QStringLiteral("Amount") },
        { { 1, 1, TabKind::Left }, { 7, 2, TabKind::Left }, { 13, 2, TabKind::Right } },
        { true, false, false, true })
{
}

void CIncomeListReport::PrintRows()
{
    CTableOpen<CMoneyTable> money(g_MoneyTable);
    CTableOpen<CFamilyTable> families(g_FamilyTable);
    // Only the money table is essential; Payer tests the family table itself and leaves the name
    // blank.
    if (!money)
        return;
    money->select("DATE");
    if (families)
        families->select("FAMILY_ID");
    for (int rc = money->seek(RECTYPE_INCOME); rc == r4success; rc = money->skip(1)) {
        // The seek finds the first income record and the walk ends at the first of another type,
        // so income records must be adjacent in this order. The type is tested first, so NextRow
        // is not called for a foreign record.
        if (money->m_RecType.str() != RECTYPE_INCOME || !NextRow())
            break;
        PrintCells({ FormatDate(money->GetDate(), DATESTYLE_MM_DD_YYYY), money->GetDescript(),
            Payer(std::lround(money->m_Category.getDouble())), FormatMoney(money->m_Amount.getLong()) });
    }
}
