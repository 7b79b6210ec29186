/*
 * Prints the activity table as a three-column list on top of CListReport, one row per record,
 * until the records end or NextRow refuses another row.
 */
#include "reports/ScheduleReport.h"

#include "records/PlanningEntries.h"
#include "store/CActivityTable.h"
#include "store/CTableOpen.h"

CScheduleReport::CScheduleReport()
    : CListReport(kSection, QStringLiteral("Reunion Schedule"),
        { QStringLiteral("Date"), QStringLiteral("Time"), QStringLiteral("Activity") },
        { { 1, 1, TabKind::Left }, { 2, 1, TabKind::Left } }, { true, true, false })
{
}

void CScheduleReport::PrintRows()
{
    CTableOpen<CActivityTable> activities(g_ActivityTable);
    if (!activities)
        return;
    // The order is selected before top, so that the walk starts at its first record.
    activities->select("TIME");
    for (int rc = activities->top(); rc == r4success; rc = activities->skip(1)) {
        if (!NextRow())
            break;
        PrintCells({ planning::ListDate(activities->GetStartDate()),
            planning::PrintedTime(activities->GetStartTime()), activities->GetName() });
    }
}
