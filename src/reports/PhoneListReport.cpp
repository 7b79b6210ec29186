#include "reports/PhoneListReport.h"

#include "print/PrintDoc.h"
#include "store/CFamilyTable.h"
#include "store/CTableOpen.h"

CPhoneListReport::CPhoneListReport()
    : CReport(QString::fromLatin1(kSection), QStringLiteral("Phone List"), 10, PrintToText)
{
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
    BeginBuild(pDoc);
    CReportSelection selection(CReportSelection::Kind::Families);
    if (!SelectAndOpenOutput(selection, kPrompt))
        return false;
    const std::unique_ptr<CReportWait> wait = GetReportServices().openWait();
    m_pDoc->SetFont(1);
    if (m_nFilter == 1)
        selection.Open();
    {
        CTableOpen<CFamilyTable> families(g_FamilyTable);
        SetColumns();
        ListHeader(Columns());
        if (families) {
            g_FamilyTable.select("NAME");
            WalkRecords(
                g_FamilyTable, m_nFilter == 1 ? &selection : nullptr,
                [] { return g_FamilyTable.m_FamilyId.getLong(); }, *wait,
                [this] {
                    ListPageBreak(Columns());
                    PrintRow();
                });
        }
    }
    selection.Release();
    wait->Close();
    return m_nPrintTo == PrintToScreen;
}
