/*
 * Runs the six list reports over small sets of planning records and checks the same rows on the
 * printed page, in the text file and in Rich Text. The table kCases drives the common checks; the
 * tests after it cover column positions, page breaks, cancelling, totals, fonts, over-long values
 * and a failing model. Records are written first, then settings, then the report is built. A build
 * for the page returns true and is read through the document, while a build for a file returns
 * false and is read from disk.
 */
#include "ListReportTestSupport.h"

#include "platform/printer/FixedPrinterDevice.h"
#include "reports/AssignmentsReport.h"
#include "reports/BudgetListReport.h"
#include "reports/ExpensesListReport.h"
#include "reports/IncomeListReport.h"
#include "reports/ListReport.h"
#include "reports/ScheduleReport.h"
#include "reports/ShoppingListReport.h"
#include "store/RecordCodes.h"
#include "util/DateTime.h"

#include <QDir>

#include <algorithm>
#include <functional>

namespace {

// Counts the horizontal lines on a page. A list draws one under its header, and a list with a
// total draws a second above the total.
int Rules(const QString& page)
{
    int n = 0;
    for (const pagerec::PageRecord& r : pagerec::ParsePage(page))
        n += r.tag == pagerec::Tag::HLine ? 1 : 0;
    return n;
}

// One case serves both outputs. The header cells on the page are not listed separately: they are
// taken from the first entry of lines, split at its tabs.
struct ListCase {
    const char* name;
    std::function<std::unique_ptr<CReport>()> make;
    const char* title;
    std::function<void(ListReportTest&)> setup;
    // The TEXT records of the first page after the header.
    QStringList page;
    // The text file's lines from the header on, without the last empty one.
    QStringList lines;
    int rows; // wait dialog steps
    int rules; // under the header, and over a total
};

// Found by gtest through the argument's type, so a failing case is reported by its name and not as
// raw bytes.
void PrintTo(const ListCase& c, std::ostream* os)
{
    *os << c.name;
}

// Turns a report type into a plain function, so the tables can hold it and every build can start
// with a new report.
template <class Report> std::unique_ptr<CReport> Make()
{
    return std::make_unique<Report>();
}

// Budget categories with expenses on them (one overspent), an expense on no
// category and an income item whose payer number equals a category's.
void BudgetRecords(ListReportTest& t)
{
    // Food has 25.50 + 10.00 = 35.50 spent of 100.00, which leaves 64.50; Hall has 75.00 of 50.00,
    // which leaves -25.00. The stamps belong to no category and enter no sum. If the income item
    // were counted by its number, Food would show 75.50 spent. The totals are 150.00 - 110.50 =
    // 39.50.
    const long food = t.AddMoney(RECTYPE_BUDGET, "Food", 10000);
    const long hall = t.AddMoney(RECTYPE_BUDGET, "Hall", 5000);
    t.AddMoney(RECTYPE_BUDGET, "Awards", 0);
    t.AddMoney(RECTYPE_EXPENSE, "Pizza", 2550, "20260601", food, "101");
    t.AddMoney(RECTYPE_EXPENSE, "Drinks", 1000, "20260602", food);
    t.AddMoney(RECTYPE_EXPENSE, "Deposit", 7500, "20260501", hall, "99");
    t.AddMoney(RECTYPE_EXPENSE, "Stamps", 300, "20260503", 0);
    t.AddMoney(RECTYPE_INCOME, "Dues", 4000, "20260401", food);
}

void ShoppingRecords(ListReportTest& t)
{
    // The last number is the quantity and the amount is the price of one: 3 x 2.50 = 7.50, 1 x
    // 10.00 = 10.00 and 10 x 0.99 = 9.90, together 27.40. The budget record must not appear.
    t.AddMoney(RECTYPE_SHOPPING, "Balloons", 250, "", 3);
    t.AddMoney(RECTYPE_SHOPPING, "Cake", 1000, "", 1);
    t.AddMoney(RECTYPE_SHOPPING, "Apples", 99, "", 10);
    t.AddMoney(RECTYPE_BUDGET, "Food", 10000);
}

// Expenses out of date order: on a category, on none, on a deleted one.
void ExpenseRecords(ListReportTest& t)
{
    const long food = t.AddMoney(RECTYPE_BUDGET, "Food", 10000);
    const long gone = t.AddMoney(RECTYPE_BUDGET, "Old", 100);
    t.AddMoney(RECTYPE_EXPENSE, "Pizza", 2550, "20260601", food, "101");
    t.AddMoney(RECTYPE_EXPENSE, "Stamps", 300, "20260503", 0);
    t.AddMoney(RECTYPE_EXPENSE, "Refund", -500, "20260415", gone, "7");
    t.AddMoney(RECTYPE_INCOME, "Dues", 4000, "20260401");
    // Deleted only after the refund refers to it, so that row points at a category that no longer
    // exists and its budget cell stays empty.
    t.DeleteMoney(gone);
}

void IncomeRecords(ListReportTest& t)
{
    // For income the last number names the paying family. Neither 0 nor 999 is a family, so both
    // rows must appear with an empty payer cell.
    const long baker = t.AddFamily({ "Baker", "Bo" });
    t.AddMoney(RECTYPE_INCOME, "Dues", 4000, "20260402", baker);
    t.AddMoney(RECTYPE_INCOME, "Donation", 2500, "20260310", 0);
    t.AddMoney(RECTYPE_INCOME, "Raffle", 1234, "20260501", 999);
    t.AddMoney(RECTYPE_EXPENSE, "Pizza", 2550, "20260301", 0);
}

// Entries out of order: a meal, an activity the same day before it, one the
// day before without a time, one with neither date nor time.
void ScheduleRecords(ListReportTest& t)
{
    t.AddActivity("M", "Dinner", "20260704", "1830");
    t.AddActivity("A", "Games", "20260704", "1000");
    t.AddActivity("A", "Hike", "20260703", "");
    // With no date it sorts before all dated entries, and both of its time cells stay empty.
    t.AddActivity("A", "Welcome", "", "");
}

void AssignmentRecords(ListReportTest& t)
{
    const long carter = t.AddFamily({ "Carter", "Cy" });
    const long cy = t.AddPerson(carter, { "Cy", "Carter" });
    const long al = t.AddPerson(carter, { "Al", "Abbott" });
    t.AddTask(ASSIGNTYPE_ASSIGNMENT, cy, "Tables", "20260501", "20260510");
    t.AddTask(ASSIGNTYPE_ASSIGNMENT, al, "Food", "20260502");
    // No person 9999 exists: the assignment is still listed, under an empty name that sorts first.
    // The committee task below is of another kind and is left out.
    t.AddTask(ASSIGNTYPE_ASSIGNMENT, 9999, "Music");
    t.AddTask(ASSIGNTYPE_COMMITTEE, cy, "Chair");
}

// The two outputs treat empty cells differently. In the text file an empty cell still has its tab,
// so "TOTAL\t\t\t27.40" keeps four columns. On the page an empty cell leaves no text record,
// except for the "Date done" cell of the assignments, which leaves an empty one. The step count
// covers the records alone, not the total, so an empty list has none.
const ListCase kCases[] = {
    { "BudgetWithSpentAndBalance", Make<CBudgetListReport>, "Budget List", BudgetRecords,
        { "Awards", "0.00", "0.00", "0.00", //
            "Food", "100.00", "35.50", "64.50", //
            "Hall", "50.00", "75.00", "-25.00", //
            "TOTAL", "150.00", "110.50", "39.50" },
        { "Budget Category\tBudget\tSpent\tBalance", "Awards\t0.00\t0.00\t0.00", "Food\t100.00\t35.50\t64.50",
            "Hall\t50.00\t75.00\t-25.00", "TOTAL\t150.00\t110.50\t39.50" },
        3, 2 },
    { "EmptyBudget", Make<CBudgetListReport>, "Budget List", [](ListReportTest&) {},
        { "TOTAL", "0.00", "0.00", "0.00" },
        { "Budget Category\tBudget\tSpent\tBalance", "TOTAL\t0.00\t0.00\t0.00" }, 0, 2 },
    { "ShoppingInOrderOfEntry", Make<CShoppingListReport>, "Shopping List", ShoppingRecords,
        { "Balloons", "3", "2.50", "7.50", //
            "Cake", "1", "10.00", "10.00", //
            "Apples", "10", "0.99", "9.90", //
            "TOTAL", "27.40" },
        { "Item\tQuantity\tPrice each\tTotal", "Balloons\t3\t2.50\t7.50", "Cake\t1\t10.00\t10.00",
            "Apples\t10\t0.99\t9.90", "TOTAL\t\t\t27.40" },
        3, 2 },
    { "EmptyShopping", Make<CShoppingListReport>, "Shopping List", [](ListReportTest&) {},
        { "TOTAL", "0.00" }, { "Item\tQuantity\tPrice each\tTotal", "TOTAL\t\t\t0.00" }, 0, 2 },
    { "ExpensesInDateOrder", Make<CExpensesListReport>, "Expense Log", ExpenseRecords,
        { "04/15/2026", "7", "Refund", "-5.00", //
            "05/03/2026", "Stamps", "3.00", //
            "06/01/2026", "101", "Pizza", "25.50", "Food" },
        { "Date\tCheck#\tDescription\tAmount\tBudget", "04/15/2026\t7\tRefund\t-5.00",
            "05/03/2026\t\tStamps\t3.00", "06/01/2026\t101\tPizza\t25.50\tFood" },
        3, 1 },
    { "EmptyExpenses", Make<CExpensesListReport>, "Expense Log", [](ListReportTest&) {}, {},
        { "Date\tCheck#\tDescription\tAmount\tBudget" }, 0, 1 },
    { "IncomeWithAndWithoutPayer", Make<CIncomeListReport>, "Income List", IncomeRecords,
        { "03/10/2026", "Donation", "25.00", //
            "04/02/2026", "Dues", "Baker, Bo", "40.00", //
            "05/01/2026", "Raffle", "12.34" },
        { "Date\tDescription\tReceived from\tAmount", "03/10/2026\tDonation\t\t25.00",
            "04/02/2026\tDues\tBaker, Bo\t40.00", "05/01/2026\tRaffle\t\t12.34" },
        3, 1 },
    { "ScheduleByStart", Make<CScheduleReport>, "Reunion Schedule", ScheduleRecords,
        { "Welcome", //
            "Jul 3, 2026", "Hike", //
            "Jul 4, 2026", "10:00 am", "Games", //
            "Jul 4, 2026", "6:30 pm", "Dinner" },
        { "Date\tTime\tActivity", "\t\tWelcome", "Jul 3, 2026\t\tHike", "Jul 4, 2026\t10:00 am\tGames",
            "Jul 4, 2026\t6:30 pm\tDinner" },
        4, 1 },
    { "EmptySchedule", Make<CScheduleReport>, "Reunion Schedule", [](ListReportTest&) {}, {},
        { "Date\tTime\tActivity" }, 0, 1 },
    { "AssignmentsByPerson", Make<CAssignmentsReport>, "Assignments", AssignmentRecords,
        { "Music", "", //
            "Abbott, Al", "Food", "05/02/2026", "", //
            "Carter, Cy", "Tables", "05/01/2026", "05/10/2026" },
        { "Person\tAssignment\tDate assigned\tDate done", "\tMusic\t\t", "Abbott, Al\tFood\t05/02/2026\t",
            "Carter, Cy\tTables\t05/01/2026\t05/10/2026" },
        3, 1 },
};

class ListCaseTest : public ListReportTest, public ::testing::WithParamInterface<ListCase> { };

// Builds the same records twice, first to the page with default settings, then to a text file.
TEST_P(ListCaseTest, RowsOnThePageAndInTheTextFile)
{
    const ListCase& c = GetParam();
    c.setup(*this);
    {
        // The document ends with this block, before the second build begins.
        auto doc = Doc();
        doc->SetupPage(c.make()->Section());
        const std::unique_ptr<CReport> report = c.make();
        ASSERT_TRUE(report->Build(doc.get()));
        EXPECT_EQ(doc->m_szTitle, QString::fromLatin1(c.title));
        ASSERT_EQ(doc->m_nPageCount, 1);
        const QString page = doc->PageText(1);
        // Compares all texts of the page in order, so an extra or a missing cell anywhere fails.
        EXPECT_EQ(Texts(page), c.lines.first().split(QLatin1Char('\t')) + c.page);
        EXPECT_EQ(Rules(page), c.rules);
        EXPECT_EQ(m_waitSteps, QStringList(c.rows, QStringLiteral("Page 1")));
        EXPECT_TRUE(m_bWaitClosed);
        EXPECT_TRUE(ModelFiles().isEmpty()) << ModelFiles().join(QLatin1Char(' ')).toStdString();
    }

    // Made just to ask for the section name, which the settings need before the real report is
    // built.
    const std::unique_ptr<CReport> probe = c.make();
    WriteSettings(QStringLiteral("[%1]\r\nPrintTo=2\r\n").arg(probe->Section()).toLatin1());
    const std::unique_ptr<CReport> report = c.make();
    EXPECT_FALSE(BuildToFile(*report, QStringLiteral("list")));
    const QString written = m_dir.file(QStringLiteral("list.TXT"));
    // The saved name was given without an extension; the file opened afterwards carries ".TXT".
    EXPECT_EQ(m_opened, QStringList({ written }));
    const QStringList all = QString::fromUtf8(kftest::readFile(written)).split(QStringLiteral("\r\n"));
    ASSERT_GE(all.size(), 3);
    EXPECT_EQ(all[0], QString::fromLatin1(c.title) + QStringLiteral(" - ") + GetToday(6));
    // The extra empty string is what follows the file's last line break.
    EXPECT_EQ(TextLines(written), c.lines + QStringList({ QString() }));
    EXPECT_TRUE(ModelFiles().isEmpty());
}

// gtest accepts only letters, digits and underscores in these names, and they must be unique, so a
// new case needs a name of that form.
INSTANTIATE_TEST_SUITE_P(ListReports, ListCaseTest, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<ListCase>& param) { return std::string(param.param.name); });

TEST_F(ListReportTest, TheColumnsStandAtTheirTabStops)
{
    // Text starts at 450 (one inch of margin less the quarter inch the test
    // printer cannot reach) and 600 pixels make an inch; a right-aligned
    // cell is placed at its stop.
    IncomeRecords(*this);
    auto doc = Doc();
    CIncomeListReport report;
    ASSERT_TRUE(report.Build(doc.get()));
    const QStringList placed = Placed(doc->PageText(1));
    // For a right-aligned column the number is its stop, not where the text begins. The amount's
    // stop at 4350 is 3900 pixels past the left edge, which is 6.5 inches.
    EXPECT_EQ(placed.mid(0, 4),
        QStringList({ "450:Date", "1050:Description", "2550:Received from", "4350:Amount" }));
    // The amount keeps its column whether or not the payer cell is filled.
    EXPECT_TRUE(placed.contains(QStringLiteral("4350:25.00")));
    EXPECT_TRUE(placed.contains(QStringLiteral("2550:Baker, Bo")));
    EXPECT_TRUE(placed.contains(QStringLiteral("4350:40.00")));

    const struct {
        std::function<std::unique_ptr<CReport>()> make;
        std::function<void(ListReportTest&)> setup;
        QStringList header;
    } cases[] = {
        { Make<CExpensesListReport>, ExpenseRecords,
            { "450:Date", "1050:Check#", "1650:Description", "3450:Amount", "3600:Budget" } },
        { Make<CBudgetListReport>, [](ListReportTest&) {},
            { "450:Budget Category", "2850:Budget", "3450:Spent", "4050:Balance" } },
        { Make<CShoppingListReport>, [](ListReportTest&) {},
            { "450:Item", "3450:Quantity", "4050:Price each", "4650:Total" } },
        { Make<CScheduleReport>, [](ListReportTest&) {}, { "450:Date", "1050:Time", "1650:Activity" } },
        { Make<CAssignmentsReport>, [](ListReportTest&) {},
            { "450:Person", "2250:Assignment", "3450:Date assigned", "4050:Date done" } },
    };
    // The header is drawn even for a list without rows, so several cases need no records. Records
    // from earlier cases stay in the tables, which does no harm because just the header cells are
    // compared.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header.first().toStdString() + " " + c.header.last().toStdString());
        auto d = Doc();
        const std::unique_ptr<CReport> r = c.make();
        ASSERT_TRUE(r->Build(d.get()));
        EXPECT_EQ(Placed(d->PageText(1)).mid(0, c.header.size()), c.header);
    }
}

TEST_F(ListReportTest, ALongScheduleRepeatsItsHeaderOnEveryPage)
{
    // Event i starts i minutes after 8:00, so start order and number order agree: event 139 has
    // 139 / 60 = 2 hours and 19 minutes, which is 10:19.
    for (int i = 0; i < 140; ++i)
        AddActivity("A", qPrintable(QStringLiteral("Event %1").arg(i, 3, 10, QLatin1Char('0'))), "20260704",
            qPrintable(QStringLiteral("%1%2")
                           .arg(8 + i / 60, 2, 10, QLatin1Char('0'))
                           .arg(i % 60, 2, 10, QLatin1Char('0'))));
    const QStringList header = { "Date", "Time", "Activity" };
    {
        auto doc = Doc();
        doc->SetupPage(QStringLiteral("Schedule"));
        CScheduleReport report;
        ASSERT_TRUE(report.Build(doc.get()));
        ASSERT_GE(doc->m_nPageCount, 3);
        QStringList names;
        for (int n = 1; n <= doc->m_nPageCount; ++n) {
            SCOPED_TRACE(n);
            const QString page = doc->PageText(n);
            const QStringList texts = Texts(page);
            // Three header cells and at least one row of three, so no page may hold the header
            // alone.
            ASSERT_GE(texts.size(), 6);
            EXPECT_EQ(texts.mid(0, 3), header);
            EXPECT_EQ(texts.mid(3).indexOf(QStringLiteral("Activity")), -1);
            EXPECT_EQ(Rules(page), 1);
            // With the three header cells at 0 to 2, the first row is at 3 to 5 and its name at 5;
            // each further row adds three texts. This works because no event here has an empty
            // date or time.
            for (qsizetype i = 5; i < texts.size(); i += 3)
                names << texts[i];
            for (const pagerec::PageRecord& r : pagerec::ParsePage(page))
                if (r.tag == pagerec::Tag::Text) {
                    EXPECT_LT(r.num(1), doc->m_rcOdd.bottom);
                }
        }
        ASSERT_EQ(names.size(), 140);
        EXPECT_EQ(names.first(), QStringLiteral("Event 000"));
        EXPECT_EQ(names.last(), QStringLiteral("Event 139"));
        EXPECT_EQ(m_waitSteps.last(), QStringLiteral("Page %1").arg(doc->m_nPageCount));
    }

    WriteSettings("[Schedule]\r\nPrintTo=2\r\n");
    CScheduleReport report;
    EXPECT_FALSE(BuildToFile(report, QStringLiteral("schedule")));
    const QStringList lines = TextLines(m_dir.file(QStringLiteral("schedule.TXT")));
    // One header, 140 rows and the empty string after the last line break. Pages do not exist in
    // the text file, so the header is not repeated.
    ASSERT_EQ(lines.size(), 1 + 140 + 1);
    EXPECT_EQ(lines.count(QStringLiteral("Date\tTime\tActivity")), 1);
    EXPECT_EQ(lines[1], QStringLiteral("Jul 4, 2026\t8:00 am\tEvent 000"));
    EXPECT_EQ(lines[140], QStringLiteral("Jul 4, 2026\t10:19 am\tEvent 139"));
}

// A cancelled budget or shopping list still ends with its rule and "TOTAL",
// summing the rows printed before the cancel, on the page and in the file.
TEST_F(ListReportTest, ACancelledListTotalsTheRowsPrinted)
{
    // Both kinds of record go into the one money table, and each report must pick out its own.
    BudgetRecords(*this);
    AddMoney(RECTYPE_SHOPPING, "Balloons", 250, "", 3);
    AddMoney(RECTYPE_SHOPPING, "Cake", 1000, "", 1);
    AddMoney(RECTYPE_SHOPPING, "Apples", 99, "", 10);
    const struct {
        std::function<std::unique_ptr<CReport>()> make;
        QStringList rows;
        QStringList lines;
    } cases[] = {
        // The third step answers Cancel: two categories are printed.
        { Make<CBudgetListReport>,
            { "Awards", "0.00", "0.00", "0.00", "Food", "100.00", "35.50", "64.50", //
                "TOTAL", "100.00", "35.50", "64.50" },
            { "Budget Category\tBudget\tSpent\tBalance", "Awards\t0.00\t0.00\t0.00",
                "Food\t100.00\t35.50\t64.50", "TOTAL\t100.00\t35.50\t64.50", "" } },
        { Make<CShoppingListReport>,
            { "Balloons", "3", "2.50", "7.50", "Cake", "1", "10.00", "10.00", "TOTAL", "17.50" },
            { "Item\tQuantity\tPrice each\tTotal", "Balloons\t3\t2.50\t7.50", "Cake\t1\t10.00\t10.00",
                "TOTAL\t\t\t17.50", "" } },
    };
    for (const auto& c : cases) {
        // Reset for each case, because the wait window's state is kept in the fixture and not in
        // the report.
        m_nCancelAt = 3;
        m_waitSteps.clear();
        m_bWaitClosed = false;
        {
            auto doc = Doc();
            const std::unique_ptr<CReport> report = c.make();
            SCOPED_TRACE(report->Title().toStdString());
            EXPECT_TRUE(report->Build(doc.get()));
            const QString page = doc->PageText(1);
            // Skips the four header cells. Hall is not printed, so the budget total is Food's and
            // Awards' alone: 100.00, 35.50 and 64.50, not the full 150.00.
            EXPECT_EQ(Texts(page).mid(4), c.rows);
            EXPECT_EQ(Rules(page), 2);
            // The step that answers Cancel is recorded as well, so there are three steps for two
            // printed rows.
            EXPECT_EQ(m_waitSteps.size(), 3);
            EXPECT_TRUE(m_bWaitClosed);
            EXPECT_TRUE(ModelFiles().isEmpty());
        }
        // The cancel setting stays at 3 and the recorded steps start afresh, so the file build is
        // also stopped after two rows.
        m_waitSteps.clear();
        const std::unique_ptr<CReport> report = c.make();
        SCOPED_TRACE(report->Title().toStdString() + " to a text file");
        WriteSettings(QStringLiteral("[%1]\r\nPrintTo=2\r\n").arg(report->Section()).toLatin1());
        EXPECT_FALSE(BuildToFile(*report, QStringLiteral("cancelled")));
        EXPECT_EQ(TextLines(m_dir.file(QStringLiteral("cancelled.TXT"))), c.lines);
        // Takes the PrintTo=2 away again, so the next case starts from default settings.
        WriteSettings("");
    }
}

TEST_F(ListReportTest, TheSectionsKeepTheirOwnKeysAndFonts)
{
    // A hand-written Bold=1 changes nothing; face and size come through.
    WriteSettings("[BudgetList]\r\nFaceName=Liberation Sans\r\nPointSize=12\r\nBold=1\r\n");
    auto doc = Doc();
    CBudgetListReport report;
    ASSERT_TRUE(report.Build(doc.get()));
    for (int slot = 0; slot < 2; ++slot) {
        const FONTSPEC& spec = doc->m_Fonts[static_cast<size_t>(slot)].m_Spec;
        EXPECT_EQ(spec.FaceName, QStringLiteral("Liberation Sans"));
        EXPECT_EQ(spec.PointSize, 12);
        // Slot 0 is bold and slot 1 is not, whatever the Bold key says.
        EXPECT_EQ(spec.Bold, slot == 0 ? 1 : 0);
    }
    // The defaults of every list section.
    for (const std::function<std::unique_ptr<CReport>()> make :
        { Make<CAssignmentsReport>, Make<CBudgetListReport>, Make<CExpensesListReport>,
            Make<CIncomeListReport>, Make<CScheduleReport>, Make<CShoppingListReport> }) {
        const std::unique_ptr<CReport> r = make();
        SCOPED_TRACE(r->Section().toStdString());
        // Asks for new settings without building, so these are the values a section has before
        // anything is written to it.
        const std::unique_ptr<CReportSettings> defaults = r->NewSettings();
        EXPECT_EQ(defaults->m_nPrintTo, 0);
        EXPECT_EQ(defaults->m_font.FaceName, QStringLiteral("Times New Roman"));
        EXPECT_EQ(defaults->m_font.PointSize, 10);
        EXPECT_EQ(defaults->m_font.PitchFamily, 18);
        EXPECT_EQ(r->MaxPrintTo(), PrintToText);
    }
}

} // namespace

namespace {

// The stops are in twips, 1440 to the inch, and match the printed columns: "Budget" stands at 2850
// pixels, 2400 past the left edge or 4 inches, hence 5760. A right-aligned column has \tqr before
// its stop.
TEST_F(ListReportTest, RichTextFilesCarryTheColumnStopsAndOneHeader)
{
    BudgetRecords(*this);
    const struct {
        std::function<std::unique_ptr<CReport>()> make;
        QStringList stops;
        QStringList inOrder;
    } cases[] = {
        { Make<CBudgetListReport>, { "\\tqr\\tx5760\\tqr\\tx7200\\tqr\\tx8640" },
            { "Budget Category", "Awards", "Food", "Hall", "TOTAL", "39.50" } },
        { Make<CExpensesListReport>, { "\\tx1440\\tx2880\\tqr\\tx7200\\tx7560" },
            { "Check#", "Deposit", "Stamps", "Pizza", "Drinks" } },
    };
    for (const auto& c : cases) {
        const std::unique_ptr<CReport> report = c.make();
        SCOPED_TRACE(report->Section().toStdString());
        WriteSettings(QStringLiteral("[%1]\r\nPrintTo=1\r\n").arg(report->Section()).toLatin1());
        EXPECT_FALSE(BuildToFile(*report, report->Section()));
        const QString path = m_dir.file(report->Section() + QStringLiteral(".RTF"));
        QString rtf = QString::fromLatin1(kftest::readFile(path));
        EXPECT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf1")));
        // The header is counted before the blanks are removed below, since "Budget Category"
        // contains one.
        EXPECT_EQ(rtf.count(c.inOrder.first()), 1);
        // Removing the blanks lets the stops be compared as one string, wherever blanks separate
        // the control words.
        rtf.remove(QLatin1Char(' '));
        for (const QString& stops : c.stops)
            EXPECT_TRUE(rtf.contains(stops)) << rtf.toStdString();
        // An independent reader sees the rows in their order.
        int status = -1;
        const QString html = QString::fromUtf8(kftest::runCommand("unrtf", { "--html", path }, &status));
        ASSERT_EQ(status, 0);
        // Each search starts after the previous hit, so a text that is missing or out of order
        // gives a position that is not greater than the last, and the check fails. The expected
        // expense order follows the dates: May 1, May 3, June 1, June 2.
        qsizetype at = -1;
        for (const QString& text : c.inOrder) {
            const qsizetype next = html.indexOf(text, at + 1);
            EXPECT_GT(next, at) << text.toStdString();
            at = next;
        }
    }
}

TEST_F(ListReportTest, AModelThatCannotBeBuiltIsReportedAndTheListStaysEmpty)
{
    BudgetRecords(*this);
    // A folder takes the name the model's file needs, so the file cannot be created. The report
    // shows one message, goes on with no rows and prints zero totals, though budget records exist.
    // It still returns true and closes the wait window.
    ASSERT_TRUE(QDir(m_temp->path()).mkdir(QStringLiteral("KLDTEMP2.DBF")));
    auto doc = Doc();
    CBudgetListReport report;
    EXPECT_TRUE(report.Build(doc.get()));
    EXPECT_EQ(m_messages.size(), 1);
    EXPECT_EQ(Texts(doc->PageText(1)),
        QStringList({ "Budget Category", "Budget", "Spent", "Balance", "TOTAL", "0.00", "0.00", "0.00" }));
    EXPECT_TRUE(m_bWaitClosed);
    // Removed by hand, because the folder belongs to the test and not to the report.
    QDir(m_temp->path()).rmdir(QStringLiteral("KLDTEMP2.DBF"));
    m_engineErrors.clear();
}

} // namespace

namespace {

// Every field full to its width with wide letters: the widest texts a list
// can be given.
void FullRecords(ListReportTest& t)
{
    const QByteArray w40(40, 'W');
    const QByteArray w50(50, 'W');
    const long family = t.AddFamily({ "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
        "\xC9WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW" });
    const long person = t.AddPerson(family,
        { "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
            "\xC9WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW" });
    // The amounts are widened on purpose: the negative expense adds a minus sign, and subtracting
    // it makes the balance 9999999.99 + 9999999.99 = 19999999.98, one digit longer than the
    // budget.
    const long budget = t.AddMoney(RECTYPE_BUDGET, w40.constData(), 999999999);
    t.AddMoney(RECTYPE_EXPENSE, w40.constData(), -999999999, "20260601", budget, "WWWWWWWWWW");
    t.AddMoney(RECTYPE_INCOME, w40.constData(), 999999999, "20260602", family);
    t.AddMoney(RECTYPE_SHOPPING, w40.constData(), 99999999, "", 9999);
    t.AddTask(ASSIGNTYPE_ASSIGNMENT, person, w50.constData(), "20260501", "20260510");
    t.AddActivity("A", w50.constData(), "20260930", "2359");
}

} // namespace

// A long value is cut where its column ends, on Letter and on A4, so that it
// never covers the column beside it nor runs past the margin; on A4 the
// stops close up so that the last column ends inside the text.
TEST_F(ListReportTest, LongValuesKeepToTheirColumnsOnLetterAndA4)
{
    FullRecords(*this);
    // Both paper sizes use the same records and differ only in the document passed to Build.
    for (const bool a4 : { false, true }) {
        for (const std::function<std::unique_ptr<CReport>()> make :
            { Make<CAssignmentsReport>, Make<CBudgetListReport>, Make<CExpensesListReport>,
                Make<CIncomeListReport>, Make<CScheduleReport>, Make<CShoppingListReport> }) {
            const std::unique_ptr<CReport> report = make();
            SCOPED_TRACE(report->Section().toStdString() + (a4 ? " on A4" : " on Letter"));
            auto doc = a4 ? A4Doc() : Doc();
            ASSERT_TRUE(report->Build(doc.get()));
            const QString page = doc->PageText(1);
            EXPECT_TRUE(TextsKeepToTheirColumns(*doc, page));
            // Each row still shows the beginning of every value.
            EXPECT_GE(Texts(page).size(),
                2 * static_cast<qsizetype>(static_cast<CListReport&>(*report).Columns().size()) - 1);
        }
    }
}

// The files carry every value whole, however wide its column on paper:
// the text file's row is its values separated by tabs.
TEST_F(ListReportTest, TheFilesCarryEveryValueWhole)
{
    const long family = AddFamily({ "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", "Wanda" });
    AddMoney(RECTYPE_INCOME, "Dues", 4000, "20260402", family);
    WriteSettings("[IncomeList]\r\nPrintTo=2\r\n");
    CIncomeListReport report;
    EXPECT_FALSE(BuildToFile(report, QStringLiteral("income")));
    const QStringList lines = TextLines(m_dir.file(QStringLiteral("income.TXT")));
    // The header, the single income row and the empty string after the last line break.
    ASSERT_EQ(lines.size(), 3);
    // On paper this name would be cut at its column's end; in the file nothing is shortened.
    // Splitting at tabs also shows that no extra tab slipped into a value.
    EXPECT_EQ(lines[1].split(u'\t'),
        QStringList({ "04/02/2026", "Dues", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW, Wanda", "40.00" }));
}

// The rule and "TOTAL" never stand alone at the top of a page: when the
// total would not fit under the last row, the last row goes to the next page
// with it, under the header.
TEST_F(ListReportTest, TheTotalStaysWithTheLastRowUnderTheHeader)
{
    const struct {
        std::function<std::unique_ptr<CReport>()> make;
        const char* kind;
        QStringList header;
    } cases[] = {
        { Make<CBudgetListReport>, RECTYPE_BUDGET, { "Budget Category", "Budget", "Spent", "Balance" } },
        { Make<CShoppingListReport>, RECTYPE_SHOPPING, { "Item", "Quantity", "Price each", "Total" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // How many rows the first page holds.
        int added = 0;
        std::vector<long> ids;
        auto add = [&] {
            // Starting at 1000 keeps all names at four digits, so sorting by name gives the order
            // of entry. The budget list sorts by name and the shopping list does not, yet both
            // show the same last row.
            const QByteArray name = QByteArray("Item ") + QByteArray::number(1000 + added++);
            ids.push_back(AddMoney(c.kind, name.constData(), 100, "", 1));
        };
        for (int i = 0; i < 100; ++i)
            add();
        int perPage = 0;
        {
            auto doc = Doc();
            ASSERT_TRUE(c.make()->Build(doc.get()));
            ASSERT_GE(doc->m_nPageCount, 2);
            // The first of at least two pages holds the header and full rows of four cells but no
            // total, so the division gives the row count. Measuring it keeps the test independent
            // of font and paper.
            perPage = static_cast<int>(Texts(doc->PageText(1)).size() - c.header.size()) / 4;
        }
        ASSERT_GT(perPage, 10);
        // Rows from just under a full page to just over it, so the last row
        // falls on every line near the page's end.
        for (const long id : ids)
            DeleteMoney(id);
        ids.clear();
        added = 0;
        for (int i = 0; i < perPage - 3; ++i)
            add();
        // Five lengths are tried. If a page held 40 rows they would be 37 to 41, which moves the
        // total from fitting below the last row to not fitting, and then to a page that is
        // overfull anyway.
        for (int rows = perPage - 3; rows <= perPage + 1; ++rows) {
            SCOPED_TRACE(rows);
            auto doc = Doc();
            ASSERT_TRUE(c.make()->Build(doc.get()));
            int totals = 0;
            for (int p = 1; p <= doc->m_nPageCount; ++p) {
                const QStringList texts = Texts(doc->PageText(p));
                EXPECT_EQ(texts.mid(0, c.header.size()), c.header) << "page " << p;
                const qsizetype total = texts.indexOf(QStringLiteral("TOTAL"));
                if (total < 0)
                    continue;
                ++totals;
                // The total is found on the last page and nowhere else; the count after the loop
                // confirms that there is just one.
                EXPECT_EQ(p, doc->m_nPageCount);
                // The last row stands right above the total.
                EXPECT_GE(total, c.header.size() + 4);
                EXPECT_TRUE(texts.contains(QStringLiteral("Item %1").arg(1000 + rows - 1)));
            }
            EXPECT_EQ(totals, 1);
            // One more record for the next length, at the end so that the first round runs with
            // perPage - 3 rows.
            add();
        }
    }
}

// A word processor reads a list's Rich Text with every value whole and
// every column inside the margins: on Letter with a long payer (which the
// word processor wraps), and on A4, where the last column closes up to end
// at the margin; the page footer stays.
TEST_F(ListReportTest, RichTextRowsKeepToTheirColumnsInAWordProcessor)
{
    // The word processor is an outside program, so the test is skipped where it is missing.
    if (!HaveSoffice())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const long family = AddFamily({ "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", "Wilhelmina Friederike" });
    AddMoney(RECTYPE_INCOME, "Dues for the whole family weekend", 4000, "20260402", family);
    AddMoney(RECTYPE_INCOME, "Raffle", 2500, "20260403", AddFamily({ "Baker", "Bo" }));
    AddMoney(RECTYPE_SHOPPING, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 99999999, "", 9999);
    WriteSettings("[IncomeList]\r\nPrintTo=1\r\n[ShoppingList]\r\nPrintTo=1\r\n");
    {
        CIncomeListReport income;
        EXPECT_FALSE(BuildToFile(income, QStringLiteral("income")));
        // This build needs the A4 document, so it calls Build directly and sets the save name
        // itself, where the income list above goes through BuildToFile.
        m_saveAs = m_dir.file(QStringLiteral("shopping"));
        auto doc = A4Doc();
        CShoppingListReport shopping;
        EXPECT_FALSE(shopping.Build(doc.get()));
    }
    const QString out = m_dir.file(QStringLiteral("pdf"));
    ASSERT_TRUE(QDir().mkpath(out));
    // The results are taken in the order of the inputs: income first, shopping second.
    const QStringList pdfs = ConvertWithLibreOffice(
        { m_dir.file(QStringLiteral("income.RTF")), m_dir.file(QStringLiteral("shopping.RTF")) }, out);
    const std::vector<PdfPage> income = PdfPages(pdfs[0]);
    const std::vector<PdfPage> shopping = PdfPages(pdfs[1]);
    ASSERT_EQ(income.size(), 1u);
    ASSERT_EQ(shopping.size(), 1u);
    // Widths are in points, 72 to the inch: Letter is 8.5 inches or 612, A4 about 595. This shows
    // that each file carries its own paper size.
    EXPECT_NEAR(income[0].width, 612, 1);
    EXPECT_NEAR(shopping[0].width, 595, 1);
    for (const PdfPage* page : { &income[0], &shopping[0] }) {
        for (const PdfWord& w : page->words)
            EXPECT_LE(w.xMax, page->width - 36 + 1) << w.text.toStdString();
        EXPECT_TRUE(HasPageNumberFooter(*page));
    }
    // The long payer is there whole, beside its amount.
    for (const char* word :
        { "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW,", "Wilhelmina", "Friederike", "40.00" })
        EXPECT_TRUE(income[0].Find(QLatin1String(word))) << word;
    // An amount stands on its row's line, right-aligned at 6.5 inches.
    EXPECT_TRUE(OnOneLine(income[0], QStringLiteral("04/03/2026"), QStringLiteral("25.00")));
    const PdfWord* amount = income[0].Find(QStringLiteral("25.00"));
    ASSERT_TRUE(amount);
    // One inch of left margin plus the stop at 6.5 inches makes 540 points. It is the same stop
    // the printed list has at 4350 pixels.
    EXPECT_NEAR(amount->xMax, 72 + 6.5 * 72, 2);
    // On A4 the "Total" column ends at the right margin.
    const PdfWord* total = shopping[0].Find(QStringLiteral("Total"));
    ASSERT_TRUE(total);
    // On Letter the last stop is 7 inches from the text's left edge, which with the one inch
    // margin would be 576 points. A4's text ends at about 559, so the stop has to move left.
    EXPECT_NEAR(total->xMax, shopping[0].width - 36, 2);
    // Looks for a piece of the long item name, and its price of 99999999 cents must stand on the
    // same line.
    EXPECT_TRUE(OnOneLine(shopping[0], QStringLiteral("WWW"), QStringLiteral("999999.99")));
}
