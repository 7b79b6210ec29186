/*
 * Fits the phone column to the numbers on file, then prints a tabbed row for each family. Build
 * leaves the course of the build to RunBuild and supplies the body, which opens the family table,
 * sets the stops, prints the header and walks the families by name. The table must be open before
 * SetColumns, since WidestPhone reads it from first record to last.
 */
#include "reports/PhoneListReport.h"

#include "print/PrintDoc.h"
#include "store/CFamilyTable.h"
#include "store/CTableOpen.h"
#include "store/FAMILYADDRESS.h"

#include <algorithm>

CPhoneListReport::CPhoneListReport()
    : CReportWith(QString::fromLatin1(kSection), QStringLiteral("Phone List"), PrintToText)
{
    SetWholeColumns({ false, false, true });
}

CReportSettings CPhoneListReport::DefaultSettings() const
{
    return CReportSettings(DefaultReportFont(10));
}

QStringList CPhoneListReport::Columns()
{
    return { QStringLiteral("Name"), QStringLiteral("City, State"), QStringLiteral("Phone") };
}

void CPhoneListReport::SetColumns()
{
    SetListTab(1, 4, 1, TabKind::Left);
    SetListTab(2, 6, 1, TabKind::Left);
    const char mode = m_pDoc->m_chMode;
    if (mode == 'P' || mode == 'R') {
        const int width = ListWidth();
        const int city = m_pDoc->m_Tabs[1].nX;
        const int phone = m_pDoc->m_Tabs[2].nX;
        const int needed = std::max(WidestPhone(), m_pDoc->TextWidth(0, Columns().last()));
        // With 7 inches of text at 600 dots an inch the stops fall at 2400 and 3600; a number 900
        // dots wide gives max(3000, 4200 - 900) = 3300, so the column starts 300 dots earlier.
        const int stop = std::max(city + (phone - city) / 2, width - needed);
        if (stop < phone)
            m_pDoc->SetTab(2, stop, m_pDoc->m_nDpiX, TabKind::Left);
    }
    m_pDoc->WriteRtfTabs();
}

int CPhoneListReport::WidestPhone()
{
    int widest = 0;
    // Without an open table the width of the column title alone decides the stop.
    if (!g_FamilyTable.isValid())
        return widest;
    for (int rc = g_FamilyTable.top(); rc == r4success; rc = g_FamilyTable.skip(1)) {
        FAMILYADDRESS address;
        g_FamilyTable.GetAddress(address);
        widest = std::max(widest, m_pDoc->TextWidth(1, address.szPhone));
    }
    return widest;
}

QStringList CPhoneListReport::RowCells()
{
    FAMILYADDRESS address;
    g_FamilyTable.GetAddress(address);
    return { g_FamilyTable.GetNameLastFirst(), PlaceLine(address, false), address.szPhone };
}

bool CPhoneListReport::Build(CPrintDoc* pDoc)
{
    BuildSteps steps;
    steps.prompt = kPrompt;
    steps.body = [this](CReportWait& wait, CReportSelection* selection) {
        CTableOpen<CFamilyTable> families(g_FamilyTable);
        SetColumns();
        ListHeader(Columns());
        if (!families)
            return;
        // WidestPhone has moved through the table by now; the walk starts again from the first
        // record, in this order.
        g_FamilyTable.select("NAME");
        WalkFamilies(selection, wait, [this] {
            const QStringList cells = RowCells();
            ListPageBreak(Columns(), ListRowLines(cells));
            PrintListRow(cells);
        });
    };
    return RunBuild(pDoc, steps);
}
