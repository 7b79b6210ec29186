#include "reports/MailLabelsReport.h"

#include "print/PrintDoc.h"
#include "store/CFamilyTable.h"
#include "store/CTableOpen.h"

#include <algorithm>
#include <limits>

CMailLabelsReport::CMailLabelsReport()
    : CReportWith(QString::fromLatin1(kSection), QStringLiteral("Mailing Labels"))
{
}

CLabelSettings CMailLabelsReport::DefaultSettings() const
{
    return CLabelSettings(DefaultReportFont(10), QStringLiteral("LabelID"));
}

namespace {

int ClampToInt(long long v)
{
    return static_cast<int>(
        std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

void CMailLabelsReport::PutLabel(const RECT& cell, const LABELLAYOUT& pixels)
{
    FAMILYADDRESS address;
    g_FamilyTable.GetAddress(address);
    const QString place = PlaceLine(address, true);
    QStringList lines;
    for (const QString* line :
        std::initializer_list<const QString*> { &address.szAddress1, &address.szAddress2, &place })
        if (!line->isEmpty())
            lines << *line;

    // Every line is counted with the name font's height, so the block
    // centres on the cell whatever the address font.
    // Reckoned in 64 bits: label sizes and fonts come from the settings
    // file, and their products and sums may not fit an int.
    const long long nameHeight = m_pDoc->m_Fonts[0].m_nLineHeight;
    const long long count = 1 + static_cast<long long>(lines.size()) + (address.szCountry.isEmpty() ? 0 : 1);
    const long long offset = std::max(0LL, (pixels.SizeY - count * nameHeight) / 2);
    const int x
        = std::max(0, ClampToInt(static_cast<long long>(cell.left) + m_pDoc->m_Fonts[0].m_nAveCharWidth));
    long long y = cell.top + offset;

    // Each line is cut at the label's right edge, never reaching the next
    // label or leaving the printable area.
    auto put = [&](int slot, const QString& text) {
        const int top = ClampToInt(y);
        // The label's right edge, or the printable area's where the label
        // reaches beyond it.
        const int right = std::max(x, std::min(static_cast<int>(cell.right), m_pDoc->m_rcPrintable.right));
        if (Measure(slot, text) <= right - x) {
            m_pDoc->PutText(x, top, text);
            return;
        }
        const int height = m_pDoc->m_Fonts[static_cast<size_t>(slot)].m_nLineHeight;
        m_pDoc->PutClipText(x, top, right, ClampToInt(y + height), text);
    };
    m_pDoc->SetFont(0);
    put(0, g_FamilyTable.GetNameFirstLast());
    y += nameHeight;
    m_pDoc->SetFont(1);
    for (const QString& line : lines) {
        put(1, line);
        y += m_pDoc->m_Fonts[1].m_nLineHeight;
    }
    if (!address.szCountry.isEmpty())
        put(1, address.szCountry);
}

bool CMailLabelsReport::Build(CPrintDoc* pDoc)
{
    std::optional<CLabelSheet> sheet;
    BuildSteps steps;
    steps.begin = [this, pDoc, &sheet] {
        sheet = BeginLabels(pDoc);
        return sheet.has_value();
    };
    steps.prompt = kPrompt;
    steps.body = [this, &sheet](CReportWait& wait, CReportSelection* selection) {
        CTableOpen<CFamilyTable> families(g_FamilyTable);
        sheet->Begin(*m_pDoc, Settings().m_nStartRow, Settings().m_nStartCol);
        if (!families)
            return;
        g_FamilyTable.select("NAME");
        RECT cell {};
        WalkFamilies(
            selection, wait,
            [this, &sheet, &cell] {
                // The label's height is the sheet's, in pixels.
                PutLabel(cell, sheet->Pixels());
                sheet->Next();
            },
            [this, &sheet, &cell] { cell = sheet->Current(*m_pDoc); });
    };
    return RunBuild(pDoc, steps);
}
