/*
 * Prints each budget category with the expenses booked on it, then a total line. The categories
 * come from a temporary table made by CBudgetTemp; for each one Spent adds up the matching run of
 * records in the money table, held open on one tag during the walk. The totals grow row by row, so
 * a walk ended early by NextRow totals only the printed rows.
 */
#include "reports/BudgetListReport.h"

#include "records/ListTemps.h"
#include "records/PlanningEntries.h"
#include "store/CMoneyTable.h"
#include "store/CTableOpen.h"
#include "store/RecordCodes.h"
#include "store/TableSupport.h"
#include "util/Numbers.h"

#include <cmath>

using planning::FormatMoney64;

namespace {

// The sum of the expenses booked on the category; M is open on its
// CATEGORY tag (record kind, then the category right-aligned in ten).
long long Spent(CMoneyTable& money, long categoryId)
{
    long long sum = 0;
    // Without an open money table every category shows nothing spent.
    if (!money.isValid())
        return sum;
    // For category 42 the key is the expense code, eight places of padding and then 42.
    const std::string key = RECTYPE_EXPENSE + TableBytes(FormatInt(categoryId, 10));
    for (int rc = money.seek(key); rc == r4success; rc = money.skip(1)) {
        // The records of one key lie together in tag order, so the first of another kind or
        // category ends the sum.
        if (money.m_RecType.str() != RECTYPE_EXPENSE
            || std::lround(money.m_Category.getDouble()) != categoryId)
            break;
        sum += money.m_Amount.getLong();
    }
    return sum;
}

} // namespace

CBudgetListReport::CBudgetListReport()
    : CListReport(kSection, QStringLiteral("Budget List"),
        { QStringLiteral("Budget Category"), QStringLiteral("Budget"), QStringLiteral("Spent"),
            QStringLiteral("Balance") },
        { { 4, 1, TabKind::Right }, { 5, 1, TabKind::Right }, { 6, 1, TabKind::Right } },
        { false, true, true, true })
{
}

void CBudgetListReport::PrintRows()
{
    long long budgets = 0;
    long long spentTotal = 0;
    CBudgetTemp model;
    if (!model.Create(QString::fromLatin1(kReportTempName)))
        ReportModelFailure(model.errorString());
    {
        // The inner block limits how long the money table is held: it ends before the total is
        // printed.
        CTableOpen<CMoneyTable> money(g_MoneyTable);
        if (money)
            money->select("CATEGORY");
        // After a failed Create the walk starts at r4eof, so no row is printed and the total line
        // shows zeros.
        for (int rc = model.isReady() ? model.m_data.top() : r4eof; rc == r4success;
             rc = model.m_data.skip(1)) {
            if (!NextRow())
                break;
            const long budget = model.m_Amount.getLong();
            const long long spent = Spent(g_MoneyTable, std::lround(model.m_Id.getDouble()));
            // The balance goes below zero when overspent: 500 less 620 gives -120.
            PrintCells({ model.GetDesc(), FormatMoney(budget), FormatMoney64(spent),
                FormatMoney64(budget - spent) });
            budgets += budget;
            spentTotal += spent;
        }
    }
    PrintTotal({ QStringLiteral("TOTAL"), FormatMoney64(budgets), FormatMoney64(spentTotal),
        FormatMoney64(budgets - spentTotal) });
    model.RemoveFiles();
}
