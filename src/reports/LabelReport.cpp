#include "reports/LabelReport.h"

#include "print/PrintDoc.h"
#include "reports/LabelStock.h"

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
    if (!m_layout.HasCells()) {
        GetReportServices().message(QString::fromLatin1(kNoCells));
        return std::nullopt;
    }
    // The sheets are fed as they come from the box: the job goes on the
    // stock's own paper, and a layout that runs off it is refused before
    // anything is placed or printed.
    const QPageSize paper = LabelStockPaper();
    if (!LayoutFitsPaper(m_layout, paper)) {
        GetReportServices().message(QString::fromLatin1(kOffPaper));
        return std::nullopt;
    }
    if (!m_pDoc->UseStockPaper(paper)) {
        GetReportServices().message(QString::fromLatin1(kNoStockPaper));
        return std::nullopt;
    }
    FillFontSlots();
    m_pDoc->ComputePageRects();
    CLabelSheet sheet(m_layout, *m_pDoc);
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
