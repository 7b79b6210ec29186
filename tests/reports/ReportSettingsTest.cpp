/*
 * Runs the settings dialog of the phone list report with scripted clicks and checks what ends up
 * in the settings file. A test writes the file if it needs one, queues a script on the dialog's
 * seam, and calls EditSettings, which opens the dialog and so runs the script. What the script
 * sees is kept in locals and checked afterwards against the file, read by key or as raw bytes.
 * Scripts and font choices must be queued before the step that uses them.
 */
#include "ReportTestSupport.h"

#include "controls/KfMessageBox.h"
#include "print/ChooseFontSpec.h"
#include "print/PageLayoutSheet.h"
#include "reports/PhoneListReport.h"
#include "reports/ui/PhoneListReportDlg.h"
#include "reports/ui/ReportUi.h"
#include "util/WriteSeam.h"

#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace {

class ReportSettingsTest : public ReportTest {
protected:
    void SetUp() override
    {
        // The base goes first because it replaces the report services as a whole; a service put in
        // before it would be lost.
        ReportTest::SetUp();
        InstallReportUi();
        CPhoneListReportDlg::Seam::Clear();
        CPageLayout::Seam::Clear();
        // Drops a font choice that an earlier test queued but did not use.
        SetNextFontChoice(std::nullopt);
    }
    void TearDown() override
    {
        // Asked before the clearing, which would hide the answer. A script still pending means
        // that a dialog the test counted on never opened.
        EXPECT_FALSE(CPhoneListReportDlg::Seam::Pending());
        EXPECT_FALSE(CPageLayout::Seam::Pending());
        CPhoneListReportDlg::Seam::Clear();
        CPageLayout::Seam::Clear();
        ReportTest::TearDown();
    }
    // Hides the base version with its two arguments and fixes the section. A missing key still
    // reads as "-".
    QString Key(const char* key) const { return ReportTest::Key("PhoneList", key); }
    static bool Checked(CPhoneListReportDlg& dlg, int id) { return dlg.control(id)->isChecked(); }
};

TEST_F(ReportSettingsTest, DialogOpensOnTheScreenAndOkWritesEveryKey)
{
    // PrintTo=1 is there to be overridden: the dialog is expected to open on the screen choice all
    // the same, and OK then writes 0. The comment line and the section [Other] are there to
    // survive the write.
    WriteSettings(
        "; kept\r\n[PhoneList]\r\nPrintTo=1\r\nFilter=1\r\nFaceName=Liberation Serif\r\nPointSize=12\r\n"
        "Bold=1\r\n[Other]\r\nX=1\r\n");
    bool screen = false, selected = false;
    FONTSPEC shown;
    QString title;
    QStringList captions;
    CPhoneListReportDlg::Seam::Push([&](CPhoneListReportDlg& dlg) {
        title = dlg.windowTitle();
        // The captions are gathered in the order of these identifiers, and the expected list below
        // follows the same order.
        for (int id : { 1057, 1056, 1021, 1023, 1022, 1005, 1015 })
            captions << dlg.control(id)->text();
        // A control that this dialog does not have comes back as null.
        EXPECT_EQ(dlg.control(CReportSettingsDlg::IDC_PRINT_MAILMERGE), nullptr);
        screen = Checked(dlg, CReportSettingsDlg::IDC_PRINT_SCREEN);
        selected = Checked(dlg, CReportSettingsDlg::IDC_FILTER_SELECTED);
        // Copied while the dialog is open, as it is gone by the time the checks run.
        shown = dlg.values().m_font;
        dlg.okButton()->click();
        return dlg.result();
    });
    auto doc = Doc();
    CPhoneListReport report;
    EXPECT_TRUE(report.EditSettings(doc.get()));
    EXPECT_EQ(title, QStringLiteral("Phone List"));
    EXPECT_EQ(captions,
        QStringList({ "Print &all phone numbers", "&Selected families", "Screen/&Printer",
            "&Word processing file (*.rtf)", "Ascii &text file (*.txt)", "&Font", "Page &layout" }));
    EXPECT_TRUE(screen);
    EXPECT_TRUE(selected);
    EXPECT_EQ(shown.FaceName, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(shown.PointSize, 12);
    // The file written above has no PitchFamily, so this value was filled in on reading; OK then
    // writes it out as a new key.
    EXPECT_EQ(shown.PitchFamily, 18);
    const QString text = QString::fromLatin1(SettingsBytes());
    // Keys already present keep their place and order, and only the value of PrintTo changes. The
    // keys that were missing are looked up one by one below, so their order is left open.
    EXPECT_TRUE(text.startsWith(QStringLiteral("; kept\r\n[PhoneList]\r\nPrintTo=0\r\nFilter=1\r\n"
                                               "FaceName=Liberation Serif\r\nPointSize=12\r\nBold=1\r\n")))
        << text.toStdString();
    for (const auto& [key, value] :
        { std::pair { "PitchFamily", "18" }, { "Italics", "0" }, { "Underline", "0" } })
        EXPECT_EQ(Key(key), QLatin1String(value)) << key;
    EXPECT_TRUE(text.contains(QStringLiteral("[Other]\r\nX=1\r\n")));
}

TEST_F(ReportSettingsTest, ChoicesReachTheBuildOnlyThroughTheFile)
{
    // First use: the program's copy is copied for the user and never written.
    const QByteArray programCopy = "[PhoneList]\r\nPointSize=12\r\n";
    {
        // Only the program's copy is written here, with no user file, so the 12 points seen by the
        // dialog can come from nowhere else.
        QFile file(m_program.file(QStringLiteral("DEDODAV.INI")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(programCopy);
    }
    int shownPoints = 0;
    CPhoneListReportDlg::Seam::Push([&](CPhoneListReportDlg& dlg) {
        shownPoints = dlg.values().m_font.PointSize;
        dlg.control(CReportSettingsDlg::IDC_FILTER_SELECTED)->click();
        dlg.control(CReportSettingsDlg::IDC_PRINT_TEXT)->click();
        // The choice is queued before the Font button is clicked, since that click uses it up. Its
        // size of 14.5 points ends up in the file as 14.
        QFont chosen(QStringLiteral("Liberation Sans"));
        chosen.setPointSizeF(14.5);
        SetNextFontChoice(chosen);
        dlg.control(CReportSettingsDlg::IDC_FONT)->click();
        dlg.okButton()->click();
        return dlg.result();
    });
    auto doc = Doc();
    CPhoneListReport report;
    ASSERT_TRUE(report.EditSettings(doc.get()));
    EXPECT_EQ(shownPoints, 12);
    EXPECT_EQ(kftest::readFile(m_program.file(QStringLiteral("DEDODAV.INI"))), programCopy);
    EXPECT_EQ(Key("PrintTo"), QStringLiteral("2"));
    EXPECT_EQ(Key("Filter"), QStringLiteral("1"));
    EXPECT_EQ(Key("FaceName"), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(Key("PointSize"), QStringLiteral("14"));

    // Read again through the report, to see that the keys checked above come back as typed values:
    // 2 for the text file and 1 for the selected families.
    const std::unique_ptr<CReportSettings> read = report.ReadSettings();
    EXPECT_EQ(read->m_nPrintTo, 2);
    EXPECT_EQ(read->m_nFilter, 1);
    EXPECT_EQ(read->m_font.FaceName, QStringLiteral("Liberation Sans"));
}

TEST_F(ReportSettingsTest, CancelLeavesTheFileByteForByteButKeepsThePageLayoutWritten)
{
    // The blanks around PointSize are deliberate: a rewrite that tidied the line would fail the
    // comparison of bytes, even with the same values.
    const QByteArray before = "[PhoneList]\r\nFilter=0\r\n  PointSize = 11 \r\n";
    WriteSettings(before);
    CPhoneListReportDlg::Seam::Push([&](CPhoneListReportDlg& dlg) {
        dlg.control(CReportSettingsDlg::IDC_FILTER_SELECTED)->click();
        dlg.control(CReportSettingsDlg::IDC_PRINT_RTF)->click();
        dlg.cancelButton()->click();
        return dlg.result();
    });
    auto doc = Doc();
    CPhoneListReport report;
    EXPECT_FALSE(report.EditSettings(doc.get()));
    EXPECT_EQ(SettingsBytes(), before);

    // The page layout sheet's OK writes its keys, which stay when the
    // settings dialog is then cancelled.
    QString sheetSection;
    CPhoneListReportDlg::Seam::Push([&](CPhoneListReportDlg& dlg) {
        // The sheet's script is queued from inside the dialog's script, ahead of the click that
        // opens the sheet. The click returns once the sheet has closed.
        CPageLayout::Seam::Push([&](CPageLayout& sheet) {
            sheetSection = sheet.windowTitle();
            static_cast<QLineEdit*>(sheet.m_page1.control(CPageLayout1::IDC_LEFT))
                ->setText(QStringLiteral("2"));
            sheet.okButton()->click();
            return sheet.result();
        });
        dlg.control(CReportSettingsDlg::IDC_PAGE_LAYOUT)->click();
        dlg.control(CReportSettingsDlg::IDC_FILTER_SELECTED)->click();
        dlg.cancelButton()->click();
        return dlg.result();
    });
    EXPECT_FALSE(report.EditSettings(doc.get()));
    EXPECT_EQ(sheetSection, QStringLiteral("Page Layout"));
    // The 2 typed into the sheet is stored in hundredths, as 200.
    EXPECT_EQ(Key("LeftMargin"), QStringLiteral("200"));
    EXPECT_EQ(Key("Filter"), QStringLiteral("0"));
    // The "-" stands for a key that is not in the file: the cancelled dialog did not add PrintTo,
    // and the click on the selected families left Filter at 0.
    EXPECT_EQ(Key("PrintTo"), QStringLiteral("-"));
}

TEST_F(ReportSettingsTest, SettingsThatCannotBeWrittenAreReportedAndTheDialogStaysOpen)
{
    const QByteArray before = "[PhoneList]\r\nFilter=1\r\n";
    // Declared outside the cases so that arrange can start it and it lasts through the dialog
    // until the reset below. Left empty, it has no effect on the first case.
    std::optional<writeseam::CFullDiskScope> full;
    // Each case gives the obstacle to set up, the font face to choose, and the start of the
    // message expected. The first needs no setup, as its Cyrillic face name cannot be encoded in
    // Windows-1252.
    const struct {
        const char* name;
        std::function<void()> arrange;
        QString face;
        QString message;
    } cases[] = {
        { "face name outside Windows-1252", [] {}, QStringLiteral("\u0428\u0440\u0438\u0444\u0442"),
            QStringLiteral(
                "\"\u0428\u0440\u0438\u0444\u0442\" holds characters that the settings file cannot store.") },
        { "file that cannot be replaced: the disk is full", [&full] { full.emplace(0); },
            QStringLiteral("Liberation Sans"),
            QStringLiteral("The settings could not be written to %1.")
                .arg(QDir::toNativeSeparators(SettingsPath())) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSettings(before);
        // Comes after WriteSettings, so that the starting file is in place before writing is made
        // to fail.
        c.arrange();
        KfMessageBox::clearHistory();
        bool openAfterOk = false;
        CPhoneListReportDlg::Seam::Push([&](CPhoneListReportDlg& dlg) {
            SetNextFontChoice(QFont(c.face));
            dlg.control(CReportSettingsDlg::IDC_FONT)->click();
            dlg.okButton()->click();
            // Taken between the two clicks: OK has returned, yet the dialog is still visible and
            // not accepted. The cancel that follows is what closes it.
            openAfterOk = dlg.isVisible() && dlg.result() != QDialog::Accepted;
            dlg.cancelButton()->click();
            return dlg.result();
        });
        auto doc = Doc();
        CPhoneListReport report;
        EXPECT_FALSE(report.EditSettings(doc.get()));
        EXPECT_TRUE(openAfterOk);
        // The history was cleared for this case, so exactly one message means that the failure was
        // reported once. Its presence is asserted before it is indexed.
        ASSERT_EQ(KfMessageBox::history().size(), 1u);
        EXPECT_TRUE(KfMessageBox::history()[0].text.startsWith(c.message))
            << KfMessageBox::history()[0].text.toStdString();
        full.reset();
        // The failed OK must leave the old file whole, not emptied or half written.
        EXPECT_EQ(SettingsBytes(), before);
    }
}

} // namespace
