#include "reports/LabelReport.h"

#include "print/PrintDoc.h"

CLabelReport::CLabelReport(QString section, QString title, int pointSize)
    : CReport(std::move(section), std::move(title), pointSize, PrintToScreen)
{
}

void CLabelReport::ApplySettings(const CReportSettings& settings)
{
    CReport::ApplySettings(settings);
    if (const auto* s = dynamic_cast<const CLabelSettings*>(&settings)) {
        StartRow = s->m_nStartRow;
        StartCol = s->m_nStartCol;
        m_layout = s->m_layout;
    }
}

std::optional<CLabelSheet> CLabelReport::BeginLabels(CPrintDoc* pDoc)
{
    m_pDoc = pDoc;
    ApplySettings(*ReadSettings());
    m_pDoc->m_Layout = PAGELAYOUT::Zero();
    m_pDoc->m_nPageOffset = 0;
    FillFontSlots();
    m_pDoc->ComputePageRects();
    CLabelSheet sheet(m_layout, *m_pDoc);
    if (sheet.CellsPerSheet() <= 0) {
        GetReportServices().message(QString::fromLatin1(kNoCells));
        return std::nullopt;
    }
    return sheet;
}

int CLabelReport::Measure(int slot, const QString& text)
{
    m_pDoc->SetFont(slot);
    m_pDoc->SelectPrinterFont(slot);
    const int width = m_pDoc->TextWidth(slot, text);
    m_pDoc->RestorePrinterFont();
    return width;
}
