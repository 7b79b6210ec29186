#include "reports/TriFoldReport.h"

#include "print/PrintDoc.h"
#include "reports/ReunionContacts.h"
#include "reports/TriFoldSettings.h"
#include "store/CFamilyTable.h"
#include "store/CTableOpen.h"
#include "store/FAMILYADDRESS.h"

CTriFoldReport::CTriFoldReport()
    : CReport(QString::fromLatin1(kSection), QStringLiteral("TriFold List"), 10, PrintToScreen)
{
}

std::unique_ptr<CReportSettings> CTriFoldReport::NewSettings() const
{
    return std::make_unique<CTriFoldSettings>();
}

void CTriFoldReport::ApplySettings(const CReportSettings& settings)
{
    CReport::ApplySettings(settings);
    const auto& s = static_cast<const CTriFoldSettings&>(settings);
    m_strMessage = s.m_strMessage;
    IncludeMailAddr = s.IncludeMailAddr != 0 ? 1 : 0;
    IncludeReturnAddr = s.IncludeReturnAddr != 0 ? 1 : 0;
}

CTriFoldReport::Band CTriFoldReport::ComputeBand() const
{
    const RECT& text = m_pDoc->m_rcText;
    const int pageHeight
        = m_pDoc->m_pPrinter ? m_pDoc->m_pPrinter->PhysicalPageSize().height() : text.height();
    Band band;
    const int height = pageHeight / 3;
    band.top = text.top + (text.height() - height) / 2;
    band.bottom = band.top + height;
    return band;
}

QString CTriFoldReport::ReturnAddress()
{
    const CContactsRecord contacts = ReadReunionContacts();
    if (contacts.m_strTitle.isEmpty())
        return contacts.m_strReturnAddress;
    return contacts.m_strTitle + QLatin1Char('\n') + contacts.m_strReturnAddress;
}

void CTriFoldReport::PrintMailingAddress(const Band& band)
{
    FAMILYADDRESS address;
    g_FamilyTable.GetAddress(address);
    const QString place = PlaceLine(address, true);
    QStringList lines { g_FamilyTable.GetNameFirstLast() };
    for (const QString& line : { address.szAddress1, address.szAddress2, place, address.szCountry })
        if (!line.isEmpty())
            lines << line;
    const RECT& text = m_pDoc->m_rcText;
    const int lineHeight = m_pDoc->m_Fonts[0].m_nLineHeight;
    const int x = text.left + 2 * text.width() / 5;
    int y = band.top + (band.height() - static_cast<int>(lines.size()) * lineHeight) / 2;
    for (const QString& line : lines) {
        m_pDoc->PutText(x, y, line);
        y += lineHeight;
    }
}

void CTriFoldReport::PrintReturnAddress(const Band& band, const QString& text)
{
    m_pDoc->SetJust(pagerec::kJustUpdateCP);
    m_pDoc->m_y = band.top + m_pDoc->m_Fonts[0].m_nLineHeight;
    m_pDoc->m_x = m_pDoc->m_rcText.left;
    m_pDoc->MoveTo(m_pDoc->m_rcText.left, m_pDoc->m_y);
    m_pDoc->PrintParagraph(text);
    m_pDoc->PrintParagraph(QStringLiteral("\n"));
    m_pDoc->SetJust(0);
}

void CTriFoldReport::PrintFoldMarks(const Band& band)
{
    const RECT& text = m_pDoc->m_rcText;
    const int length = m_pDoc->m_nDpiX / 4;
    for (int y : { band.top, band.bottom }) {
        m_pDoc->PutHLine(text.left, y, length);
        m_pDoc->PutHLine(text.right - length, y, length);
    }
}

void CTriFoldReport::PrintMessage(const Band& band)
{
    const CPrintFont& bold = m_pDoc->m_Fonts[0];
    m_pDoc->PutText(m_pDoc->m_rcText.left + 2 * bold.m_nAveCharWidth,
        band.bottom - (3 * bold.m_nLineHeight) / 2, m_strMessage);
}

bool CTriFoldReport::Build(CPrintDoc* pDoc)
{
    BeginBuild(pDoc);
    // Everything is placed on the sheet itself: no margins, header or footer.
    m_pDoc->m_Layout = PAGELAYOUT::Zero();
    m_pDoc->m_nPageOffset = m_pDoc->m_Layout.StartPage - 1;
    m_pDoc->ComputePageRects();

    CReportSelection selection(CReportSelection::Kind::Families);
    if (!SelectAndOpenOutput(selection, kPrompt))
        return false;
    const std::unique_ptr<CReportWait> wait = GetReportServices().openWait();
    const Band band = ComputeBand();
    m_pDoc->SetFont(1);
    if (m_nFilter == 1)
        selection.Open();
    // The return address is the same on every page: read once, before the
    // family table is walked.
    const QString returnAddress = IncludeReturnAddr ? ReturnAddress() : QString();
    {
        CTableOpen<CFamilyTable> families(g_FamilyTable);
        if (families) {
            g_FamilyTable.select("NAME");
            bool first = true;
            WalkRecords(
                g_FamilyTable, m_nFilter == 1 ? &selection : nullptr,
                [] { return g_FamilyTable.m_FamilyId.getLong(); }, *wait,
                [&] {
                    if (!first)
                        m_pDoc->NewPage();
                    first = false;
                    if (IncludeMailAddr)
                        PrintMailingAddress(band);
                    if (IncludeReturnAddr)
                        PrintReturnAddress(band, returnAddress);
                    PrintFoldMarks(band);
                    PrintMessage(band);
                });
        }
    }
    selection.Release();
    wait->Close();
    return true;
}
