/*
 * Tests the expense log and the income list with their item dialogs, down to the records written
 * to the money table. Expenses (kind "T") name a budget item (kind "B") by its ID in the category
 * field, while income (kind "I") keeps the ID of the paying family in that same field; 0 means
 * none in both. Tests queue lambdas on the static seam of each dialog and then call the window's
 * OnAdd or OnEdit, which runs them. A lambda may queue a further answer for the family picker
 * before it opens that picker, so seams can nest.
 */
#include "PlanningUiTest.h"

#include "ListTestTables.h"

#include "controls/COXBitmapButton.h"
#include "records/planning/CBudgetCategoryDlg.h"
#include "records/planning/CBudgetDlg.h"
#include "records/planning/CExpenseDlg.h"
#include "records/planning/CExpenseLogDlg.h"
#include "records/planning/CIncomeItemDlg.h"
#include "records/planning/CIncomeListDlg.h"
#include "records/ui/CSelectFamilyDlg.h"
#include "store/CMoneyTable.h"
#include "store/CTableOpen.h"

#include <QComboBox>
#include <QLabel>

using namespace listtest;

namespace {

// Returns the entries in display order, empty ones included, so a comparison catches a missing,
// repeated or misplaced entry.
QStringList Items(QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// "DESCRIPT|DATE|CATEGORY|CHECKNUM" of the live M records of a kind, by ID.
QStringList MoneyOf(const char* kind)
{
    QStringList rows;
    // Reads the stored records and not the window's rows. For income the third value is a family
    // ID and not a budget category. If the table cannot be opened, the result is empty.
    CTableOpen<CMoneyTable> m(g_MoneyTable);
    if (!m)
        return rows;
    for (int rc = m->top(); rc == r4success; rc = m->skip(1))
        if (m->m_RecType.str() == kind)
            rows << m->GetDescript() + "|" + m->GetDate() + "|" + QString::number(m->m_Category.getLong())
                    + "|" + m->GetCheckNum();
    return rows;
}

class MoneyWindowsTest : public PlanningUiTest {
protected:
    void TearDown() override
    {
        // Each dialog class has its own static queue. All of them are emptied so that unused
        // answers cannot reach a later test.
        CExpenseDlg::Seam::Clear();
        CIncomeItemDlg::Seam::Clear();
        CSelectFamilyDlg::Seam::Clear();
        CBudgetCategoryDlg::Seam::Clear();
        PlanningUiTest::TearDown();
    }
};

TEST_F(MoneyWindowsTest, AnExpenseIsFiledUnderAChosenCategoryAndListedByDate)
{
    OpenFixture();
    CExpenseLogDlg window;
    Show(window);
    ASSERT_EQ(Rows(window.list()),
        QStringList({ "May 20, 2027|Stamps|12.34", "Jun 1, 2027|Deposit for hall|100.00" }));
    CExpenseDlg::Seam::Push([](CExpenseDlg& d) {
        // "<NONE>" and the budget in the order of its DATE tag.
        EXPECT_EQ(Items(d.categoryBox()), QStringList({ "<NONE>", "Food", "Hall rental" }));
        // A new expense starts with "<NONE>" chosen.
        EXPECT_EQ(d.categoryBox()->currentIndex(), 0);
        Type(d, 1002, QStringLiteral("5/1/2027"));
        Type(d, 1003, QStringLiteral("1003"));
        Type(d, 1000, QStringLiteral("Hot dogs"));
        Type(d, 1009, QStringLiteral("45"));
        // Entry 1 is "Food", whose record ID is also 1; the ID is what ends up in the expense.
        d.categoryBox()->setCurrentIndex(1);
        return QDialog::Accepted;
    });
    window.OnAdd();
    EXPECT_EQ(Selected(window.list()), QStringLiteral("May 1, 2027|Hot dogs|45.00"));
    window.list().Home();
    EXPECT_EQ(Rows(window.list()),
        QStringList({ "May 1, 2027|Hot dogs|45.00", "May 20, 2027|Stamps|12.34",
            "Jun 1, 2027|Deposit for hall|100.00" }));
    // The table is read by ID, so the new expense comes last here, although its date puts it first
    // in the list.
    EXPECT_EQ(MoneyOf("T"),
        QStringList(
            { "Deposit for hall|20270601|2|1001", "Stamps|20270520|0|1002", "Hot dogs|20270501|1|1003" }));
    // Undated expenses come first; an unreadable date is stored empty.
    CExpenseDlg::Seam::Push([](CExpenseDlg& d) {
        // April has 30 days, so this date cannot be read. Unlike a bad amount it does not bring
        // the dialog back.
        Type(d, 1002, QStringLiteral("31 APR 2000"));
        Type(d, 1000, QStringLiteral("Ice"));
        return QDialog::Accepted;
    });
    window.OnAdd();
    window.list().Home();
    // An empty date sorts before every real one, and the amount left blank is listed as 0.00.
    EXPECT_EQ(Rows(window.list()).value(0), QStringLiteral("|Ice|0.00"));
}

TEST_F(MoneyWindowsTest, ARefusedDescriptionShowsTheDialogAgainWithEachCategoryOnceAndTheChoiceKept)
{
    OpenFixture();
    CExpenseLogDlg window;
    Show(window);
    CExpenseDlg::Seam::Push([](CExpenseDlg& d) {
        // A description made only of spaces is refused like an empty one.
        Type(d, 1000, QStringLiteral(" "));
        Type(d, 1009, QStringLiteral("3"));
        d.categoryBox()->setCurrentIndex(2);
        return QDialog::Accepted;
    });
    CExpenseDlg::Seam::Push([](CExpenseDlg& d) {
        // Showing the dialog again must not append the categories a second time, and the chosen
        // entry must survive the refusal.
        EXPECT_EQ(Items(d.categoryBox()), QStringList({ "<NONE>", "Food", "Hall rental" }));
        EXPECT_EQ(d.categoryBox()->currentText(), QStringLiteral("Hall rental"));
        EXPECT_EQ(Text(d, 1009), QStringLiteral("3"));
        Type(d, 1000, QStringLiteral("Chairs"));
        return QDialog::Accepted;
    });
    window.OnAdd();
    EXPECT_EQ(Boxes(), QStringList({ "You must enter a description." }));
    // The new record is third, after the fixture's two expenses. Date and check number were left
    // blank, so only category 2 stands between the separators.
    EXPECT_EQ(MoneyOf("T").value(2), QStringLiteral("Chairs||2|"));
}

TEST_F(MoneyWindowsTest, AnExpenseWhoseCategoryWasDeletedShowsNoneAndIsStoredUnderNone)
{
    OpenFixture();
    // An expense naming a category that no longer exists shows no selection
    // and is stored with category 0 when OK is pressed without a choice.
    AddMoney("T", QStringLiteral("Orphan"), 100, QStringLiteral("20270701"), 77);
    {
        // The inner scope destroys the budget window before the expense log is opened.
        CBudgetDlg budget;
        Show(budget);
        ASSERT_TRUE(SelectRow(budget.list(), QStringLiteral("Hall rental")));
        KfMessageBox::setNextAnswer(IDYES);
        // This resets the deposit, filed under "Hall rental", to category 0. The orphan's 77
        // matches no budget item, so it stays 77 until the expense is edited.
        budget.OnDelete();
    }
    CExpenseLogDlg window;
    Show(window);
    // The deposit now has category 0 and shows "<NONE>" at index 0, while the unknown 77 matches
    // no entry and gives index -1.
    for (const auto& [row, selected] : { std::pair { "Deposit for hall", 0 }, std::pair { "Orphan", -1 } }) {
        // The last argument picks the column to search: the description is column 2, after the
        // date.
        ASSERT_TRUE(SelectRow(window.list(), QString::fromLatin1(row), 2));
        // The init-capture is needed because a structured binding cannot be captured by its plain
        // name before C++20.
        CExpenseDlg::Seam::Push([selected = selected](CExpenseDlg& d) {
            EXPECT_EQ(Items(d.categoryBox()), QStringList({ "<NONE>", "Food" }));
            EXPECT_EQ(d.categoryBox()->currentIndex(), selected);
            return QDialog::Accepted;
        });
        window.OnEdit();
    }
    // Pressing OK with nothing selected turned the orphan's 77 into 0. Dates and check numbers
    // came through the edit unchanged.
    EXPECT_EQ(MoneyOf("T"),
        QStringList({ "Deposit for hall|20270601|0|1001", "Stamps|20270520|0|1002", "Orphan|20270701|0|" }));
}

TEST_F(MoneyWindowsTest, ABudgetCategoryAddedLaterIsOfferedNextTime)
{
    CreateEmpty();
    CExpenseLogDlg window;
    Show(window);
    CExpenseDlg::Seam::Push([](CExpenseDlg& d) {
        EXPECT_EQ(Items(d.categoryBox()), QStringList({ "<NONE>" }));
        return QDialog::Rejected;
    });
    window.OnAdd();
    // Written straight to the table while the expense window stays open, so the new category can
    // only appear if the list is read afresh for the next dialog.
    AddMoney("B", QStringLiteral("Music"), 1000);
    CExpenseDlg::Seam::Push([](CExpenseDlg& d) {
        EXPECT_EQ(Items(d.categoryBox()), QStringList({ "<NONE>", "Music" }));
        return QDialog::Rejected;
    });
    window.OnAdd();
    EXPECT_EQ(CExpenseDlg::Seam::Shown(), 2);
    // Both dialogs were cancelled, so no expense may have been added.
    EXPECT_TRUE(window.list().isEmpty());
}

TEST_F(MoneyWindowsTest, IncomeNamesThePayingFamilyChosenWithThePicker)
{
    OpenFixture();
    CIncomeListDlg window;
    Show(window);
    ASSERT_EQ(Rows(window.list()), QStringList({ "May 15, 2027|Dues|Smith, John & Mary|40.00" }));
    CIncomeItemDlg::Seam::Push([](CIncomeItemDlg& d) {
        EXPECT_EQ(Ctl<QLabel>(d, 1045)->text(), QStringLiteral("Was this income received from a family?"));
        // The description list: sorted, the empty entry first.
        EXPECT_EQ(Items(Ctl<QComboBox>(d, 1013)),
            QStringList({ "", "Auction income", "Donation", "Dues", "Fundraiser income", "Other income",
                "Raffle income", "Ticket" }));
        // Queued from inside the item dialog's answer, because the OnFamily call below opens the
        // picker and needs its answer ready.
        CSelectFamilyDlg::Seam::Push([](CSelectFamilyDlg& picker) {
            EXPECT_EQ(picker.windowTitle(), QStringLiteral("Which family is this income from?"));
            EXPECT_TRUE(SelectRow(picker.m_List, QStringLiteral("Adams, Joanna")));
            // Clicking the real button lets the picker set its own result, which is then passed
            // back as the seam's answer.
            picker.selectButton()->click();
            return picker.result();
        });
        d.OnFamily();
        // The caption has the given names first.
        EXPECT_EQ(Ctl<QLabel>(d, 1045)->text(), QStringLiteral("Joanna Adams"));
        Type(d, 1002, QStringLiteral("June 2, 2027"));
        Type(d, 1013, QStringLiteral("Donation"));
        Type(d, 1009, QStringLiteral("25"));
        return QDialog::Accepted;
    });
    window.OnAdd();
    // The list shows the family with the surname first, unlike the dialog's caption.
    EXPECT_EQ(Selected(window.list()), QStringLiteral("Jun 2, 2027|Donation|Adams, Joanna|25.00"));
    // The new income holds 2, the ID of the chosen family, in its category field.
    EXPECT_EQ(MoneyOf("I"), QStringList({ "Dues|20270515|1|", "Donation|20270602|2|" }));
    EXPECT_TRUE(Boxes().isEmpty()) << Boxes().join(" / ").toStdString();
}

TEST_F(MoneyWindowsTest, CancellingThePickerOffersToClearTheFamilyAndOnlyYesClearsIt)
{
    OpenFixture();
    CIncomeListDlg window;
    Show(window);
    for (const int answer : { IDCANCEL, IDNO, IDYES }) {
        KfMessageBox::clearHistory();
        CIncomeItemDlg::Seam::Push([answer](CIncomeItemDlg& d) {
            // Holds in each round, since the round before ended in a cancelled dialog and left the
            // record with family 1.
            EXPECT_EQ(d.m_nFamilyId, 1);
            EXPECT_EQ(Ctl<QLabel>(d, 1045)->text(), QStringLiteral("John & Mary Smith"));
            CSelectFamilyDlg::Seam::Push([](CSelectFamilyDlg& picker) {
                // Leaving the picker without a choice is what brings up the question about
                // clearing the family.
                picker.closeButton()->click();
                return picker.result();
            });
            KfMessageBox::setNextAnswer(answer);
            d.OnFamily();
            // Both No and Cancel keep family 1; only Yes sets the ID to 0.
            EXPECT_EQ(d.m_nFamilyId, answer == IDYES ? 0 : 1);
            // Even after Yes the 0 exists only in the dialog, and rejecting it keeps it out of the
            // record.
            return QDialog::Rejected;
        });
        window.OnEdit();
        ASSERT_EQ(KfMessageBox::history().size(), 1u);
        EXPECT_EQ(KfMessageBox::lastText(), QStringLiteral("Clear the family as the source of this income?"));
        // The second button, No, is the default, so a stray Enter keeps the family.
        EXPECT_EQ(KfMessageBox::lastType(), MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
    }
    // Cancelled each time: the record keeps its family.
    EXPECT_EQ(MoneyOf("I"), QStringList({ "Dues|20270515|1|" }));
}

TEST_F(MoneyWindowsTest, AnIncomeFromADeletedFamilyShowsTheQuestionAndAnEmptyCell)
{
    OpenFixture();
    // The income record still holds family ID 1, which now leads to no family.
    DeleteFamily(1);
    CIncomeListDlg window;
    Show(window);
    EXPECT_EQ(Rows(window.list()), QStringList({ "May 15, 2027|Dues||40.00" }));
    CIncomeItemDlg::Seam::Push([](CIncomeItemDlg& d) {
        // With the family gone, the caption is the same as for an income that has no family.
        EXPECT_EQ(Ctl<QLabel>(d, 1045)->text(), QStringLiteral("Was this income received from a family?"));
        // The empty entry of the list counts as no description.
        Ctl<QComboBox>(d, 1013)->setCurrentIndex(0);
        return QDialog::Accepted;
    });
    // Answers the second showing, which follows the refused empty description.
    CIncomeItemDlg::Seam::Push([](CIncomeItemDlg&) { return QDialog::Rejected; });
    window.OnEdit();
    EXPECT_EQ(Boxes(), QStringList({ "You must enter a description." }));
    // Cancelling leaves the record untouched, including the ID of the deleted family.
    EXPECT_EQ(MoneyOf("I"), QStringList({ "Dues|20270515|1|" }));
}

} // namespace
