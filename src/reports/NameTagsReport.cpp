#include "reports/NameTagsReport.h"

#include <algorithm>

#include "print/PrintDoc.h"
#include "print/Units.h"
#include "reports/BoxStyleProfile.h"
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

void CNameTagsReport::PutTag(
    const RECT& cell, const LABELLAYOUT& pixels, const BOXSTYLE& box, const RECT& insets)
{
    const int nameHeight = m_pDoc->m_Fonts[0].m_nLineHeight;
    const int cityHeight = m_pDoc->m_Fonts[1].m_nLineHeight;
    // Two lines are centred down the badge, with or without the city.
    const int offset = std::max(0, (pixels.SizeY - cityHeight - nameHeight) / 2);

    if (box.nStyle != 0) {
        // The border with its second line and shadow ends an eighth of an
        // inch inside the cell; a cell too small for that gets none.
        const int ex = units::InchesToPixels(1, 8, m_pDoc->m_nDpiX);
        const int ey = units::InchesToPixels(1, 8, m_pDoc->m_nDpiY);
        const RECT border { cell.left + ex + insets.left, cell.top + ey + insets.top,
            cell.right - ex - insets.right, cell.bottom - ey - insets.bottom };
        if (border.right > border.left && border.bottom > border.top)
            m_pDoc->PutBorder(border.left, border.top, border.right, border.bottom, box);
    }

    // Each line is centred in the cell; one wider than the cell starts at
    // its left edge and is cut at its right edge (both kept on the
    // printable area).
    const int centre = cell.left + pixels.SizeX / 2;
    auto put = [&](int slot, int y, const QString& text) {
        // The cell as far as it lies on the printable area.
        const int left = std::max(static_cast<int>(cell.left), m_pDoc->m_rcPrintable.left);
        const int width = Measure(slot, text);
        const int x = std::max(left, centre - width / 2);
        const int right = std::max(x, std::min(static_cast<int>(cell.right), m_pDoc->m_rcPrintable.right));
        if (x + width <= right) {
            m_pDoc->PutText(x, y, text);
            return;
        }
        const int height = m_pDoc->m_Fonts[static_cast<size_t>(slot)].m_nLineHeight;
        m_pDoc->PutClipText(x, y, right, y + height, text);
    };
    int y = cell.top + offset;
    m_pDoc->SetFont(0);
    put(0, y, g_PersonTable.GetNameFirstLast());
    y += nameHeight;
    m_pDoc->SetFont(1);
    if (Settings().m_bIncludeCity) {
        if (const std::optional<QString> city = CityLine())
            put(1, y, *city);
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
        RECT cell {};
        WalkPersons(
            selection, wait,
            [this, &sheet, &cell, &box, &insets] {
                PutTag(cell, sheet->Pixels(), box, insets);
                sheet->Next();
            },
            [this, &sheet, &cell] { cell = sheet->Current(*m_pDoc); });
    };
    return RunBuild(pDoc, steps);
}
