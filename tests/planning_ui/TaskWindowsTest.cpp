/*
 * Works the committee and assignments windows, which share one task table and tell their records
 * apart by type C or A. Adding runs two dialogs in a row, the person picker and then the item
 * dialog, so a test queues an answer on both seams before it calls OnAdd. The record keeps the
 * person's id, while the list shows the name. Tasks() reads the table back by ID, and as the
 * fixture brings three task records, index 3 is the first one a test adds.
 */
#include "PlanningUiTest.h"

#include "ListTestTables.h"

#include "controls/COXBitmapButton.h"
#include "records/planning/CAssignmentDlg.h"
#include "records/planning/CAssignmentsDlg.h"
#include "records/planning/CCommitteeDlg.h"
#include "records/planning/CCommitteeMemberDlg.h"
#include "records/ui/CPersonListDlg.h"
#include "store/CTableOpen.h"
#include "store/CTaskTable.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>

using namespace listtest;

namespace {

using PersonSeam = CPersonListDlg::Seam;

// Answers the person picker with the row of that name.
void PickPerson(const QString& name, const QString& caption)
{
    // The choice goes through the real button and the dialog's own result. If the button were
    // disabled, the click would do nothing and the result would stay Rejected.
    PersonSeam::Push([name, caption](CPersonListDlg& picker) {
        EXPECT_EQ(picker.windowTitle(), caption);
        EXPECT_TRUE(PlanningUiTest::SelectRow(picker.m_List, name)) << name.toStdString();
        picker.selectButton()->click();
        return picker.result();
    });
}

// "TYPE|OWNER|DESCRIPT|PRIORITY|STATUS|OWNER_TYPE|ASSIGNDATE|COMP_DATE" of the
// live T records, by ID.
QStringList Tasks()
{
    QStringList rows;
    CTableOpen<CTaskTable> t(g_TaskTable);
    if (!t)
        return rows;
    // Status and owner type are trimmed but the priority is not, so an empty priority reads as one
    // space. A committee record therefore looks like "C|5|Grill master| ||||".
    for (int rc = t->top(); rc == r4success; rc = t->skip(1))
        rows << QStringList(
            { QString::fromLatin1(t->m_AssignType.str()), QString::number(t->m_OwnerId.getLong()),
                t->GetDescript(), QString::fromLatin1(t->m_Priority.str()),
                QString::fromLatin1(t->m_Status.str()).trimmed(),
                QString::fromLatin1(t->m_OwnerType.str()).trimmed(), t->GetAssignDate(), t->GetCompDate() })
                    .join(QLatin1Char('|'));
    return rows;
}

class TaskWindowsTest : public PlanningUiTest {
protected:
    // Three dialogs can have answers waiting in static queues, and each queue is emptied so that
    // none reaches the next test.
    void TearDown() override
    {
        PersonSeam::Clear();
        CCommitteeMemberDlg::Seam::Clear();
        CAssignmentDlg::Seam::Clear();
        PlanningUiTest::TearDown();
    }
};

TEST_F(TaskWindowsTest, ANewCommitteeMemberIsPickedFirstAndKeepsATypedTitle)
{
    OpenFixture();
    CCommitteeDlg window;
    Show(window);
    ASSERT_EQ(Rows(window.list()), QStringList({ "Smith, Mary|Treasurer" }));
    PickPerson(QStringLiteral("Adams, Joanna"), QStringLiteral("Select the committee member"));
    // The member dialog opens with the picked person already set, as an id for the record and as a
    // name on the label.
    CCommitteeMemberDlg::Seam::Push([](CCommitteeMemberDlg& d) {
        EXPECT_EQ(d.m_nPersonId, 5);
        EXPECT_EQ(Ctl<QLabel>(d, 1045)->text(), QStringLiteral("Adams, Joanna"));
        auto* titles = Ctl<QComboBox>(d, 1013);
        EXPECT_EQ(titles->itemText(0), QStringLiteral("Activities committee"));
        EXPECT_EQ(titles->itemText(titles->count() - 1), QStringLiteral("Welcoming committee"));
        // This title is not taken from the list of the combo box, so it is the typed text that
        // must be stored.
        Type(d, 1013, QStringLiteral("Grill master"));
        return QDialog::Accepted;
    });
    window.OnAdd();
    EXPECT_EQ(Selected(window.list()), QStringLiteral("Adams, Joanna|Grill master"));
    window.list().Home();
    EXPECT_EQ(Rows(window.list()), QStringList({ "Adams, Joanna|Grill master", "Smith, Mary|Treasurer" }));
    // A committee record carries only its owner and title; status, owner type and both dates stay
    // empty.
    EXPECT_EQ(Tasks().value(3), QStringLiteral("C|5|Grill master| ||||"));
    EXPECT_TRUE(Boxes().isEmpty()) << Boxes().join(" / ").toStdString();
}

TEST_F(TaskWindowsTest, WithoutAPickedPersonNothingIsAdded)
{
    CreateEmpty();
    CAssignmentsDlg window;
    Show(window);
    // In a file without people OnAdd stops at the message, so no picker answer is queued here.
    window.OnAdd();
    ASSERT_EQ(Boxes().size(), 1);
    EXPECT_TRUE(Boxes().value(0).startsWith(QStringLiteral("There are no individuals entered")));
    AddPerson(0, QStringLiteral("Lee"), QStringLiteral("Ann"));
    // With one person entered the picker does open. Closing it without a choice must end the add
    // before the assignment dialog appears.
    PersonSeam::Push([](CPersonListDlg& picker) {
        picker.closeButton()->click();
        return picker.result();
    });
    window.OnAdd();
    EXPECT_EQ(CAssignmentDlg::Seam::Shown(), 0);
    EXPECT_TRUE(window.list().isEmpty());
    EXPECT_TRUE(Tasks().isEmpty());
}

TEST_F(TaskWindowsTest, AnAssignmentIsStoredWithItsDatesStatusAndPriority)
{
    OpenFixture();
    CAssignmentsDlg window;
    Show(window);
    // Mary Smith's committee record is in the same table but is not listed, as this window shows
    // assignments only.
    ASSERT_EQ(
        Rows(window.list()), QStringList({ "Adams, Joanna|Order T-shirts", "Smith, John|Book the hall" }));
    // A second assignment for the same person is a row of its own.
    PickPerson(QStringLiteral("Smith, John"), QStringLiteral("Select the person for the assignment"));
    // A new assignment starts as Open with the highest priority, before the answer changes both.
    CAssignmentDlg::Seam::Push([](CAssignmentDlg& d) {
        EXPECT_EQ(Ctl<QComboBox>(d, 1013)->currentText(), QStringLiteral("Open"));
        EXPECT_EQ(Ctl<QComboBox>(d, 1014)->currentText(), QStringLiteral("1 (high)"));
        Type(d, 1000, QStringLiteral("Buy ice"));
        // The two-digit year 05 is read as 2005 and stored as 20050501. February 30 does not
        // exist, so the second date ends up empty.
        Type(d, 1009, QStringLiteral("5/1/05"));
        Type(d, 1002, QStringLiteral("2/30/2000"));
        // The index of the entry is stored, one less than the number shown: index 8 reads "9
        // (low)" and is stored as 8.
        Ctl<QComboBox>(d, 1014)->setCurrentIndex(8);
        Ctl<QComboBox>(d, 1013)->setCurrentIndex(1);
        return QDialog::Accepted;
    });
    window.OnAdd();
    EXPECT_EQ(Selected(window.list()), QStringLiteral("Smith, John|Buy ice"));
    EXPECT_EQ(Tasks().value(3), QStringLiteral("A|1|Buy ice|8|C|P|20050501|"));
    // The date comes back in the long form.
    CAssignmentDlg::Seam::Push([](CAssignmentDlg& d) {
        EXPECT_EQ(Text(d, 1009), QStringLiteral("May 1, 2005"));
        EXPECT_EQ(Text(d, 1002), QString());
        EXPECT_EQ(Ctl<QComboBox>(d, 1013)->currentText(), QStringLiteral("Completed"));
        EXPECT_EQ(Ctl<QComboBox>(d, 1014)->currentText(), QStringLiteral("9 (low)"));
        return QDialog::Rejected;
    });
    window.OnEdit();
    // One opening for the add and one for the edit.
    EXPECT_EQ(CAssignmentDlg::Seam::Shown(), 2);
}

TEST_F(TaskWindowsTest, ABlankStatusShowsOpenAndAStrayPriorityIsKeptOnTheList)
{
    OpenFixture();
    // The fixture's committee record has status "O"; this assignment has a
    // blank status and a priority past the list's end.
    {
        // Record 3 is the T-shirt assignment. The table object goes out of scope before the window
        // is created, so the window reads the changed values.
        CTableOpen<CTaskTable> t(g_TaskTable);
        ASSERT_TRUE(t);
        ASSERT_EQ(t->go(3), r4success);
        t->m_Status.assign(" ");
        t->m_Priority.assignLong(9);
    }
    CAssignmentsDlg window;
    Show(window);
    ASSERT_TRUE(SelectRow(window.list(), QStringLiteral("Adams, Joanna")));
    // The last entry has index 8, so a stored 9 is shown as that entry instead of leaving the box
    // without a choice.
    CAssignmentDlg::Seam::Push([](CAssignmentDlg& d) {
        EXPECT_EQ(Ctl<QComboBox>(d, 1013)->currentText(), QStringLiteral("Open"));
        EXPECT_EQ(Ctl<QComboBox>(d, 1014)->currentText(), QStringLiteral("9 (low)"));
        return QDialog::Accepted;
    });
    window.OnEdit();
    // OK writes back what the dialog showed, so the blank status becomes O and the priority 9
    // becomes 8.
    EXPECT_EQ(Tasks().value(2), QStringLiteral("A|5|Order T-shirts|8|O|P||"));
}

TEST_F(TaskWindowsTest, ChangingThePersonMovesTheRowAndAResizeDuringTheDialogHarmsNoOtherRow)
{
    OpenFixture();
    // Tasks refer to their owner by person id, so the result of AddPerson is turned into one
    // first.
    const long zed = PersonIdOf(AddPerson(0, QStringLiteral("Young"), QStringLiteral("Zed")));
    AddTask("A", zed, QStringLiteral("Sweep up"));
    AddTask("A", zed, QStringLiteral("Turn off lights"));
    CAssignmentsDlg window;
    Show(window);
    ASSERT_EQ(Rows(window.list()),
        QStringList({ "Adams, Joanna|Order T-shirts", "Smith, John|Book the hall", "Young, Zed|Sweep up",
            "Young, Zed|Turn off lights" }));
    ASSERT_TRUE(SelectRow(window.list(), QStringLiteral("Sweep up"), 2));
    // The picker opens from within this dialog, so its answer is queued here, just before OnName
    // needs it. The window is captured by reference and outlives the call to OnEdit.
    CAssignmentDlg::Seam::Push([&window](CAssignmentDlg& d) {
        EXPECT_EQ(Ctl<QLabel>(d, 1045)->text(), QStringLiteral("Young, Zed"));
        PickPerson(QStringLiteral("Adams, Joanna"), QStringLiteral("Select the person for the assignment"));
        d.OnName();
        EXPECT_EQ(Ctl<QLabel>(d, 1045)->text(), QStringLiteral("Adams, Joanna"));
        // The list refills its page while the dialog is open.
        window.resize(660, 300);
        QApplication::processEvents();
        // Home moves the list away from the row being edited. When the dialog returns, the change
        // must still go to the record it was opened for, not to the one now current.
        window.list().Home();
        return QDialog::Accepted;
    });
    window.OnEdit();
    EXPECT_EQ(Selected(window.list()), QStringLiteral("Adams, Joanna|Sweep up"));
    window.list().Home();
    EXPECT_EQ(Rows(window.list()),
        QStringList({ "Adams, Joanna|Order T-shirts", "Adams, Joanna|Sweep up", "Smith, John|Book the hall",
            "Young, Zed|Turn off lights" }));
    // Only this task changes its owner to 5; the other one of Young, Zed keeps its row above.
    EXPECT_EQ(Tasks().value(3), QStringLiteral("A|5|Sweep up|0|O|P||"));

    KfMessageBox::setNextAnswer(IDYES);
    window.OnDelete();
    EXPECT_EQ(KfMessageBox::lastText(), QStringLiteral("Delete this assignment?"));
    // Three fixture records and two added ones make five, less the one deleted.
    EXPECT_EQ(Tasks().size(), 4);
}

TEST_F(TaskWindowsTest, TheCommitteeWindowSwapsTheDeleteAndPrintIdentifiers)
{
    OpenFixture();
    CCommitteeDlg window;
    Show(window);
    // Label and action are both checked for 1024: its text reads Delete, and the click below asks
    // the delete question and empties the list.
    EXPECT_EQ(window.button(1024)->text(), QStringLiteral("&Delete"));
    EXPECT_EQ(window.button(1016)->text(), QStringLiteral("&Print"));
    EXPECT_FALSE(window.button(1016)->isEnabled());
    ASSERT_TRUE(SelectRow(window.list(), QStringLiteral("Smith, Mary")));
    KfMessageBox::setNextAnswer(IDYES);
    window.button(1024)->click();
    EXPECT_EQ(KfMessageBox::lastText(), QStringLiteral("Delete this committee member?"));
    EXPECT_TRUE(window.list().isEmpty());
}

} // namespace
