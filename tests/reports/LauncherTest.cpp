/*
 * Takes the phone list through LaunchReport, from the settings dialog to a preview window, a
 * written file or nothing. A test queues the answers for the settings dialog and, if families are
 * to be selected, for the selection list, then launches and compares the LaunchResult with the
 * previews, opened files and messages. Answers have to be queued first, because the dialogs run
 * inside the launch. Two tests go another way: one checks the registered commands, and one prints
 * to a PDF and reads its text back.
 */
#include "ReportTestSupport.h"

#include "app/CommandIds.h"
#include "app/ReportTools.h"
#include "app/ToolRegistry.h"
#include "controls/COXBitmapButton.h"
#include "controls/KfMessageBox.h"
#include "platform/printer/DefaultPrinter.h"
#include "print/PreviewWnd.h"
#include "records/ui/CMarkSelectDlg.h"
#include "reports/PhoneListReport.h"
#include "reports/ui/PhoneListReportDlg.h"
#include "reports/ui/ReportUi.h"
#include "store/ReunionPaths.h"
#include "util/PathUtil.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>

namespace {

class LauncherTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        InstallReportUi();
        CPhoneListReportDlg::Seam::Clear();
        CSelectFamiliesDlg::Seam::Clear();
    }
    void TearDown() override
    {
        // Previews stay open after the launch returns, so they are closed here, ahead of the base
        // class's own teardown.
        CloseAllPreviews();
        EXPECT_FALSE(CPhoneListReportDlg::Seam::Pending());
        EXPECT_FALSE(CSelectFamiliesDlg::Seam::Pending());
        ReportTest::TearDown();
    }
    // A launch of the phone list that counts the reports it makes.
    ReportLaunch PhoneList()
    {
        // The launcher gets a function, not a finished report, so m_nMade shows whether and how
        // often it went as far as making one.
        return ReportLaunch { [this] {
                                 ++m_nMade;
                                 return std::make_unique<CPhoneListReport>();
                             },
            false };
    }
    // The settings dialog answered with OK after choosing a filter and target.
    void AnswerDialog(bool ok, int filter = 0, int target = 0)
    {
        // Captured by value, since the script runs during a later launch, when the parameters of
        // this function are gone.
        CPhoneListReportDlg::Seam::Push([=](CPhoneListReportDlg& dlg) {
            if (filter)
                dlg.control(CReportSettingsDlg::IDC_FILTER_SELECTED)->click();
            // Indexed by target: 0 is the screen, 1 the RTF file, 2 the text file. A target is
            // clicked in any case, whereas a filter of 0 leaves the dialog's own choice alone.
            const int ids[] = { CReportSettingsDlg::IDC_PRINT_SCREEN, CReportSettingsDlg::IDC_PRINT_RTF,
                CReportSettingsDlg::IDC_PRINT_TEXT };
            dlg.control(ids[target])->click();
            (ok ? dlg.okButton() : dlg.cancelButton())->click();
            return dlg.result();
        });
    }
    int m_nMade = 0;
};

TEST_F(LauncherTest, WithoutAPrinterTheReportIsNeverMade)
{
    // A factory that returns null stands for a system without a printer. The launch must notice
    // this before it makes the report or shows the settings dialog.
    SetDefaultPrinterFactory([] { return std::unique_ptr<CPrinterDevice>(); });
    EXPECT_EQ(LaunchReport(nullptr, PhoneList()), LaunchResult::NoPrinter);
    EXPECT_EQ(m_nMade, 0);
    EXPECT_EQ(m_printMessages, QStringList({ QStringLiteral("You need to select a printer.") }));
    EXPECT_EQ(CPhoneListReportDlg::Seam::Shown(), 0);
    EXPECT_TRUE(OpenPreviews().empty());
}

TEST_F(LauncherTest, CancelledSettingsOrBuildShowNoPreview)
{
    AddFamily({ "Adams", "Ann", "", "Springfield", "IL", "", "555-0101" });
    AnswerDialog(false);
    EXPECT_EQ(LaunchReport(nullptr, PhoneList()), LaunchResult::Cancelled);
    // Cancelling the settings dialog must not write the settings file.
    EXPECT_FALSE(QFileInfo::exists(SettingsPath()));

    // OK with "Selected families", then Cancel in the selection list.
    AnswerDialog(true, 1);
    CSelectFamiliesDlg::Seam::Push([](CSelectFamiliesDlg& dlg) {
        dlg.button(2)->click();
        return dlg.result();
    });
    // The selection list belongs to the build, so cancelling it gives NoPreview, while cancelling
    // the settings dialog gave Cancelled.
    EXPECT_EQ(LaunchReport(nullptr, PhoneList()), LaunchResult::NoPreview);
    // The cancelled first launch counts too: the report is made before its settings dialog is
    // answered.
    EXPECT_EQ(m_nMade, 2);
    EXPECT_TRUE(OpenPreviews().empty());
    EXPECT_TRUE(MarkFiles().isEmpty());
    EXPECT_TRUE(m_opened.isEmpty());
}

TEST_F(LauncherTest, CancelInTheWaitDialogPreviewsThePagesBuilt)
{
    AddFamily({ "Adams", "Ann", "", "Springfield", "IL", "", "555-0101" });
    AddFamily({ "Baker", "Bo", "", "", "OR", "", "555-0102" });
    // SetReportServices returns the set in force. It is taken out by installing an empty one,
    // changed in one member and put back, so the other services stay as they were.
    ReportServices s = SetReportServices({});
    s.openWait = [this] { return std::make_unique<CScriptedWait>(2, &m_waitSteps, &m_bWaitClosed); };
    SetReportServices(std::move(s));
    AnswerDialog(true);
    EXPECT_EQ(LaunchReport(nullptr, PhoneList()), LaunchResult::Preview);
    const std::vector<CPreviewWnd*> previews = OpenPreviews();
    ASSERT_EQ(previews.size(), 1u);
    // Three column heads, then the three cells of Adams. Baker is missing because the cancel came
    // before that row, yet the page begun is still shown.
    EXPECT_EQ(Texts(previews[0]->doc().PageText(1)),
        QStringList({ "Name", "City, State", "Phone", "Adams, Ann", "Springfield, IL", "555-0101" }));
    EXPECT_TRUE(m_bWaitClosed);
}

TEST_F(LauncherTest, AReportWhoseTableCannotBeReadIsNotShownAsIfItWereEmpty)
{
    AddFamily({ "Adams", "Ann", "", "Springfield", "IL", "", "555-0101" });
    // Table F is no table any more.
    QFile table(FindFileNoCase(GetTablePath('F') + QStringLiteral(".DBF")));
    // Truncating and writing plain text leaves the file in place but without a table header, so it
    // is found and then cannot be read. It has to be closed before the launch, or the text might
    // still sit in the buffer.
    ASSERT_TRUE(table.open(QIODevice::WriteOnly | QIODevice::Truncate));
    table.write("not a table");
    table.close();
    AnswerDialog(true);
    KfMessageBox::clearHistory();
    EXPECT_EQ(LaunchReport(nullptr, PhoneList()), LaunchResult::NotMade);
    EXPECT_TRUE(OpenPreviews().empty());
    ASSERT_FALSE(KfMessageBox::history().empty());
    // The last message is the one compared, as others may come before it.
    EXPECT_EQ(KfMessageBox::history().back().text,
        QStringLiteral("The report was not made: the reunion file's tables could not be read."));
    EXPECT_FALSE(m_engineErrors.isEmpty()); // the engine said why
    // PeopleTest::TearDown fails on entries left in this list, and these were provoked on purpose.
    m_engineErrors.clear();
}

TEST_F(LauncherTest, AReportToAFileWhoseTableCannotBeReadLeavesTheOlderFile)
{
    AddFamily({ "Adams", "Ann", "", "Springfield", "IL", "", "555-0101" });
    m_saveAs = m_dir.file(QStringLiteral("phones.txt"));
    {
        // The block closes the file before the report gets the same path as its target.
        QFile older(m_saveAs);
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("the list of last week\n");
    }
    QFile table(FindFileNoCase(GetTablePath('F') + QStringLiteral(".DBF")));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly | QIODevice::Truncate));
    table.write("not a table");
    table.close();
    AnswerDialog(true, 0, 2);
    KfMessageBox::clearHistory();
    EXPECT_EQ(LaunchReport(nullptr, PhoneList()), LaunchResult::NotMade);
    EXPECT_TRUE(m_opened.isEmpty());
    QFile older(m_saveAs);
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    // The old text survives only if the target is not overwritten before the tables have proved
    // readable.
    EXPECT_EQ(older.readAll(), QByteArray("the list of last week\n"));
    ASSERT_FALSE(KfMessageBox::history().empty());
    EXPECT_EQ(KfMessageBox::history().back().text,
        QStringLiteral("The report was not made: the reunion file's tables could not be read."));
    EXPECT_FALSE(m_engineErrors.isEmpty());
    m_engineErrors.clear();
}

TEST_F(LauncherTest, SelectedFamiliesOfAnEmptyAddressBookGiveNothing)
{
    AnswerDialog(true, 1);
    KfMessageBox::clearHistory();
    // An empty address book is a refusal, not a read error, so the result is NoPreview and not
    // NotMade.
    EXPECT_EQ(LaunchReport(nullptr, PhoneList()), LaunchResult::NoPreview);
    ASSERT_EQ(KfMessageBox::history().size(), 1u);
    EXPECT_TRUE(KfMessageBox::history()[0].text.startsWith(
        QStringLiteral("There are no families entered in the address book for you to select from.")));
    EXPECT_EQ(CSelectFamiliesDlg::Seam::Shown(), 0);
    EXPECT_TRUE(OpenPreviews().empty());
}

TEST_F(LauncherTest, PreviewUsesTheSectionsPageLayout)
{
    AddFamily({ "Adams", "Ann", "", "Springfield", "IL", "", "555-0101" });
    WriteSettings("[PhoneList]\r\nLeftMargin=200\r\nFooterCenter=Page &[Page] of the list\r\n");
    AnswerDialog(true);
    QWidget main;
    EXPECT_EQ(LaunchReport(&main, PhoneList()), LaunchResult::Preview);
    const std::vector<CPreviewWnd*> previews = OpenPreviews();
    ASSERT_EQ(previews.size(), 1u);
    CPrintDoc& doc = previews[0]->doc();
    // Two inches less the quarter inch the printer cannot reach.
    EXPECT_EQ(doc.m_rcOdd.left, 1050);
    EXPECT_EQ(doc.m_Layout.FooterCenter, QStringLiteral("Page &[Page] of the list"));
    // Entries 0 to 2 are the column heads, so entry 3 is the first cell of the first family,
    // placed exactly at the left margin.
    EXPECT_EQ(Placed(doc.PageText(1)).mid(3, 1), QStringList({ QStringLiteral("1050:Adams, Ann") }));
    EXPECT_TRUE(previews[0]->isVisible());
    EXPECT_TRUE(previews[0]->windowState() & Qt::WindowMaximized);
}

TEST_F(LauncherTest, FileTargetsWriteTheFileAndOpenItWithoutAPreview)
{
    AddFamily({ "Adams", "Ann", "", "Springfield", "IL", "", "555-0101" });
    const struct {
        int target;
        const char* written;
    } cases[] = { { 1, "list.RTF" }, { 2, "list.TXT" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        m_opened.clear();
        // The name is given without an extension; the chosen target must add .RTF or .TXT.
        m_saveAs = m_dir.file(QStringLiteral("list"));
        AnswerDialog(true, 0, c.target);
        // A file written successfully also gives NoPreview, so the opened file and its content
        // have to tell it from a cancelled launch.
        EXPECT_EQ(LaunchReport(nullptr, PhoneList()), LaunchResult::NoPreview);
        EXPECT_TRUE(OpenPreviews().empty());
        EXPECT_EQ(m_opened, QStringList({ m_dir.file(QString::fromLatin1(c.written)) }));
        EXPECT_TRUE(kftest::readFile(m_dir.file(QString::fromLatin1(c.written))).contains("Adams, Ann"));
    }
    // Cancel in the save dialog: nothing written, nothing opened.
    m_opened.clear();
    // An empty name stands for Cancel in the save dialog.
    m_saveAs.clear();
    AnswerDialog(true, 0, 2);
    EXPECT_EQ(LaunchReport(nullptr, PhoneList()), LaunchResult::NoPreview);
    EXPECT_TRUE(m_opened.isEmpty());
}

TEST_F(LauncherTest, EveryReportCommandIsRegistered)
{
    using namespace cmd;
    RegisterReportTools();
    const int registered[] = { ID_REPORT_PHONE_LIST, ID_REPORT_ADDRESS_LIST, ID_REPORT_DIRECTORY,
        ID_REPORT_TRIFOLD, ID_REPORT_CERTIFICATES, ID_REPORT_LABELS, ID_REPORT_NAMETAGS, ID_REPORT_SCHEDULE,
        ID_REPORT_ASSIGNMENTS, ID_REPORT_COMMITTEE, ID_REPORT_BUDGET, ID_REPORT_EXPENSES, ID_REPORT_INCOME,
        ID_REPORT_SHOPPING, ID_REPORT_SURVEY, ID_REPORT_EVALUATION, ID_REPORT_SIGNIN, ID_REPORT_INVITATION,
        ID_REPORT_REMINDER, ID_REPORT_THANKS };
    // The identifier is printed on failure, which names the missing command.
    for (const int id : registered)
        EXPECT_TRUE(CToolRegistry::Has(id)) << id;
    // Only the planning windows' reports are launched by section.
    EXPECT_FALSE(HasReportForSection(QStringLiteral("PhoneList")));
    EXPECT_FALSE(LaunchReportForSection(nullptr, QStringLiteral("PhoneList")));
    // The registry is shared by the whole process, so the commands are taken out again for the
    // tests that follow.
    for (const int id : registered)
        CToolRegistry::Unregister(id);
}

TEST_F(LauncherTest, PrintedPhoneListReadBackFromThePdf)
{
    // Baker goes in first, so finding Adams on top proves the order by name.
    AddFamily({ "Baker", "Bo", "", "", "OR", "", "555-0102" });
    AddFamily({ "Adams", "Ann", "", "Springfield", "IL", "", "555-0101" });
    const QString pdf = m_dir.file(QStringLiteral("phones.pdf"));
    AnswerDialog(true);
    std::unique_ptr<CPrintDoc> shown;
    // The document is handed to this test through the last argument, and PrintWhole then prints it
    // to the PDF.
    const LaunchResult result = LaunchToPdf(pdf, PhoneList(), &shown);
    ASSERT_EQ(result, LaunchResult::Preview);
    ASSERT_TRUE(shown);
    EXPECT_EQ(PrintWhole(*shown), PrintResult::Printed);
    // Starts as a failure value, so a status that was not set cannot pass for 0.
    int status = -1;
    const QString text = PdfText(pdf, &status);
    ASSERT_EQ(status, 0);
    const QStringList lines = NonBlankLines(text);
    // Title, column heads, two families and the page number make five lines. Checked fatally
    // because the lines below are read by index.
    ASSERT_GE(lines.size(), 5) << text.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Phone List"))) << lines[0].toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("Name City, State Phone"));
    EXPECT_EQ(lines[2], QStringLiteral("Adams, Ann Springfield, IL 555-0101"));
    // Without a city the state stands alone, with no comma before it.
    EXPECT_EQ(lines[3], QStringLiteral("Baker, Bo OR 555-0102"));
    EXPECT_EQ(lines.last(), QStringLiteral("1"));
}

} // namespace
