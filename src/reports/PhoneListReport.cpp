#include "reports/PhoneListReport.h"

#include "print/PrintDoc.h"
#include "store/CFamilyTable.h"
#include "store/CTableOpen.h"

namespace {

constexpr int kDefaultWidthInches = 7;

} // namespace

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
    // A Rich Text file keeps its own page with 7 inches of text; only the
    // pages follow the report's layout.
    const int width = m_pDoc->m_rcText.width();
    const int dpi = m_pDoc->m_nDpiX;
    if (m_pDoc->m_chMode != 'P' || dpi <= 0 || width >= kDefaultWidthInches * dpi) {
        m_pDoc->SetTab(1, 4, 1, TabKind::Left);
        m_pDoc->SetTab(2, 6, 1, TabKind::Left);
    } else {
        m_pDoc->SetTab(1, 4 * width, kDefaultWidthInches * dpi, TabKind::Left);
        m_pDoc->SetTab(2, 6 * width, kDefaultWidthInches * dpi, TabKind::Left);
    }
    m_pDoc->WriteRtfTabs();
}

void CPhoneListReport::PrintRow()
{
    FAMILYADDRESS address;
    g_FamilyTable.GetAddress(address);
    m_pDoc->PrintText(g_FamilyTable.GetNameLastFirst(), false);
    m_pDoc->Tab();
    m_pDoc->PrintText(PlaceLine(address, false), false);
    m_pDoc->Tab();
    m_pDoc->PrintText(address.szPhone, true);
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
