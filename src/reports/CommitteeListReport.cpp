/*
 * Prints the committee from a temporary table that is filled first and then walked row by row.
 * Each row carries the record number of its task, which PrintAddress follows to the owner and on
 * to the family, and which Build uses again for the note. RunBuild gets the whole job as the body
 * step.
 */
#include "reports/CommitteeListReport.h"

#include "print/PageRecords.h"
#include "print/PrintDoc.h"
#include "records/ListTemps.h"
#include "store/CFamilyTable.h"
#include "store/CPersonTable.h"
#include "store/CTableOpen.h"
#include "store/CTaskTable.h"
#include "util/Cp1252.h"

#include <cmath>

CCommitteeListReport::CCommitteeListReport()
    : CReportWith(QString::fromLatin1(kSection), QStringLiteral("Committee Members"), PrintToText)
{
}

CCommitteeListSettings CCommitteeListReport::DefaultSettings() const
{
    return CCommitteeListSettings();
}

void CCommitteeListReport::PrintAddress(long taskRecNo)
{
    if (!g_TaskTable.isValid() || !g_PersonTable.isValid() || !g_FamilyTable.isValid())
        return;
    if (g_TaskTable.go(taskRecNo) != r4success)
        return;
    // The stored identifiers are read as doubles and rounded to whole numbers before the search. A
    // link that isn't found ends the method, so the member is printed without an address.
    if (g_PersonTable.SeekId(std::lround(g_TaskTable.m_OwnerId.getDouble())) != r4success)
        return;
    const long familyId = std::lround(g_PersonTable.m_FamilyId.getDouble());
    if (g_FamilyTable.seekDouble(static_cast<double>(familyId)) != r4success)
        return;
    FAMILYADDRESS address;
    g_FamilyTable.GetAddress(address);
    for (const QString& line :
        AddressBlock(address, Settings().m_bIncludePhone, Settings().m_bIncludeEmail, false))
        m_pDoc->PrintParagraph(line + QLatin1Char('\n'));
}

bool CCommitteeListReport::Build(CPrintDoc* pDoc)
{
    BuildSteps steps;
    steps.body = [this](CReportWait& wait, CReportSelection*) {
        CCommitteeTemp model;
        // When the table can't be created the failure is reported and the walk is skipped, but
        // RemoveFiles still runs at the end.
        if (!model.Create(QString::fromLatin1(kReportTempName)))
            ReportModelFailure(model.errorString());
        {
            CTableOpen<CTaskTable> tasks(g_TaskTable);
            CTableOpen<CPersonTable> persons(g_PersonTable);
            CTableOpen<CFamilyTable> families(g_FamilyTable);
            // Each paragraph continues where the last one ended.
            m_pDoc->SetJust(pagerec::kJustUpdateCP);
            m_pDoc->MoveTo(m_pDoc->m_rcText.left, m_pDoc->m_y);
            if (model.isReady())
                WalkRecords(model.m_data, nullptr, {}, wait, [this, &model, &tasks] {
                    m_pDoc->SetFont(0);
                    m_pDoc->PrintParagraph(model.GetName());
                    m_pDoc->SetFont(1);
                    // The name was printed without a line break, so the title follows on the same
                    // line in the font of slot 1.
                    m_pDoc->PrintParagraph(QStringLiteral(" - ") + model.GetTitle() + QLatin1Char('\n'));
                    const long recNo = model.SourceRecNo();
                    PrintAddress(recNo);
                    QString note;
                    // PrintAddress may return before it has moved the task table, so the record is
                    // sought again here.
                    if (tasks && g_TaskTable.go(recNo) == r4success)
                        note = FromCp1252(g_TaskTable.m_Note.str()).trimmed();
                    m_pDoc->PrintParagraph(note);
                    // The first break ends the note's line and the second leaves a blank line
                    // before the next member.
                    m_pDoc->PrintParagraph(QStringLiteral("\n\n"));
                });
        }
        model.RemoveFiles();
    };
    return RunBuild(pDoc, steps);
}
