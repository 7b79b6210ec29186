#include "controls/CDataList.h"

#include "TestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Names "N00000" .. in tag order; record numbers run the other way, so the
// tag order is not the record order.
QString NameOf(int k)
{
    return QStringLiteral("N%1").arg(k, 5, 10, QLatin1Char('0'));
}

// Builds a table of count records with a NAME tag. Record r holds the name
// of key count - r.
std::string BuildTable(Code4& c4, const QString& folder, const char* file, int count)
{
    const std::string path = (folder + QString::fromLatin1(file)).toStdString();
    Data4 table;
    EXPECT_EQ(table.create(c4, path, { { "NAME", 'C', 20, 0 }, { "CODE", 'N', 6, 0 } },
                  { { "NAME", "UPPER(NAME)", ".NOT. DELETED()", 0, 0 } }),
        0);
    Field4 name(table, "NAME");
    Field4 code(table, "CODE");
    for (int r = 1; r <= count; ++r) {
        table.appendStart();
        name.assign(NameOf(count - r).toStdString());
        code.assignLong(r);
        EXPECT_EQ(table.append(), 0);
    }
    table.close();
    return path;
}

// A list over the test table: the name (searched) and the record number.
class NameList : public CDataList {
public:
    NameList(Data4& table, bool search)
        : m_table(table)
        , m_bSearch(search)
    {
    }

    void Setup() override
    {
        m_pTable = &m_table;
        m_table.select("NAME");
        m_nSearchCol = m_bSearch ? 1 : 0;
        m_bRowLines = m_bSearch ? 0 : 1;
        UpdateBounds();
        AddColumn(QStringLiteral("Name"), -1, DL_LEFT);
        AddColumn(QStringLiteral("Code"), 8, DL_RIGHT);
    }
    void GetCellText(QString& text, int column) override
    {
        Field4 field(m_table, column == 1 ? "NAME" : "CODE");
        text = QString::fromStdString(field.str()).trimmed();
    }

private:
    Data4& m_table;
    bool m_bSearch;
};

// An owner that records every notification in order.
class Owner : public QWidget {
public:
    std::vector<int> codes;
};

class DataListTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_folder = std::make_unique<kftest::TempFolder>();
        s_c4 = std::make_unique<Code4>();
        code4init(*s_c4);
        s_bigPath = BuildTable(*s_c4, s_folder->path(), "BIG.DBF", kBig);
    }
    static void TearDownTestSuite()
    {
        s_c4.reset();
        s_folder.reset();
    }

    void TearDown() override
    {
        list.reset();
        if (table.isValid())
            table.close();
    }

    // Opens a table and shows a list over it in an owner, rows rows tall.
    void Open(const std::string& path, bool search = true, int rows = 12)
    {
        ASSERT_EQ(table.open(*s_c4, path), 0);
        list = std::make_unique<NameList>(table, search);
        list->Setup();
        owner.resize(400, 800);
        owner.show();
        const int rowHeight = QFontMetrics(owner.font()).height() + 1;
        QObject::connect(list.get(), &CDataList::notified, &owner, [this](int id, int code) {
            EXPECT_EQ(id, IDC_DATALIST);
            owner.codes.push_back(code);
        });
        // The frame adds a few pixels; the rows are what fits the viewport.
        list->Create(
            &owner, QRect(0, 0, 300, (rows + 1) * rowHeight + 2 * list->frameWidth() + rowHeight / 2));
        ASSERT_EQ(list->rows(), rows);
        list->setFocus();
        owner.codes.clear();
    }

    std::string SmallTable(int count)
    {
        static int serial = 0;
        const std::string file = "S" + std::to_string(++serial) + ".DBF";
        return BuildTable(*s_c4, s_folder->path(), file.c_str(), count);
    }

    QString top() const { return list->cellText(1, 1); }
    QString selected() const { return list->cellText(list->currentRow(), 1); }
    void key(Qt::Key k) { QTest::keyClick(list.get(), k); }

    static constexpr int kBig = 10000;
    static inline std::unique_ptr<kftest::TempFolder> s_folder;
    static inline std::unique_ptr<Code4> s_c4;
    static inline std::string s_bigPath;

    Owner owner;
    Data4 table;
    std::unique_ptr<NameList> list;
};

TEST_F(DataListTest, FirstPageHoldsOnlyTheRowsInView)
{
    Open(s_bigPath);
    const int rows = list->rows();
    for (int row = 1; row <= rows; ++row) {
        EXPECT_EQ(list->cellText(row, 1), NameOf(row - 1));
        EXPECT_EQ(list->recNoAt(row), kBig - (row - 1));
        EXPECT_EQ(list->cellText(row, 2), QString::number(kBig - (row - 1)));
    }
    EXPECT_EQ(list->recNoAt(rows + 1), 0);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(list->GetSelectedRecNo(), kBig);
    EXPECT_EQ(list->scrollPos(), 0);
    EXPECT_EQ(list->headerHeight(), list->rowHeight());
    // The -1 column takes what the fixed column leaves.
    EXPECT_EQ(list->columnLeft(3), list->viewport()->width());
    EXPECT_EQ(list->columnLeft(3) - list->columnLeft(2), 8 * QFontMetrics(list->font()).averageCharWidth());
}

TEST_F(DataListTest, KeysMoveThePage)
{
    Open(s_bigPath);
    const int R = list->rows();
    struct Step {
        const char* name;
        std::vector<Qt::Key> keys;
        int top; // key of the first row
        int current; // current row
    } steps[] = {
        { "PgDn", { Qt::Key_PageDown }, R, 1 },
        { "PgDn PgDn PgUp", { Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp }, R, 1 },
        { "PgUp at the top", { Qt::Key_PageUp }, 0, 1 },
        { "End", { Qt::Key_End }, kBig - R, R },
        { "End PgDn: a page starting with the last record", { Qt::Key_End, Qt::Key_PageDown }, kBig - 1, 1 },
        { "End Home", { Qt::Key_End, Qt::Key_Home }, 0, 1 },
        { "Down", { Qt::Key_Down, Qt::Key_Down }, 0, 3 },
        { "Up at the top", { Qt::Key_Up }, 0, 1 },
        { "PgDn Up scrolls one back", { Qt::Key_PageDown, Qt::Key_Up }, R - 1, 1 },
        { "End Down at the end", { Qt::Key_End, Qt::Key_Down }, kBig - R, R },
        { "Left and Right move nothing", { Qt::Key_Down, Qt::Key_Left, Qt::Key_Right }, 0, 2 },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        key(Qt::Key_Home);
        for (Qt::Key k : s.keys)
            key(k);
        EXPECT_EQ(top(), NameOf(s.top));
        EXPECT_EQ(list->currentRow(), s.current);
        // The table stands on the selection.
        EXPECT_EQ(table.recNo(), list->GetSelectedRecNo());
    }

    // Down past the last visible row scrolls one record and keeps the row.
    key(Qt::Key_Home);
    for (int i = 0; i < R; ++i)
        key(Qt::Key_Down);
    EXPECT_EQ(top(), NameOf(1));
    EXPECT_EQ(list->currentRow(), R);
    EXPECT_EQ(selected(), NameOf(R));
}

TEST_F(DataListTest, ScrollBarShowsTheRelativePositionWithExactEnds)
{
    Open(s_bigPath);
    key(Qt::Key_End);
    EXPECT_EQ(list->scrollPos(), 100);
    key(Qt::Key_Home);
    EXPECT_EQ(list->scrollPos(), 0);

    // Letting the thumb go at 50 fills the page from the middle of the tag.
    QScrollBar* bar = list->verticalScrollBar();
    owner.codes.clear();
    bar->setSliderDown(true);
    bar->setSliderPosition(50);
    bar->setSliderDown(false);
    const int k = top().mid(1).toInt();
    // The engine's relative positions are estimates from the index tree.
    EXPECT_NEAR(k, kBig / 2, kBig / 20);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_NEAR(list->scrollPos(), 50, 5);
    EXPECT_EQ(owner.codes, (std::vector<int> { DLN_SELCHANGING }));

    // A page step of the bar is a page down.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(top(), NameOf(k + list->rows()));
}

TEST_F(DataListTest, NotificationsComeInOrder)
{
    Open(s_bigPath);
    const std::vector<int> step { DLN_SELCHANGING, DLN_SELCHANGE };
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<int> codes;
    } cases[] = {
        { "a key", [this] { key(Qt::Key_PageDown); }, step },
        { "a key held down",
            [this] {
                QTest::keyPress(list.get(), Qt::Key_Down);
                QTest::keyPress(list.get(), Qt::Key_Down, {}, -1);
                QTest::keyRelease(list.get(), Qt::Key_Down);
            },
            { DLN_SELCHANGING, DLN_SELCHANGING, DLN_SELCHANGE } },
        { "a click",
            [this] { QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(3).center()); },
            step },
        { "a double-click",
            [this] {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(2).center());
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(2).center());
            },
            { DLN_SELCHANGING, DLN_SELCHANGE, DLN_DBLCLK } },
        { "a search keystroke", [this] { QTest::keyClick(list.get(), Qt::Key_N); }, step },
        { "Tab is the dialog's", [this] { key(Qt::Key_Tab); }, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner.codes.clear();
        c.act();
        EXPECT_EQ(owner.codes, c.codes);
    }
}

TEST_F(DataListTest, ResizingKeepsTheSelectedRecord)
{
    Open(s_bigPath);
    key(Qt::Key_PageDown);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    const long chosen = list->GetSelectedRecNo();
    const QString chosenText = selected();
    const QString topBefore = top();
    const int rowHeight = list->rowRect(2).top() - list->rowRect(1).top();
    struct Case {
        const char* name;
        int rows; // rows of the new size
        bool sameTop;
    } cases[] = {
        { "taller", 20, true },
        { "still holding the selection", 4, true },
        { "too small for the selection's row", 2, false },
        { "back to the first size", 12, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner.codes.clear();
        list->resize(300, (c.rows + 1) * rowHeight + 2 * list->frameWidth() + rowHeight / 2);
        ASSERT_EQ(list->rows(), c.rows);
        EXPECT_EQ(list->GetSelectedRecNo(), chosen);
        EXPECT_EQ(selected(), chosenText);
        EXPECT_EQ(table.recNo(), chosen);
        if (c.sameTop) {
            EXPECT_EQ(top(), topBefore);
        }
        // Nothing changed for the owner, so it hears nothing.
        EXPECT_TRUE(owner.codes.empty());
    }
}

TEST_F(DataListTest, AListThatGetsItsFirstRowsTellsTheOwnerTheWholeStep)
{
    Open(s_bigPath);
    const int rowHeight = list->rowRect(2).top() - list->rowRect(1).top();
    list->resize(300, rowHeight / 2); // no row fits
    ASSERT_EQ(list->rows(), 0);
    EXPECT_TRUE(owner.codes.empty());
    list->resize(300, 8 * rowHeight);
    ASSERT_GT(list->rows(), 0);
    EXPECT_EQ(owner.codes, (std::vector<int> { DLN_SELCHANGING, DLN_SELCHANGE }));
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(table.recNo(), list->GetSelectedRecNo());
}

TEST_F(DataListTest, TheWheelScrollsThePage)
{
    Open(s_bigPath);
    const int lines = QApplication::wheelScrollLines();
    const QString first = top();
    const auto wheel = [this](int delta) {
        QWheelEvent event(QPointF(10, 30), QPointF(list->viewport()->mapToGlobal(QPoint(10, 30))), QPoint(),
            QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list->viewport(), &event);
    };
    wheel(-120); // one notch towards the user: down, by the desktop's lines per notch
    EXPECT_EQ(std::abs(top().mid(1).toInt() - first.mid(1).toInt()), lines);
    EXPECT_EQ(owner.codes, (std::vector<int> { DLN_SELCHANGING, DLN_SELCHANGE }));
    EXPECT_EQ(table.recNo(), list->GetSelectedRecNo());
    const QString afterOne = top();
    // Half notches add up to one.
    wheel(-60);
    EXPECT_EQ(top(), afterOne);
    wheel(-60);
    EXPECT_NE(top(), afterOne);
    // Back up two notches: where it started.
    wheel(240);
    EXPECT_EQ(top(), first);
    // At the top the wheel cannot go further.
    wheel(120);
    EXPECT_EQ(top(), first);
}

TEST_F(DataListTest, ClickSelectsTheRowUnderThePointer)
{
    Open(s_bigPath);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(4).center());
    EXPECT_EQ(list->currentRow(), 4);
    EXPECT_EQ(list->GetSelectedRecNo(), kBig - 3);
    EXPECT_EQ(table.recNo(), kBig - 3);
    EXPECT_FALSE(list->isTracking());
}

TEST_F(DataListTest, HoldingTheButtonOutsideTheRowsScrollsOneRecordPerStep)
{
    Open(s_bigPath);
    list->setAutoScrollInterval(5);
    key(Qt::Key_PageDown);
    key(Qt::Key_PageDown); // top row: key 2R
    const int R = list->rows();

    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, QPoint(10, list->headerHeight() / 2));
    EXPECT_EQ(top(), NameOf(2 * R - 1)); // one at the press
    QTest::qWait(60);
    const int afterWait = top().mid(1).toInt();
    EXPECT_LT(afterWait, 2 * R - 1);
    EXPECT_GE(afterWait, 0);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, QPoint(10, list->headerHeight() / 2));
    QTest::qWait(30);
    EXPECT_EQ(top().mid(1).toInt(), afterWait); // stopped with the release

    owner.codes.clear();
    const QPoint below(10, list->rowsBottom() + 1);
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, below);
    QTest::qWait(60);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, below);
    EXPECT_GT(top().mid(1).toInt(), afterWait);
    EXPECT_EQ(owner.codes, (std::vector<int> { DLN_SELCHANGING, DLN_SELCHANGE }));
}

TEST_F(DataListTest, IncrementalSearch)
{
    Open(s_bigPath);
    QTest::keyClicks(list.get(), QStringLiteral("n05"));
    EXPECT_EQ(list->searchText(), QStringLiteral("N05"));
    EXPECT_EQ(top(), NameOf(5000));
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_NEAR(list->scrollPos(), 50, 5);
    QTest::keyClicks(list.get(), QStringLiteral("9"));
    EXPECT_EQ(top(), NameOf(5900));
    for (int i = 0; i < 4; ++i)
        key(Qt::Key_Backspace);
    EXPECT_TRUE(list->searchText().isEmpty());
    EXPECT_EQ(top(), NameOf(0));

    QTest::keyClicks(list.get(), QStringLiteral("Z")); // past the last key
    EXPECT_EQ(top(), NameOf(kBig - 1));
    key(Qt::Key_Down); // any navigation clears the text
    EXPECT_TRUE(list->searchText().isEmpty());

    // Delete and Escape are keys, not characters of the search text (the
    // window system gives them the control characters DEL and ESC).
    key(Qt::Key_Home);
    for (const auto& [k, text] :
        { std::pair { Qt::Key_Delete, "\x7f" }, std::pair { Qt::Key_Escape, "\x1b" } }) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, QString::fromLatin1(text));
        QApplication::sendEvent(list.get(), &press);
    }
    EXPECT_TRUE(list->searchText().isEmpty());
    EXPECT_EQ(top(), NameOf(0));

    // At most 231 characters.
    key(Qt::Key_Home);
    QTest::keyClicks(list.get(), QString(CDataList::kMaxSearch + 1, QLatin1Char('N')));
    EXPECT_EQ(list->searchText().size(), CDataList::kMaxSearch);
}

TEST_F(DataListTest, WithoutASearchColumnCharactersPassOn)
{
    Open(s_bigPath, false);
    key(Qt::Key_PageDown);
    owner.codes.clear();
    QTest::keyClicks(list.get(), QStringLiteral("n05"));
    EXPECT_TRUE(list->searchText().isEmpty());
    EXPECT_EQ(top(), NameOf(list->rows()));
    EXPECT_TRUE(owner.codes.empty());
}

TEST_F(DataListTest, FewerRecordsThanRows)
{
    Open(SmallTable(3));
    EXPECT_EQ(list->recNoAt(4), 0);
    EXPECT_TRUE(list->cellText(4, 1).isEmpty());
    key(Qt::Key_PageDown);
    EXPECT_EQ(top(), NameOf(0));
    for (int i = 0; i < 5; ++i)
        key(Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 3);
    key(Qt::Key_Home);
    key(Qt::Key_End);
    EXPECT_EQ(list->currentRow(), 3);
    EXPECT_EQ(top(), NameOf(0));
    // A click below the last record changes nothing.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(6).center());
    EXPECT_EQ(list->currentRow(), 3);
}

TEST_F(DataListTest, EmptyTable)
{
    Open(SmallTable(0));
    EXPECT_TRUE(list->isEmpty());
    EXPECT_EQ(list->GetSelectedRecNo(), -1);
    for (Qt::Key k : { Qt::Key_PageDown, Qt::Key_End, Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_N })
        key(k);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(2).center());
    EXPECT_TRUE(owner.codes.empty());
    EXPECT_EQ(list->recNoAt(1), 0);

    // The first record added shows and is selected.
    Field4 name(table, "NAME");
    table.appendStart();
    name.assign("FIRST");
    ASSERT_EQ(table.append(), 0);
    const long rec = table.recNo();
    list->SelectRecord(rec);
    EXPECT_FALSE(list->isEmpty());
    EXPECT_EQ(list->GetSelectedRecNo(), rec);
    EXPECT_EQ(top(), QStringLiteral("FIRST"));
    EXPECT_EQ(list->recNoAt(2), 0);
}

// The colour of a row near the right end of its first cell (past the text).
QColor RowColour(const CDataList& list, int row)
{
    const QImage image = list.viewport()->grab().toImage();
    return image.pixelColor(list.columnLeft(2) - 4, list.rowRect(row).center().y());
}

TEST_F(DataListTest, AnEmptyListHighlightsNoRow)
{
    Open(SmallTable(1));
    owner.activateWindow();
    list->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return list->hasFocus(); }, 2000));
    const QColor highlight = list->palette().color(QPalette::Highlight);
    const QColor base = list->palette().color(QPalette::Base);
    ASSERT_NE(highlight, base);
    EXPECT_EQ(RowColour(*list, 1), highlight);

    // The last record deleted: the list is empty and no blank row shows
    // as selected, with or without the focus, whatever keys and clicks come.
    table.go(list->GetSelectedRecNo());
    list->DeleteSelected();
    ASSERT_TRUE(list->isEmpty());
    EXPECT_EQ(RowColour(*list, 1), base);
    for (Qt::Key k : { Qt::Key_Down, Qt::Key_End, Qt::Key_Home, Qt::Key_PageDown, Qt::Key_Up, Qt::Key_N })
        key(k);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(1).center());
    EXPECT_EQ(list->GetSelectedRecNo(), -1);
    EXPECT_TRUE(owner.codes.empty());
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(RowColour(*list, row), base) << row;
    list->clearFocus();
    EXPECT_EQ(RowColour(*list, 1), base);
}

TEST_F(DataListTest, DeleteSelectedMovesTheSelectionAsOwnersExpect)
{
    Open(SmallTable(30));

    // Row 1 with rows below: the next record takes its place.
    table.go(list->GetSelectedRecNo());
    list->DeleteSelected();
    EXPECT_EQ(top(), NameOf(1));
    EXPECT_EQ(list->currentRow(), 1);

    // Another row: the row above becomes current.
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    table.go(list->GetSelectedRecNo());
    list->DeleteSelected(); // key 3
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(selected(), NameOf(2));
    EXPECT_EQ(list->cellText(3, 1), NameOf(4));

    // The only record on the page (the last one, alone at the top): the page
    // starts again at the first record of the table.
    key(Qt::Key_End);
    key(Qt::Key_PageDown);
    ASSERT_EQ(top(), NameOf(29));
    ASSERT_EQ(list->recNoAt(2), 0);
    table.go(list->GetSelectedRecNo());
    list->DeleteSelected();
    EXPECT_EQ(top(), NameOf(1));
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(list->cellText(2, 1), NameOf(2));
    EXPECT_EQ(list->cellText(3, 1), NameOf(4)); // key 3 went before

    // Deleting down to nothing leaves an empty list.
    while (!list->isEmpty()) {
        table.go(list->GetSelectedRecNo());
        list->DeleteSelected();
    }
    EXPECT_EQ(list->GetSelectedRecNo(), -1);
    EXPECT_EQ(list->recNoAt(1), 0);
}

TEST_F(DataListTest, SelectRecordAndRefreshAfterOwnerChanges)
{
    Open(SmallTable(40));
    Field4 name(table, "NAME");
    Field4 code(table, "CODE");

    // A record added that sorts onto the page becomes current in its row.
    table.appendStart();
    name.assign("N00002A");
    code.assignLong(41);
    ASSERT_EQ(table.append(), 0);
    const long added = table.recNo();
    list->SelectRecord(added);
    EXPECT_EQ(list->currentRow(), 4);
    EXPECT_EQ(selected(), QStringLiteral("N00002A"));

    // One that sorts off the page becomes the top row.
    table.appendStart();
    name.assign("N00035A");
    code.assignLong(42);
    ASSERT_EQ(table.append(), 0);
    const long far = table.recNo();
    list->SelectRecord(far);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(top(), QStringLiteral("N00035A"));
    EXPECT_EQ(list->GetSelectedRecNo(), far);

    // An edit of a record on the page shows after Refresh(0).
    table.go(list->recNoAt(2));
    code.assignLong(999);
    table.flush();
    list->Refresh(0);
    EXPECT_EQ(list->cellText(2, 2), QStringLiteral("999"));
    EXPECT_EQ(top(), QStringLiteral("N00035A"));
}

TEST_F(DataListTest, HeaderCellsAreRaisedOnlyWithoutASearchColumn)
{
    for (bool search : { false, true }) {
        SCOPED_TRACE(search);
        Open(s_bigPath, search);
        const QImage image = list->viewport()->grab().toImage();
        const int x = list->columnLeft(1) + 5;
        const QColor face = list->palette().color(QPalette::Button);
        // A white line one pixel below the band's top marks a raised cell.
        EXPECT_EQ(image.pixelColor(x, 1), search ? face : QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(x, 0), face);
        // The lists without search draw a line under every row.
        const int lineY = list->rowRect(2).top() + list->rowHeight() - 1;
        const QColor line = image.pixelColor(x, lineY);
        EXPECT_EQ(line == list->palette().color(QPalette::Text), !search);
        list.reset();
        table.close();
    }
}

TEST_F(DataListTest, ATallWindowShowsEveryRowThatFits)
{
    Open(s_bigPath, true, 250);
    EXPECT_EQ(list->rows(), 250);
    EXPECT_EQ(list->cellText(250, 1), NameOf(249));
    key(Qt::Key_PageDown);
    EXPECT_EQ(top(), NameOf(250));
}

} // namespace
