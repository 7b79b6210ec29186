#include "reports/PhoneListReport.h"

#include "print/PrintDoc.h"
#include "store/CFamilyTable.h"
#include "store/CTableOpen.h"

CPhoneListReport::CPhoneListReport()
    : CReportWith(QString::fromLatin1(kSection), QStringLiteral("Phone List"), PrintToText)
{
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
    m_pDoc->WriteRtfTabs();
}

void CPhoneListReport::PrintRow()
{
    FAMILYADDRESS address;
    g_FamilyTable.GetAddress(address);
    PrintListRow({ g_FamilyTable.GetNameLastFirst(), PlaceLine(address, false), address.szPhone });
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
        g_FamilyTable.select("NAME");
        WalkFamilies(selection, wait, [this] {
            ListPageBreak(Columns());
            PrintRow();
        });
    };
    return RunBuild(pDoc, steps);
}
