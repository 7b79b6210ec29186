/*
 * Drives the budget category window and its entry dialog as a user would, then checks both the
 * rows on screen and the records in the money table. A typical test prepares the tables, shows a
 * CBudgetDlg, queues lambdas on the dialog's seam and calls OnAdd, OnEdit or OnDelete. Queued
 * answers are used in order, one per showing of the dialog, so they must be pushed before the call
 * that opens it. Message boxes are answered and recorded through KfMessageBox, whose history and
 * next answer are shared state, as is the seam's queue.
 */
#include "PlanningUiTest.h"

#include "ListTestTables.h"

#include "records/planning/CBudgetCategoryDlg.h"
#include "records/planning/CBudgetDlg.h"
#include "store/CMoneyTable.h"
#include "store/CTableOpen.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace listtest;

namespace {

using BudgetSeam = CBudgetCategoryDlg::Seam;

// Builds a seam answer that fills in the name (1000) and the amount (1009) and presses OK. Both
// strings are captured by value because the lambda runs later, inside OnAdd or OnEdit, when the
// caller's temporaries are gone.
BudgetSeam::Answer Enter(const QString& name, const QString& amount)
{
    return [name, amount](CBudgetCategoryDlg& d) {
        Type(d, 1000, name);
        Type(d, 1009, amount);
        return QDialog::Accepted;
    };
}

// "DESCRIPT|AMOUNT|CATEGORY" of every live M record of a kind, in ID order.
QStringList MoneyOf(const char* kind)
{
    QStringList rows;
    // Reads the table itself, so the result shows what was stored and not what the window lists.
    // If the table cannot be opened the result is empty, which fails any comparison with expected
    // rows.
    CTableOpen<CMoneyTable> m(g_MoneyTable);
    if (!m)
        return rows;
    // Budget items and expenses share this table and differ in m_RecType, so records of other
    // kinds are stepped over. The loop ends when skip runs past the last record, or at once when
    // the table is empty.
    for (int rc = m->top(); rc == r4success; rc = m->skip(1))
        if (m->m_RecType.str() == kind)
            rows << m->GetDescript() + "|" + QString::number(m->m_Amount.getLong()) + "|"
                    + QString::number(m->m_Category.getLong());
    return rows;
}

class BudgetWindowTest : public PlanningUiTest {
protected:
    void TearDown() override
    {
        // The seam is static, so an answer left over from a failed test would otherwise be handed
        // to the next test's dialog.
        BudgetSeam::Clear();
        PlanningUiTest::TearDown();
    }
};

TEST_F(BudgetWindowTest, AmountsAreStoredInCentsAndListedWithTwoDecimals)
{
    CreateEmpty();
    // Typed amounts become whole cents: "12.5" gives 1250 and ".05" gives 5. A dollar sign and a
    // thousands comma are accepted, and an empty amount counts as 0. The list shows two decimals
    // and no comma.
    const struct {
        const char* typed;
        long cents;
        const char* listed;
    } cases[] = { { "12.5", 1250, "12.50" }, { "12", 1200, "12.00" }, { "", 0, "0.00" }, { ".05", 5, "0.05" },
        { "$1,000.50", 100050, "1000.50" } };
    CBudgetDlg window;
    Show(window);
    QStringList listed;
    QStringList stored;
    int n = 0;
    for (const auto& c : cases) {
        // Numbered names sort alike by name and by ID, so the list's order and MoneyOf's order can
        // both be compared with the order of entry.
        const QString name = QStringLiteral("Item %1").arg(++n);
        BudgetSeam::Push(Enter(name, QString::fromLatin1(c.typed)));
        window.OnAdd();
        EXPECT_EQ(Selected(window.list()), name + "|" + c.listed) << c.typed;
        listed << name + "|" + c.listed;
        stored << name + "|" + QString::number(c.cents) + "|0";
    }
    EXPECT_EQ(Rows(window.list()), listed);
    EXPECT_EQ(MoneyOf("B"), stored);
    EXPECT_TRUE(Boxes().isEmpty()) << Boxes().join(" / ").toStdString();
}

TEST_F(BudgetWindowTest, AnAmountThatCannotBeReadKeepsTheDialogOpen)
{
    CreateEmpty();
    CBudgetDlg window;
    Show(window);
    // Trailing letters, a comma group of only two digits, a second decimal point and a dollar sign
    // without digits are all refused.
    for (const char* bad : { "12abc", "1,00", "1.2.3", "$" }) {
        // Without this, Boxes() would still hold the messages of the earlier rounds.
        KfMessageBox::clearHistory();
        BudgetSeam::Push(Enter(QStringLiteral("Food"), QString::fromLatin1(bad)));
        // The dialog stays open with what was typed; the user mends the amount.
        BudgetSeam::Push([bad](CBudgetCategoryDlg& d) {
            EXPECT_EQ(Text(d, 1009), QString::fromLatin1(bad));
            EXPECT_EQ(Text(d, 1000), QStringLiteral("Food"));
            Type(d, 1009, QStringLiteral("7"));
            return QDialog::Accepted;
        });
        window.OnAdd();
        EXPECT_EQ(Boxes(), QStringList({ "Please enter a valid amount." })) << bad;
        // An empty queue proves that the second answer was used, so the dialog did come back after
        // the refusal.
        EXPECT_FALSE(BudgetSeam::Pending());
    }
    // One record per round, each with the mended amount of 7 dollars as 700 cents. The same name
    // may be stored more than once.
    EXPECT_EQ(MoneyOf("B"), QStringList({ "Food|700|0", "Food|700|0", "Food|700|0", "Food|700|0" }));
}

TEST_F(BudgetWindowTest, ABlankNameIsAskedForAgainWithTheOperationsMessage)
{
    CreateEmpty();
    CBudgetDlg window;
    Show(window);
    // A name made only of spaces counts as blank.
    BudgetSeam::Push(Enter(QStringLiteral("   "), QStringLiteral("5")));
    BudgetSeam::Push([](CBudgetCategoryDlg& d) {
        EXPECT_EQ(Text(d, 1009), QStringLiteral("5"));
        Type(d, 1000, QStringLiteral("Hall"));
        return QDialog::Accepted;
    });
    window.OnAdd();
    EXPECT_EQ(Boxes(), QStringList({ "You must enter a budget category name." }));
    EXPECT_EQ(Rows(window.list()), QStringList({ "Hall|5.00" }));

    KfMessageBox::clearHistory();
    // The row just added is still selected, so OnEdit works on "Hall". The message for a blank
    // name differs from the one OnAdd gives.
    BudgetSeam::Push(Enter(QString(), QStringLiteral("6")));
    // Cancelling after the refusal must leave the record as it was, with neither the blank name
    // nor the 6 stored.
    BudgetSeam::Push([](CBudgetCategoryDlg&) { return QDialog::Rejected; });
    window.OnEdit();
    EXPECT_EQ(Boxes(), QStringList({ "You must enter a description." }));
    EXPECT_EQ(Rows(window.list()), QStringList({ "Hall|5.00" }));
    EXPECT_EQ(MoneyOf("B"), QStringList({ "Hall|500|0" }));
}

TEST_F(BudgetWindowTest, EditShowsTheRecordAndTheRowMovesToItsNewPlaceStillSelected)
{
    OpenFixture();
    CBudgetDlg window;
    Show(window);
    ASSERT_EQ(Rows(window.list()), QStringList({ "Food|500.00", "Hall rental|250.50" }));
    ASSERT_TRUE(SelectRow(window.list(), QStringLiteral("Food")));
    BudgetSeam::Push([](CBudgetCategoryDlg& d) {
        EXPECT_EQ(Text(d, 1000), QStringLiteral("Food"));
        EXPECT_EQ(Text(d, 1009), QStringLiteral("500.00"));
        Type(d, 1000, QStringLiteral("Picnic food"));
        return QDialog::Accepted;
    });
    window.OnEdit();
    EXPECT_EQ(Selected(window.list()), QStringLiteral("Picnic food|500.00"));
    window.list().Home();
    // The list is sorted by name: "Food" stood before "Hall rental", "Picnic food" comes after it.
    EXPECT_EQ(Rows(window.list()), QStringList({ "Hall rental|250.50", "Picnic food|500.00" }));
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(BudgetWindowTest, DeletingACategoryFreesOnlyItsOwnExpenses)
{
    OpenFixture();
    // The fixture's deposit (category 2) and stamps (no category), and one
    // more expense under category 1.
    AddMoney("T", QStringLiteral("Groceries"), 900, QStringLiteral("20270610"), 1);
    CBudgetDlg window;
    Show(window);
    ASSERT_TRUE(SelectRow(window.list(), QStringLiteral("Hall rental")));
    KfMessageBox::setNextAnswer(IDNO);
    window.OnDelete();
    EXPECT_EQ(Rows(window.list()), QStringList({ "Food|500.00", "Hall rental|250.50" }));
    ASSERT_EQ(KfMessageBox::history().size(), 1u);
    EXPECT_EQ(KfMessageBox::lastText(), QStringLiteral("Delete this budget item?"));
    // The second button, No, is the default, so a stray Enter does not delete.
    EXPECT_EQ(KfMessageBox::lastType(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);

    KfMessageBox::setNextAnswer(IDYES);
    window.OnDelete();
    EXPECT_EQ(Rows(window.list()), QStringList({ "Food|500.00" }));
    EXPECT_EQ(MoneyOf("B"), QStringList({ "Food|50000|0" }));
    // The deposit drops from category 2 to 0 but stays as an expense, while Groceries keeps
    // category 1.
    EXPECT_EQ(MoneyOf("T"), QStringList({ "Deposit for hall|10000|0", "Stamps|1234|0", "Groceries|900|1" }));

    // The last one: an empty list, and Edit and Delete do nothing.
    KfMessageBox::setNextAnswer(IDYES);
    // Needs no SelectRow: after the deletion the remaining row is the selected one.
    window.OnDelete();
    EXPECT_TRUE(window.list().isEmpty());
    EXPECT_EQ(MoneyOf("T"), QStringList({ "Deposit for hall|10000|0", "Stamps|1234|0", "Groceries|900|0" }));
    KfMessageBox::clearHistory();
    window.OnEdit();
    window.OnDelete();
    EXPECT_EQ(BudgetSeam::Shown(), 0);
    EXPECT_TRUE(Boxes().isEmpty());
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(BudgetWindowTest, CloseTakesTheDoneBoxAndEscapeLeavesIt)
{
    CreateEmpty();
    for (const bool viaClose : { true, false }) {
        CBudgetDlg window;
        // Starting from 0 makes a value of 1 afterwards attributable to Close alone.
        window.m_bDone = 0;
        CPlanningListDlg::Seam::Push([viaClose](CPlanningListDlg& w) {
            w.doneBox()->setChecked(true);
            // Button 1 is Close and stores the box's state in m_bDone. Escape reaches a Qt dialog
            // as reject(), which must leave m_bDone at 0 although the box is checked.
            if (viaClose)
                w.button(1)->click();
            else
                w.reject();
            return w.result();
        });
        window.DoModal();
        EXPECT_EQ(window.m_bDone, viaClose ? 1 : 0);
    }
    // The TearDown above names only the category dialog's seam, so the list window's seam is
    // cleared here.
    CPlanningListDlg::Seam::Clear();
}

TEST_F(BudgetWindowTest, PrintIsGreyedUntilAReportLauncherIsSet)
{
    CreateEmpty();
    CBudgetDlg window;
    Show(window);
    ASSERT_NE(window.button(1024), nullptr);
    EXPECT_FALSE(window.button(1024)->isEnabled());
    EXPECT_TRUE(window.button(1005)->isEnabled());
}

TEST_F(BudgetWindowTest, AWindowWhoseListCannotBeBuiltSaysSoAndOffersNoChanges)
{
    CreateEmpty();
    // A directory that has the temporary table's name keeps the file from being created, which
    // makes building the list fail.
    ASSERT_TRUE(QDir(TempTableDir()).mkdir(QStringLiteral("KLDTEMP1.DBF")));
    CBudgetDlg window;
    Show(window);
    EXPECT_EQ(KfMessageBox::history().size(), 1u);
    for (const int id : { 1005, 1015, 1016 })
        EXPECT_FALSE(window.button(id)->isEnabled()) << id;
    EXPECT_TRUE(window.button(1)->isEnabled());
    // Called directly, the handlers bypass the disabled buttons, so they must themselves refuse to
    // work without a list.
    window.OnAdd();
    window.OnEdit();
    window.OnDelete();
    EXPECT_EQ(BudgetSeam::Shown(), 0);
    // The failed build may report error codes, but none of them may be severe.
    for (const int code : m_errors)
        EXPECT_FALSE(error4severe(code)) << code;
    m_errors.clear();
}

} // namespace

namespace {

TEST_F(BudgetWindowTest, ADoubleClickOnARowEditsIt)
{
    OpenFixture();
    CBudgetDlg window;
    Show(window);
    ASSERT_TRUE(SelectRow(window.list(), QStringLiteral("Hall rental")));
    BudgetSeam::Push([](CBudgetCategoryDlg& d) {
        EXPECT_EQ(Text(d, 1000), QStringLiteral("Hall rental"));
        Type(d, 1009, QStringLiteral("300"));
        return QDialog::Accepted;
    });
    // "Hall rental" is the second row, which rowRect numbers 2. The click goes to the viewport
    // because that is the widget receiving mouse events in a Qt scroll area.
    QTest::mouseDClick(window.list().viewport(), Qt::LeftButton, {}, window.list().rowRect(2).center());
    EXPECT_EQ(BudgetSeam::Shown(), 1);
    EXPECT_EQ(MoneyOf("B"), QStringList({ "Food|50000|0", "Hall rental|30000|0" }));
}

} // namespace

namespace {

// The dialog itself, run in its own event loop: OK refuses an unreadable
// amount and keeps the dialog open, then takes the mended one.
TEST_F(BudgetWindowTest, TheRealDialogStaysOpenUntilItsEntriesAreAccepted)
{
    KfMessageBox::setHeadless(false);
    KfMessageBox::setNextAnswer(IDOK);
    CBudgetCategoryDlg dlg;
    dlg.m_strName = QStringLiteral("Food");
    // -1 tells a timer that never fired apart from a dialog that was hidden, which gives 0.
    int nShownAfterRefusal = -1;
    // DoModal blocks until the dialog closes, so the input is scheduled beforehand and runs once
    // the event loop has started.
    QTimer::singleShot(0, &dlg, [&] {
        Type(dlg, 1009, QStringLiteral("12abc"));
        auto* ok = dlg.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        ok->click();
        nShownAfterRefusal = dlg.isVisible() ? 1 : 0;
        Type(dlg, 1009, QStringLiteral("12.5"));
        ok->click();
    });
    EXPECT_EQ(dlg.DoModal(), QDialog::Accepted);
    // The headless setting is shared, so it is restored before the checks.
    KfMessageBox::setHeadless(true);
    EXPECT_EQ(nShownAfterRefusal, 1);
    EXPECT_EQ(Boxes(), QStringList({ "Please enter a valid amount." }));
    EXPECT_EQ(dlg.m_strName, QStringLiteral("Food"));
    EXPECT_EQ(dlg.m_nAmount, 1250);
}

} // namespace
