/*
 * Drives the settings dialogs of the tri-fold mailer and the award certificate without a user,
 * then checks the settings they write and the pages built from them. In most tests a callback is
 * pushed on the dialog class's Seam before EditSettings or a registered command opens the dialog;
 * it works the controls, presses OK or Cancel and returns the dialog's result. Values seen in the
 * callback are checked there or copied to captured locals for later. The calendar test shows its
 * dialog directly and uses timers to reach the popup.
 */
#include "MailerTestSupport.h"

#include "app/CommandIds.h"
#include "app/ReportTools.h"
#include "app/ToolRegistry.h"
#include "controls/CCalendarPopup.h"
#include "controls/COXBitmapButton.h"
#include "controls/KfMessageBox.h"
#include "print/ChooseFontSpec.h"
#include "print/PreviewWnd.h"
#include "reports/CertificateReport.h"
#include "reports/TriFoldReport.h"
#include "reports/ui/CertificateReportDlg.h"
#include "reports/ui/ReportUi.h"
#include "reports/ui/TriFoldReportDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Both Seams and the next font choice are static state shared by all tests, so they are reset
// before each one. A callback still pending at the end means that an expected dialog never opened,
// and the test fails.
class MailerDialogTest : public MailerTest {
protected:
    void SetUp() override
    {
        MailerTest::SetUp();
        InstallReportUi();
        CTriFoldReportDlg::Seam::Clear();
        CCertificateReportDlg::Seam::Clear();
        SetNextFontChoice(std::nullopt);
    }
    void TearDown() override
    {
        // A failed ASSERT leaves a test before its own delete of the preview, so previews are
        // closed here, while the base fixture is still set up.
        CloseAllPreviews();
        // Pending has to be read before Clear drops the callback it reports.
        EXPECT_FALSE(CTriFoldReportDlg::Seam::Pending());
        EXPECT_FALSE(CCertificateReportDlg::Seam::Pending());
        CTriFoldReportDlg::Seam::Clear();
        CCertificateReportDlg::Seam::Clear();
        MailerTest::TearDown();
    }
};

TEST_F(MailerDialogTest, TriFoldDialogShowsTheSectionAndOkWritesItsKeys)
{
    // The values differ from the defaults (Filter 0, IncludeMailAddr 1, PointSize 10), so a dialog
    // that ignored the section would fail. IncludeReturnAddr is left out on purpose: its box must
    // come up checked.
    WriteSettings("[TriFold]\r\nPrintTo=1\r\nFilter=1\r\nMessage=Smith news\r\nIncludeMailAddr=0\r\n"
                  "PointSize=12\r\n");
    QString title, message;
    QStringList captions;
    // Each flag starts as the opposite of what is expected below, so a callback that never ran
    // cannot pass.
    bool mail = true, ret = false, selected = false;
    int maxLen = 0;
    CTriFoldReportDlg::Seam::Push([&](CTriFoldReportDlg& dlg) {
        title = dlg.windowTitle();
        for (int id : { 1057, 1056, 1005 })
            captions << dlg.control(id)->text();
        captions << dlg.mailAddressBox()->text() << dlg.returnAddressBox()->text();
        // No output target and no page layout.
        for (int id : { 1021, 1022, 1023, 1076, 1015 })
            EXPECT_EQ(dlg.control(id), nullptr) << id;
        mail = dlg.mailAddressBox()->isChecked();
        ret = dlg.returnAddressBox()->isChecked();
        selected = dlg.control(CReportSettingsDlg::IDC_FILTER_SELECTED)->isChecked();
        message = dlg.messageEdit()->text();
        maxLen = dlg.messageEdit()->maxLength();
        EXPECT_EQ(dlg.values().m_font.PointSize, 12);
        // Every click changes a stored state: Filter goes from 1 to 0, the mailing box from off to
        // on, the return box from its default on to off.
        dlg.control(CReportSettingsDlg::IDC_FILTER_ALL)->click();
        dlg.mailAddressBox()->click();
        dlg.returnAddressBox()->click();
        dlg.messageEdit()->setText(QStringLiteral("Baker family news"));
        dlg.okButton()->click();
        return dlg.result();
    });
    auto doc = Doc();
    CTriFoldReport report;
    ASSERT_TRUE(report.EditSettings(doc.get()));
    EXPECT_EQ(title, QStringLiteral("Tri Fold"));
    EXPECT_EQ(captions,
        QStringList({ "Print &all addresses", "&Select families", "&Font", "Print &mailing address",
            "Print &return address" }));
    EXPECT_FALSE(mail);
    EXPECT_TRUE(ret);
    EXPECT_TRUE(selected);
    EXPECT_EQ(message, QStringLiteral("Smith news"));
    EXPECT_EQ(maxLen, 150);

    EXPECT_EQ(Key("TriFold", "Filter"), QStringLiteral("0"));
    EXPECT_EQ(Key("TriFold", "IncludeMailAddr"), QStringLiteral("1"));
    EXPECT_EQ(Key("TriFold", "IncludeReturnAddr"), QStringLiteral("0"));
    EXPECT_EQ(Key("TriFold", "Message"), QStringLiteral("Baker family news"));
    EXPECT_EQ(Key("TriFold", "PointSize"), QStringLiteral("12"));
    // The section had no FaceName; OK writes the default face beside the edited keys.
    EXPECT_EQ(Key("TriFold", "FaceName"), QStringLiteral("Times New Roman"));
    // The dialog has no output target: the key is left as it was.
    EXPECT_EQ(Key("TriFold", "PrintTo"), QStringLiteral("1"));

    // Cancel writes nothing.
    const QByteArray before = SettingsBytes();
    // A box is toggled before Cancel, so unchanged bytes show that an edit was dropped, not merely
    // that nothing was edited.
    CTriFoldReportDlg::Seam::Push([](CTriFoldReportDlg& dlg) {
        dlg.mailAddressBox()->click();
        dlg.cancelButton()->click();
        return dlg.result();
    });
    EXPECT_FALSE(report.EditSettings(doc.get()));
    EXPECT_EQ(SettingsBytes(), before);
}

// No settings are written first, so every value the dialog shows is a default.
TEST_F(MailerDialogTest, TriFoldDefaultsOfAnEmptySection)
{
    CTriFoldReportDlg::Seam::Push([](CTriFoldReportDlg& dlg) {
        EXPECT_TRUE(dlg.mailAddressBox()->isChecked());
        EXPECT_TRUE(dlg.returnAddressBox()->isChecked());
        EXPECT_TRUE(dlg.control(CReportSettingsDlg::IDC_FILTER_ALL)->isChecked());
        EXPECT_EQ(dlg.messageEdit()->text(), QStringLiteral("Kinfold Information"));
        EXPECT_EQ(dlg.values().m_font.PointSize, 10);
        dlg.okButton()->click();
        return dlg.result();
    });
    auto doc = Doc();
    CTriFoldReport report;
    ASSERT_TRUE(report.EditSettings(doc.get()));
    // The whole text is compared, which fixes the order of the keys and shows that no PrintTo key
    // is created when there was none.
    EXPECT_EQ(QString::fromLatin1(SettingsBytes()),
        QStringLiteral("[TriFold]\r\nFilter=0\r\nMessage=Kinfold Information\r\nIncludeMailAddr=1\r\n"
                       "IncludeReturnAddr=1\r\nFaceName=Times New Roman\r\nPointSize=10\r\nPitchFamily=18\r\n"
                       "Italics=0\r\nUnderline=0\r\nBold=0\r\n"));
}

TEST_F(MailerDialogTest, CertificateDialogOpensWithoutAwardAndRecipient)
{
    // Award and Name are stored only to prove that the dialog does not show them again, while
    // date, signature and title do come back. PointSize is missing, so the text font falls back to
    // 18.
    WriteSettings("[Certificate]\r\nAward=Old award\r\nName=Old name\r\nDate=July 4, 2026\r\n"
                  "Signature=Bo Baker\r\nTitle=Chair\r\nAwardPointSize=44\r\nNamePointSize=30\r\n");
    QStringList shown, captions;
    std::vector<int> limits;
    int award = 0, name = 0, text = 0;
    CCertificateReportDlg::Seam::Push([&](CCertificateReportDlg& dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Award Certificates"));
        // The order is award, name, date, signature, title; the expected lists below pair up by
        // position, so 1002 gives "July 4, 2026" and the limit 20.
        for (int id : { 1000, 1009, 1002, 1004, 1003 }) {
            shown << dlg.edit(id)->text();
            limits.push_back(dlg.edit(id)->maxLength());
        }
        captions << dlg.control(CCertificateReportDlg::IDC_TEXT_FONT)->text() << dlg.awardFontButton()->text()
                 << dlg.nameFontButton()->text();
        // 1057 and 1056 are the all and selected family choices in the tri-fold dialog; a
        // certificate has no such filter.
        for (int id : { 1021, 1057, 1056 })
            EXPECT_EQ(dlg.control(id), nullptr) << id;
        EXPECT_EQ(dlg.calendarButton()->bitmapId(), 421);
        EXPECT_EQ(dlg.calendarButton()->GetTooltipText(), QStringLiteral("Calendar"));
        award = dlg.values().m_fontAward.PointSize;
        name = dlg.values().m_fontName.PointSize;
        text = dlg.values().m_font.PointSize;
        dlg.edit(1000)->setText(QStringLiteral("Sack Race Champ"));
        dlg.edit(1009)->setText(QStringLiteral("Ann Adams"));
        dlg.edit(1003)->setText(QStringLiteral("Reunion Chairman"));
        QFont chosen(QStringLiteral("Liberation Sans"));
        chosen.setPointSizeF(60);
        // The choice has to be in place before the click that asks for it. It is set anew for the
        // second button, so the award gets 60 points and the name 24.
        SetNextFontChoice(chosen);
        dlg.awardFontButton()->click();
        chosen.setPointSizeF(24);
        SetNextFontChoice(chosen);
        dlg.nameFontButton()->click();
        dlg.okButton()->click();
        return dlg.result();
    });
    auto doc = Doc();
    CCertificateReport report;
    ASSERT_TRUE(report.EditSettings(doc.get()));
    EXPECT_EQ(shown, QStringList({ "", "", "July 4, 2026", "Bo Baker", "Chair" }));
    EXPECT_EQ(limits, (std::vector<int> { 100, 70, 20, 70, 70 }));
    EXPECT_EQ(captions, QStringList({ "Text &font", "A&ward font", "Na&me font" }));
    EXPECT_EQ(award, 44);
    EXPECT_EQ(name, 30);
    EXPECT_EQ(text, 18);

    const QString file = QString::fromLatin1(SettingsBytes());
    // Only the start is compared, because further font keys follow; those that matter are checked
    // one by one below.
    EXPECT_TRUE(file.startsWith(QStringLiteral(
        "[Certificate]\r\nAward=Sack Race Champ\r\nName=Ann Adams\r\nDate=July 4, 2026\r\nSignature=Bo "
        "Baker\r\n"
        "Title=Reunion Chairman\r\nAwardPointSize=60\r\nNamePointSize=24\r\nFaceName=Times New Roman\r\n")))
        << file.toStdString();
    EXPECT_EQ(Key("Certificate", "AwardFaceName"), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(Key("Certificate", "NameFaceName"), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(Key("Certificate", "PointSize"), QStringLiteral("18"));
    // The dialog offers neither an output target nor a family filter, so OK adds neither key.
    EXPECT_EQ(Key("Certificate", "PrintTo"), QStringLiteral("-"));
    EXPECT_EQ(Key("Certificate", "Filter"), QStringLiteral("-"));

    // What the dialog took is what the build prints.
    CCertificateReport built;
    // A fresh report object has to take its values from the stored settings, not from anything the
    // edited one kept in memory.
    ASSERT_TRUE(built.Build(doc.get()));
    const QStringList texts = Records(doc->PageText(1), pagerec::Tag::Text);
    ASSERT_EQ(texts.size(), 6);
    EXPECT_TRUE(texts[0].endsWith(QStringLiteral("|Sack Race Champ")));
    EXPECT_TRUE(texts[1].endsWith(QStringLiteral("|Ann Adams")));
    EXPECT_TRUE(texts[2].endsWith(QStringLiteral("|Presented July 4, 2026")));
    // Slot 2 holds the award's 60 points, not the name's 24.
    EXPECT_EQ(doc->m_Fonts[2].m_Spec.PointSize, 60);

    // The next run again opens with an empty award and recipient.
    CCertificateReportDlg::Seam::Push([&](CCertificateReportDlg& dlg) {
        EXPECT_EQ(dlg.edit(1000)->text(), QString());
        EXPECT_EQ(dlg.edit(1009)->text(), QString());
        // Only the award and the recipient are dropped between runs; the title and the chosen
        // fonts stay.
        EXPECT_EQ(dlg.edit(1003)->text(), QStringLiteral("Reunion Chairman"));
        EXPECT_EQ(dlg.values().m_fontAward.PointSize, 60);
        dlg.cancelButton()->click();
        return dlg.result();
    });
    EXPECT_FALSE(report.EditSettings(doc.get()));
}

TEST_F(MailerDialogTest, CalendarButtonWritesThePickedDayInStyleSix)
{
    KfMessageBox::setHeadless(true);
    CCertificateSettings values;
    CCertificateReportDlg dlg(values);
    // The dialog is not opened through EditSettings here, so the test initializes it by hand
    // before showing it.
    dlg.OnInitDialog();
    dlg.show();
    QLineEdit* date = dlg.edit(CCertificateReportDlg::IDC_DATE);
    date->setText(QStringLiteral("1/5/05"));
    // The click below returns only after the popup has closed, so the keys must be queued first
    // and are sent from the popup's own event loop. The popup opens on the field's day: from
    // 1/5/05, Right moves to the 6th and Return takes it, written as "January 6, 2005".
    QTimer::singleShot(0, [] {
        auto* popup = qobject_cast<CCalendarPopup*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        QTest::keyClick(popup, Qt::Key_Right);
        QTest::keyClick(popup, Qt::Key_Return);
    });
    dlg.calendarButton()->click();
    EXPECT_EQ(date->text(), QStringLiteral("January 6, 2005"));

    // Cancelling the calendar leaves the field as it was.
    QTimer::singleShot(0, [] {
        auto* popup = qobject_cast<CCalendarPopup*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        QTest::keyClick(popup, Qt::Key_Escape);
    });
    dlg.calendarButton()->click();
    EXPECT_EQ(date->text(), QStringLiteral("January 6, 2005"));
}

TEST_F(MailerDialogTest, CommandsRunFromTheSettingsDialogToThePreview)
{
    AddFamily({ "Adams", "Ann", "1 Main St", "Springfield", "IL", "62701" });
    AddFamily({ "Baker", "Bo" });
    RegisterReportTools();
    ASSERT_TRUE(CToolRegistry::Has(cmd::ID_REPORT_TRIFOLD));
    ASSERT_TRUE(CToolRegistry::Has(cmd::ID_REPORT_CERTIFICATES));

    CTriFoldReportDlg::Seam::Push([](CTriFoldReportDlg& dlg) {
        dlg.okButton()->click();
        return dlg.result();
    });
    CommandContext trifold(cmd::ID_REPORT_TRIFOLD);
    EXPECT_TRUE(CToolRegistry::Run(cmd::ID_REPORT_TRIFOLD, trifold));
    std::vector<CPreviewWnd*> previews = OpenPreviews();
    ASSERT_EQ(previews.size(), 1u);
    // One page per family: Adams and Baker make two.
    EXPECT_EQ(previews[0]->doc().m_nPageCount, 2);
    EXPECT_EQ(previews[0]->doc().m_rcText, (RECT { 0, 0, 4800, 6300 }));
    // The preview is deleted so that the next OpenPreviews again finds exactly one.
    delete previews[0];

    // The certificate is landscape unless its section says otherwise.
    for (const char* layout : { "", "Orientation=0\r\n" }) {
        SCOPED_TRACE(layout);
        WriteSettings(QByteArray("[Certificate]\r\n") + layout);
        CCertificateReportDlg::Seam::Push([](CCertificateReportDlg& dlg) {
            // The award must be typed in each pass, since the dialog opens with it empty.
            dlg.edit(CCertificateReportDlg::IDC_AWARD)->setText(QStringLiteral("Best Pie"));
            dlg.okButton()->click();
            return dlg.result();
        });
        CommandContext certificate(cmd::ID_REPORT_CERTIFICATES);
        EXPECT_TRUE(CToolRegistry::Run(cmd::ID_REPORT_CERTIFICATES, certificate));
        previews = OpenPreviews();
        ASSERT_EQ(previews.size(), 1u);
        CPrintDoc& doc = previews[0]->doc();
        // The two families in the address book do not multiply the certificate.
        EXPECT_EQ(doc.m_nPageCount, 1);
        // An empty layout string is false here and expects the wide 6300 x 4800 rectangle;
        // "Orientation=0" expects the upright 4800 x 6300.
        EXPECT_EQ(doc.m_rcText, *layout ? (RECT { 0, 0, 4800, 6300 }) : (RECT { 0, 0, 6300, 4800 }));
        EXPECT_TRUE(Records(doc.PageText(1), pagerec::Tag::Text)[0].endsWith(QStringLiteral("|Best Pie")));
        delete previews[0];
    }
    // The registry is static and outlives the test, so the commands are taken out again, including
    // the phone list, which this test never runs.
    for (int id : { cmd::ID_REPORT_PHONE_LIST, cmd::ID_REPORT_TRIFOLD, cmd::ID_REPORT_CERTIFICATES })
        CToolRegistry::Unregister(id);
}

} // namespace
