#include "reports/LabelReport.h"

#include "print/PrintDoc.h"
#include "reports/LabelStock.h"

CLabelReport::CLabelReport(QString section, QString title)
    : CReport(std::move(section), std::move(title), PrintToScreen)
{
}

std::optional<CLabelSheet> CLabelReport::BeginLabels(CPrintDoc* pDoc)
{
    m_pDoc = pDoc;
    LoadSettings();
    const LABELLAYOUT& layout = Settings().m_layout;
    m_pDoc->m_Layout = PAGELAYOUT::Zero();
    m_pDoc->m_nPageOffset = 0;
    if (!layout.HasCells()) {
        GetReportServices().message(QString::fromLatin1(kNoCells));
        return std::nullopt;
    }
    // The sheets are fed as they come from the box: the job goes on the
    // stock's own paper, and a layout that runs off it is refused before
    // anything is placed or printed.
    const QPageSize paper = LabelStockPaper();
    if (!LayoutFitsPaper(layout, paper)) {
        GetReportServices().message(QString::fromLatin1(kOffPaper));
        return std::nullopt;
    }
    if (!m_pDoc->UseStockPaper(paper)) {
        GetReportServices().message(QString::fromLatin1(kNoStockPaper));
        return std::nullopt;
    }
    FillFontSlots();
    m_pDoc->ComputePageRects();
    CLabelSheet sheet(layout, *m_pDoc);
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
