/*
 * Starts the application on a reunion file and checks that the information commands are enabled,
 * then runs the address book and lodging windows to see which ways of closing them store the Done
 * mark. A window is driven by a function pushed on its Seam before the command that opens it; the
 * function works the controls and returns the dialog's result. The marks are read back through the
 * checklist, the lodging text straight from the info table.
 */
#include "AppTestFixture.h"

#include "app/ChecklistView.h"
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "controls/COXBitmapButton.h"
#include "controls/CWordProcEdit.h"
#include "controls/KfMessageBox.h"
#include "records/ui/CAddressBookDlg.h"
#include "records/ui/CLodgingDlg.h"
#include "records/ui/ImportHook.h"
#include "store/CReunionInfoTable.h"
#include "store/CTableOpen.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

using namespace cmd;

namespace {

TEST_F(AppTest, AddressBookAndInformationCommandsRunTheirWindowsAndKeepTheDoneMarks)
{
    SetProfile(QStringLiteral("Startup"), QStringLiteral("LastOpen"), MakeReunion(QStringLiteral("jones")));
    ForgetOpenFile();
    ASSERT_TRUE(Start());
    CMainFrame* frame = m_app->MainFrame();
    for (const int id :
        { ID_ADDRESS_BOOK, ID_LOCATION, ID_LODGING, ID_THEME, ID_BASIC_INFO, ID_BANK_INFO, ID_DATES })
        EXPECT_EQ(frame->QueryCommand(id), CommandState::Enabled) << id;
    EXPECT_TRUE(HasImportHandler());

    // The address book stores its Done box also when closed with Escape
    // (then as it was), and with Close as ticked.
    CAddressBookDlg::Seam::Push([](CAddressBookDlg& dlg) {
        EXPECT_TRUE(dlg.button(1017)->isEnabled());
        dlg.doneBox()->setChecked(true);
        dlg.button(1)->click();
        return dlg.result();
    });
    EXPECT_TRUE(frame->OnCmdMsg(ID_ADDRESS_BOOK));
    EXPECT_TRUE(frame->checklist().GetDone(QStringLiteral("ADDRESSES")));
    CAddressBookDlg::Seam::Push([](CAddressBookDlg& dlg) {
        EXPECT_TRUE(dlg.doneBox()->isChecked());
        dlg.doneBox()->setChecked(false);
        // The box was just cleared, but Escape stores the state the window opened with, so the
        // mark must still be set afterwards.
        QTest::keyClick(&dlg, Qt::Key_Escape);
        return dlg.result();
    });
    EXPECT_TRUE(frame->OnCmdMsg(ID_ADDRESS_BOOK));
    EXPECT_TRUE(frame->checklist().GetDone(QStringLiteral("ADDRESSES")));

    // Lodging: OK writes the record and the mark; Cancel neither.
    CLodgingDlg::Seam::Push([](CLodgingDlg& dlg) {
        dlg.textEdit()->setText(QStringLiteral("Motel 6\r\nCampground"));
        dlg.doneBox()->setChecked(true);
        dlg.okButton()->click();
        return dlg.result();
    });
    EXPECT_TRUE(frame->OnCmdMsg(ID_LODGING));
    EXPECT_TRUE(frame->checklist().GetDone(QStringLiteral("LODGING")));
    CLodgingDlg::Seam::Push([](CLodgingDlg& dlg) {
        dlg.textEdit()->setText(QStringLiteral("changed"));
        dlg.doneBox()->setChecked(false);
        // Cancel comes after both the text and the box were changed, so the checks below catch
        // either of them being written.
        dlg.cancelButton()->click();
        return dlg.result();
    });
    EXPECT_TRUE(frame->OnCmdMsg(ID_LODGING));
    EXPECT_TRUE(frame->checklist().GetDone(QStringLiteral("LODGING")));
    // Opened only after both windows are done, and tested before use because opening the table can
    // fail. The one comparison covers OK and Cancel: the first text is there with its line break,
    // and "changed" is not.
    CTableOpen<CReunionInfoTable> r(g_ReunionInfoTable);
    ASSERT_TRUE(r);
    EXPECT_EQ(g_ReunionInfoTable.Get(QStringLiteral("LODGING")), QStringLiteral("Motel 6\r\nCampground"));
}

} // namespace
