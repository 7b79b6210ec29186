#include "reports/PhoneListReport.h"

#include "print/PrintDoc.h"
#include "store/CFamilyTable.h"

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
    FamilyWalkSteps steps;
    steps.header = [this] {
        SetColumns();
        ListHeader(Columns());
    };
    steps.row = [this] {
        ListPageBreak(Columns());
        PrintRow();
    };
    return BuildFamilyWalk(pDoc, kPrompt, steps);
}
