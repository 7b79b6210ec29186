/*
 * Prints the assignments in four columns from a temporary table that CAssignmentTemp creates. The
 * constructor gives CListReport the headings and tab stops; PrintRows walks the table from its top
 * and prints a row for each record.
 */
#include "reports/AssignmentsReport.h"

#include "records/ListTemps.h"
#include "util/DateTime.h"

CAssignmentsReport::CAssignmentsReport()
    : CListReport(kSection, QStringLiteral("Assignments"),
        { QStringLiteral("Person"), QStringLiteral("Assignment"), QStringLiteral("Date assigned"),
            QStringLiteral("Date done") },
        { { 3, 1, TabKind::Left }, { 5, 1, TabKind::Left }, { 6, 1, TabKind::Left } },
        { false, false, true, true })
{
}

void CAssignmentsReport::PrintRows()
{
    CAssignmentTemp model;
    if (!model.Create(QString::fromLatin1(kReportTempName))) {
        ReportModelFailure(model.errorString());
        return;
    }
    for (int rc = model.m_data.top(); rc == r4success; rc = model.m_data.skip(1)) {
        // A refusal ends the walk early, but the temporary files are still removed below.
        if (!NextRow())
            break;
        PrintCells(
            { model.GetName(), model.GetTitle(), FormatDate(model.GetStartDate(), DATESTYLE_MM_DD_YYYY),
                FormatDate(model.GetDoneDate(), DATESTYLE_MM_DD_YYYY) });
    }
    model.RemoveFiles();
}
