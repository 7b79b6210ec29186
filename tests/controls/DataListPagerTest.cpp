// The list control's pager over small real tables, without any widget.

#include "controls/DataListPager.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Names "N00000" .. in tag order; record numbers run the other way, so the
// tag order is not the record order.
QString NameOf(int k)
{
    // Zero padding to five digits makes text order equal number order: key 12 gives "N00012",
    // which sorts after "N00002". Without the padding "N12" would sort before "N2".
    return QStringLiteral("N%1").arg(k, 5, 10, QLatin1Char('0'));
}

// The expected pages in the case tables are worked out for a window of this many rows, so changing
// it means reworking them.
constexpr int kRows = 5;

// Each test gets its own folder, engine, table and pager. Open builds a table and puts the pager
// on its first page. Keys turns the record numbers in view back into name keys, and Run builds the
// page to compare them with, so a test can state a whole page as a first key and a number of
// filled rows.
class DataListPagerTest : public ::testing::Test {
protected:
    void SetUp() override { code4init(c4); }

    void TearDown() override
    {
        // A test that opened no table has nothing to close. The tests that loop over cases also
        // call this by hand, and on their first pass no table is open yet.
        if (table.isValid()) {
            EXPECT_EQ(table.close(), 0);
        }
    }

    // A table of that many records with a NAME tag that leaves deleted records
    // out; record r holds the name of key records - r. The pager shows the
    // name and the record number, rows rows at a time, from the top.
    void Open(int records, int rows = kRows)
    {
        // The serial number gives each table opened within one test its own file: T1.DBF, T2.DBF
        // and so on.
        const std::string path = folder.str() + "T" + std::to_string(++serial) + ".DBF";
        ASSERT_EQ(table.create(c4, path, { { "NAME", 'C', 20, 0 }, { "CODE", 'N', 6, 0 } },
                      { { "NAME", "UPPER(NAME)", ".NOT. DELETED()", 0, 0 } }),
            0);
        {
            Field4 name(table, "NAME");
            Field4 code(table, "CODE");
            for (int r = 1; r <= records; ++r) {
                ASSERT_EQ(table.appendStart(), 0);
                // With 20 records, record 1 gets "N00019" and record 20 gets "N00000", so the tag
                // starts at record 20 and ends at record 1.
                name.assign(NameOf(records - r).toStdString());
                code.assignLong(r);
                ASSERT_EQ(table.append(), 0);
            }
        }
        // The tag is selected before the pager takes its bounds and first page, because the
        // expected keys follow tag order. In plain record order the list would start with the
        // highest key.
        table.select("NAME");
        pager.SetTable(&table);
        // The reader takes the text from the record the table stands on at that moment, so the
        // pager has to position the table before it asks for a cell. Trimming removes the blanks
        // that pad the fixed-width fields. The counter lets tests measure how much a move reads.
        pager.SetCellReader([this](QString& text, int column) {
            ++reads;
            Field4 field(table, column == 1 ? "NAME" : "CODE");
            text = QString::fromStdString(field.str()).trimmed();
        });
        pager.AddColumn();
        pager.AddColumn();
        // Home comes last, when the table, reader, columns, bounds and row count are all in place
        // for filling the first page.
        pager.UpdateBounds();
        pager.SetRows(rows);
        pager.Home();
        count = records;
    }

    // The keys of the rows in view, -1 for a row without a record.
    std::vector<int> Keys() const
    {
        std::vector<int> keys;
        for (int row = 1; row <= pager.rows(); ++row) {
            const long rec = pager.recNoAt(row);
            // The record number 0 marks a row without a record. Otherwise this undoes the
            // numbering from Open: with 20 records, record 17 is key 3.
            keys.push_back(rec == 0 ? -1 : count - static_cast<int>(rec));
        }
        return keys;
    }
    // Keys first .. first + n - 1 followed by rows without a record.
    std::vector<int> Run(int first, int n) const
    {
        // With five rows, Run(10, 2) gives 10, 11, -1, -1, -1, and Run(0, 0) gives a page of -1
        // only.
        std::vector<int> keys;
        for (int i = 0; i < pager.rows(); ++i)
            keys.push_back(i < n ? first + i : -1);
        return keys;
    }
    // Every filled row shows its own record's texts.
    void ExpectTextsMatchRecords() const
    {
        // CODE holds the record's own number, so both columns can be checked against recNoAt. This
        // catches texts that did not move along with their record numbers.
        for (int row = 1; row <= pager.rows(); ++row) {
            const long rec = pager.recNoAt(row);
            EXPECT_EQ(pager.cellText(row, 1), rec == 0 ? QString() : NameOf(count - static_cast<int>(rec)))
                << "row " << row;
            EXPECT_EQ(pager.cellText(row, 2), rec == 0 ? QString() : QString::number(rec)) << "row " << row;
        }
    }

    // Members are destroyed in reverse order: the pager goes before the table it points to, and
    // the folder goes last, after the table and engine that use its files.
    kftest::TempFolder folder;
    Code4 c4;
    Data4 table;
    CDataListPager pager;
    int count = 0;
    int reads = 0;
    int serial = 0;
};

enum class Step { Home, End, PageUp, PageDown, LineUp, LineDown };

TEST_F(DataListPagerTest, StepsMoveTheWindow)
{
    // With 20 records and five rows, whole pages start at keys 0, 5, 10 and 15. One more PageDown
    // would start at 20, which does not exist, so the page starts with the last key, 19, and fills
    // one row. PageUp from there goes back five keys, to 14.
    struct Case {
        const char* name;
        int records;
        std::vector<Step> steps;
        int first; // key of the first row
        int filled; // rows holding a record
        // Rows count from 1, so 5 is the bottom row of a full window.
        int current;
    } cases[] = {
        { "first page", 20, {}, 0, 5, 1 },
        { "PgDn", 20, { Step::PageDown }, 5, 5, 1 },
        { "PgDn PgDn PgUp", 20, { Step::PageDown, Step::PageDown, Step::PageUp }, 5, 5, 1 },
        { "PgUp at the top", 20, { Step::PageUp }, 0, 5, 1 },
        { "PgUp from the second row of the page", 20, { Step::PageDown, Step::LineDown, Step::PageUp }, 0, 5,
            1 },
        { "PgDn to the last whole page", 20, { Step::PageDown, Step::PageDown, Step::PageDown }, 15, 5, 1 },
        { "PgDn past the last whole page starts with the last record", 20,
            { Step::PageDown, Step::PageDown, Step::PageDown, Step::PageDown }, 19, 1, 1 },
        { "PgDn on a page that is not full stays", 20,
            { Step::PageDown, Step::PageDown, Step::PageDown, Step::PageDown, Step::PageDown }, 19, 1, 1 },
        { "PgUp from the page of the last record", 20,
            { Step::PageDown, Step::PageDown, Step::PageDown, Step::PageDown, Step::PageUp }, 14, 5, 1 },
        { "End", 20, { Step::End }, 15, 5, 5 },
        { "End Home", 20, { Step::End, Step::Home }, 0, 5, 1 },
        { "Down Down", 20, { Step::LineDown, Step::LineDown }, 0, 5, 3 },
        { "Up at the top", 20, { Step::LineUp }, 0, 5, 1 },
        { "Down past the last row scrolls one", 20,
            { Step::LineDown, Step::LineDown, Step::LineDown, Step::LineDown, Step::LineDown }, 1, 5, 5 },
        { "PgDn Up scrolls one back", 20, { Step::PageDown, Step::LineUp }, 4, 5, 1 },
        { "End Down at the end", 20, { Step::End, Step::LineDown }, 15, 5, 5 },
        { "short table", 3, {}, 0, 3, 1 },
        { "short table PgDn", 3, { Step::PageDown }, 0, 3, 1 },
        { "short table PgUp", 3, { Step::PageUp }, 0, 3, 1 },
        { "short table End", 3, { Step::End }, 0, 3, 3 },
        { "short table Down past the last record", 3, { Step::End, Step::LineDown }, 0, 3, 3 },
        { "table as long as the window End", 5, { Step::End }, 0, 5, 5 },
        { "table as long as the window PgDn", 5, { Step::PageDown }, 4, 1, 1 },
        { "one record", 1, { Step::End, Step::LineDown, Step::PageDown, Step::LineUp }, 0, 1, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework runs SetUp and TearDown once per test, not once per case, so the table of
        // the case before is closed here.
        TearDown();
        // A new pager keeps columns, position and selection of one case from reaching the next,
        // since Open sets everything up again.
        pager = CDataListPager();
        Open(c.records);
        for (Step s : c.steps) {
            switch (s) {
            case Step::Home:
                pager.Home();
                break;
            case Step::End:
                pager.End();
                break;
            case Step::PageUp:
                pager.PageUp();
                break;
            case Step::PageDown:
                pager.PageDown();
                break;
            case Step::LineUp:
                pager.LineUp();
                break;
            case Step::LineDown:
                pager.LineDown();
                break;
            }
        }
        EXPECT_EQ(Keys(), Run(c.first, c.filled));
        EXPECT_EQ(pager.currentRow(), c.current);
        EXPECT_EQ(pager.GetSelectedRecNo(), pager.recNoAt(c.current));
        ExpectTextsMatchRecords();
    }
}

TEST_F(DataListPagerTest, LineStepsSayWhatMoved)
{
    Open(20);
    using Moved = CDataListPager::Moved;
    EXPECT_EQ(pager.LineUp(), Moved::Nothing); // at the top
    EXPECT_EQ(pager.LineDown(), Moved::Row);
    EXPECT_EQ(pager.LineUp(), Moved::Row);
    // Starting at 1 makes four steps, which take the current row from 1 to 5. The next step finds
    // no row below and has to scroll the page.
    for (int i = 1; i < kRows; ++i)
        EXPECT_EQ(pager.LineDown(), Moved::Row);
    EXPECT_EQ(pager.LineDown(), Moved::Page);
    EXPECT_EQ(Keys(), Run(1, kRows));
    pager.End();
    EXPECT_EQ(pager.LineDown(), Moved::Nothing);
    EXPECT_FALSE(pager.ScrollDownRow());
    pager.Home();
    EXPECT_FALSE(pager.ScrollUpRow());
    EXPECT_EQ(Keys(), Run(0, kRows));
}

TEST_F(DataListPagerTest, ScrollingByRowsKeepsTheTextsInStep)
{
    Open(12);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(pager.ScrollDownRow());
    EXPECT_EQ(Keys(), Run(4, kRows));
    ExpectTextsMatchRecords();
    EXPECT_TRUE(pager.ScrollUpRow());
    EXPECT_EQ(Keys(), Run(3, kRows));
    ExpectTextsMatchRecords();
    // One record read per step, not a page.
    reads = 0;
    EXPECT_TRUE(pager.ScrollDownRow());
    // One new record with two columns costs two reads. Refilling all five rows would cost ten.
    EXPECT_EQ(reads, 2);
}

TEST_F(DataListPagerTest, ScrollingUpOnAPageThatIsNotFullKeepsItsRows)
{
    Open(12);
    pager.PageDown();
    pager.PageDown(); // keys 10, 11 and three rows without a record
    ASSERT_EQ(Keys(), Run(10, 2));
    EXPECT_TRUE(pager.ScrollUpRow());
    // Key 9 comes in at the top and pushes 10 and 11 down one row, so three rows are filled and
    // two stay without a record.
    EXPECT_EQ(Keys(), Run(9, 3));
    ExpectTextsMatchRecords();
}

TEST_F(DataListPagerTest, AnEmptyTableShowsNoRecordAndMovesNothing)
{
    Open(0);
    EXPECT_TRUE(pager.isEmpty());
    // Two different values stand for no record: 0 for the bounds and the rows, -1 for the
    // selection.
    EXPECT_EQ(pager.firstRecNo(), 0);
    EXPECT_EQ(pager.lastRecNo(), 0);
    EXPECT_EQ(Keys(), Run(0, 0));
    EXPECT_EQ(pager.GetSelectedRecNo(), -1);
    EXPECT_FALSE(pager.PageDown());
    EXPECT_EQ(pager.LineDown(), CDataListPager::Moved::Nothing);
    EXPECT_EQ(pager.LineUp(), CDataListPager::Moved::Nothing);
    EXPECT_FALSE(pager.ScrollDownRow());
    EXPECT_FALSE(pager.ScrollUpRow());
    EXPECT_FALSE(pager.SelectRow(1));
    pager.End();
    pager.ExtendSearch(QStringLiteral("N"));
    EXPECT_EQ(Keys(), Run(0, 0));
    EXPECT_EQ(pager.Position(DL_TOP), 0);
    EXPECT_EQ(pager.Skip(1), 0);
    EXPECT_EQ(pager.ScrollPosition(100), -1);
    // The count runs from the start of the test, so neither the first fill in Open nor the moves
    // above asked for a cell.
    EXPECT_EQ(reads, 0);
}

TEST_F(DataListPagerTest, NoTableIsAnEmptyList)
{
    // Open is not called, so the pager has columns and rows but was never given a table.
    pager.AddColumn();
    pager.UpdateBounds();
    pager.SetRows(kRows);
    pager.Home();
    EXPECT_TRUE(pager.isEmpty());
    EXPECT_EQ(pager.recNoAt(1), 0);
    EXPECT_FALSE(pager.DeleteSelected());
    EXPECT_EQ(pager.ScrollPosition(100), -1);
}

TEST_F(DataListPagerTest, DeletedRecordsAreLeftOut)
{
    Open(10);
    // Delete the records of keys 1 and 2 behind the pager's back.
    for (int key : { 1, 2 }) {
        // Record r holds key 10 - r, so key 1 is deleted through record 9 and key 2 through record
        // 8.
        ASSERT_EQ(table.go(10 - key), 0);
        table.deleteRec();
    }
    // The pager took no part in these deletes, so its bounds are taken again before the page is
    // refilled.
    pager.UpdateBounds();
    pager.Refresh(0);
    EXPECT_EQ(Keys(), (std::vector<int> { 0, 3, 4, 5, 6 }));
    ExpectTextsMatchRecords();
    pager.End();
    EXPECT_EQ(Keys(), (std::vector<int> { 5, 6, 7, 8, 9 }));
    EXPECT_TRUE(pager.ScrollUpRow());
    EXPECT_EQ(Keys(), (std::vector<int> { 4, 5, 6, 7, 8 }));
    EXPECT_TRUE(pager.ScrollUpRow());
    EXPECT_EQ(Keys(), (std::vector<int> { 3, 4, 5, 6, 7 }));
    // The tag leaves out keys 1 and 2, so one step up from key 3 lands on key 0, and the next step
    // has nowhere to go.
    EXPECT_TRUE(pager.ScrollUpRow());
    EXPECT_EQ(Keys(), (std::vector<int> { 0, 3, 4, 5, 6 }));
    EXPECT_FALSE(pager.ScrollUpRow());
}

TEST_F(DataListPagerTest, DeletingTheSelectedRecordClosesTheGap)
{
    struct Case {
        const char* name;
        int downs; // line steps before the delete
        std::vector<int> keys;
        int current;
    } cases[] = {
        { "first row", 0, { 1, 2, 3, 4, 5 }, 1 },
        { "third row", 2, { 0, 1, 3, 4, 5 }, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        pager = CDataListPager();
        Open(10);
        for (int i = 0; i < c.downs; ++i)
            pager.LineDown();
        // DeleteSelected is called with the table already standing on the selected record.
        ASSERT_EQ(table.go(pager.GetSelectedRecNo()), 0);
        EXPECT_TRUE(pager.DeleteSelected());
        // The rows below the deleted one move up and the next record fills the bottom. Deleting
        // key 2 from 0 to 4 leaves 0, 1, 3, 4 and brings in 5, and the selection moves to the row
        // above. From the first row it stays in row 1, on the next record.
        EXPECT_EQ(Keys(), c.keys);
        EXPECT_EQ(pager.currentRow(), c.current);
        ExpectTextsMatchRecords();
    }
}

TEST_F(DataListPagerTest, DeletingTheOnlyRecordEmptiesTheList)
{
    Open(1);
    ASSERT_EQ(table.go(pager.GetSelectedRecNo()), 0);
    EXPECT_TRUE(pager.DeleteSelected());
    EXPECT_TRUE(pager.isEmpty());
    EXPECT_EQ(Keys(), Run(0, 0));
    EXPECT_EQ(pager.GetSelectedRecNo(), -1);
}

TEST_F(DataListPagerTest, SelectRecordShowsItWhereItCan)
{
    // Record 20 - k holds key k, so the calls below can be read by key: 20 - 3 selects key 3,
    // which is in row 4 of the first page.
    Open(20);
    // A record in view becomes the current row; the page stays.
    pager.SelectRecord(20 - 3);
    EXPECT_EQ(Keys(), Run(0, kRows));
    EXPECT_EQ(pager.currentRow(), 4);
    // A record out of view starts the page.
    pager.SelectRecord(20 - 12);
    EXPECT_EQ(Keys(), Run(12, kRows));
    EXPECT_EQ(pager.currentRow(), 1);
    // Near the end the page is not full and the selection stays on a record.
    pager.SelectRecord(20 - 18);
    EXPECT_EQ(Keys(), Run(18, 2));
    EXPECT_EQ(pager.GetSelectedRecNo(), 20 - 18);
}

TEST_F(DataListPagerTest, SearchPlacesThePageAtTheFirstKeyAtOrAfterIt)
{
    Open(20);
    // A search text may be only the start of a key: "N0001" first matches "N00010". "N000155"
    // sorts between "N00015" and "N00016", so the page starts at 16 and the keys 16 to 19 fill
    // four rows.
    struct Case {
        const char* typed;
        int first;
        int filled;
    } cases[] = {
        { "N0001", 10, 5 }, { "N00015", 15, 5 }, { "N000155", 16, 4 }, // not found: the next key
        { "Z", 19, 1 }, // past the end: the last record
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // ExtendSearch adds to the text already there, so each case has to start from an empty
        // one.
        pager.ClearSearch();
        // This moves the selection off row 1, so the check for row 1 below shows that the search
        // itself set it.
        pager.LineDown();
        pager.ExtendSearch(QString::fromLatin1(c.typed));
        EXPECT_EQ(pager.searchText(), QString::fromLatin1(c.typed));
        EXPECT_EQ(Keys(), Run(c.first, c.filled));
        EXPECT_EQ(pager.currentRow(), 1);
    }
    // Shortening back to nothing returns to the top.
    pager.ClearSearch();
    pager.ExtendSearch(QStringLiteral("N00012"));
    EXPECT_EQ(Keys(), Run(12, kRows));
    pager.ShortenSearch();
    EXPECT_EQ(pager.searchText(), QStringLiteral("N0001"));
    EXPECT_EQ(Keys(), Run(10, kRows));
    // Five characters are left, so the sixth call meets an empty text and must leave the list at
    // the top.
    for (int i = 0; i < 6; ++i)
        pager.ShortenSearch();
    EXPECT_TRUE(pager.searchText().isEmpty());
    EXPECT_EQ(Keys(), Run(0, kRows));
}

TEST_F(DataListPagerTest, SearchTextStopsAtItsLongest)
{
    Open(3);
    for (int i = 0; i < CDataListPager::kMaxSearch + 5; ++i)
        pager.ExtendSearch(QStringLiteral("N"));
    EXPECT_EQ(pager.searchText().size(), CDataListPager::kMaxSearch);
}

TEST_F(DataListPagerTest, FewerRowsKeepTheSelectedRecordInView)
{
    // Before the resize the page starts at key 5 and key 8 is selected in row 4. Eight or four
    // rows still include row 4, so the top stays. Two rows do not, so key 8 becomes the top.
    struct Case {
        const char* name;
        int rows;
        std::vector<int> keys;
        int current;
        bool kept;
    } cases[] = {
        { "more rows", 8, { 5, 6, 7, 8, 9, 10, 11, 12 }, 4, true },
        { "rows still holding it", 4, { 5, 6, 7, 8 }, 4, true },
        { "too few for it: the page starts with it", 2, { 8, 9 }, 1, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        pager = CDataListPager();
        Open(20);
        pager.PageDown();
        for (int i = 0; i < 3; ++i)
            pager.LineDown();
        // Both numbers are read before SetRows, which empties the rows they come from.
        const long top = pager.recNoAt(1);
        const long selected = pager.GetSelectedRecNo();
        pager.SetRows(c.rows);
        EXPECT_EQ(pager.recNoAt(1), 0); // emptied until refilled
        EXPECT_EQ(pager.Restore(top, selected), c.kept);
        EXPECT_EQ(Keys(), c.keys);
        EXPECT_EQ(pager.currentRow(), c.current);
        EXPECT_EQ(pager.GetSelectedRecNo(), selected);
    }
}

TEST_F(DataListPagerTest, ScrollPositionStandsTheTableOnTheSelection)
{
    Open(20);
    // The first record in tag order has the highest number, so the first bound is larger than the
    // last.
    EXPECT_EQ(pager.firstRecNo(), 20);
    EXPECT_EQ(pager.lastRecNo(), 1);
    EXPECT_EQ(pager.ScrollPosition(100), 0);
    // Besides returning the position, ScrollPosition leaves the table on the selected record.
    EXPECT_EQ(table.recNo(), 20);
    pager.End();
    EXPECT_EQ(pager.ScrollPosition(100), 100);
    EXPECT_EQ(table.recNo(), 1);
    // Negative values are relative positions from 0 to -100, so this goes to about the middle. The
    // checks ask only for a place strictly between the ends.
    pager.MoveTo(-50);
    const int middle = pager.ScrollPosition(100);
    EXPECT_GT(middle, 0);
    EXPECT_LT(middle, 100);
    EXPECT_EQ(table.recNo(), pager.GetSelectedRecNo());
}

TEST_F(DataListPagerTest, PositionCodes)
{
    Open(10);
    EXPECT_EQ(pager.Position(DL_TOP), 10);
    EXPECT_EQ(pager.Position(DL_BOTTOM), 1);
    // A positive value is a record number, not a place in the tag.
    EXPECT_EQ(pager.Position(4), 4);
    EXPECT_EQ(pager.Position(99), 10); // no such record: the first
    EXPECT_EQ(pager.Position(0), 10); // relative position 0
    EXPECT_EQ(pager.Position(-100), 1);
    EXPECT_EQ(pager.Position(-500), 0); // no such code
    // Skip counts from where the table stands, so it is put back on the first record. From there
    // three steps in tag order lead from record 10 to record 7, and a step count past the end
    // stops at record 1.
    EXPECT_EQ(pager.Position(DL_TOP), 10);
    EXPECT_EQ(pager.Skip(-1), 10); // cannot move: the record it started from
    EXPECT_EQ(pager.Skip(3), 7);
    EXPECT_EQ(pager.Skip(50), 1);
}

TEST_F(DataListPagerTest, RowsWithoutAReaderHoldEmptyTexts)
{
    Open(3);
    pager.SetCellReader(nullptr);
    // The refill still finds the records, so the rows keep their record numbers while their texts
    // stay empty.
    pager.Refresh(0);
    EXPECT_EQ(Keys(), Run(0, 3));
    EXPECT_TRUE(pager.cellText(1, 1).isEmpty());
    EXPECT_TRUE(pager.cellText(1, 3).isEmpty()); // no such column
    // Rows count from 1, so row 0 does not exist and gives an empty text, as a missing column
    // does.
    EXPECT_TRUE(pager.cellText(0, 1).isEmpty());
}

} // namespace
