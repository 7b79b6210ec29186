#pragma once
// The window of visible rows that the list control keeps over a table: the
// record numbers and cell texts of the rows in view, the current row, the
// first and last records in tag order and the incremental search text. It
// moves with the engine's navigation (top, bottom, skip, seek, relative
// position) and never loads the table. It draws nothing and knows no widget:
// the list control paints what it holds and tells the owner what changed.
//
// The table is bound by the caller and not owned. The cell texts of the
// table's current record come from the cell reader, one column at a time.

#include <QString>

#include <functional>
#include <vector>

#include "platform/xbase/Xbase.h"

// Position codes; a value above 0 is a record number, -100 to 0 a relative
// position of |value| / 100 in tag order.
constexpr int DL_TOP = -1001;
constexpr int DL_BOTTOM = -1002;
constexpr int DL_SEARCH = -1003;

class CDataListPager {
public:
    // Reads the text of one column (1-based) of the table's current record.
    using CellReader = std::function<void(QString& text, int column)>;
    // The key sought for a typed search text (the text itself when unset).
    using SearchKey = std::function<QString(const QString& typed)>;

    // The longest incremental search text.
    static constexpr int kMaxSearch = 231;

    // What a line step changed: nothing, the current row only, or the page.
    enum class Moved { Nothing, Row, Page };

    CDataListPager();

    void SetTable(Data4* table) { m_pTable = table; }
    Data4* table() const { return m_pTable; }
    void SetCellReader(CellReader reader) { m_reader = std::move(reader); }
    void SetSearchKey(SearchKey key) { m_searchKey = std::move(key); }
    // One more column of texts per row.
    void AddColumn();
    int columns() const { return m_nColumns; }
    // The number of rows in view; the page is emptied (the caller refills
    // it) and the current row stays where it still fits.
    void SetRows(int rows);
    int rows() const { return m_nRows; }

    // Re-reads whether the table is empty and its first and last records.
    void UpdateBounds();
    bool isEmpty() const { return m_bEmpty != 0; }
    long firstRecNo() const { return m_nFirstRecNo; }
    long lastRecNo() const { return m_nLastRecNo; }

    // The engine's moves; each returns the record reached or 0.
    long Position(long where);
    long Skip(int count);
    // Fills the rows from the record at where, moved by skip records.
    void FillPage(long where, int skip);
    // Moves the page by one record; false when it cannot move.
    bool ScrollDownRow();
    bool ScrollUpRow();

    // Steps: the page at where with the first row current; the first and
    // the last page; the page before and after (false when nothing moved);
    // one line up and down; a row picked in view (false when it holds no
    // record or is already current).
    void MoveTo(long where);
    void Home() { MoveTo(DL_TOP); }
    void End();
    bool PageUp();
    bool PageDown();
    Moved LineUp();
    Moved LineDown();
    bool SelectRow(int row);

    // After changes to the table: refill from recNo (0 keeps the top row);
    // show and select recNo; delete the table's current record and close
    // the gap (false when there is no table); refill keeping the top and
    // the selected record where they can stay (false when the selected
    // record is gone).
    void Refresh(long recNo);
    void SelectRecord(long recNo);
    bool DeleteSelected();
    bool Restore(long top, long selected);

    // The incremental search text, upper-cased by the caller as the tag
    // folds its keys. Extending and shortening it moves the page to the
    // first record at or after it (the top when it is empty).
    const QString& searchText() const { return m_szSearch; }
    void ClearSearch() { m_szSearch.clear(); }
    void ExtendSearch(const QString& folded);
    void ShortenSearch();

    // Places the table on the current row's record and returns its place in
    // tag order from 0 to range; -1 when there is no record to stand on.
    int ScrollPosition(int range);

    long GetSelectedRecNo() const; // -1 while the table is empty
    int currentRow() const { return m_nCurRow; }
    long recNoAt(int row) const; // 0 for a row without a record
    QString cellText(int row, int column) const; // empty for a row without a record

private:
    void ReadRow(std::vector<QString>& texts);
    void SelectLastFilledRow();

    // The page: the cell texts and record numbers of the rows in view; the
    // arrays grow with the window and the columns instead of having fixed
    // sizes.
    std::vector<std::vector<QString>> m_aColumnText; // [column - 1][row - 1]
    std::vector<long> m_aRecNo; // [row], element 0 unused
    Data4* m_pTable = nullptr; // not owned
    CellReader m_reader;
    SearchKey m_searchKey;
    int m_bEmpty = 1;
    long m_nFirstRecNo = 0;
    long m_nLastRecNo = 0;
    int m_nRows = 0;
    int m_nCurRow = 1;
    int m_nColumns = 0;
    QString m_szSearch;
};
