#include "reports/LabelReport.h"

#include "print/BlockFit.h"
#include "print/PrintDoc.h"
#include "reports/LabelStock.h"
#include "reports/ReportServices.h"

#include <algorithm>

CLabelReport::CLabelReport(QString section, QString title)
    : CReport(std::move(section), std::move(title), PrintToScreen)
{
}

std::optional<CLabelSheet> CLabelReport::BeginLabels(CPrintDoc* pDoc)
{
    m_pDoc = pDoc;
    m_notFitted.clear();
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
    // The stock the layout was chosen from gives its cells' exact size;
    // a layout changed since (or of no catalogue row) has its own pitches.
    const CLabelCatalogue catalogue = Catalogue();
    const int id = Settings().m_nLayoutId;
    const QString size = catalogue.Layout(id) == layout ? catalogue.SizeText(id) : QString();
    CLabelSheet sheet(layout, *m_pDoc, LABELPITCH::Of(layout, size));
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

RECT CLabelReport::OnPrintable(const RECT& rc) const
{
    const RECT& p = m_pDoc->m_rcPrintable;
    RECT on { std::max(rc.left, p.left), std::max(rc.top, p.top), std::min(rc.right, p.right),
        std::min(rc.bottom, p.bottom) };
    on.right = std::max(on.left, on.right);
    on.bottom = std::max(on.top, on.bottom);
    return on;
}

void CLabelReport::SayNotFitted(const char* text) const
{
    if (m_notFitted.isEmpty())
        return;
    QStringList names = m_notFitted.mid(0, kMaxNamesSaid);
    if (m_notFitted.size() > kMaxNamesSaid)
        names << QStringLiteral("and %1 more").arg(m_notFitted.size() - kMaxNamesSaid);
    GetReportServices().message(
        QString::fromLatin1(text).arg(CBlockFit::kReadableFloor).arg(names.join(QLatin1Char('\n'))));
}
