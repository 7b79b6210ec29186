/*
 * Drives the settings dialogs of the three forms without a user and checks what they show, what
 * they write and what a command does with it. Answer queues a callback on the seam of the form's
 * dialog class; the next EditSettings call or report command that opens the dialog runs it, and it
 * notes the dialog's state in a Shown and presses the buttons. Answer therefore has to come before
 * the call that opens the dialog, and the Shown must outlive that call. The tests then compare the
 * Shown, the settings file or the preview window.
 */
#include "FormTestSupport.h"

#include <QRegularExpression>

#include "app/CommandIds.h"
#include "app/ReportTools.h"
#include "app/ToolRegistry.h"
#include "print/PreviewWnd.h"
#include "reports/ui/EvaluationReportDlg.h"
#include "reports/ui/RegistrationReportDlg.h"
#include "reports/ui/ReportUi.h"
#include "reports/ui/SurveyReportDlg.h"

#include <QAbstractButton>
#include <QPushButton>

namespace {

using namespace formtest;

void ClearSeams()
{
    // The seams belong to the dialog classes and not to a test object, so an answer left over from
    // one test would reach the next.
    CSurveyReportDlg::Seam::Clear();
    CEvaluationReportDlg::Seam::Clear();
    CRegistrationReportDlg::Seam::Clear();
}

bool AnySeamPending()
{
    // An answer still waiting means that a dialog a test counted on never opened.
    return CSurveyReportDlg::Seam::Pending() || CEvaluationReportDlg::Seam::Pending()
        || CRegistrationReportDlg::Seam::Pending();
}

// What a settings dialog showed when it opened.
struct Shown {
    QString title;
    int helpTopic = 0;
    QStringList captions;
    // These three start as the opposite of what the tests expect, so a callback that never ran
    // cannot pass for a correct dialog.
    bool filterGroup = true;
    bool mailMerge = true;
    bool screen = false;
    FONTSPEC font;
};

// Answers the next dialog of the form's class: records what it shows, picks
// the target given (-1: leave it) and presses OK or Cancel.
void Answer(const FormCase& form, Shown* shown, bool ok, int target = -1)
{
    // Captures by value, because it runs after Answer has returned. Only the Shown is reached
    // through a pointer.
    const auto answer = [=](CReportSettingsDlg& dlg) {
        shown->title = dlg.windowTitle();
        shown->helpTopic = dlg.property("kfHelpTopic").toInt();
        shown->captions.clear();
        for (int id : { 1021, 1023, 1022, 1005, 1015 })
            shown->captions << (dlg.control(id) ? dlg.control(id)->text() : QStringLiteral("<none>"));
        shown->filterGroup = dlg.control(CReportSettingsDlg::IDC_FILTER_ALL) != nullptr
            || dlg.control(CReportSettingsDlg::IDC_FILTER_SELECTED) != nullptr;
        shown->mailMerge = dlg.control(CReportSettingsDlg::IDC_PRINT_MAILMERGE) != nullptr;
        shown->screen = dlg.control(CReportSettingsDlg::IDC_PRINT_SCREEN)->isChecked();
        // Taken before any click, so it holds the font the dialog opened with.
        shown->font = dlg.values().m_font;
        // Indexed by target, in the order of the PrintTo values: 0 is the screen, 1 Rich Text and
        // 2 plain text.
        const int ids[] = { CReportSettingsDlg::IDC_PRINT_SCREEN, CReportSettingsDlg::IDC_PRINT_RTF,
            CReportSettingsDlg::IDC_PRINT_TEXT };
        if (target >= 0)
            dlg.control(ids[target])->click();
        (ok ? dlg.okButton() : dlg.cancelButton())->click();
        // The button has set the dialog's result by now, and it is handed back as the answer.
        return dlg.result();
    };
    const QString section = QString::fromLatin1(form.section);
    // Each seam takes a callback for its own dialog class, so the common one is wrapped to fit. A
    // section that is neither of the first two goes to the registration dialog.
    if (section == QLatin1String(CSurveyReport::kSection))
        CSurveyReportDlg::Seam::Push([answer](CSurveyReportDlg& dlg) { return answer(dlg); });
    else if (section == QLatin1String(CEvaluationReport::kSection))
        CEvaluationReportDlg::Seam::Push([answer](CEvaluationReportDlg& dlg) { return answer(dlg); });
    else
        CRegistrationReportDlg::Seam::Push([answer](CRegistrationReportDlg& dlg) { return answer(dlg); });
}

class FormSettingsTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        InstallReportUi();
        ClearSeams();
    }
    void TearDown() override
    {
        CloseAllPreviews();
        // Checked before the seams are cleared, which would hide an unused answer.
        EXPECT_FALSE(AnySeamPending());
        ClearSeams();
        ReportTest::TearDown();
    }
    QString Key(const FormCase& form, const char* key) const { return ReportTest::Key(form.section, key); }
};

// The rows must stay in the order of Forms(), since the tests read both with the same index; the
// first test asserts that the sections agree.
const struct {
    const char* section;
    const char* dialogTitle;
    int resource;
    int command;
} kDialogs[] = {
    { "Survey", "Survey", 440, cmd::ID_REPORT_SURVEY },
    { "Evaluation", "Evaluation Form", 439, cmd::ID_REPORT_EVALUATION },
    { "Registration", "Sign-in Sheet", 442, cmd::ID_REPORT_SIGNIN },
};

TEST_F(FormSettingsTest, DialogOpensOnTheScreenAndOkWritesTheTargetAndTheFont)
{
    for (size_t i = 0; i < Forms().size(); ++i) {
        const FormCase& form = Forms()[i];
        SCOPED_TRACE(form.name);
        ASSERT_STREQ(kDialogs[i].section, form.section);
        // The stored PrintTo=1 shows that the dialog opens on the screen all the same and that OK
        // then writes 0. The comment line and the [Other] section are there to show that saving
        // leaves the rest of the file alone.
        WriteSettings(QByteArray("; kept\r\n[") + form.section
            + "]\r\nPrintTo=1\r\nFaceName=Liberation "
              "Serif\r\nPointSize=16\r\nItalics=1\r\n[Other]\r\nX=1\r\n");
        Shown shown;
        Answer(form, &shown, true);
        auto doc = Doc();
        const std::unique_ptr<CReport> report = form.make();
        EXPECT_TRUE(report->EditSettings(doc.get()));
        EXPECT_EQ(shown.title, QLatin1String(kDialogs[i].dialogTitle));
        // The help topic is the dialog's resource number on top of 0x20000: for the survey 131072
        // + 440 = 131512.
        EXPECT_EQ(shown.helpTopic, 0x20000 + kDialogs[i].resource);
        EXPECT_EQ(shown.captions,
            QStringList({ "Screen/&Printer", "&Word processing file (*.rtf)", "Ascii &text file (*.txt)",
                "&Font", "Page &layout" }));
        EXPECT_FALSE(shown.filterGroup);
        EXPECT_FALSE(shown.mailMerge);
        EXPECT_TRUE(shown.screen);
        EXPECT_EQ(shown.font.FaceName, QStringLiteral("Liberation Serif"));
        EXPECT_EQ(shown.font.PointSize, 16);
        EXPECT_EQ(shown.font.Italics, 1);
        // The section has no PitchFamily, so 18 is the default, and OK writes it out with the
        // other font keys.
        EXPECT_EQ(shown.font.PitchFamily, 18);

        const QString text = QString::fromLatin1(SettingsBytes());
        EXPECT_TRUE(text.startsWith(QStringLiteral("; kept\r\n[%1]\r\nPrintTo=0\r\n").arg(form.section)))
            << text.toStdString();
        for (const auto& [key, value] : { std::pair { "FaceName", "Liberation Serif" }, { "PointSize", "16" },
                 { "PitchFamily", "18" }, { "Italics", "1" }, { "Underline", "0" }, { "Bold", "0" } })
            EXPECT_EQ(Key(form, key), QLatin1String(value)) << key;
        // The forms have no filter.
        EXPECT_EQ(Key(form, "Filter"), QStringLiteral("-"));
        EXPECT_TRUE(text.contains(QStringLiteral("[Other]\r\nX=1\r\n")));
    }
}

TEST_F(FormSettingsTest, DefaultsOfAnEmptySection)
{
    for (const FormCase& form : Forms()) {
        SCOPED_TRACE(form.name);
        WriteSettings("");
        Shown shown;
        Answer(form, &shown, true, 2);
        auto doc = Doc();
        const std::unique_ptr<CReport> report = form.make();
        EXPECT_TRUE(report->EditSettings(doc.get()));
        EXPECT_EQ(shown.font.FaceName, QStringLiteral("Times New Roman"));
        EXPECT_EQ(shown.font.PointSize, 12);
        EXPECT_EQ(shown.font.PitchFamily, 18);
        EXPECT_EQ(shown.font.Bold, 0);
        // The target picked in the dialog is checked twice, as the key in the file and as the
        // value a later read of the settings gives.
        EXPECT_EQ(Key(form, "PrintTo"), QStringLiteral("2"));
        EXPECT_EQ(report->ReadSettings()->m_nPrintTo, 2);
    }
}

TEST_F(FormSettingsTest, CancelWritesNothing)
{
    for (const FormCase& form : Forms()) {
        SCOPED_TRACE(form.name);
        // The odd spacing makes a rewrite show even if the value stayed the same. The answer also
        // picks another target before it cancels, so there is a change to throw away.
        const QByteArray before = QByteArray("[") + form.section + "]\r\n  PointSize = 11 \r\n";
        WriteSettings(before);
        Shown shown;
        Answer(form, &shown, false, 1);
        auto doc = Doc();
        const std::unique_ptr<CReport> report = form.make();
        EXPECT_FALSE(report->EditSettings(doc.get()));
        EXPECT_EQ(SettingsBytes(), before);
    }
}

TEST_F(FormSettingsTest, EachCommandRunsFromTheDialogToThePreview)
{
    RegisterReportTools();
    for (size_t i = 0; i < Forms().size(); ++i) {
        const FormCase& form = Forms()[i];
        SCOPED_TRACE(form.name);
        // The section's layout is the one the preview uses.
        WriteSettings(QByteArray("[") + form.section + "]\r\nLeftMargin=200\r\n");
        ASSERT_TRUE(CToolRegistry::Has(kDialogs[i].command));
        Shown shown;
        // Queued before Run, which opens the dialog and goes on to the preview only after OK.
        Answer(form, &shown, true);
        CommandContext context(kDialogs[i].command);
        EXPECT_TRUE(CToolRegistry::Run(kDialogs[i].command, context));
        const std::vector<CPreviewWnd*> previews = OpenPreviews();
        ASSERT_EQ(previews.size(), 1u);
        // The document belongs to the preview window, so this reference is good only until the
        // window is deleted at the end of the round.
        CPrintDoc& doc = previews.front()->doc();
        EXPECT_EQ(doc.m_szTitle, QLatin1String(form.title));
        EXPECT_EQ(doc.m_Layout.LeftMargin, 200);
        // The narrower text wraps the longest questions at its right edge.
        const std::vector<FormText> texts = ReadForm(doc);
        // Every label is taken to fit, as the font keeps its default size here; only the wrapped
        // lines are put back together.
        EXPECT_EQ(
            JoinedTokens(texts, doc.m_rcText.width(), form.expected, [](const QString&) { return true; }),
            form.expected);
        for (const FormText& t : texts)
            EXPECT_LE(t.x
                    + doc.TextWidth(
                        t.slot, QString(t.text).remove(QRegularExpression(QStringLiteral(" +$")))),
                doc.m_rcText.right)
                << t.text.toStdString();
        // Deleted here so that the next form again finds exactly one open preview.
        delete previews.front();
    }
    // The registry outlives the test, so the commands registered at the start are taken out again.
    for (const auto& d : kDialogs)
        CToolRegistry::Unregister(d.command);
}

} // namespace
