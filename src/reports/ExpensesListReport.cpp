/*
 * Lists the expense records of the money table in the order of its DATE tag, one row each.
 * PrintRows looks up each budget category in a temporary table and hands the finished cells to the
 * base class.
 */
#include "reports/ExpensesListReport.h"

#include "records/ListTemps.h"
#include "store/CMoneyTable.h"
#include "store/CTableOpen.h"
#include "store/RecordCodes.h"
#include "util/DateTime.h"
#include "util/Numbers.h"

#include <cmath>

// Five headings go with four stops because the first column starts at the left edge.
CExpensesListReport::CExpensesListReport()
    : CListReport(kSection, QStringLiteral("Expense Log"),
        { QStringLiteral("Date"), QStringLiteral("Check#"), QStringLiteral("Description"),
            QStringLiteral("Amount"), QStringLiteral("Budget") },
        { { 1, 1, TabKind::Left }, { 2, 1, TabKind::Left }, { 5, 1, TabKind::Right },
            { 21, 4, TabKind::Left } },
        { true, true, false, true, false })
{
}

void CExpensesListReport::PrintRows()
{
    // The categories by identifier, for the Budget column.
    CBudgetTemp budget;
    // Without this table the list is still printed, with the Budget column empty.
    if (budget.Create(QString::fromLatin1(kReportTempName)))
        budget.m_data.select("ID");
    else
        ReportModelFailure(budget.errorString());
    {
        CTableOpen<CMoneyTable> money(g_MoneyTable);
        if (money) {
            money->select("DATE");
            for (int rc = money->seek(RECTYPE_EXPENSE); rc == r4success; rc = money->skip(1)) {
                // The walk starts at the first expense and ends at the first record of another
                // type, or as soon as NextRow declines.
                if (money->m_RecType.str() != RECTYPE_EXPENSE || !NextRow())
                    break;
                QStringList cells { FormatDate(money->GetDate(), DATESTYLE_MM_DD_YYYY), money->GetCheckNum(),
                    money->GetDescript(), FormatMoney(money->m_Amount.getLong()) };
                const long category = std::lround(money->m_Category.getDouble());
                // Category 0 means none is booked; the row then has four cells.
                if (category != 0 && budget.isReady()
                    && budget.m_data.seekDouble(static_cast<double>(category)) == r4success)
                    cells << budget.GetDesc();
                PrintCells(cells);
            }
        }
    }
    budget.RemoveFiles();
}
