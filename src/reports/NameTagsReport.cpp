#include "reports/NameTagsReport.h"

#include <algorithm>

#include "print/PrintDoc.h"
#include "print/SizeSlots.h"
#include "print/Units.h"
#include "reports/BoxStyleProfile.h"
#include "reports/ReportServices.h"
#include "store/CFamilyTable.h"
#include "store/CPersonTable.h"
#include "store/CTableOpen.h"

CNameTagsReport::CNameTagsReport()
    : CReportWith(QString::fromLatin1(kSection), QStringLiteral("Name Tags"))
{
}

CNameTagSettings CNameTagsReport::DefaultSettings() const
{
    return CNameTagSettings(DefaultReportFont(14, true));
}

void CNameTagsReport::FillFontSlots()
{
    const FONTSPEC& font = Settings().m_font;
    CPrintFont& name = m_pDoc->m_Fonts[0];
    name.m_Spec = font;
    name.CreateForDC(m_pDoc->m_dcPrinter, m_pDoc->m_dcPrinter);
    CPrintFont& city = m_pDoc->m_Fonts[1];
    city.m_Spec = font;
    city.m_Spec.Bold = 0;
    // Three points smaller than the name, but never below one point.
    city.m_Spec.PointSize = std::max(1, font.PointSize - 3);
    city.CreateForDC(m_pDoc->m_dcPrinter, m_pDoc->m_dcPrinter);
}

std::optional<QString> CNameTagsReport::CityLine()
{
    const long familyId = g_PersonTable.m_FamilyId.getLong();
    if (!g_FamilyTable.isValid() || g_FamilyTable.seekDouble(static_cast<double>(familyId)) != r4success)
        return std::nullopt;
    FAMILYADDRESS address;
    g_FamilyTable.GetAddress(address);
    return PlaceLine(address, false);
}

RECT CNameTagsReport::BorderRect(const RECT& cell, const RECT& insets) const
{
    const int ex = units::InchesToPixels(1, 8, m_pDoc->m_nDpiX);
    const int ey = units::InchesToPixels(1, 8, m_pDoc->m_nDpiY);
    return RECT { cell.left + ex + insets.left, cell.top + ey + insets.top, cell.right - ex - insets.right,
        cell.bottom - ey - insets.bottom };
}

bool CNameTagsReport::BordersOnPrintable(const CLabelSheet& sheet, const RECT& insets) const
{
    const RECT& p = m_pDoc->m_rcPrintable;
    const long long cols = sheet.Pixels().NumCols;
    const long long cells = sheet.CellsPerSheet();
    // The cells at the sheet's corners reach farthest every way.
    for (const long long i : { 0LL, cols - 1, cells - cols, cells - 1 }) {
        const RECT b = BorderRect(sheet.CellRect(i), insets);
        if (b.right <= b.left || b.bottom <= b.top)
            continue;
        if (b.left - insets.left < p.left || b.top - insets.top < p.top || b.right + insets.right > p.right
            || b.bottom + insets.bottom > p.bottom)
            return false;
    }
    return true;
}

void CNameTagsReport::PutTag(const RECT& cell, const LABELLAYOUT& pixels, const BOXSTYLE& box,
    const RECT& insets, CSizeSlots& sized, const CBlockFit& fit)
{
    // The border with its second line and shadow ends an eighth of an inch
    // inside the cell; a cell too small for that gets none.
    const RECT border = BorderRect(cell, insets);
    const bool bordered = border.right > border.left && border.bottom > border.top;
    if (box.nStyle != 0 && bordered)
        m_pDoc->PutBorder(border.left, border.top, border.right, border.bottom, box);

    // Name and city keep a sixteenth of an inch from the sides of the
    // border's rectangle (where it would be drawn when the style has none)
    // and a thirty-second from its top and bottom, on the part the printer
    // reaches, centred on the cell as they are.
    const int padX = units::InchesToPixels(1, 16, m_pDoc->m_nDpiX);
    const int padY = units::InchesToPixels(1, 32, m_pDoc->m_nDpiY);
    // A badge too small for a border keeps its text inside the cell.
    RECT room = OnPrintable(bordered
            ? RECT { border.left + padX, border.top + padY, border.right - padX, border.bottom - padY }
            : cell);
    room.right = std::max(room.left, room.right);
    room.bottom = std::max(room.top, room.bottom);
    const int centre = cell.left + pixels.SizeX / 2;
    const int half = std::max(0, std::min(centre - room.left, room.right - centre));

    // Two lines are centred down the badge, with or without the city.
    std::optional<QString> city;
    if (Settings().m_bIncludeCity)
        city = CityLine();
    const std::vector<FitLine> lines { { 0, g_PersonTable.GetNameFirstLast() },
        { 1, city.value_or(QString()) } };
    const FittedBlock block = fit.Fit(
        lines, [&](int) { return QSize(2 * half, room.bottom - room.top); }, sized,
        [&](int shrink) { return sized.Usable(shrink); });
    if (!block.whole)
        NotFitted(g_PersonTable.GetNameFirstLast());

    int y = block.whole ? std::clamp(cell.top + std::max(0, (pixels.SizeY - block.height) / 2), room.top,
                std::max(room.top, room.bottom - block.height))
                        : room.top;
    for (const FitLine& line : block.lines) {
        const int slot = sized.Slot(line.font, block.shrink);
        const int height = m_pDoc->m_Fonts[static_cast<size_t>(slot)].m_nLineHeight;
        if (!block.whole && y + height > room.bottom)
            break;
        if (line.font == 0 || city) {
            m_pDoc->SetFont(slot);
            const int width = Measure(slot, line.text);
            if (width <= 2 * half)
                m_pDoc->PutText(centre - width / 2, y, line.text);
            else
                m_pDoc->PutClipText(centre - half, y, centre + half, y + height, line.text);
        }
        y += height;
    }
}

bool CNameTagsReport::Build(CPrintDoc* pDoc)
{
    std::optional<CLabelSheet> sheet;
    BOXSTYLE box;
    RECT insets;
    BuildSteps steps;
    steps.begin = [this, pDoc, &sheet, &box, &insets] {
        sheet = BeginLabels(pDoc);
        if (!sheet)
            return false;
        LoadBoxStyle(&box);
        m_pDoc->GetBorderInsets(box, &insets.left, &insets.top, &insets.right, &insets.bottom);
        // A border the printer cannot reach is said before anything prints.
        if (box.nStyle != 0 && !BordersOnPrintable(*sheet, insets))
            GetReportServices().message(QString::fromLatin1(kBorderOffPrintable));
        return true;
    };
    steps.selection = CReportSelection::Kind::Persons;
    steps.prompt = kPrompt;
    steps.font = 0;
    steps.body = [this, &sheet, &box, &insets](CReportWait& wait, CReportSelection* selection) {
        CTableOpen<CPersonTable> persons(g_PersonTable);
        CTableOpen<CFamilyTable> families(g_FamilyTable);
        sheet->Begin(*m_pDoc, Settings().m_nStartRow, Settings().m_nStartCol);
        if (!persons)
            return;
        g_PersonTable.select("NAME");
        if (families)
            g_FamilyTable.select("FAMILY_ID");
        // Name and city at their sizes, smaller where they would not fit.
        const CBlockFit fit({ m_pDoc->m_Fonts[0].m_Spec.PointSize, m_pDoc->m_Fonts[1].m_Spec.PointSize });
        CSizeSlots sized(*m_pDoc, { 0, 1 }, 2, fit);
        RECT cell {};
        WalkPersons(
            selection, wait,
            [this, &sheet, &cell, &box, &insets, &sized, &fit] {
                PutTag(cell, sheet->Pixels(), box, insets, sized, fit);
                sheet->Next();
            },
            [this, &sheet, &cell] { cell = sheet->Current(*m_pDoc); });
    };
    const bool built = RunBuild(pDoc, steps);
    SayNotFitted(kNotFitted);
    return built;
}
