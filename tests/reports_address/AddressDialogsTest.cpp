/*
 * Drives the settings dialogs of the address list and the family directory without a user, then
 * runs both reports from their menu commands. A test pushes a script into the dialog's seam before
 * the call that opens the dialog; the script reads the controls, clicks them and returns the
 * dialog's result. The scripts only record what they see in locals, and most checks follow once
 * the call has returned. Results are read from the settings file, the mail-merge file or the open
 * previews. A script must be pushed for each dialog expected, and the fixture fails a test that
 * leaves one unused.
 */
#include "AddressTestSupport.h"

#include "app/CommandIds.h"
#include "app/ReportTools.h"
#include "app/ToolRegistry.h"
#include "print/PreviewWnd.h"
#include "reports/AddressListReport.h"
#include "reports/FamilyDirectoryReport.h"
#include "reports/ui/AddressListReportDlg.h"
#include "reports/ui/FamilyDirectoryReportDlg.h"
#include "reports/ui/ReportUi.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFileInfo>
#include <QPushButton>

namespace {

class AddressDialogsTest : public AddressReportTest {
protected:
    void SetUp() override
    {
        AddressReportTest::SetUp();
        InstallReportUi();
        // The seams are static, so a script left over from an earlier test would otherwise answer
        // the first dialog of this one.
        CAddressListReportDlg::Seam::Clear();
        CFamilyDirectoryReportDlg::Seam::Clear();
    }
    void TearDown() override
    {
        // The previews give access to the documents they show, so they are closed before the base
        // class takes down what those documents were built on.
        CloseAllPreviews();
        // A script still pending means that a dialog the test expected never opened.
        EXPECT_FALSE(CAddressListReportDlg::Seam::Pending());
        EXPECT_FALSE(CFamilyDirectoryReportDlg::Seam::Pending());
        AddressReportTest::TearDown();
    }
    // The captions of the controls with these ids, in the order given. An id the dialog does not
    // have yields "(none)", so one list of ids can serve both dialogs and also prove that a
    // control is missing.
    static QStringList Captions(const CReportSettingsDlg& dlg, std::initializer_list<int> ids)
    {
        QStringList captions;
        for (int id : ids)
            captions << (dlg.control(id) ? dlg.control(id)->text() : QStringLiteral("(none)"));
        return captions;
    }
};

// The font keys at their defaults, which close the saved section of both reports. No script here
// changes the font, so they must come out the same whatever else was clicked.
const QByteArray kFontKeys
    = "FaceName=Times New Roman\r\nPointSize=10\r\nPitchFamily=18\r\nItalics=0\r\nUnderline=0\r\nBold=0\r\n";

TEST_F(AddressDialogsTest, AddressListDialogOffersTheMailMergeFileAndWritesEveryKey)
{
    // The script fills these by reference while EditSettings runs, so they must outlive that call.
    QString title;
    QStringList captions, checks;
    bool screen = false;
    CAddressListReportDlg::Seam::Push([&](CAddressListReportDlg& dlg) {
        title = dlg.windowTitle();
        captions = Captions(dlg, { 1057, 1056, 1021, 1023, 1022, 1076, 1005, 1015 });
        for (int id : { 1001, 1035, 1000 }) {
            QCheckBox* box = dlg.check(id);
            // The caption and the state in one text: "Print p&hone number?+" is a checked box, a
            // final "-" a cleared one.
            checks << (box ? box->text() + (box->isChecked() ? "+" : "-") : QStringLiteral("(none)"));
        }
        // Read before the clicks below, since choosing the mail-merge target changes it.
        screen = dlg.control(CReportSettingsDlg::IDC_PRINT_SCREEN)->isChecked();
        dlg.control(CReportSettingsDlg::IDC_FILTER_SELECTED)->click();
        dlg.control(CReportSettingsDlg::IDC_PRINT_MAILMERGE)->click();
        // A click toggles the box: the phone option starts checked, so it is saved as
        // IncludePhone=0 while the other two options stay 1.
        dlg.check(CAddressListReportDlg::IDC_PHONE)->click();
        dlg.okButton()->click();
        return dlg.result();
    });
    auto doc = Doc();
    CAddressListReport report;
    ASSERT_TRUE(report.EditSettings(doc.get()));
    EXPECT_EQ(title, QStringLiteral("Address List"));
    EXPECT_EQ(captions,
        QStringList(
            { "Print &all addresses", "&Select families", "Screen/&Printer", "&Word processing file (*.rtf)",
                "Ascii &text file (*.txt)", "&Mail Merge file (*.mmf)", "&Font", "Page &layout" }));
    // The options start as the section's defaults.
    EXPECT_EQ(
        checks, QStringList({ "Print p&hone number?+", "Print &email address?+", "Print website &URL?+" }));
    EXPECT_TRUE(screen);
    // The mail-merge target is saved as 3 and the family selection as Filter=1. Untouched options
    // are written too, so the section is complete after the first OK.
    EXPECT_EQ(SettingsBytes(),
        "[AddressList]\r\nPrintTo=3\r\nFilter=1\r\nIncludePhone=0\r\nIncludeEmail=1\r\nIncludeWebsite=1\r\n"
            + kFontKeys);
    EXPECT_EQ(report.ReadSettings()->m_nPrintTo, PrintToMailMerge);

    // Next time: the options as stored, the target the screen again; Cancel
    // leaves the file as it was.
    const QByteArray before = SettingsBytes();
    CAddressListReportDlg::Seam::Push([&](CAddressListReportDlg& dlg) {
        // The file holds PrintTo=3 at this point, so a dialog that took its target from the file
        // would not show the screen as chosen.
        screen = dlg.control(CReportSettingsDlg::IDC_PRINT_SCREEN)->isChecked();
        checks.clear();
        for (int id : { 1001, 1035, 1000 })
            checks << (dlg.check(id)->isChecked() ? "+" : "-");
        // Changes an option before Cancel. Had Cancel saved, IncludeEmail would become 0 and the
        // comparison of the file's bytes below would fail.
        dlg.check(CAddressListReportDlg::IDC_EMAIL)->click();
        dlg.cancelButton()->click();
        return dlg.result();
    });
    EXPECT_FALSE(report.EditSettings(doc.get()));
    EXPECT_TRUE(screen);
    EXPECT_EQ(checks, QStringList({ "-", "+", "+" }));
    EXPECT_EQ(SettingsBytes(), before);
}

TEST_F(AddressDialogsTest, FamilyDirectoryDialogEnablesTheMemberOptionsWithTheMembers)
{
    QString title;
    QStringList captions, checks;
    CFamilyDirectoryReportDlg::Seam::Push([&](CFamilyDirectoryReportDlg& dlg) {
        title = dlg.windowTitle();
        // The same ids as for the address list. This dialog has no mail-merge target, so the sixth
        // caption, that of id 1076, is expected as "(none)".
        captions = Captions(dlg, { 1057, 1056, 1021, 1023, 1022, 1076, 1005, 1015 });
        for (int id : { 1001, 1035, 1000, 1033, 1041, 1036, 1037 }) {
            QCheckBox* box = dlg.check(id);
            // Adds " (off)" for a greyed box. None is expected here, because the members option
            // starts checked and the two options under it are therefore enabled.
            checks << (box ? box->text() + (box->isChecked() ? "+" : "-") + (box->isEnabled() ? "" : " (off)")
                           : QStringLiteral("(none)"));
        }
        dlg.control(CReportSettingsDlg::IDC_PRINT_TEXT)->click();
        dlg.check(CFamilyDirectoryReportDlg::IDC_FAMILY_NOTE)->click();
        dlg.check(CFamilyDirectoryReportDlg::IDC_BIRTHDAYS)->click();
        dlg.okButton()->click();
        return dlg.result();
    });
    auto doc = Doc();
    CFamilyDirectoryReport report;
    ASSERT_TRUE(report.EditSettings(doc.get()));
    EXPECT_EQ(title, QStringLiteral("Family Directory"));
    EXPECT_EQ(captions,
        QStringList(
            { "Print &all families", "&Select families", "Screen/&Printer", "&Word processing file (*.rtf)",
                "Ascii &text file (*.txt)", "(none)", "&Font", "Page &layout" }));
    EXPECT_EQ(checks,
        QStringList({ "P&hone number+", "&Email address+", "Website &URL+", "Family note+",
            "Members of family+", "Birthdays+", "Notes for people+" }));
    // The text file target is saved as 2. The two boxes clicked, family note and birthdays, are
    // saved as 0 and the other five options as 1.
    EXPECT_EQ(SettingsBytes(),
        "[FamilyDirectory]\r\nPrintTo=2\r\nFilter=0\r\nIncludePhone=1\r\nIncludeEmail=1\r\nIncludeWebsite="
        "1\r\n"
        "IncludeFamNote=0\r\nIncludeFamMembers=1\r\nIncludeBirthdays=0\r\nIncludePersonNote=1\r\n"
            + kFontKeys);

    // Without members the two options under it are greyed, keeping their
    // values; switching members on and off again follows at once.
    WriteSettings("[FamilyDirectory]\r\nIncludeFamMembers=0\r\nIncludeBirthdays=0\r\n");
    // One entry for each call of the lambda below, so the list records how the two boxes change
    // over time.
    QStringList states;
    // Two characters for each box, birthdays first and then the notes for people: "+" or "-" for
    // checked, "e" or "g" for enabled or greyed. "-g+g" is thus birthdays cleared and notes
    // checked, both greyed. The notes are checked because the section holds no key for them and
    // their default is 1.
    auto state = [&states](CFamilyDirectoryReportDlg& dlg) {
        QString s;
        for (int id : { 1036, 1037 })
            s += QString(dlg.check(id)->isChecked() ? "+" : "-") + (dlg.check(id)->isEnabled() ? "e" : "g");
        states << s;
    };
    // Neither start value is one a checkbox gives, so a script that never ran cannot pass the
    // checks below.
    int members = -1, birthdays = -1;
    CFamilyDirectoryReportDlg::Seam::Push([&](CFamilyDirectoryReportDlg& dlg) {
        state(dlg);
        dlg.check(CFamilyDirectoryReportDlg::IDC_FAMILY_MEMBERS)->click();
        state(dlg);
        // Read while the dialog is still open: the values follow the click at once, without
        // waiting for OK. Members is now 1, and birthdays keeps the 0 it had while greyed.
        members = dlg.values().Value(QString::fromLatin1(CFamilyDirectoryReport::kIncludeFamMembers));
        birthdays = dlg.values().Value(QString::fromLatin1(CFamilyDirectoryReport::kIncludeBirthdays));
        dlg.check(CFamilyDirectoryReportDlg::IDC_FAMILY_MEMBERS)->click();
        state(dlg);
        dlg.cancelButton()->click();
        return dlg.result();
    });
    EXPECT_FALSE(report.EditSettings(doc.get()));
    // The start, members switched on, members switched off again. Only the second letter of each
    // pair changes; the check marks stay as they were loaded.
    EXPECT_EQ(states, QStringList({ "-g+g", "-e+e", "-g+g" }));
    EXPECT_EQ(members, 1);
    EXPECT_EQ(birthdays, 0);
    EXPECT_EQ(SettingsBytes(), "[FamilyDirectory]\r\nIncludeFamMembers=0\r\nIncludeBirthdays=0\r\n");
}

TEST_F(AddressDialogsTest, MenuCommandsRunTheReportsEndToEnd)
{
    using namespace cmd;
    const long adams = AddFamily({ "Adams", "Ann", "1 Main St", "Springfield", "IL", "62701", "555-0101" });
    AddPerson(adams, { "Ann", "Adams", "F", 2, "19500105" });
    RegisterReportTools();
    // Stops the test here if a command is not registered, as the runs below depend on both.
    ASSERT_TRUE(CToolRegistry::Has(ID_REPORT_ADDRESS_LIST));
    ASSERT_TRUE(CToolRegistry::Has(ID_REPORT_DIRECTORY));

    // The address list to a mail-merge file: written, never opened, no
    // preview.
    CAddressListReportDlg::Seam::Push([](CAddressListReportDlg& dlg) {
        dlg.control(CReportSettingsDlg::IDC_PRINT_MAILMERGE)->click();
        dlg.okButton()->click();
        return dlg.result();
    });
    // The save dialog's answer has no extension; the file is expected as merge.MMF, so the report
    // adds it.
    m_saveAs = m_dir.file(QStringLiteral("merge"));
    CommandContext address(ID_REPORT_ADDRESS_LIST);
    EXPECT_TRUE(CToolRegistry::Run(ID_REPORT_ADDRESS_LIST, address));
    // A field the family lacks still gets its pair of quotes, so the row has eleven fields like
    // the header.
    EXPECT_EQ(kftest::readFile(m_dir.file(QStringLiteral("merge.MMF"))),
        "\"FirstNames\",\"LastName\",\"Address1\",\"Address2\",\"City\",\"State\",\"PostalCode\",\"Country\","
        "\"Phone\",\"Email\",\"Website\"\r\n"
        "\"Ann\",\"Adams\",\"1 Main "
        "St\",\"\",\"Springfield\",\"IL\",\"62701\",\"\",\"555-0101\",\"\",\"\"\r\n");
    EXPECT_TRUE(m_opened.isEmpty());
    EXPECT_TRUE(OpenPreviews().empty());

    // The address list and the family directory on the screen: a preview
    // of each.
    CAddressListReportDlg::Seam::Push([](CAddressListReportDlg& dlg) {
        // OK alone is enough for a preview: the run before stored the mail-merge target, but the
        // dialog opens with the screen chosen.
        dlg.okButton()->click();
        return dlg.result();
    });
    EXPECT_TRUE(CToolRegistry::Run(ID_REPORT_ADDRESS_LIST, address));
    CFamilyDirectoryReportDlg::Seam::Push([](CFamilyDirectoryReportDlg& dlg) {
        dlg.okButton()->click();
        return dlg.result();
    });
    CommandContext directory(ID_REPORT_DIRECTORY);
    EXPECT_TRUE(CToolRegistry::Run(ID_REPORT_DIRECTORY, directory));
    const std::vector<CPreviewWnd*> previews = OpenPreviews();
    // Exactly two, so the mail-merge run and the dialogs themselves left no window behind.
    ASSERT_EQ(previews.size(), 2u);
    QStringList titles;
    for (CPreviewWnd* p : previews) {
        titles << p->doc().m_szTitle;
        const QStringList texts = RunTexts(p->doc().PageText(1));
        // The name may stand with or without a leading space, so one check serves the first page
        // of both reports.
        EXPECT_TRUE(
            texts.contains(QStringLiteral("Adams, Ann")) || texts.contains(QStringLiteral(" Adams, Ann")))
            << texts.join(QLatin1Char('|')).toStdString();
    }
    // Sorted so that the check does not depend on the order in which the windows are found.
    titles.sort();
    EXPECT_EQ(titles, QStringList({ "Address List", "Family Directory" }));
    // The registry is static and outlives the test, so commands left in it would be seen by later
    // tests in the same process.
    CToolRegistry::Unregister(ID_REPORT_PHONE_LIST);
    CToolRegistry::Unregister(ID_REPORT_ADDRESS_LIST);
    CToolRegistry::Unregister(ID_REPORT_DIRECTORY);
}

} // namespace
