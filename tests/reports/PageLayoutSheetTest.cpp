/*
 * Checks the text conversions of the page layout sheet and then the sheet itself, worked through
 * its real controls. The conversion test calls the format and parse functions directly with tables
 * of values. The sheet tests write a settings section, push a callback that fills in fields and
 * clicks buttons, and then call Edit, which opens the sheet on a document. What the callback sees
 * goes into locals that are compared after Edit returns, along with the settings file and the
 * message box history. The callback and any prepared answer must be in place before Edit runs.
 */
#include "ReportTestSupport.h"

#include "controls/KfMessageBox.h"
#include "print/ChooseFontSpec.h"
#include "print/PageLayoutSheet.h"
#include "print/PageLayoutValues.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

using namespace pagelayout;

// Margins are whole hundredths, so 29 is shown as "0.29" and must read back as 29. Binary floating
// point makes this delicate: 0.29 * 100 comes out just under 29, and cutting off the fraction
// would give 28.
TEST(PageLayoutValues, MarginsAreShownShortAndReadBackRounded)
{
    const struct {
        int hundredths;
        const char* shown;
    } shown[] = { { 100, "1" }, { 50, "0.5" }, { 75, "0.75" }, { 29, "0.29" }, { 0, "0" }, { 500, "5" },
        { 105, "1.05" }, { 7, "0.07" } };
    for (const auto& c : shown) {
        EXPECT_EQ(FormatMargin(c.hundredths), QLatin1String(c.shown));
        // Starts at a value no margin can have, so a parse that reports success without storing a
        // number fails the comparison below.
        int back = -1;
        QString message;
        ASSERT_TRUE(ParseMargin(QLatin1String(c.shown), &back, &message)) << c.shown;
        EXPECT_EQ(back, c.hundredths) << c.shown;
    }
    // Rounding goes by the decimal digits typed, with a half going up: 0.294 gives 29, 0.295 gives
    // 30, and 1.005 gives 101 although its nearest double lies just below the half. A comma is
    // refused both as decimal sign and as thousands separator.
    const struct {
        const char* text;
        int hundredths; // -1: refused
        const char* message;
    } read[] = {
        { "0.29", 29, "" },
        { "0.57", 57, "" },
        { "1.005", 101, "" },
        { "0.294", 29, "" },
        { "0.295", 30, "" },
        { "2.675", 268, "" },
        { " 2 ", 200, "" },
        { "5", 500, "" },
        { "0", 0, "" },
        { "0,5", -1, "Please enter a number." },
        { "abc", -1, "Please enter a number." },
        { "", -1, "Please enter a number." },
        { "5.01", -1, "Please enter a number between 0 and 5." },
        { "-0.1", -1, "Please enter a number between 0 and 5." },
        { "1,000", -1, "Please enter a number." },
    };
    for (const auto& c : read) {
        SCOPED_TRACE(c.text);
        int value = -1;
        QString message;
        // Zero is a valid margin, so the refused rows are marked by -1 and the test here is >= 0.
        EXPECT_EQ(ParseMargin(QLatin1String(c.text), &value, &message), c.hundredths >= 0);
        if (c.hundredths >= 0) {
            EXPECT_EQ(value, c.hundredths);
        } else {
            EXPECT_EQ(message, QLatin1String(c.message));
        }
    }
    // Both ends of the range are tried from inside and outside. Text that is no whole number gets
    // a different message from a whole number out of range.
    const struct {
        const char* text;
        int page;
        const char* message;
    } pages[] = {
        { "1", 1, "" },
        { "30000", 30000, "" },
        { "0", -1, "Please enter an integer between 1 and 30000." },
        { "30001", -1, "Please enter an integer between 1 and 30000." },
        { "1.5", -1, "Please enter an integer." },
        { "x", -1, "Please enter an integer." },
    };
    for (const auto& c : pages) {
        SCOPED_TRACE(c.text);
        int value = -1;
        QString message;
        // Page numbers start at 1, so a positive value in the table means accepted and -1 means
        // refused.
        EXPECT_EQ(ParseStartPage(QLatin1String(c.text), &value, &message), c.page > 0);
        if (c.page > 0) {
            EXPECT_EQ(value, c.page);
        } else {
            EXPECT_EQ(message, QLatin1String(c.message));
        }
    }
}

// Fixture for tests that run the sheet on the PhoneList section. The callback queue, the message
// box history and its answers are reached through static calls and would outlive a test, so they
// are cleared around each one.
class PageLayoutSheetTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        CPageLayout::Seam::Clear();
        KfMessageBox::clearHistory();
        KfMessageBox::clearAnswers();
        SetNextFontChoice(std::nullopt);
    }
    void TearDown() override
    {
        // A callback still pending means that a test queued input no sheet ever used, so its
        // checks proved nothing. This has to be asked before Clear empties the queue.
        EXPECT_FALSE(CPageLayout::Seam::Pending());
        CPageLayout::Seam::Clear();
        ReportTest::TearDown();
    }
    // Runs the sheet on a fresh document and returns whether it was accepted. The layout is copied
    // out because the document is local to this method.
    bool Edit()
    {
        auto doc = Doc();
        m_bResult = EditPageLayout(*doc, SettingsPath(), QStringLiteral("PhoneList"));
        m_layout = doc->m_Layout;
        return m_bResult;
    }
    static QLineEdit* Entry(QWidget* page, int id)
    {
        return static_cast<QLineEdit*>(static_cast<CPageLayout1*>(page)->control(id));
    }
    // The cast is unchecked, so the id must be that of a line edit on the first page; radio
    // buttons and push buttons need their own cast.
    static QLineEdit* Entry1(CPageLayout& s, int id)
    {
        return static_cast<QLineEdit*>(s.m_page1.control(id));
    }
    static QLineEdit* Entry2(CPageLayout& s, int id)
    {
        return static_cast<QLineEdit*>(s.m_page2.control(id));
    }
    // Fixes the section name, so the tests name only the key.
    QString Key(const char* key) const { return ReportTest::Key("PhoneList", key); }
    bool m_bResult = false;
    PAGELAYOUT m_layout;
};

TEST_F(PageLayoutSheetTest, ShowsTheStoredLayoutAndWritesItBackUnchanged)
{
    // The right and bottom margins are left out on purpose: they have to appear with their default
    // of 50 hundredths, shown as "0.5", and be written to the file on OK.
    WriteSettings("[PhoneList]\r\nLeftMargin=29\r\nTopMargin=57\r\nStartPage=3\r\nOrientation=1\r\n"
                  "HeaderCenter=Reunion\r\nHLFaceName=Times New Roman\r\nHLPointSize=12\r\n");
    QStringList shown;
    bool landscape = false;
    QString label, ok, firstTab;
    // Starts as true so that the check for a missing Apply button fails if the callback never
    // runs.
    bool applyShown = true;
    CPageLayout::Seam::Push([&](CPageLayout& s) {
        for (int id : { CPageLayout1::IDC_LEFT, CPageLayout1::IDC_RIGHT, CPageLayout1::IDC_TOP,
                 CPageLayout1::IDC_BOTTOM, CPageLayout1::IDC_STARTPAGE })
            shown << Entry1(s, id)->text();
        landscape = static_cast<QRadioButton*>(s.m_page1.control(CPageLayout1::IDC_LANDSCAPE))->isChecked();
        label = static_cast<QPushButton*>(s.m_page2.control(CPageLayout2::IDC_FONT_HL))->text();
        ok = s.okButton()->text();
        firstTab = s.tabs()->tabText(s.tabs()->currentIndex());
        applyShown = s.findChild<QPushButton*>(QStringLiteral("Apply")) != nullptr;
        s.okButton()->click();
        return s.result();
    });
    EXPECT_TRUE(Edit());
    // The order follows the ids read above: left, right, top, bottom, start page.
    EXPECT_EQ(shown, QStringList({ "0.29", "0.5", "0.57", "0.5", "3" }));
    EXPECT_TRUE(landscape);
    EXPECT_EQ(label, QStringLiteral("Times New Roman (12 pt)"));
    EXPECT_EQ(ok, QStringLiteral("&OK"));
    EXPECT_EQ(firstTab, QStringLiteral("Margins"));
    EXPECT_FALSE(applyShown);
    // Every key is written, the stored ones as they were.
    const struct {
        const char* key;
        const char* value;
    } keys[] = { { "LeftMargin", "29" }, { "TopMargin", "57" }, { "RightMargin", "50" },
        { "BottomMargin", "50" }, { "StartPage", "3" }, { "Orientation", "1" }, { "PrintHeader", "1" },
        { "SwitchFooter", "0" }, { "HeaderLeft", "&[Auto]" }, { "HeaderCenter", "Reunion" },
        { "FooterCenter", "&[Page]" }, { "HLFaceName", "Times New Roman" }, { "HLPointSize", "12" },
        { "FRFaceName", "Arial" }, { "FRPitchFamily", "34" } };
    for (const auto& k : keys)
        EXPECT_EQ(Key(k.key), QLatin1String(k.value)) << k.key;
    // The document must carry the accepted values too, not just the file.
    EXPECT_EQ(m_layout.LeftMargin, 29);
    EXPECT_EQ(m_layout.StartPage, 3);
}

TEST_F(PageLayoutSheetTest, RefusedEntriesKeepTheSheetOpenWithTheirMessage)
{
    // Each case ends in Cancel, so the file must still hold exactly these bytes afterwards.
    const QByteArray before = "[PhoneList]\r\nLeftMargin=100\r\n";
    const struct {
        int id;
        const char* text;
        const char* message;
    } cases[] = {
        { CPageLayout1::IDC_LEFT, "abc", "Please enter a number." },
        { CPageLayout1::IDC_LEFT, "0,5", "Please enter a number." },
        { CPageLayout1::IDC_RIGHT, "5.5", "Please enter a number between 0 and 5." },
        { CPageLayout1::IDC_BOTTOM, "-1", "Please enter a number between 0 and 5." },
        { CPageLayout1::IDC_TOP, "", "Please enter a number." },
        { CPageLayout1::IDC_STARTPAGE, "0", "Please enter an integer between 1 and 30000." },
        { CPageLayout1::IDC_STARTPAGE, "40000", "Please enter an integer between 1 and 30000." },
        { CPageLayout1::IDC_STARTPAGE, "2.5", "Please enter an integer." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        WriteSettings(before);
        // The history adds up over the cases; without this the count of one message below would
        // hold for the first case only.
        KfMessageBox::clearHistory();
        bool open = false;
        CPageLayout::Seam::Push([&](CPageLayout& s) {
            Entry1(s, c.id)->setText(QLatin1String(c.text));
            s.okButton()->click();
            // Read between the two clicks: OK must have left the sheet up, and the Cancel that
            // follows closes it.
            open = s.isVisible() && s.result() != QDialog::Accepted;
            s.cancelButton()->click();
            return s.result();
        });
        EXPECT_FALSE(Edit());
        EXPECT_TRUE(open);
        // One message means that OK stops at the refused entry and that Cancel does not check it
        // again, though the bad text is still in the field.
        ASSERT_EQ(KfMessageBox::history().size(), 1u);
        EXPECT_EQ(KfMessageBox::history()[0].text, QLatin1String(c.message));
        EXPECT_EQ(SettingsBytes(), before);
    }
}

TEST_F(PageLayoutSheetTest, LeavingTheMarginsPageWithARefusedEntryStaysOnIt)
{
    int tabAfter = -1;
    QString valueAfterSpin;
    CPageLayout::Seam::Push([&](CPageLayout& s) {
        // 9 is above the limit of 5, so the switch to the second tab is answered with a message
        // and the sheet goes back to tab 0.
        Entry1(s, CPageLayout1::IDC_LEFT)->setText(QStringLiteral("9"));
        s.tabs()->setCurrentIndex(1);
        tabAfter = s.tabs()->currentIndex();
        // The arrows step the number within its range; typed text stays.
        Entry1(s, CPageLayout1::IDC_LEFT)->setText(QStringLiteral("1"));
        // One step below the upper limit: the first click reaches 30000 and the second must leave
        // it there.
        Entry1(s, CPageLayout1::IDC_STARTPAGE)->setText(QStringLiteral("29999"));
        s.m_page1.spin()->upButton()->click();
        s.m_page1.spin()->upButton()->click();
        valueAfterSpin = Entry1(s, CPageLayout1::IDC_STARTPAGE)->text();
        s.cancelButton()->click();
        return s.result();
    });
    EXPECT_FALSE(Edit());
    EXPECT_EQ(tabAfter, 0);
    ASSERT_EQ(KfMessageBox::history().size(), 1u);
    EXPECT_EQ(KfMessageBox::history()[0].text, QStringLiteral("Please enter a number between 0 and 5."));
    EXPECT_EQ(valueAfterSpin, QStringLiteral("30000"));
    // No settings were written beforehand, so a cancelled sheet must not create the file either.
    EXPECT_FALSE(QFileInfo::exists(SettingsPath()));
}

TEST_F(PageLayoutSheetTest, ResetDefaults)
{
    // FooterCenter is present but empty, which differs from a missing key: when the reset is
    // refused it must stay empty and not turn into the default "&[Page]".
    const QByteArray before
        = "[PhoneList]\r\nLeftMargin=250\r\nReverseEven=1\r\nStartPage=4\r\nHeaderLeft=Mine\r\n"
          "FooterCenter=\r\nPrintFooter=0\r\nHLFaceName=Courier\r\nHLPointSize=8\r\n";
    const struct {
        const char* name;
        bool visitSecondPage;
        int answer;
        bool ok;
        const char* left; // the key after the sheet closed ("" unchanged file)
        const char* headerLeft;
    } cases[] = {
        { "reset after the second page was shown", true, IDYES, true, "100", "&[Auto]" },
        { "reset without showing the second page", false, IDYES, true, "100", "&[Auto]" },
        { "reset refused", true, IDNO, true, "250", "Mine" },
        { "reset then Cancel", true, IDYES, false, "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSettings(before);
        KfMessageBox::clearHistory();
        // The Reset button asks its question during the click, so the answer has to be waiting
        // before the sheet opens.
        KfMessageBox::setNextAnswer(c.answer);
        QStringList labelsAfter;
        QString leftShown;
        CPageLayout::Seam::Push([&](CPageLayout& s) {
            // Text typed on the second page but not yet saved must also be overwritten by a reset,
            // and must survive when the reset is refused.
            if (c.visitSecondPage) {
                s.tabs()->setCurrentIndex(1);
                Entry2(s, CPageLayout2::IDC_HEADER_CENTER)->setText(QStringLiteral("typed"));
                s.tabs()->setCurrentIndex(0);
            }
            static_cast<QPushButton*>(s.m_page1.control(CPageLayout1::IDC_RESET))->click();
            leftShown = Entry1(s, CPageLayout1::IDC_LEFT)->text();
            for (int id : { CPageLayout2::IDC_FONT_HL, CPageLayout2::IDC_FONT_FC })
                labelsAfter << static_cast<QPushButton*>(s.m_page2.control(id))->text();
            (c.ok ? s.okButton() : s.cancelButton())->click();
            return s.result();
        });
        EXPECT_EQ(Edit(), c.ok);
        ASSERT_EQ(KfMessageBox::history().size(), 1u);
        EXPECT_EQ(KfMessageBox::history()[0].text,
            QStringLiteral("Reset all page layout settings to their default values?"));
        EXPECT_EQ(KfMessageBox::history()[0].type, MB_YESNO | MB_ICONQUESTION);
        // Reset changes only the sheet until OK is clicked. After Cancel the file is byte for byte
        // the old one, and the key checks below do not apply.
        if (!c.ok) {
            EXPECT_EQ(SettingsBytes(), before);
            continue;
        }
        const bool reset = c.answer == IDYES;
        // The default of 100 hundredths shows as "1", the stored 250 as "2.5".
        EXPECT_EQ(leftShown, reset ? QStringLiteral("1") : QStringLiteral("2.5"));
        // The second label is the same either way because the section stores no FC font, so it
        // shows the default with or without a reset.
        EXPECT_EQ(labelsAfter,
            reset ? QStringList({ "Arial (16 pt)", "Arial (10 pt)" })
                  : QStringList({ "Courier (8 pt)", "Arial (10 pt)" }));
        EXPECT_EQ(Key("LeftMargin"), QLatin1String(c.left));
        EXPECT_EQ(Key("HeaderLeft"), QLatin1String(c.headerLeft));
        // The default for this field is empty, so after a reset nothing of "typed" may be left.
        EXPECT_EQ(Key("HeaderCenter"),
            reset ? QString() : (c.visitSecondPage ? QStringLiteral("typed") : QString()));
        EXPECT_EQ(Key("FooterCenter"), reset ? QStringLiteral("&[Page]") : QString());
        EXPECT_EQ(Key("PrintFooter"), reset ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(Key("ReverseEven"), reset ? QStringLiteral("0") : QStringLiteral("1"));
        EXPECT_EQ(Key("StartPage"), reset ? QStringLiteral("1") : QStringLiteral("4"));
        EXPECT_EQ(Key("HLFaceName"), reset ? QStringLiteral("Arial") : QStringLiteral("Courier"));
        EXPECT_EQ(Key("HLPointSize"), reset ? QStringLiteral("16") : QStringLiteral("8"));
        EXPECT_EQ(Key("HLPitchFamily"), QStringLiteral("34"));
    }
}

TEST_F(PageLayoutSheetTest, FontButtonsRelabelAndAnUnstorableFaceKeepsTheSheetOpen)
{
    QString relabelled;
    bool openAfterOk = false;
    CPageLayout::Seam::Push([&](CPageLayout& s) {
        QFont chosen(QStringLiteral("Liberation Serif"));
        chosen.setPointSize(12);
        // The choice is consumed by the next font button, so it is set before each click.
        SetNextFontChoice(chosen);
        static_cast<QPushButton*>(s.m_page2.control(CPageLayout2::IDC_FONT_FR))->click();
        relabelled = static_cast<QPushButton*>(s.m_page2.control(CPageLayout2::IDC_FONT_FR))->text();
        // A face name in Cyrillic letters, which the settings file cannot hold. The button accepts
        // it; the refusal comes at OK, with a message, and the sheet stays open.
        SetNextFontChoice(QFont(QStringLiteral("\u0428\u0440\u0438\u0444\u0442")));
        static_cast<QPushButton*>(s.m_page2.control(CPageLayout2::IDC_FONT_HC))->click();
        s.okButton()->click();
        openAfterOk = s.isVisible() && s.result() != QDialog::Accepted;
        // Back to a face the file can hold: OK goes through.
        SetNextFontChoice(QFont(QStringLiteral("Liberation Sans")));
        static_cast<QPushButton*>(s.m_page2.control(CPageLayout2::IDC_FONT_HC))->click();
        s.okButton()->click();
        return s.result();
    });
    EXPECT_TRUE(Edit());
    EXPECT_EQ(relabelled, QStringLiteral("Liberation Serif (12 pt)"));
    EXPECT_TRUE(openAfterOk);
    // Only the first OK may complain; the second, after the face was replaced, goes through
    // silently.
    ASSERT_EQ(KfMessageBox::history().size(), 1u);
    EXPECT_TRUE(KfMessageBox::history()[0].text.contains(QStringLiteral("cannot store")));
    EXPECT_EQ(Key("FRFaceName"), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(Key("FRPointSize"), QStringLiteral("12"));
    EXPECT_EQ(Key("HCFaceName"), QStringLiteral("Liberation Sans"));
}

} // namespace
