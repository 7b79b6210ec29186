#include "reports/ListReport.h"

CListReport::CListReport(const char* section, QString title, QStringList columns, std::vector<TabStop> stops,
    std::vector<bool> whole)
    : CReportWith(QString::fromLatin1(section), std::move(title), PrintToText)
    , m_columns(std::move(columns))
    , m_stops(std::move(stops))
{
    SetWholeColumns(std::move(whole));
}

CListReportSettings CListReport::DefaultSettings() const
{
    return CListReportSettings();
}

bool CListReport::Build(CPrintDoc* pDoc)
{
    BuildSteps steps;
    steps.body = [this](CReportWait& wait, CReportSelection*) {
        for (std::size_t i = 0; i < m_stops.size(); ++i)
            SetListTab(static_cast<int>(i) + 1, m_stops[i].num, m_stops[i].den, m_stops[i].kind);
        m_pDoc->WriteRtfTabs();
        ListHeader(m_columns);
        m_pWait = &wait;
        m_pending.reset();
        PrintRows();
        FlushRow(false);
        m_pWait = nullptr;
    };
    return RunBuild(pDoc, steps);
}

bool CListReport::NextRow()
{
    return !(m_pWait && m_pWait->Step(PageStatus()));
}

void CListReport::PrintCells(const QStringList& cells)
{
    FlushRow(false);
    m_pending = cells;
}

void CListReport::PrintTotal(const QStringList& cells)
{
    FlushRow(true);
    m_pDoc->PutHLine(m_pDoc->m_rcText.left, m_pDoc->m_y, m_pDoc->m_rcText.width());
    PrintListRow(cells);
}

void CListReport::FlushRow(bool withTotal)
{
    if (!m_pending)
        return;
    // A row needs its first line in the header's font and its other lines
    // in the rows' font; with the total under it, a line more of the rows'
    // font (the total's own line break would otherwise leave it alone at
    // the top of the next page).
    const int bottom = m_pDoc->m_rcText.bottom;
    const int y = m_pDoc->m_y;
    const int lh = m_pDoc->m_Fonts[1].m_nLineHeight;
    const int lines = ListRowLines(*m_pending);
    const bool fits = y + m_pDoc->m_Fonts[0].m_nLineHeight + (lines - 1) * lh < bottom
        && (!withTotal || y + (lines + 1) * lh < bottom);
    if (!fits) {
        m_pDoc->NewPage();
        ListHeader(m_columns);
    }
    PrintListRow(*m_pending);
    m_pending.reset();
}
