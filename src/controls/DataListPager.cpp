/*
 * Holds one page of a table: the record number of each row and the cell texts by column.
 * UpdateBounds finds out whether there are records, and the other methods rely on its answer;
 * FillPage then positions the table and reads row after row, while line scrolling shifts the page
 * and reads one record. All of this moves the table's own current record, so a method that needs a
 * certain record goes there first. Rows and columns count from 1, and record number 0 marks a row
 * without a record.
 */
#include "controls/DataListPager.h"

#include "util/Cp1252.h"

#include <algorithm>

CDataListPager::CDataListPager()
{
    // Slot 0 is unused so that a row number is its own index; slot 1 exists even before SetRows.
    m_aRecNo.assign(2, 0);
}

void CDataListPager::AddColumn()
{
    // Columns belong before the first fill: one added later has no texts, and scrolling down would
    // put its new text in row 1.
    ++m_nColumns;
    m_aColumnText.emplace_back();
}

void CDataListPager::SetRows(int rows)
{
    m_nRows = std::max(0, rows);
    // 10 rows need 11 slots. The page is blank after this until it is filled again.
    m_aRecNo.assign(static_cast<std::size_t>(std::max(m_nRows, 1)) + 1, 0);
    for (std::vector<QString>& texts : m_aColumnText)
        texts.clear();
    if (m_nCurRow > std::max(m_nRows, 1))
        m_nCurRow = 1;
}

void CDataListPager::UpdateBounds()
{
    m_nFirstRecNo = 0;
    m_nLastRecNo = 0;
    if (!m_pTable || !m_pTable->isValid()) {
        m_bEmpty = 1;
        return;
    }
    // top and bottom move the table, which is left on its last record.
    int rc = m_pTable->top();
    m_bEmpty = rc == r4eof ? 1 : 0;
    if (m_bEmpty)
        return;
    if (rc == r4success)
        m_nFirstRecNo = m_pTable->recNo();
    rc = m_pTable->bottom();
    if (rc == r4success)
        m_nLastRecNo = m_pTable->recNo();
}

long CDataListPager::GetSelectedRecNo() const
{
    // -1 means an empty table, while 0 means a selected row that holds no record.
    if (m_bEmpty)
        return -1;
    return recNoAt(m_nCurRow);
}

long CDataListPager::recNoAt(int row) const
{
    if (row < 1 || row >= static_cast<int>(m_aRecNo.size()))
        return 0;
    return m_aRecNo[static_cast<std::size_t>(row)];
}

QString CDataListPager::cellText(int row, int column) const
{
    if (column < 1 || column > m_nColumns || row < 1)
        return QString();
    const std::vector<QString>& texts = m_aColumnText[static_cast<std::size_t>(column - 1)];
    return row <= static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(row - 1)] : QString();
}

long CDataListPager::Position(long where)
{
    if (m_bEmpty || !m_pTable)
        return 0;
    int rc = 0;
    // The named positions are tested first, so they win over the number ranges below: above 0 is a
    // record number, 0 down to -100 a percentage.
    if (where == DL_TOP) {
        rc = m_pTable->top();
    } else if (where == DL_BOTTOM) {
        rc = m_pTable->bottom();
    } else if (where == DL_SEARCH) {
        rc = m_pTable->seek(ToCp1252String(m_searchKey ? m_searchKey(m_szSearch) : m_szSearch));
        // With the keys "Baker" and "Dent", "C" stops after its place, on "Dent", and "Z" runs off
        // the end and takes the last record.
        if (rc == r4found || rc == r4after)
            rc = r4success;
        else if (rc == r4eof)
            rc = m_pTable->bottom();
    } else if (where > 0) {
        rc = m_pTable->go(where);
        // A record that can no longer be reached gives the top of the table.
        if (rc != r4success)
            rc = m_pTable->top();
    } else if (where >= -100) {
        // -25 becomes 0.25, a quarter of the way down.
        rc = m_pTable->positionSet(static_cast<double>(-where) * 0.01);
    } else {
        return 0;
    }
    return rc == r4success ? m_pTable->recNo() : 0;
}

long CDataListPager::Skip(int count)
{
    if (m_bEmpty || !m_pTable)
        return 0;
    int rc = m_pTable->skip(count);
    // Running off either end stops on the first or last record, so callers see that nothing moved
    // when the number they started from comes back.
    if (rc == r4bof)
        rc = m_pTable->top();
    else if (rc == r4eof)
        rc = m_pTable->bottom();
    return rc == r4success ? m_pTable->recNo() : 0;
}

void CDataListPager::ReadRow(std::vector<QString>& texts)
{
    texts.assign(static_cast<std::size_t>(m_nColumns), QString());
    if (!m_reader)
        return;
    // The reader is given no record number, so the table must already stand on the wanted record.
    for (int c = 1; c <= m_nColumns; ++c)
        m_reader(texts[static_cast<std::size_t>(c - 1)], c);
}

void CDataListPager::FillPage(long where, int skip)
{
    for (std::vector<QString>& texts : m_aColumnText)
        texts.clear();
    std::fill(m_aRecNo.begin(), m_aRecNo.end(), 0);
    if (m_bEmpty)
        return;
    long n = Position(where);
    if (skip != 0)
        n = Skip(skip);
    std::vector<QString> row;
    for (int r = 1; r <= m_nRows; ++r) {
        m_aRecNo[static_cast<std::size_t>(r)] = n;
        // Rows past the end keep 0 and get no texts, so the text lists are only as long as the
        // filled rows.
        if (n == 0)
            continue;
        ReadRow(row);
        for (int c = 1; c <= m_nColumns; ++c)
            m_aColumnText[static_cast<std::size_t>(c - 1)].push_back(row[static_cast<std::size_t>(c - 1)]);
        // A skip that cannot move returns the record it started from: the
        // end of the table, and the rows below stay without a record.
        const long m = Skip(1);
        n = m == m_aRecNo[static_cast<std::size_t>(r)] ? 0 : m;
    }
}

bool CDataListPager::ScrollDownRow()
{
    if (m_bEmpty || m_nRows < 1)
        return false;
    const long last = recNoAt(m_nRows);
    if (last == 0)
        return false;
    // Filling a page leaves the table past the last row, so it goes back there before the step.
    Position(last);
    const long n = Skip(1);
    if (n == 0 || n == last)
        return false;
    std::vector<QString> row;
    ReadRow(row);
    for (int c = 1; c <= m_nColumns; ++c) {
        std::vector<QString>& texts = m_aColumnText[static_cast<std::size_t>(c - 1)];
        if (!texts.empty())
            texts.erase(texts.begin());
        texts.push_back(row[static_cast<std::size_t>(c - 1)]);
    }
    // With 5 rows, slots 2 to 5 move to 1 to 4 and the new record takes slot 5. m_nCurRow stays,
    // so the selection now means the next record.
    std::move(m_aRecNo.begin() + 2, m_aRecNo.begin() + m_nRows + 1, m_aRecNo.begin() + 1);
    m_aRecNo[static_cast<std::size_t>(m_nRows)] = n;
    return true;
}

bool CDataListPager::ScrollUpRow()
{
    if (m_bEmpty || m_nRows < 1)
        return false;
    const long first = recNoAt(1);
    if (first == 0)
        return false;
    Position(first);
    const long n = Skip(-1);
    if (n == 0 || n == first)
        return false;
    // Taken before the shift: a page with 3 of 5 rows filled grows to 4 texts, and only a full
    // page loses its last one.
    const bool full = recNoAt(m_nRows) != 0;
    std::vector<QString> row;
    ReadRow(row);
    for (int c = 1; c <= m_nColumns; ++c) {
        std::vector<QString>& texts = m_aColumnText[static_cast<std::size_t>(c - 1)];
        if (full && !texts.empty())
            texts.pop_back();
        texts.insert(texts.begin(), row[static_cast<std::size_t>(c - 1)]);
    }
    // The slots move towards the end over each other, so they are copied from the back.
    std::move_backward(m_aRecNo.begin() + 1, m_aRecNo.begin() + m_nRows, m_aRecNo.begin() + m_nRows + 1);
    m_aRecNo[1] = n;
    return true;
}

void CDataListPager::SelectLastFilledRow()
{
    m_nCurRow = 1;
    for (int row = m_nRows; row >= 1; --row)
        if (recNoAt(row) != 0) {
            m_nCurRow = row;
            return;
        }
}

void CDataListPager::MoveTo(long where)
{
    FillPage(where, 0);
    m_nCurRow = 1;
}

void CDataListPager::End()
{
    // With 10 rows it steps back 9 from the last record, which then lands in row 10; a shorter
    // table stops at its first record.
    FillPage(DL_BOTTOM, 1 - m_nRows);
    SelectLastFilledRow();
}

bool CDataListPager::PageUp()
{
    if (m_nRows < 1)
        return false;
    // Near the top the step back stops at the first record, so the page still starts with a record
    // there.
    FillPage(recNoAt(1), -m_nRows);
    m_nCurRow = 1;
    return true;
}

bool CDataListPager::PageDown()
{
    if (m_nRows < 1 || recNoAt(m_nRows) == 0)
        return false; // a page that is not full is the last one
    // When the last row already holds the table's last record, the step cannot move and the new
    // page shows that record alone.
    FillPage(recNoAt(m_nRows), 1);
    m_nCurRow = 1;
    return true;
}

CDataListPager::Moved CDataListPager::LineUp()
{
    if (m_nCurRow > 1) {
        --m_nCurRow;
        return Moved::Row;
    }
    // The selection stays on row 1 while the page shifts under it.
    return ScrollUpRow() ? Moved::Page : Moved::Nothing;
}

CDataListPager::Moved CDataListPager::LineDown()
{
    if (m_nCurRow < m_nRows) {
        if (recNoAt(m_nCurRow + 1) == 0)
            return Moved::Nothing;
        ++m_nCurRow;
        return Moved::Row;
    }
    return ScrollDownRow() ? Moved::Page : Moved::Nothing;
}

bool CDataListPager::SelectRow(int row)
{
    // True means the selection changed, so the row already selected gives false.
    if (row == m_nCurRow || row < 1 || row > m_nRows || recNoAt(row) == 0)
        return false;
    m_nCurRow = row;
    return true;
}

void CDataListPager::Refresh(long recNo)
{
    if (recNo == 0)
        recNo = recNoAt(1);
    FillPage(recNo, 0);
    // Keep the selection on a row that holds a record.
    if (!m_bEmpty && recNoAt(m_nCurRow) == 0)
        SelectLastFilledRow();
}

void CDataListPager::SelectRecord(long recNo)
{
    UpdateBounds();
    FillPage(recNoAt(1), 0);
    // Set before the search so that, when the record is not on the page, the refill below starts
    // with it on the selected row.
    m_nCurRow = 1;
    m_szSearch.clear();
    for (int row = 1; row <= m_nRows; ++row)
        if (recNoAt(row) == recNo && recNo != 0) {
            m_nCurRow = row;
            Refresh(0);
            return;
        }
    Refresh(recNo);
}

bool CDataListPager::DeleteSelected()
{
    if (!m_pTable || !m_pTable->isValid())
        return false;
    // deleteRec gets no record number, so the table must stand on the selected record when this is
    // called. UpdateBounds has to follow, since it moves the table.
    m_pTable->deleteRec();
    UpdateBounds();
    if (m_nCurRow == 1) {
        // Refresh(0) starts from slot 1, which still holds the deleted record; the record of row 2
        // takes its place, or the table's first when there is none.
        long top = recNoAt(2);
        if (top == 0)
            top = Position(DL_TOP);
        if (m_aRecNo.size() > 1)
            m_aRecNo[1] = top;
    } else {
        --m_nCurRow;
    }
    Refresh(0);
    return true;
}

bool CDataListPager::Restore(long top, long selected)
{
    FillPage(top, 0);
    // 0 stands for "not found" during the search and is replaced before the method returns.
    m_nCurRow = 0;
    for (int row = 1; row <= m_nRows; ++row)
        if (recNoAt(row) == selected)
            m_nCurRow = row;
    if (m_nCurRow == 0) {
        // Fewer rows now: the page starts with the selected record.
        FillPage(selected, 0);
        m_nCurRow = 1;
    }
    // Position falls back to the top when a record cannot be reached, so only this comparison
    // tells whether the wanted one is selected.
    return recNoAt(m_nCurRow) == selected;
}

void CDataListPager::ExtendSearch(const QString& folded)
{
    // The limit is tested before adding; once it is reached, further text is ignored and the same
    // search runs again.
    if (m_szSearch.size() < kMaxSearch)
        m_szSearch += folded;
    MoveTo(m_szSearch.isEmpty() ? DL_TOP : DL_SEARCH);
}

void CDataListPager::ShortenSearch()
{
    if (!m_szSearch.isEmpty())
        m_szSearch.chop(1);
    MoveTo(m_szSearch.isEmpty() ? DL_TOP : DL_SEARCH);
}

int CDataListPager::ScrollPosition(int range)
{
    if (m_bEmpty || !m_pTable)
        return -1;
    const long rec = recNoAt(m_nCurRow);
    if (rec == 0)
        return -1;
    m_pTable->go(rec);
    int pos = 0;
    // The ends are set by record number, so they do not depend on the fraction from position();
    // between them 0.25 of a range of 200 gives 50.
    if (rec == m_nFirstRecNo)
        pos = 0;
    else if (rec == m_nLastRecNo)
        pos = range;
    else
        pos = static_cast<int>(m_pTable->position() * range);
    // range must not be negative, as std::clamp needs its lower bound first.
    return std::clamp(pos, 0, range);
}
