#include "reports/ListReport.h"

#include "reports/ListReportSettings.h"

CListReport::CListReport(const char* section, QString title, QStringList columns, std::vector<TabStop> stops)
    : CReport(QString::fromLatin1(section), std::move(title), 10, PrintToText)
    , m_columns(std::move(columns))
    , m_stops(std::move(stops))
{
}

std::unique_ptr<CReportSettings> CListReport::NewSettings() const
{
    return std::make_unique<CListReportSettings>();
}

bool CListReport::Build(CPrintDoc* pDoc)
{
    BeginBuild(pDoc);
    if (!OpenOutput())
        return false;
    const std::unique_ptr<CReportWait> wait = GetReportServices().openWait();
    m_pDoc->SetFont(1);
    for (std::size_t i = 0; i < m_stops.size(); ++i)
        m_pDoc->SetTab(static_cast<int>(i) + 1, m_stops[i].num, m_stops[i].den, m_stops[i].kind);
    m_pDoc->WriteRtfTabs();
    ListHeader(m_columns);
    m_pWait = wait.get();
    PrintRows();
    m_pWait = nullptr;
    wait->Close();
    return m_nPrintTo == PrintToScreen;
}

bool CListReport::NextRow()
{
    if (m_pWait && m_pWait->Step(PageStatus()))
        return false;
    ListPageBreak(m_columns);
    return true;
}

void CListReport::PrintCells(const QStringList& cells)
{
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const bool last = i + 1 == cells.size();
        if (last) {
            m_pDoc->PrintText(cells[i], true);
        } else {
            if (!cells[i].isEmpty())
                m_pDoc->PrintText(cells[i], false);
            m_pDoc->Tab();
        }
    }
}

void CListReport::Rule()
{
    m_pDoc->PutHLine(m_pDoc->m_rcText.left, m_pDoc->m_y, m_pDoc->m_rcText.width());
}
