/*
 * Prints the shopping records of the money table as rows with a line total, then a grand total.
 * PrintRows seeks the first shopping record and walks on while the record type stays the same.
 */
#include "reports/ShoppingListReport.h"

#include "records/PlanningEntries.h"
#include "store/CMoneyTable.h"
#include "store/CTableOpen.h"
#include "store/RecordCodes.h"
#include "util/Numbers.h"

#include <cmath>

CShoppingListReport::CShoppingListReport()
    : CListReport(kSection, QStringLiteral("Shopping List"),
        { QStringLiteral("Item"), QStringLiteral("Quantity"), QStringLiteral("Price each"),
            QStringLiteral("Total") },
        { { 5, 1, TabKind::Right }, { 6, 1, TabKind::Right }, { 7, 1, TabKind::Right } },
        { false, true, true, true })
{
}

void CShoppingListReport::PrintRows()
{
    long long total = 0;
    {
        CTableOpen<CMoneyTable> money(g_MoneyTable);
        if (money) {
            // Shopping items carry no date: they come in the order of entry.
            money->select("DATE");
            for (int rc = money->seek(RECTYPE_SHOPPING); rc == r4success; rc = money->skip(1)) {
                // The type is tested first, so NextRow is not called for a record of another type.
                if (money->m_RecType.str() != RECTYPE_SHOPPING || !NextRow())
                    break;
                // The quantity is held in the category field and rounded to a whole number: 2.4
                // gives 2, 2.5 gives 3.
                const long quantity = std::lround(money->m_Category.getDouble());
                const long price = money->m_Amount.getLong();
                const long long line = planning::LineTotal(quantity, price);
                PrintCells({ money->GetDescript(), QString::number(quantity), FormatMoney(price),
                    planning::FormatMoney64(line) });
                total += line;
            }
        }
    }
    // Printed even with no items or an unopened table, with a total of 0.
    PrintTotal({ QStringLiteral("TOTAL"), QString(), QString(), planning::FormatMoney64(total) });
}
