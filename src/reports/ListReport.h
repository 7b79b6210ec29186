#pragma once
// The planning list reports that print one line per record under a bold
// header of column titles with a rule under it, the header repeated at the
// top of every new page.  The base runs the build (output, wait dialog, tab
// stops, header) and each report prints its own rows, and a total where it
// has one, through NextRow, PrintCells and PrintTotal.

#include "print/PrintDoc.h"
#include "reports/ListReportSettings.h"
#include "reports/Report.h"

#include <optional>
#include <vector>

class CListReport : public CReportWith<CListReportSettings> {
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

protected:
    // whole: the columns whose values are read whole (amounts, dates,
    // times, numbers), by index; the others wrap on the pages.
    CListReport(const char* section, QString title, QStringList columns, std::vector<TabStop> stops,
        std::vector<bool> whole);

    CListReportSettings DefaultSettings() const override;

    // Reads the report's records and prints them, calling NextRow before
    // each; every table and model it opens is closed again before it returns.
    virtual void PrintRows() = 0;
    // Before each row: the wait dialog shows the page being built; false
    // once the user has cancelled.
    bool NextRow();
    // One row, as a list line (each text wrapped in its column).  A row is
    // printed when the next one or the total comes, so that the last row can
    // go to a new page together with the total; a row that no longer fits
    // starts a new page under the header again.
    void PrintCells(const QStringList& cells);
    // After the last row: a rule across the text and the total line, on the
    // page of the last row.  After a cancel the total is that of the rows
    // printed, which the caller summed as it printed them.
    void PrintTotal(const QStringList& cells);

private:
    // Prints the row held back, if any; withTotal keeps room under it for
    // the total line.
    void FlushRow(bool withTotal);

    QStringList m_columns;
    std::vector<TabStop> m_stops;
    CReportWait* m_pWait = nullptr;
    std::optional<QStringList> m_pending;
};
