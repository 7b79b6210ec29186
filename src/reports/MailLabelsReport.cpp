#include "reports/MailLabelsReport.h"

#include "print/PrintDoc.h"
#include "print/SizeSlots.h"
#include "print/Units.h"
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

void CMailLabelsReport::PutLabel(
    const RECT& cell, const LABELLAYOUT& pixels, CSizeSlots& sized, const CBlockFit& fit)
{
    FAMILYADDRESS address;
    g_FamilyTable.GetAddress(address);
    const QString place = PlaceLine(address, true);
    // The name in the bold font 0, the address lines in the regular font 1.
    std::vector<FitLine> lines { { 0, g_FamilyTable.GetNameFirstLast() } };
    for (const QString* line : std::initializer_list<const QString*> {
             &address.szAddress1, &address.szAddress2, &place, &address.szCountry })
        if (!line->isEmpty())
            lines.push_back({ 1, *line });

    // The lines keep one average character of the name's type from the
    // label's sides and a small inset from its top and bottom, on the part
    // of the label the printer can reach.
    const int insetY = units::InchesToPixels(1, kInsetDenominator, m_pDoc->m_nDpiY);
    RECT room = OnPrintable(cell);
    room.top = std::min(room.bottom, room.top + insetY);
    room.bottom = std::max(room.top, room.bottom - insetY);
    const auto sides = [&](int shrink) {
        const long long inset = sized.AveCharWidth(0, fit.SizeOf(0, shrink));
        const int left = ClampToInt(std::max<long long>(room.left, cell.left + inset));
        const int right = ClampToInt(std::min<long long>(room.right, cell.right - inset));
        return std::make_pair(left, std::max(left, right));
    };
    const FittedBlock block = fit.Fit(
        lines,
        [&](int shrink) {
            const auto [left, right] = sides(shrink);
            return QSize(right - left, room.bottom - room.top);
        },
        sized, [&](int shrink) { return sized.Usable(shrink); });
    if (!block.whole)
        NotFitted(g_FamilyTable.GetNameFirstLast());

    // The block is centred down the label; one that does not fit starts at
    // the top of the room and loses the lines below it.
    const auto [x, right] = sides(block.shrink);
    long long y = block.whole ? std::clamp<long long>(
                      cell.top + std::max(0LL, (static_cast<long long>(pixels.SizeY) - block.height) / 2),
                      room.top, std::max<long long>(room.top, room.bottom - block.height))
                              : room.top;
    int current = -1;
    for (const FitLine& line : block.lines) {
        const int slot = sized.Slot(line.font, block.shrink);
        const int height = m_pDoc->m_Fonts[static_cast<size_t>(slot)].m_nLineHeight;
        if (!block.whole && y + height > room.bottom)
            break;
        if (slot != current)
            m_pDoc->SetFont(slot);
        current = slot;
        const int top = ClampToInt(y);
        if (Measure(slot, line.text) <= right - x)
            m_pDoc->PutText(x, top, line.text);
        else
            m_pDoc->PutClipText(x, top, right, ClampToInt(y + height), line.text);
        y += height;
    }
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
        // Name and address set at the report's size, smaller where they
        // would not fit.
        const CBlockFit fit({ m_pDoc->m_Fonts[0].m_Spec.PointSize, m_pDoc->m_Fonts[1].m_Spec.PointSize });
        CSizeSlots sized(*m_pDoc, { 0, 1 }, 2, fit);
        RECT cell {};
        WalkFamilies(
            selection, wait,
            [this, &sheet, &cell, &sized, &fit] {
                // The label's height is the sheet's, in pixels.
                PutLabel(cell, sheet->Pixels(), sized, fit);
                sheet->Next();
            },
            [this, &sheet, &cell] { cell = sheet->Current(*m_pDoc); });
    };
    const bool built = RunBuild(pDoc, steps);
    SayNotFitted(kNotFitted);
    return built;
}
