/*
 * Checks that the print buttons of the seven planning windows, and the report commands beside
 * them, lead through a settings dialog to a preview. One table, kWindows, drives both main tests:
 * each row names a window, the dialog it raises and the start of the page expected from the
 * records of AddOneOfEach(). An answer to the dialog has to be queued before the click or command
 * that raises it. The report launcher and the open previews outlast a single window, so the
 * fixture and the loops reset them. A last test prints the budget list to a PDF and reads it back.
 */
#include "ListReportTestSupport.h"

#include "app/CommandIds.h"
#include "app/ReportTools.h"
#include "app/ToolRegistry.h"
#include "print/PreviewWnd.h"
#include "records/PlanningPrint.h"
#include "records/planning/CAssignmentsDlg.h"
#include "records/planning/CBudgetDlg.h"
#include "records/planning/CCommitteeDlg.h"
#include "records/planning/CExpenseLogDlg.h"
#include "records/planning/CIncomeListDlg.h"
#include "records/planning/CScheduleDlg.h"
#include "records/planning/CShoppingListDlg.h"
#include "reports/BudgetListReport.h"
#include "reports/ui/AssignmentsReportDlg.h"
#include "reports/ui/BudgetListReportDlg.h"
#include "reports/ui/CommitteeListReportDlg.h"
#include "reports/ui/ExpensesListReportDlg.h"
#include "reports/ui/IncomeListReportDlg.h"
#include "reports/ui/ScheduleReportDlg.h"
#include "reports/ui/ShoppingListReportDlg.h"
#include "store/RecordCodes.h"

#include <QApplication>
#include <QPushButton>

#include <algorithm>
#include <functional>

namespace {

// What a settings dialog showed: its caption, help topic and controls.
struct Seen {
    int shown = 0;
    QString caption;
    int helpTopic = 0;
    bool controls = false;
};

// The settings dialog answered with OK or Cancel.
template <class Dialog> std::function<void(bool, Seen*)> Answer()
{
    // The function returned shows no dialog itself; it queues the handler that runs when the
    // dialog comes up. Seen is held by pointer, so it must outlive that dialog.
    return [](bool ok, Seen* seen) {
        Dialog::Seam::Clear();
        Dialog::Seam::Push([ok, seen](Dialog& dlg) {
            // Counts up rather than being set, so one Seen used for Cancel and then OK reads 1 and
            // then 2.
            ++seen->shown;
            seen->caption = dlg.windowTitle();
            seen->helpTopic = dlg.property("kfHelpTopic").toInt();
            using D = CReportSettingsDlg;
            // One flag for the whole set: screen output has to be the ticked target, and the mail
            // merge and filter controls have to be absent, not merely unticked.
            seen->controls = dlg.control(D::IDC_PRINT_SCREEN)->isChecked() && dlg.control(D::IDC_PRINT_RTF)
                && dlg.control(D::IDC_PRINT_TEXT) && !dlg.control(D::IDC_PRINT_MAILMERGE)
                && !dlg.control(D::IDC_FILTER_ALL) && dlg.control(D::IDC_FONT)
                && dlg.control(D::IDC_PAGE_LAYOUT);
            (ok ? dlg.okButton() : dlg.cancelButton())->click();
            // Read after the click, which is what settles the dialog's result.
            return dlg.result();
        });
    };
}

// Gives each window type the same signature, so that the table can hold it; every call makes a new
// window that the caller owns.
template <class Window> std::unique_ptr<CPlanningListDlg> Open()
{
    return std::make_unique<Window>();
}

// One window with its report. The section serves three ways: as the heading in the settings file,
// as the key for HasReportForSection() and as the trace name of a failure.
struct PrintCase {
    const char* section;
    std::function<std::unique_ptr<CPlanningListDlg>()> open;
    int printId;
    std::function<void(bool, Seen*)> answer;
    const char* caption;
    // The help topic is this number plus 0x20000; for 435 that is 131072 + 435 = 131507.
    int resourceId;
    int command;
    const char* title;
    // The page's opening texts in order. The button test compares them as a prefix of the page,
    // the command test only word by word.
    QStringList firstTexts;
};

class PrintButtonTest : public ListReportTest {
protected:
    void SetUp() override
    {
        ListReportTest::SetUp();
        // Starts without a launcher, so a print button is disabled until RegisterReportTools() has
        // run.
        SetPlanningReportLauncher({});
    }
    void TearDown() override
    {
        // A preview left open would be counted by the next test's OpenPreviews().
        CloseAllPreviews();
        SetPlanningReportLauncher({});
        ListReportTest::TearDown();
    }
    // Gives every report at least one row. Amounts are in hundredths: a budget of 10000 less an
    // expense of 2550 prints as 100.00, 25.50 and 74.50.
    void AddOneOfEach()
    {
        const long adams = AddFamily({ "Adams", "Ann", "1 Main St", "Springfield", "IL", "62701" });
        const long ann = AddPerson(adams, { "Ann", "Adams" });
        AddTask(ASSIGNTYPE_COMMITTEE, ann, "Chair");
        AddTask(ASSIGNTYPE_ASSIGNMENT, ann, "Tables", "20260501");
        AddActivity("M", "Picnic", "20260704", "1200");
        // The record number is kept because the expense below names its budget category by it;
        // without that link the budget list could not show 25.50 as spent on Food.
        const long food = AddMoney(RECTYPE_BUDGET, "Food", 10000);
        AddMoney(RECTYPE_EXPENSE, "Pizza", 2550, "20260601", food, "101");
        AddMoney(RECTYPE_INCOME, "Dues", 4000, "20260402", adams);
        // The last argument is the quantity here: 3 at 2.50 gives the total of 7.50.
        AddMoney(RECTYPE_SHOPPING, "Balloons", 250, "", 3);
    }
};

// The texts depend on AddOneOfEach(), so a change there has to be matched here. A new row also
// changes the count of stored sections that the button test expects.
const PrintCase kWindows[] = {
    { "CommitteeList", Open<CCommitteeDlg>, 1016, Answer<CCommitteeListReportDlg>(), "Reunion Committee", 435,
        cmd::ID_REPORT_COMMITTEE, "Committee Members", { "Adams, Ann", " - Chair" } },
    { "Assignments", Open<CAssignmentsDlg>, 1024, Answer<CAssignmentsReportDlg>(), "Assignment List", 436,
        cmd::ID_REPORT_ASSIGNMENTS, "Assignments",
        { "Person", "Assignment", "Date assigned", "Date done", "Adams, Ann", "Tables" } },
    { "Schedule", Open<CScheduleDlg>, 1025, Answer<CScheduleReportDlg>(), "Schedule", 434,
        cmd::ID_REPORT_SCHEDULE, "Reunion Schedule",
        { "Date", "Time", "Activity", "Jul 4, 2026", "12:00 pm", "Picnic" } },
    { "BudgetList", Open<CBudgetDlg>, 1024, Answer<CBudgetListReportDlg>(), "Budget List", 431,
        cmd::ID_REPORT_BUDGET, "Budget List",
        { "Budget Category", "Budget", "Spent", "Balance", "Food", "100.00", "25.50", "74.50" } },
    { "ExpensesList", Open<CExpenseLogDlg>, 1024, Answer<CExpensesListReportDlg>(), "Expense Log", 432,
        cmd::ID_REPORT_EXPENSES, "Expense Log",
        { "Date", "Check#", "Description", "Amount", "Budget", "06/01/2026", "101", "Pizza" } },
    { "IncomeList", Open<CIncomeListDlg>, 1024, Answer<CIncomeListReportDlg>(), "Income List", 450,
        cmd::ID_REPORT_INCOME, "Income List",
        { "Date", "Description", "Received from", "Amount", "04/02/2026", "Dues", "Adams, Ann" } },
    { "ShoppingList", Open<CShoppingListDlg>, 1024, Answer<CShoppingListReportDlg>(), "Shopping List", 433,
        cmd::ID_REPORT_SHOPPING, "Shopping List",
        { "Item", "Quantity", "Price each", "Total", "Balloons", "3", "2.50", "7.50" } },
};

// The settings file giving every window's section the same left margin.
QByteArray LeftMargins(const char* margin)
{
    QByteArray ini;
    for (const PrintCase& c : kWindows)
        ini += QByteArray("[") + c.section + "]\r\nLeftMargin=" + margin + "\r\n";
    return ini;
}

TEST_F(PrintButtonTest, EachWindowsPrintButtonPreviewsItsReportWithItsPageLayout)
{
    AddOneOfEach();
    // Every section keeps a page layout of its own: a 2-inch left margin
    // puts the text's left edge at 1050 on the test printer.
    WriteSettings(LeftMargins("200"));

    for (const PrintCase& c : kWindows) {
        SCOPED_TRACE(c.section);
        // The previous round registered the tools, so the launcher is emptied again before the
        // disabled button can be tested.
        SetPlanningReportLauncher({});
        std::unique_ptr<CPlanningListDlg> window = c.open();
        window->OnInitDialog();
        window->show();
        QPushButton* print = window->button(c.printId);
        ASSERT_NE(print, nullptr);
        EXPECT_FALSE(print->isEnabled());
        // The window's own section is the one the table of report commands knows.
        EXPECT_EQ(window->ReportSection(), QLatin1String(c.section));
        window.reset();

        RegisterReportTools();
        EXPECT_TRUE(HasReportForSection(QString::fromLatin1(c.section)));
        EXPECT_TRUE(CToolRegistry::Has(c.command));
        // A new window, so that it is set up with the launcher already in place.
        window = c.open();
        window->OnInitDialog();
        window->show();
        QApplication::processEvents();
        print = window->button(c.printId);
        ASSERT_TRUE(print->isEnabled());
        // Rows count from 1, and the first row with record number 0 ends the list.
        const QStringList rowsBefore = [&] {
            QStringList rows;
            for (int row = 1; row <= window->list().rows() && window->list().recNoAt(row) != 0; ++row)
                rows << QString::number(window->list().recNoAt(row));
            return rows;
        }();
        // Without this, two empty lists would pass the before and after comparison.
        EXPECT_FALSE(rowsBefore.isEmpty());

        // Cancel in the settings dialog shows nothing.
        Seen seen;
        c.answer(false, &seen);
        print->click();
        EXPECT_EQ(seen.shown, 1);
        EXPECT_TRUE(OpenPreviews().empty());
        EXPECT_EQ(seen.caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(seen.helpTopic, 0x20000 + c.resourceId);
        EXPECT_TRUE(seen.controls);

        // Queued anew, since the handler for Cancel was meant for the first click only.
        c.answer(true, &seen);
        print->click();
        EXPECT_EQ(seen.shown, 2);
        const std::vector<CPreviewWnd*> previews = OpenPreviews();
        ASSERT_EQ(previews.size(), 1u);
        CPrintDoc& doc = previews[0]->doc();
        EXPECT_EQ(doc.m_szTitle, QString::fromLatin1(c.title));
        const QString page = doc.PageText(1);
        EXPECT_EQ(Shown(page).mid(0, c.firstTexts.size()), c.firstTexts);
        // Two inches at 600 units an inch are 1200, less the 150 at the sheet's edge that the text
        // coordinates leave out.
        EXPECT_EQ(doc.m_rcText.left, 1050);
        if (QString::fromLatin1(c.section) != QStringLiteral("CommitteeList")) {
            EXPECT_EQ(Placed(page).first(), QStringLiteral("1050:") + c.firstTexts.first());
        }
        // The window stays open with its list as it was.
        EXPECT_TRUE(window->isVisible());
        QStringList rowsAfter;
        for (int row = 1; row <= window->list().rows() && window->list().recNoAt(row) != 0; ++row)
            rowsAfter << QString::number(window->list().recNoAt(row));
        EXPECT_EQ(rowsAfter, rowsBefore);
        CloseAllPreviews();
        window.reset();
        // Looked for only after the preview and the window are gone, so nothing still open can
        // account for a leftover file.
        EXPECT_TRUE(ModelFiles().filter(QStringLiteral("KLDTEMP2")).isEmpty());
    }
    // OK stored the screen target in every section, and no filter.
    const QByteArray stored = SettingsBytes();
    // The settings written at the start held only margins, so each of the seven matches comes from
    // a dialog closed with OK.
    EXPECT_EQ(stored.count("PrintTo=0"), 7);
    EXPECT_FALSE(stored.contains("Filter"));
}

// The checklist's side of a report command: no window, no done mark, and
// a report never stores one.
class CNoContext : public CommandContext {
public:
    using CommandContext::CommandContext;
    void StoreDone(int) override { ADD_FAILURE() << "a report has no done mark"; }
};

TEST_F(PrintButtonTest, TheReportCommandsRunTheSameReportsOnTheirOwnPageLayout)
{
    AddOneOfEach();
    WriteSettings(LeftMargins("300"));
    RegisterReportTools();
    for (const PrintCase& c : kWindows) {
        SCOPED_TRACE(c.section);
        Seen seen;
        // Queued first because the dialog is raised and answered inside Run(); the preview is
        // already open when it returns.
        c.answer(true, &seen);
        CNoContext context(c.command);
        ASSERT_TRUE(CToolRegistry::Run(c.command, context));
        EXPECT_EQ(seen.shown, 1);
        const std::vector<CPreviewWnd*> previews = OpenPreviews();
        ASSERT_EQ(previews.size(), 1u);
        EXPECT_EQ(previews[0]->doc().m_szTitle, QString::fromLatin1(c.title));
        // Three inches are 1800, less the same 150 as in the button test.
        EXPECT_EQ(previews[0]->doc().m_rcText.left, 1650);
        // Five inches of text: the columns close up, and a title wider than
        // its column wraps inside it; every word is there, none across a
        // column.
        CPrintDoc& doc = previews[0]->doc();
        const QString page = doc.PageText(1);
        const QStringList shown = Shown(page);
        for (const QString& text : c.firstTexts)
            for (const QString& word : text.split(u' '))
                EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&word](const QString& s) {
                    // Compares whole words, since a wrapped title such as "Date assigned" may be
                    // shown as two texts. The leading blank of " - Chair" yields an empty word,
                    // which a shown text with a leading blank matches.
                    return s.split(u' ').contains(word);
                })) << word.toStdString();
        // (The committee list is paragraphs, without columns.)
        if (QLatin1String(c.section) != QLatin1String("CommitteeList")) {
            EXPECT_TRUE(TextsKeepToTheirColumns(doc, page));
        }
        CloseAllPreviews();
    }
}

TEST_F(PrintButtonTest, OnlyThePlanningSectionsHaveAPrintLauncher)
{
    RegisterReportTools();
    EXPECT_TRUE(HasPlanningReportLauncher());
    EXPECT_FALSE(HasReportForSection(QStringLiteral("PhoneList")));
    EXPECT_FALSE(HasReportForSection(QStringLiteral("NoSuchList")));
    // An unknown section is refused with false, and no preview opens.
    EXPECT_FALSE(LaunchReportForSection(nullptr, QStringLiteral("NoSuchList")));
    EXPECT_TRUE(OpenPreviews().empty());
}

TEST_F(PrintButtonTest, APrintedBudgetListReadsBackWithItsAmountsRightAligned)
{
    const long food = AddMoney(RECTYPE_BUDGET, "Food", 10000);
    AddMoney(RECTYPE_BUDGET, "Hall", 500);
    AddMoney(RECTYPE_EXPENSE, "Pizza", 2550, "20260601", food);
    RegisterReportTools();
    Seen seen;
    Answer<CBudgetListReportDlg>()(true, &seen);
    const QString pdf = m_dir.file(QStringLiteral("budget.pdf"));
    std::unique_ptr<CPrintDoc> shown;
    const ReportLaunch launch { [] { return std::make_unique<CBudgetListReport>(); }, false };
    // The launch hands back the document through shown; PrintWhole() then prints it, and only
    // after that is the PDF read.
    ASSERT_EQ(LaunchToPdf(pdf, launch, &shown), LaunchResult::Preview);
    ASSERT_TRUE(shown);
    EXPECT_EQ(PrintWhole(*shown), PrintResult::Printed);
    // Starts at a failing value, so a status that is never set cannot pass for success.
    int status = -1;
    const QString text = PdfText(pdf, &status);
    ASSERT_EQ(status, 0);
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines << line;
    // Guards the fixed indexes up to 4 below; blank lines were dropped so that those indexes hold.
    ASSERT_GE(lines.size(), 5) << text.toStdString();
    EXPECT_EQ(lines[1].simplified(), QStringLiteral("Budget Category Budget Spent Balance"));
    EXPECT_EQ(lines[2].simplified(), QStringLiteral("Food 100.00 25.50 74.50"));
    EXPECT_EQ(lines[3].simplified(), QStringLiteral("Hall 5.00 0.00 5.00"));
    // The sums of the two rows: 100.00 + 5.00, 25.50 + 0.00 and 74.50 + 5.00.
    EXPECT_EQ(lines[4].simplified(), QStringLiteral("TOTAL 105.00 25.50 79.50"));
    // Amounts of different widths end in the same place.
    const auto end
        = [](const QString& line, const QString& cell) { return line.indexOf(cell) + cell.size(); };
    // Compares where the cells end, not where they start, as 100.00 is two characters longer than
    // 5.00. The first " 5.00" in the Hall line is its budget, the same column as 100.00. One
    // character of difference is allowed.
    EXPECT_NEAR(end(lines[2], QStringLiteral("100.00")), end(lines[3], QStringLiteral(" 5.00")), 1);
    EXPECT_NEAR(end(lines[2], QStringLiteral("74.50")), end(lines[4], QStringLiteral("79.50")), 1);
}

} // namespace
