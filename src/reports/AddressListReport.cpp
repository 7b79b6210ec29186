#include "reports/AddressListReport.h"

#include "print/PrintDoc.h"
#include "store/CFamilyTable.h"
#include "store/CTableOpen.h"
#include "store/FAMILYADDRESS.h"

CAddressListReport::CAddressListReport()
    : CReportWith(QString::fromLatin1(kSection), QStringLiteral("Address List"), PrintToMailMerge)
{
}

QStringList CAddressListReport::MailMergeColumns()
{
    return { QStringLiteral("FirstNames"), QStringLiteral("LastName"), QStringLiteral("Address1"),
        QStringLiteral("Address2"), QStringLiteral("City"), QStringLiteral("State"),
        QStringLiteral("PostalCode"), QStringLiteral("Country"), QStringLiteral("Phone"),
        QStringLiteral("Email"), QStringLiteral("Website") };
}

CFlagSettings CAddressListReport::DefaultSettings() const
{
    return CFlagSettings(DefaultReportFont(10),
        std::vector<CFlagSettings::Flag> { { QString::fromLatin1(kIncludePhone), 1 },
            { QString::fromLatin1(kIncludeEmail), 1 }, { QString::fromLatin1(kIncludeWebsite), 1 } });
}

bool CAddressListReport::IsOn(const char* key)
{
    return Settings().Value(QString::fromLatin1(key)) != 0;
}

void CAddressListReport::PlaceColumn(int column)
{
    // The columns divide the text rectangle of the page being built, so a
    // page whose margins are mirrored keeps both columns inside its own.
    const bool odd = (m_pDoc->m_nPageCount + m_pDoc->m_nPageOffset) % 2 != 0;
    const RECT& page = odd ? m_pDoc->m_rcOdd : m_pDoc->m_rcEven;
    const int half = (page.right - page.left) / 2;
    m_nColumn = column;
    m_pDoc->m_rcText = page;
    m_pDoc->m_rcText.left = page.left + column * half;
    m_pDoc->m_rcText.right = m_pDoc->m_rcText.left + half - kGutter;
}

void CAddressListReport::NextColumn()
{
    if (m_nColumn == 0) {
        PlaceColumn(1);
        m_pDoc->m_y = m_pDoc->m_rcText.top;
        m_pDoc->m_x = m_pDoc->m_rcText.left;
        return;
    }
    PlaceColumn(0);
    m_pDoc->m_y = m_pDoc->m_rcText.top;
    m_pDoc->m_x = m_pDoc->m_rcText.left;
    m_pDoc->MoveTo(m_pDoc->m_x, m_pDoc->m_y);
    m_pDoc->NewPage();
    PlaceColumn(0);
}

void CAddressListReport::PrintFamily()
{
    FAMILYADDRESS a;
    g_FamilyTable.GetAddress(a);
    const QStringList lines
        = AddressBlock(a, IsOn(kIncludePhone), IsOn(kIncludeEmail), IsOn(kIncludeWebsite));

    if (Settings().m_nPrintTo == PrintToMailMerge) {
        m_pDoc->PrintText(
            MailMergeLine({ g_FamilyTable.GetGiven(), g_FamilyTable.GetSurname(), a.szAddress1, a.szAddress2,
                a.szCity, a.szState, a.szPostCode, a.szCountry, a.szPhone, a.szEmail, a.szWebsite }),
            true);
        return;
    }

    if (m_pDoc->m_chMode != 'P') {
        // The files take the blocks one after the other, each line whole.
        m_pDoc->SetFont(0);
        m_pDoc->PrintText(g_FamilyTable.GetNameLastFirst(), true);
        m_pDoc->SetFont(1);
        for (const QString& line : lines)
            m_pDoc->PrintText(line, true);
        m_pDoc->PrintText(QString(), true);
        return;
    }

    // On the pages a line wider than its column wraps within the column;
    // the block is measured with the lines it really takes.
    const int width = m_pDoc->m_rcText.right - m_pDoc->m_rcText.left;
    const QStringList name = m_pDoc->WrapText(0, g_FamilyTable.GetNameLastFirst(), width);
    QStringList body;
    for (const QString& line : lines)
        body << m_pDoc->WrapText(1, line, width);
    const int lineHeight = m_pDoc->m_Fonts[1].m_nLineHeight;
    const int height = static_cast<int>(name.size() + body.size() + 1) * lineHeight;
    if (m_pDoc->m_y + height >= m_pDoc->m_rcText.bottom && m_pDoc->m_y > m_pDoc->m_rcText.top)
        NextColumn();

    // A block taller than a column goes on in the next column, never across
    // the page's whole width.
    auto putLine = [this](int slot, const QString& line) {
        m_pDoc->SetFont(slot);
        if (m_pDoc->m_y + m_pDoc->m_Fonts[static_cast<size_t>(slot)].m_nLineHeight >= m_pDoc->m_rcText.bottom
            && m_pDoc->m_y > m_pDoc->m_rcText.top)
            NextColumn();
        m_pDoc->PrintText(line, true);
    };
    for (const QString& line : name)
        putLine(0, line);
    for (const QString& line : body)
        putLine(1, line);
    putLine(1, QString());
}

bool CAddressListReport::Build(CPrintDoc* pDoc)
{
    RECT remembered {};
    BuildSteps steps;
    steps.prompt = kPrompt;
    // The header line comes first, also when no family follows.
    steps.opened = [this] {
        if (Settings().m_nPrintTo == PrintToMailMerge)
            m_pDoc->PrintText(MailMergeLine(MailMergeColumns()), true);
    };
    // Two columns on the pages only; files take the blocks one after the
    // other.
    steps.start = [this, &remembered] {
        remembered = m_pDoc->m_rcText;
        if (m_pDoc->m_chMode == 'P')
            PlaceColumn(0);
    };
    steps.body = [this](CReportWait& wait, CReportSelection* selection) {
        CTableOpen<CFamilyTable> families(g_FamilyTable);
        if (!families)
            return;
        g_FamilyTable.select("NAME");
        WalkFamilies(selection, wait, [this] { PrintFamily(); });
    };
    steps.end = [this, &remembered] { m_pDoc->m_rcText = remembered; };
    return RunBuild(pDoc, steps);
}
