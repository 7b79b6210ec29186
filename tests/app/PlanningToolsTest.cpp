/*
 * Runs the budget window from its checklist command and checks that its Done mark is stored on
 * Close, kept on Escape, and that no temporary table file stays behind. The budget window opens a
 * second dialog for a new category, so functions for both are pushed on their Seams before the
 * command runs.
 */
#include "AppTestFixture.h"

#include "app/ChecklistView.h"
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "platform/desktop/PrivateTempFolder.h"
#include "records/planning/CBudgetCategoryDlg.h"
#include "records/planning/CPlanningListDlg.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

using namespace cmd;

namespace {

TEST_F(AppTest, ThePlanningListsRunFromTheChecklistAndKeepTheirDoneMark)
{
    const PrivateTempFolder temp;
    SetProfile(QStringLiteral("Startup"), QStringLiteral("LastOpen"), MakeReunion(QStringLiteral("plan")));
    ForgetOpenFile();
    ASSERT_TRUE(Start());
    CMainFrame* frame = m_app->MainFrame();
    for (const int id : { ID_COMMITTEE, ID_ASSIGNMENTS, ID_SCHEDULE, ID_BUDGET, ID_EXPENSE_LOG,
             ID_INCOME_LIST, ID_SHOPPING_LIST })
        EXPECT_EQ(frame->QueryCommand(id), CommandState::Enabled) << id;

    // The budget window from its step: a category is added, Done is ticked
    // and the window closed with Close.
    QStringList rows;
    CBudgetCategoryDlg::Seam::Push([](CBudgetCategoryDlg& d) {
        // The fields are found by their object names, which are numbers. This dialog opens inside
        // OnAdd below.
        d.findChild<QLineEdit*>(QStringLiteral("1000"))->setText(QStringLiteral("Food"));
        d.findChild<QLineEdit*>(QStringLiteral("1009"))->setText(QStringLiteral("150"));
        return static_cast<int>(QDialog::Accepted);
    });
    CPlanningListDlg::Seam::Push([&rows](CPlanningListDlg& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Budget"));
        EXPECT_FALSE(window.doneBox()->isChecked());
        window.OnAdd();
        // The row is copied out because the list can be read only while the window is running. The
        // amount typed as 150 shows as 150.00.
        rows << window.list().cellText(1, 1) + "|" + window.list().cellText(1, 2);
        window.doneBox()->setChecked(true);
        window.button(1)->click();
        return window.result();
    });
    ASSERT_TRUE(frame->OnCmdMsg(ID_BUDGET));
    EXPECT_EQ(rows, QStringList({ "Food|150.00" }));
    EXPECT_TRUE(frame->checklist().model().FindCommand(ID_BUDGET)->bDone);

    // Escape leaves the step as it was.
    CPlanningListDlg::Seam::Push([](CPlanningListDlg& window) {
        EXPECT_TRUE(window.doneBox()->isChecked());
        window.doneBox()->setChecked(false);
        // QDialog calls reject() for the Escape key, so this takes the same way out.
        window.reject();
        return window.result();
    });
    ASSERT_TRUE(frame->OnCmdMsg(ID_BUDGET));
    EXPECT_TRUE(frame->checklist().model().FindCommand(ID_BUDGET)->bDone);
    // No table file of the window's list is left behind.
    EXPECT_TRUE(QDir(TempTableDir()).entryList(QDir::Files).isEmpty());
    // Functions that were not used up would otherwise run in a later test that opens these
    // dialogs.
    CPlanningListDlg::Seam::Clear();
    CBudgetCategoryDlg::Seam::Clear();
}

} // namespace
