#include "LetterTestSupport.h"

#include "app/CommandIds.h"
#include "app/ReportTools.h"
#include "app/ToolRegistry.h"
#include "controls/CWordProcEdit.h"
#include "controls/KfMessageBox.h"
#include "print/ChooseFontSpec.h"
#include "print/PageLayoutSheet.h"
#include "print/PreviewWnd.h"
#include "reports/InvitationReport.h"
#include "reports/ThankYouReport.h"
#include "reports/ui/InvitationReportDlg.h"
#include "reports/ui/ReportUi.h"
#include "reports/ui/ThankYouReportDlg.h"
#include "util/DateTime.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace {

using InvitationDlg = CInvitationReportDlg;
using ThankYouDlg = CThankYouReportDlg;

class LetterDialogTest : public LetterTest {
protected:
    void SetUp() override
    {
        LetterTest::SetUp();
        InstallReportUi();
        InvitationDlg::Seam::Clear();
        ThankYouDlg::Seam::Clear();
        CPageLayout::Seam::Clear();
        SetNextFontChoice(std::nullopt);
    }
    void TearDown() override
    {
        CloseAllPreviews();
        EXPECT_FALSE(InvitationDlg::Seam::Pending());
        EXPECT_FALSE(ThankYouDlg::Seam::Pending());
        EXPECT_FALSE(CPageLayout::Seam::Pending());
        InvitationDlg::Seam::Clear();
        ThankYouDlg::Seam::Clear();
        CPageLayout::Seam::Clear();
        LetterTest::TearDown();
    }
    // The key names of a section in the order the file holds them.
    QStringList KeysOf(const char* section) const
    {
        QStringList keys;
        bool inside = false;
        for (const QString& line : QString::fromLatin1(SettingsBytes()).split(QStringLiteral("\r\n"))) {
            if (line.startsWith(QLatin1Char('[')))
                inside = line == QStringLiteral("[%1]").arg(QLatin1String(section));
            else if (inside && line.contains(QLatin1Char('=')))
                keys << line.section(QLatin1Char('='), 0, 0);
        }
        return keys;
    }
    static QStringList Labels(QWidget& dlg)
    {
        QStringList labels;
        for (QLabel* l : dlg.findChildren<QLabel*>())
            labels << l->text();
        return labels;
    }
    std::unique_ptr<CInvitationReport> Report(const char* kind)
    {
        auto report = QLatin1String(kind) == QLatin1String(CInvitationReport::kReminder)
            ? CInvitationReport::MakeReminder()
            : std::make_unique<CInvitationReport>();
        return std::unique_ptr<CInvitationReport>(static_cast<CInvitationReport*>(report.release()));
    }
};

TEST_F(LetterDialogTest, EachKindOpensWithItsOwnDefaultsAndKeepsItsTexts)
{
    SetContacts(QStringLiteral("Smith Family Reunion"), QString(), QStringLiteral("12 Elm St\r\nSpringfield"),
        QStringLiteral("www.smith.example"), QStringLiteral("555-0100"),
        QStringLiteral("smiths@example.com"));
    // PrintTo is never read: the dialog opens on the screen.
    WriteSettings("[Invitation]\r\nPrintTo=1\r\n[Reminder]\r\nPrintTo=2\r\n");
    const QString contact = QStringLiteral(
        "Smith Family Reunion\r\n12 Elm St\r\nSpringfield\r\n555-0100\r\nsmiths@example.com\r\n"
        "www.smith.example");
    const struct {
        const char* kind;
        bool schedule;
        bool registration;
        QString body;
    } cases[] = {
        { "Invitation", false, true,
            QStringLiteral(
                "Come celebrate with us at a family reunion.  We are excited about this reunion and "
                "wanted to make sure that you've marked your calendar.  We have a lot of fun "
                "activities planned for the whole family.") },
        { "Reminder", true, false,
            QStringLiteral(
                "Just a reminder about our family reunion.  We have a lot of fun activities planned "
                "for the whole family.  If you haven't already made plans to attend, we hope you will "
                "take the time to do so.") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        InvitationDlg::Seam::Push([&](InvitationDlg& dlg) {
            EXPECT_EQ(dlg.windowTitle(), QLatin1String(c.kind));
            EXPECT_TRUE(dlg.control(CReportSettingsDlg::IDC_PRINT_SCREEN)->isChecked());
            EXPECT_EQ(dlg.checkBox(InvitationDlg::IDC_INCLUDE_SCHEDULE)->isChecked(), c.schedule);
            EXPECT_EQ(dlg.checkBox(InvitationDlg::IDC_INCLUDE_REGISTRATION)->isChecked(), c.registration);
            for (int id : { InvitationDlg::IDC_INCLUDE_LOGO, InvitationDlg::IDC_INCLUDE_DIRECTIONS,
                     InvitationDlg::IDC_INCLUDE_LODGING })
                EXPECT_TRUE(dlg.checkBox(id)->isChecked()) << id;
            EXPECT_EQ(dlg.editor(InvitationDlg::IDC_BODY)->text(), c.body);
            EXPECT_EQ(dlg.editor(InvitationDlg::IDC_CONCLUSION)->text(),
                QStringLiteral(
                    "We hope you will reserve this time to come renew acquaintances with your family, "
                    "and look forward to seeing you there."));
            EXPECT_EQ(dlg.editor(InvitationDlg::IDC_CONTACT)->text(), contact);
            EXPECT_EQ(dlg.editor(InvitationDlg::IDC_BODY)->maxLength(), 3000);
            EXPECT_EQ(dlg.editor(InvitationDlg::IDC_CONCLUSION)->maxLength(), 2000);
            EXPECT_EQ(dlg.editor(InvitationDlg::IDC_CONTACT)->maxLength(), 1000);
            EXPECT_EQ(dlg.values().m_titleFont.PointSize, 24);
            EXPECT_EQ(dlg.values().m_font.PointSize, 12);
            dlg.editor(InvitationDlg::IDC_BODY)
                ->setText(QStringLiteral("%1 line one\r\nline two").arg(c.kind));
            dlg.okButton()->click();
            return dlg.result();
        });
        auto doc = Doc();
        auto report = Report(c.kind);
        EXPECT_TRUE(report->EditSettings(doc.get()));
        EXPECT_EQ(KeysOf(c.kind),
            QStringList({ "PrintTo", "IncludeLogo", "IncludeSchedule", "IncludeDirections", "IncludeLodging",
                "IncludeRegistration", "Body", "Conclusion", "Contact", "FaceName", "PointSize",
                "PitchFamily", "Italics", "Underline", "Bold", "TitleFaceName", "TitlePointSize",
                "TitlePitchFamily", "TitleItalics", "TitleUnderline", "TitleBold" }));
        EXPECT_EQ(Key(c.kind, "PrintTo"), QStringLiteral("0"));
        EXPECT_EQ(Key(c.kind, "IncludeSchedule"), QLatin1String(c.schedule ? "1" : "0"));
        EXPECT_EQ(Key(c.kind, "Body"), QStringLiteral("%1 line one~~line two").arg(c.kind));
        EXPECT_EQ(
            Key(c.kind, "Contact"), QString(contact).replace(QStringLiteral("\r\n"), QStringLiteral("~~")));
        EXPECT_EQ(Key(c.kind, "TitleBold"), QStringLiteral("1"));
    }

    // The next run of each kind shows its own stored text.
    for (const char* kind : { "Invitation", "Reminder" }) {
        QString shown;
        InvitationDlg::Seam::Push([&](InvitationDlg& dlg) {
            shown = dlg.editor(InvitationDlg::IDC_BODY)->text();
            dlg.cancelButton()->click();
            return dlg.result();
        });
        auto doc = Doc();
        EXPECT_FALSE(Report(kind)->EditSettings(doc.get()));
        EXPECT_EQ(shown, QStringLiteral("%1 line one\r\nline two").arg(QLatin1String(kind)));
    }
}

TEST_F(LetterDialogTest, TheInvitationDialogsControls)
{
    QStringList checks;
    QStringList labels;
    QString ok;
    QString titleFont;
    InvitationDlg::Seam::Push([&](InvitationDlg& dlg) {
        for (int id : { 1000, 1035, 1033, 1001, 1041 })
            checks << dlg.checkBox(id)->text();
        labels = Labels(dlg);
        ok = dlg.okButton()->text();
        titleFont = dlg.titleFontButton()->text();
        EXPECT_EQ(dlg.control(CReportSettingsDlg::IDC_FILTER_ALL), nullptr);
        EXPECT_EQ(dlg.control(CReportSettingsDlg::IDC_PRINT_MAILMERGE), nullptr);
        for (int id : { 1009, 1002, 1004 })
            EXPECT_EQ(dlg.editor(id)->objectName(), QStringLiteral("IDC_%1").arg(id));
        // "Title Font" stands right under "&Font".
        bool placed = false;
        for (QBoxLayout* column : dlg.findChildren<QBoxLayout*>()) {
            const int font = column->indexOf(dlg.control(CReportSettingsDlg::IDC_FONT));
            if (font >= 0)
                placed = column->indexOf(dlg.titleFontButton()) == font + 1;
        }
        EXPECT_TRUE(placed);
        // The title font button sets the title font only.
        QFont chosen(QStringLiteral("Liberation Sans"));
        chosen.setPointSize(30);
        SetNextFontChoice(chosen);
        dlg.titleFontButton()->click();
        EXPECT_EQ(dlg.values().m_titleFont.FaceName, QStringLiteral("Liberation Sans"));
        EXPECT_EQ(dlg.values().m_font.FaceName, QStringLiteral("Times New Roman"));
        dlg.okButton()->click();
        return dlg.result();
    });
    auto doc = Doc();
    EXPECT_TRUE(Report("Invitation")->EditSettings(doc.get()));
    EXPECT_EQ(checks,
        QStringList({ "Include family reunion logo at top", "Include directions to the reunion location",
            "Include lodging information", "Include the schedule",
            "Print a registration form on the invitation" }));
    for (const char* label : { "Opening text", "Closing text", "Contact information" })
        EXPECT_TRUE(labels.contains(QLatin1String(label))) << label;
    EXPECT_EQ(ok, QStringLiteral("&OK"));
    EXPECT_EQ(titleFont, QStringLiteral("Title Font"));
    EXPECT_EQ(Key("Invitation", "TitleFaceName"), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(Key("Invitation", "TitlePointSize"), QStringLiteral("30"));
    EXPECT_EQ(Key("Invitation", "FaceName"), QStringLiteral("Times New Roman"));
}

TEST_F(LetterDialogTest, CancelWritesNothingAndTheReminderEditsTheInvitationsPageLayout)
{
    const QByteArray before = "[Reminder]\r\nBody=Kept\r\n";
    WriteSettings(before);
    InvitationDlg::Seam::Push([&](InvitationDlg& dlg) {
        dlg.checkBox(InvitationDlg::IDC_INCLUDE_LOGO)->click();
        dlg.editor(InvitationDlg::IDC_BODY)->setText(QStringLiteral("Changed"));
        dlg.control(CReportSettingsDlg::IDC_PRINT_TEXT)->click();
        dlg.cancelButton()->click();
        return dlg.result();
    });
    auto doc = Doc();
    EXPECT_FALSE(Report("Reminder")->EditSettings(doc.get()));
    EXPECT_EQ(SettingsBytes(), before);

    InvitationDlg::Seam::Push([&](InvitationDlg& dlg) {
        CPageLayout::Seam::Push([&](CPageLayout& sheet) {
            static_cast<QLineEdit*>(sheet.m_page1.control(CPageLayout1::IDC_LEFT))
                ->setText(QStringLiteral("2"));
            sheet.okButton()->click();
            return sheet.result();
        });
        dlg.control(CReportSettingsDlg::IDC_PAGE_LAYOUT)->click();
        dlg.cancelButton()->click();
        return dlg.result();
    });
    EXPECT_FALSE(Report("Reminder")->EditSettings(doc.get()));
    EXPECT_EQ(Key("Invitation", "LeftMargin"), QStringLiteral("200"));
    EXPECT_EQ(Key("Reminder", "LeftMargin"), QStringLiteral("-"));
    EXPECT_EQ(Key("Reminder", "Body"), QStringLiteral("Kept"));
}

TEST_F(LetterDialogTest, TextsTheSettingsFileCannotHoldKeepTheDialogOpen)
{
    const QByteArray before = "[Invitation]\r\nBody=Kept\r\n[ThankYou]\r\nSignature=Bo\r\n";
    WriteSettings(before);
    const QString omega = QStringLiteral("\u03A9");
    const QString message = QStringLiteral("\"%1\" holds characters that the settings file cannot store.");
    for (const int id :
        { InvitationDlg::IDC_BODY, InvitationDlg::IDC_CONCLUSION, InvitationDlg::IDC_CONTACT }) {
        SCOPED_TRACE(id);
        KfMessageBox::clearHistory();
        bool openAfterOk = false;
        InvitationDlg::Seam::Push([&](InvitationDlg& dlg) {
            dlg.editor(id)->setText(omega);
            dlg.okButton()->click();
            openAfterOk = dlg.result() != QDialog::Accepted;
            dlg.cancelButton()->click();
            return dlg.result();
        });
        auto doc = Doc();
        EXPECT_FALSE(Report("Invitation")->EditSettings(doc.get()));
        EXPECT_TRUE(openAfterOk);
        ASSERT_EQ(KfMessageBox::history().size(), 1u);
        EXPECT_TRUE(KfMessageBox::history()[0].text.startsWith(message.arg(omega)))
            << KfMessageBox::history()[0].text.toStdString();
        EXPECT_EQ(SettingsBytes(), before);
    }
    KfMessageBox::clearHistory();
    ThankYouDlg::Seam::Push([&](ThankYouDlg& dlg) {
        dlg.bodyEditor()->setText(omega);
        dlg.okButton()->click();
        dlg.cancelButton()->click();
        return dlg.result();
    });
    auto doc = Doc();
    CThankYouReport report;
    EXPECT_FALSE(report.EditSettings(doc.get()));
    EXPECT_EQ(KfMessageBox::history().size(), 1u);
    EXPECT_EQ(SettingsBytes(), before);
}

TEST_F(LetterDialogTest, TheThankYouDialogStartsWithAnEmptyNameAndKeepsItsChoices)
{
    WriteSettings("[ThankYou]\r\nPrintTo=1\r\nName=Bob\r\nSignature=Bo Smith\r\n");
    QString name;
    QString body;
    QString salutation;
    QString signature;
    QStringList checks;
    QStringList labels;
    ThankYouDlg::Seam::Push([&](ThankYouDlg& dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Thank You Letter"));
        EXPECT_TRUE(dlg.control(CReportSettingsDlg::IDC_PRINT_SCREEN)->isChecked());
        name = dlg.entry(ThankYouDlg::IDC_NAME)->text();
        body = dlg.bodyEditor()->text();
        salutation = dlg.entry(ThankYouDlg::IDC_SALUTATION)->text();
        signature = dlg.entry(ThankYouDlg::IDC_SIGNATURE)->text();
        for (int id : { ThankYouDlg::IDC_INCLUDE_LOGO, ThankYouDlg::IDC_RETURN_ADDRESS }) {
            EXPECT_TRUE(dlg.checkBox(id)->isChecked());
            checks << dlg.checkBox(id)->text();
            dlg.checkBox(id)->click();
        }
        labels = Labels(dlg);
        EXPECT_EQ(dlg.entry(ThankYouDlg::IDC_NAME)->maxLength(), 50);
        EXPECT_EQ(dlg.entry(ThankYouDlg::IDC_SALUTATION)->maxLength(), 50);
        EXPECT_EQ(dlg.entry(ThankYouDlg::IDC_SIGNATURE)->maxLength(), 70);
        EXPECT_EQ(dlg.entry(ThankYouDlg::IDC_TITLE)->maxLength(), 70);
        EXPECT_EQ(dlg.bodyEditor()->maxLength(), 3000);
        dlg.entry(ThankYouDlg::IDC_NAME)->setText(QStringLiteral("Ann"));
        dlg.okButton()->click();
        return dlg.result();
    });
    auto doc = Doc();
    CThankYouReport report;
    EXPECT_TRUE(report.EditSettings(doc.get()));
    EXPECT_EQ(name, QString());
    EXPECT_EQ(body,
        QStringLiteral(
            "I just wanted to thank you for all your help with our reunion.  Everyone seemed to have a "
            "great time.  I hope you enjoyed yourself as well.  Your assistance was a big contribution "
            "to the success of our reunion.  I hope we are able to work together again soon."));
    EXPECT_EQ(salutation, QStringLiteral("Best regards,"));
    EXPECT_EQ(signature, QStringLiteral("Bo Smith"));
    EXPECT_EQ(checks, QStringList({ "Print family reunion l&ogo", "P&rint return address" }));
    for (const char* label : { "&Dear", "&Body of letter", "&Salutation (i.e. Best regards, Sincerely, etc.)",
             "&Name of person signing letter", "T&itle of person signing letter (i.e. Reunion chairman)" })
        EXPECT_TRUE(labels.contains(QLatin1String(label))) << label;
    EXPECT_EQ(KeysOf("ThankYou"),
        QStringList({ "PrintTo", "Name", "Signature", "IncludeLogo", "ReturnAddress", "Body", "Salutation",
            "Title", "FaceName", "PointSize", "PitchFamily", "Italics", "Underline", "Bold" }));
    EXPECT_EQ(Key("ThankYou", "PrintTo"), QStringLiteral("0"));
    EXPECT_EQ(Key("ThankYou", "Name"), QStringLiteral("Ann"));
    EXPECT_EQ(Key("ThankYou", "IncludeLogo"), QStringLiteral("0"));
    EXPECT_EQ(Key("ThankYou", "ReturnAddress"), QStringLiteral("0"));

    // The next run: both boxes cleared, and again no name.
    ThankYouDlg::Seam::Push([&](ThankYouDlg& dlg) {
        EXPECT_FALSE(dlg.checkBox(ThankYouDlg::IDC_INCLUDE_LOGO)->isChecked());
        EXPECT_FALSE(dlg.checkBox(ThankYouDlg::IDC_RETURN_ADDRESS)->isChecked());
        EXPECT_EQ(dlg.entry(ThankYouDlg::IDC_NAME)->text(), QString());
        dlg.cancelButton()->click();
        return dlg.result();
    });
    const QByteArray before = SettingsBytes();
    EXPECT_FALSE(report.EditSettings(doc.get()));
    EXPECT_EQ(SettingsBytes(), before);
}

TEST_F(LetterDialogTest, TheLetterCommandsRunFromTheirSettingsToThePreview)
{
    using namespace cmd;
    RegisterReportTools();
    for (int id : { ID_REPORT_INVITATION, ID_REPORT_REMINDER, ID_REPORT_THANKS })
        EXPECT_TRUE(CToolRegistry::Has(id)) << id;
    // Every report command goes again, whoever registered it.
    for (int id : { ID_REPORT_ADDRESS_LIST, ID_REPORT_PHONE_LIST, ID_REPORT_LABELS, ID_REPORT_TRIFOLD,
             ID_REPORT_DIRECTORY, ID_REPORT_INVITATION, ID_REPORT_REMINDER, ID_REPORT_SURVEY,
             ID_REPORT_THANKS, ID_REPORT_SCHEDULE, ID_REPORT_ASSIGNMENTS, ID_REPORT_COMMITTEE,
             ID_REPORT_BUDGET, ID_REPORT_EXPENSES, ID_REPORT_INCOME, ID_REPORT_SHOPPING, ID_REPORT_SIGNIN,
             ID_REPORT_NAMETAGS, ID_REPORT_CERTIFICATES, ID_REPORT_EVALUATION })
        CToolRegistry::Unregister(id);

    SetContacts(QStringLiteral("Smith Family Reunion"), QString(), QString());
    // The reminder prints with the invitation's page layout.
    WriteSettings("[Invitation]\r\nLeftMargin=200\r\n[Reminder]\r\nLeftMargin=50\r\n");
    const struct {
        ReportFactory make;
        const char* heading;
    } cases[] = {
        { [] { return std::make_unique<CInvitationReport>(); }, "You are Invited" },
        { CInvitationReport::MakeReminder, "Just a Reminder" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        InvitationDlg::Seam::Push([](InvitationDlg& dlg) {
            dlg.okButton()->click();
            return dlg.result();
        });
        std::unique_ptr<CPrintDoc> shown;
        const LaunchResult result
            = RunReportLauncher(std::make_unique<CPrintDoc>(std::make_unique<CFixedPrinterDevice>()),
                ReportLaunch { c.make, false }, [&shown](std::unique_ptr<CPrintDoc> doc) {
                    shown = std::move(doc);
                    return true;
                });
        ASSERT_EQ(result, LaunchResult::Preview);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->m_rcText.left, 1200 - 150);
        EXPECT_EQ(shown->m_Layout.PrintHeader, 0);
        EXPECT_TRUE(Shown(shown->PageText(1)).contains(QLatin1String(c.heading)));
    }

    // The thank-you letter through the desktop's launcher into a preview
    // window, and into a text file that opens without a preview.
    ThankYouDlg::Seam::Push([](ThankYouDlg& dlg) {
        dlg.entry(ThankYouDlg::IDC_NAME)->setText(QStringLiteral("Ann"));
        dlg.okButton()->click();
        return dlg.result();
    });
    const ReportLaunch thanks { [] { return std::make_unique<CThankYouReport>(); }, false };
    EXPECT_EQ(LaunchReport(nullptr, thanks), LaunchResult::Preview);
    EXPECT_EQ(OpenPreviews().size(), 1U);

    m_saveAs = m_dir.file(QStringLiteral("thanks.txt"));
    ThankYouDlg::Seam::Push([](ThankYouDlg& dlg) {
        dlg.entry(ThankYouDlg::IDC_NAME)->setText(QStringLiteral("Cy"));
        dlg.control(CReportSettingsDlg::IDC_PRINT_TEXT)->click();
        dlg.okButton()->click();
        return dlg.result();
    });
    EXPECT_EQ(LaunchReport(nullptr, thanks), LaunchResult::NoPreview);
    EXPECT_EQ(m_opened, QStringList({ m_saveAs }));
    EXPECT_TRUE(FileLines(m_saveAs).contains(QStringLiteral("Dear Cy,")));
}

TEST_F(LetterDialogTest, PrintedInvitationReadBackFromThePdf)
{
    SetContacts(
        QStringLiteral("Smith Family Reunion"), Picture(QStringLiteral("logo.png"), 300, 300), QString());
    SetDates(QStringLiteral("20270703"), QStringLiteral("20270705"));
    SetLocation(QStringLiteral("City Park"), QString(), QStringLiteral("1 Park Road\r\nSpringfield"));
    AddActivity("M", QStringLiteral("Breakfast"), QStringLiteral("20270703"), QStringLiteral("0800"));
    WriteSettings("[Invitation]\r\nIncludeSchedule=1\r\nIncludeRegistration=0\r\nBody=Come one, come all.\r\n"
                  "Conclusion=\r\nContact=\r\n");
    const QString pdf = m_dir.file(QStringLiteral("invitation.pdf"));
    InvitationDlg::Seam::Push([](InvitationDlg& dlg) {
        dlg.okButton()->click();
        return dlg.result();
    });
    std::unique_ptr<CPrintDoc> shown;
    const LaunchResult result = LaunchToPdf(
        pdf, ReportLaunch { [] { return std::make_unique<CInvitationReport>(); }, false }, &shown);
    ASSERT_EQ(result, LaunchResult::Preview);
    ASSERT_TRUE(shown);
    ASSERT_EQ(PrintWhole(*shown), PrintResult::Printed);
    int status = -1;
    const QString text = PdfText(pdf, &status);
    ASSERT_EQ(status, 0);
    const QStringList lines = NonBlankLines(text);
    // Every text where the page records put it: a heading beside its text,
    // the following lines at the hanging indent, no page header or footer.
    EXPECT_EQ(lines,
        QStringList({ "You are Invited", "Smith Family Reunion", "July 3-5, 2027", "Come one, come all.",
            "Where City Park", "1 Park Road", "Springfield", "Schedule Jul 3, 2027", "8:00 am - Breakfast" }))
        << text.toStdString();
}

} // namespace
