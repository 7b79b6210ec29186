#pragma once
// The planning list reports that print one line per record under a bold
// header of column titles with a rule under it, the header repeated at the
// top of every new page.  The base runs the build (output, wait dialog, tab
// stops, header) and each report prints its own rows, and a total where it
// has one, through NextRow and PrintCells.

#include "print/PrintDoc.h"
#include "reports/Report.h"

#include <vector>

class CListReport : public CReport {
public:
    // A column's tab stop: num/den inches from the left edge of the text.
    struct TabStop {
        int num;
        int den;
        TabKind kind;
    };

    bool Build(CPrintDoc* pDoc) override;

    // The titles of the header.
    const QStringList& Columns() const { return m_columns; }

    std::unique_ptr<CReportSettings> NewSettings() const override;

protected:
    CListReport(const char* section, QString title, QStringList columns, std::vector<TabStop> stops);

    // Reads the report's records and prints them, calling NextRow before
    // each; every table and model it opens is closed again before it returns.
    virtual void PrintRows() = 0;
    // Before each row: the wait dialog shows the page being built (false
    // once the user has cancelled), then the page-break check.
    bool NextRow();
    // One line: the cells separated by tab moves, the last one ending the
    // line.  An empty cell other than the last prints nothing but its tab.
    void PrintCells(const QStringList& cells);
    // A rule across the text at the current line.
    void Rule();

private:
    QStringList m_columns;
    std::vector<TabStop> m_stops;
    CReportWait* m_pWait = nullptr;
};
