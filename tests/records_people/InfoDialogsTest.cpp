/*
 * Drives the reunion information dialogs through the Run functions that open them, against a real
 * g_ReunionInfoTable. A test queues a callback on a dialog's Seam; the Run function then hands it
 * the live dialog, and the callback fills entries, clicks a button and returns the dialog's
 * result. What was kept is then read straight from the table, where a record is one text whose
 * parts are separated by form feeds. Callbacks must be queued before the Run call, and each queued
 * one must be used or cleared by the end of the test. Some tests build a dialog directly instead,
 * when no stored record matters to them.
 */
#include "PeopleTestSupport.h"

#include "controls/CCalendarPopup.h"
#include "controls/COXBitmapButton.h"
#include "controls/CWordProcEdit.h"
#include "controls/KfFileDialog.h"
#include "controls/KfMessageBox.h"
#include "platform/help/HelpWindow.h"
#include "records/ui/CBankInfoDlg.h"
#include "records/ui/CLocationDlg.h"
#include "records/ui/CLodgingDlg.h"
#include "records/ui/CReunionDatesDlg.h"
#include "records/ui/CReunionInfoDlg.h"
#include "records/ui/CThemeDlg.h"
#include "records/ui/InfoTools.h"
#include "store/CReunionInfoTable.h"
#include "store/CTableOpen.h"
#include "util/DateTime.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Separates the parts of a record. Literals below also write it as \f, which is safe in front of
// digits because that escape takes no further characters.
const QChar FF(0x0C);

// Starts each test with empty callback queues and ends it by checking that nothing was left queued
// and that the table was closed again. It also holds the Done mark that the dialogs read and store
// through Mark().
class InfoDialogsTest : public PeopleTest {
protected:
    void SetUp() override
    {
        PeopleTest::SetUp();
        CLocationDlg::Seam::Clear();
        CReunionDatesDlg::Seam::Clear();
        CLodgingDlg::Seam::Clear();
        CThemeDlg::Seam::Clear();
        CReunionInfoDlg::Seam::Clear();
        CBankInfoDlg::Seam::Clear();
    }
    void TearDown() override
    {
        // A callback still queued means that a dialog the test counted on did not open, so its
        // expectations inside the callback never ran.
        for (bool pending :
            { CLocationDlg::Seam::Pending(), CReunionDatesDlg::Seam::Pending(), CLodgingDlg::Seam::Pending(),
                CThemeDlg::Seam::Pending(), CReunionInfoDlg::Seam::Pending(), CBankInfoDlg::Seam::Pending() })
            EXPECT_FALSE(pending);
        // Code under test that left the table open would show here, and would otherwise disturb
        // the next test.
        EXPECT_FALSE(g_ReunionInfoTable.isValid());
        PeopleTest::TearDown();
    }

    // The table is open only while r lives. A failed ASSERT leaves just this helper, so the
    // calling test goes on and fails at its own checks.
    static void Put(const char* key, const QString& text)
    {
        CTableOpen<CReunionInfoTable> r(g_ReunionInfoTable);
        ASSERT_TRUE(r);
        ASSERT_EQ(g_ReunionInfoTable.Put(QString::fromLatin1(key), text), r4success);
    }
    static QString Get(const char* key)
    {
        // When the table does not open, the answer is a text no record holds, so a comparison
        // fails visibly instead of passing for an empty record.
        CTableOpen<CReunionInfoTable> r(g_ReunionInfoTable);
        return r ? g_ReunionInfoTable.Get(QString::fromLatin1(key)) : QStringLiteral("<no table>");
    }
    // A Done mark kept in the test.
    CDoneMark Mark()
    {
        // Both functions work on the fixture's own members, so the returned mark must not be used
        // after the test has ended.
        return { [this] { return m_nDone; },
            [this](int bDone) {
                m_nDone = bDone;
                ++m_nStores;
            } };
    }

    int m_nDone = 0;
    // Counts calls, so a test can tell that nothing was stored at all from a store that wrote the
    // same value again.
    int m_nStores = 0;
};

// Queues a callback that applies the change, if there is one, and then clicks OK. The change is
// copied into the callback, but whatever it captured by reference must still exist when the Run
// function is called.
template <class Dialog> void AnswerOk(std::function<void(Dialog&)> change = nullptr)
{
    Dialog::Seam::Push([change](Dialog& dlg) {
        if (change)
            change(dlg);
        dlg.okButton()->click();
        // Read after the click, so a refused OK reaches the Run function as a result that is not
        // accepted.
        return dlg.result();
    });
}

// Texts at their limits with line breaks, accented letters and blanks at
// the ends: OK without a change writes them back byte for byte.
TEST_F(InfoDialogsTest, EveryRecordSurvivesOkUnchanged)
{
    // 998 accented letters, 2 characters of line break, 999 letters and a closing blank make
    // exactly 2000 characters. Counting bytes of UTF-8, or trimming the end, would change the
    // text.
    const QString lines2000 = QString(998, QChar(0xE9)) + QStringLiteral("\r\n")
        + QString(999, QLatin1Char('x')) + QLatin1Char(' ');
    const QString lines500 = QStringLiteral(" 12 Elm St\r\nApt 3\r\n") + QString(480, QLatin1Char('a'));
    struct Case {
        const char* key;
        QString memo;
        // The Run functions named in the table share this signature, so each case can carry its
        // own.
        std::function<bool(QWidget*, const CDoneMark&)> run;
    };
    // The CONTACTS case has an empty part between two filled ones; its separators must survive
    // too, or the last part would move one place forward on the next reading.
    const Case cases[] = {
        { "LOCATION",
            QStringList({ QString(100, QLatin1Char('W')), lines2000, QStringLiteral("/pics/map.png"),
                            lines500, QStringLiteral("Pat"), QStringLiteral("555-1"), QStringLiteral("555-2"),
                            QStringLiteral("T") })
                .join(FF),
            RunLocationDialog },
        { "LODGING", lines2000, RunLodgingDialog },
        { "THEMES", QStringList({ QStringLiteral("Picnic in the park"), lines2000 }).join(FF),
            RunThemeDialog },
        { "CONTACTS",
            QStringList({ QStringLiteral("Smith Reunion"), QStringLiteral("/pics/logo.pcx"), lines500,
                            QStringLiteral("http://smith.example"), QStringLiteral("555"), QString(),
                            QString(200, QLatin1Char('e')) })
                .join(FF),
            RunBasicInfoDialog },
        { "BANKINFO",
            QStringList({ QStringLiteral("First Bank"), lines500, QStringLiteral("Ms. Teller"),
                            QStringLiteral("555-9"), QStringLiteral("0042-17") })
                .join(FF),
            RunBankInfoDialog },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Put(c.key, c.memo);
        // One callback is queued for every dialog the cases can open, although a round opens only
        // one of them. This spares the table a column for the dialog type.
        CLocationDlg::Seam::Push([](CLocationDlg& dlg) {
            dlg.okButton()->click();
            return dlg.result();
        });
        AnswerOk<CLodgingDlg>();
        AnswerOk<CThemeDlg>();
        AnswerOk<CReunionInfoDlg>();
        AnswerOk<CBankInfoDlg>();
        EXPECT_TRUE(c.run(nullptr, Mark()));
        // Compares the whole text, so a lost blank, a line break turned into a single character or
        // a dropped separator all fail.
        EXPECT_EQ(Get(c.key), c.memo);
        // Removes the four callbacks this round did not use. Left queued, they would pile up over
        // the rounds and fail the check in TearDown.
        CLocationDlg::Seam::Clear();
        CLodgingDlg::Seam::Clear();
        CThemeDlg::Seam::Clear();
        CReunionInfoDlg::Seam::Clear();
        CBankInfoDlg::Seam::Clear();
    }
}

TEST_F(InfoDialogsTest, CancelLeavesTheRecordAndTheDoneMark)
{
    // The record is filled first, so that an unwanted write of the changed text can be seen.
    Put("LOCATION", QStringLiteral("Park"));
    m_nDone = 0;
    CLocationDlg::Seam::Push([](CLocationDlg& dlg) {
        dlg.edit(1000)->setText(QStringLiteral("Elsewhere"));
        // Both the text and the Done box are changed before Cancel, since they are stored by
        // different ways: the record in the table, the mark through the function from Mark().
        dlg.doneBox()->setChecked(true);
        dlg.cancelButton()->click();
        return dlg.result();
    });
    EXPECT_FALSE(RunLocationDialog(nullptr, Mark()));
    EXPECT_EQ(Get("LOCATION"), QStringLiteral("Park"));
    EXPECT_EQ(m_nStores, 0);
}

TEST_F(InfoDialogsTest, ANewFileOpensEmptyAndAContactAloneIsStoredWithEveryPart)
{
    QString where;
    // Starts as the opposite of what is expected, so the check below fails if the callback never
    // reads the box.
    bool reserved = true;
    // The mark is set beforehand to show that the box opens from it, and not from the record,
    // which does not exist yet.
    m_nDone = 1;
    bool doneShown = false;
    AnswerOk<CLocationDlg>([&](CLocationDlg& dlg) {
        where = dlg.edit(1000)->text();
        reserved = dlg.reservedBox()->isChecked();
        doneShown = dlg.doneBox()->isChecked();
        dlg.edit(1011)->setText(QStringLiteral("Pat Jones"));
        dlg.doneBox()->setChecked(false);
    });
    EXPECT_TRUE(RunLocationDialog(nullptr, Mark()));
    EXPECT_EQ(where, QString());
    EXPECT_FALSE(reserved);
    EXPECT_TRUE(doneShown);
    // The contact is the fifth of eight parts: four separators stand before it, three after it,
    // and the last part is F because the reserved box is clear. Empty parts are written too, so
    // each part keeps its place.
    EXPECT_EQ(
        Get("LOCATION"), QString(4, FF) + QStringLiteral("Pat Jones") + QString(3, FF) + QStringLiteral("F"));
    EXPECT_EQ(m_nDone, 0);
    EXPECT_EQ(m_nStores, 1);

    // This run opens the record just stored and changes only its last part, from F to T.
    AnswerOk<CLocationDlg>([](CLocationDlg& dlg) { dlg.reservedBox()->setChecked(true); });
    EXPECT_TRUE(RunLocationDialog(nullptr, Mark()));
    EXPECT_TRUE(Get("LOCATION").endsWith(FF + QStringLiteral("T")));
}

TEST_F(InfoDialogsTest, AMultiLineEntryCountsLineBreaksAsStored)
{
    // Typed with two line breaks: the entry stops at 500 stored characters,
    // so the text read back next time is the text that was typed.
    QString typed;
    // 240 letters, a break of 2, 240 letters and another break of 2 make 484 stored characters.
    // That leaves room for 16 of the 30 letters typed last; the other 14 are not taken.
    AnswerOk<CBankInfoDlg>([&](CBankInfoDlg& dlg) {
        CWordProcEdit* edit = dlg.addressEdit();
        edit->setFocus();
        QTest::keyClicks(edit, QString(240, QLatin1Char('a')));
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, QString(240, QLatin1Char('b')));
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, QString(30, QLatin1Char('c')));
        // Read before OK is clicked, so it is what the entry held and not what the table made of
        // it.
        typed = edit->text();
    });
    EXPECT_TRUE(RunBankInfoDialog(nullptr, Mark()));
    EXPECT_EQ(typed.size(), 500);
    EXPECT_TRUE(typed.endsWith(QString(16, QLatin1Char('c'))));
    QString reloaded;
    // Opens the stored record a second time only to read the entry, then cancels so that nothing
    // is written again.
    CBankInfoDlg::Seam::Push([&](CBankInfoDlg& dlg) {
        reloaded = dlg.addressEdit()->text();
        dlg.cancelButton()->click();
        return dlg.result();
    });
    RunBankInfoDialog(nullptr, Mark());
    EXPECT_EQ(reloaded, typed);
}

TEST_F(InfoDialogsTest, DatesAreReadOrRefusedNeverGuessed)
{
    struct Case {
        const char* start;
        const char* end;
        const char* message; // nullptr: accepted
        const char* stored; // the DATES record after OK
    };
    // Accepted are figures, a month by name, a year of two digits (05 becomes 2005) and blanks,
    // which count as no date. Refused are dates that do not exist, such as month 25 or February
    // 30. An end before the start is accepted and stored as entered.
    const Case cases[] = {
        { "12/25/2005", "Dec 25 2005", nullptr, "20051225\f20051225" },
        { "", "7/4/05", nullptr, "\f20050704" },
        { "  ", "", nullptr, "\f" },
        { "25/25/2005", "", "Please enter a valid start date", nullptr },
        { "1/2/2006", "2/30/2006", "Please enter a valid end date", nullptr },
        { "3/4/2006", "1/2/2006", nullptr, "20060304\f20060102" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        // Known dates are put in before each case, so a refusal can be checked by finding them
        // unchanged.
        Put("DATES", QStringLiteral("20000101\f20000102"));
        KfMessageBox::clearHistory();
        bool stayedOpen = false;
        QWidget* focus = nullptr;
        CReunionDatesDlg::Seam::Push([&](CReunionDatesDlg& dlg) {
            dlg.startEdit()->setText(QString::fromLatin1(c.start));
            dlg.endEdit()->setText(QString::fromLatin1(c.end));
            // With a wrong date this click shows the message and leaves the dialog open; with good
            // dates it closes the dialog.
            dlg.okButton()->click();
            stayedOpen = dlg.isVisible();
            // Taken before Cancel is clicked below, which may move the focus.
            focus = dlg.focusWidget();
            // A refused dialog is still open, so the callback has to close it itself. The focus
            // must by then be in one of the two date entries, ready for the correction.
            if (stayedOpen) {
                const bool startWrong = focus == dlg.startEdit();
                const bool endWrong = focus == dlg.endEdit();
                EXPECT_TRUE(startWrong || endWrong);
                dlg.cancelButton()->click();
            }
            return dlg.result();
        });
        const bool stored = RunDatesDialog(nullptr);
        if (c.message) {
            EXPECT_TRUE(stayedOpen);
            EXPECT_FALSE(stored);
            EXPECT_EQ(KfMessageBox::lastText(), QString::fromLatin1(c.message));
            EXPECT_EQ(Get("DATES"), QStringLiteral("20000101\f20000102"));
        } else {
            EXPECT_FALSE(stayedOpen);
            EXPECT_TRUE(stored);
            // An accepted case must pass in silence; a message followed by storing would fail
            // here.
            EXPECT_TRUE(KfMessageBox::history().empty());
            EXPECT_EQ(Get("DATES"), QString::fromLatin1(c.stored));
        }
    }
}

TEST_F(InfoDialogsTest, DatesOpenInWordsWithCalendarButtons)
{
    // Dates are stored as eight digits, year first. The empty part after the separator is a
    // missing end date, which must show as an empty entry and not as some default day.
    Put("DATES", QStringLiteral("20050105\f"));
    QString start, end, tip;
    CReunionDatesDlg::Seam::Push([&](CReunionDatesDlg& dlg) {
        start = dlg.startEdit()->text();
        end = dlg.endEdit()->text();
        tip = dlg.startCalendar()->toolTip();
        EXPECT_EQ(dlg.endCalendar()->bitmapId(), 421);
        dlg.cancelButton()->click();
        return dlg.result();
    });
    RunDatesDialog(nullptr);
    EXPECT_EQ(start, QStringLiteral("January 5, 2005"));
    EXPECT_EQ(end, QString());
    EXPECT_EQ(tip, QStringLiteral("Calendar"));
}

// Keys for the calendar once it has dropped down.
void PressInCalendar(std::vector<Qt::Key> keys)
{
    // The keys must be set up before the button is clicked, because the click comes back only once
    // the calendar has closed. The timer fires from the event loop that runs while the calendar is
    // open.
    QTimer::singleShot(0, [keys = std::move(keys)] {
        auto* popup = qobject_cast<CCalendarPopup*>(QApplication::activePopupWidget());
        // Without an open calendar the function stops here, before any key is sent to a null
        // widget.
        ASSERT_NE(popup, nullptr);
        for (Qt::Key key : keys)
            QTest::keyClick(popup, key);
    });
}

TEST_F(InfoDialogsTest, CalendarButtonsStartAtTheDateOrTodayAndWriteInWords)
{
    // Fixes the current day, so the result does not depend on when the test is run.
    const ScopedToday today(QDate(2005, 12, 25));
    // Start empty, end July 4, 2006: one button has to fall back on today, the other has to begin
    // at its own date.
    Put("DATES", QStringLiteral("\f20060704"));
    QString start, end;
    AnswerOk<CReunionDatesDlg>([&](CReunionDatesDlg& dlg) {
        // An empty start opens at today; Return takes the highlighted day.
        PressInCalendar({ Qt::Key_Return });
        dlg.startCalendar()->click();
        start = dlg.startEdit()->text();
        // The end opens at its own date; one day on.
        PressInCalendar({ Qt::Key_Right, Qt::Key_Return });
        // Right moves the highlight from July 4 to July 5 and Return takes it. Had the calendar
        // opened at today, the result would be December 26.
        dlg.endCalendar()->click();
        end = dlg.endEdit()->text();
    });
    EXPECT_TRUE(RunDatesDialog(nullptr));
    EXPECT_EQ(start, QStringLiteral("December 25, 2005"));
    EXPECT_EQ(end, QStringLiteral("July 5, 2006"));
    EXPECT_EQ(Get("DATES"), QStringLiteral("20051225\f20060705"));
}

TEST_F(InfoDialogsTest, ThemeReopensAsPresetOrTypedText)
{
    struct Case {
        const char* stored;
        int index; // selected preset, -1 none
        const char* shown;
    };
    // The expected places are looked up in the list itself, so reordering the presets between the
    // first and the last does not break the cases.
    const QStringList presets = CThemeDlg::Presets();
    // A stored beginning of a preset selects it whatever the case of its letters: fam shows as
    // Family History. Picnic begins none and stays plain text. An empty theme must select nothing,
    // although an empty text is the beginning of every entry.
    const Case cases[] = {
        { "Fiesta", static_cast<int>(presets.indexOf(QStringLiteral("Fiesta"))), "Fiesta" },
        { "fam", static_cast<int>(presets.indexOf(QStringLiteral("Family History"))), "Family History" },
        { "Picnic", -1, "Picnic" },
        { "", -1, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Put("THEMES", QString::fromLatin1(c.stored) + FF + QStringLiteral("details"));
        // No case expects -2, so a callback that did not run cannot pass for the answer -1, no
        // preset.
        int index = -2;
        QString shown;
        AnswerOk<CThemeDlg>([&](CThemeDlg& dlg) {
            index = dlg.themeCombo()->currentIndex();
            shown = dlg.themeCombo()->currentText();
        });
        // OK is clicked with nothing changed, so fam is written back as Family History, the text
        // shown, while the details after the separator stay as they were.
        EXPECT_TRUE(RunThemeDialog(nullptr, Mark()));
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
        // OK stores what is shown: an empty theme stays empty.
        EXPECT_EQ(Get("THEMES"), QString::fromLatin1(c.shown) + FF + QStringLiteral("details"));
    }
    EXPECT_EQ(presets.first(), QStringLiteral("Birthday"));
    EXPECT_EQ(presets.size(), 10);
}

TEST_F(InfoDialogsTest, BrowseReplacesThePicturePathOnlyWhenOneIsChosen)
{
    Put("CONTACTS", QStringLiteral("Title\f/old/logo.png"));
    AnswerOk<CReunionInfoDlg>([](CReunionInfoDlg& dlg) {
        // An empty name stands for a file dialog that was cancelled; the path already in the entry
        // must stay.
        KfFileDialog::setNextFileName(QString()); // cancelled
        dlg.OnBrowse();
        EXPECT_EQ(dlg.edit(1011)->text(), QStringLiteral("/old/logo.png"));
        KfFileDialog::setNextFileName(QStringLiteral("/pictures/new logo.jpg"));
        dlg.OnBrowse();
        EXPECT_EQ(KfFileDialog::lastRequest().caption, QStringLiteral("Select Image"));
    });
    EXPECT_TRUE(RunBasicInfoDialog(nullptr, Mark()));
    // The picture path is the second part of the record, hence section 1.
    EXPECT_EQ(Get("CONTACTS").section(FF, 1, 1), QStringLiteral("/pictures/new logo.jpg"));
}

// A picture whose path the record cannot keep as it is (a letter outside
// Windows-1252, or more characters than the field takes) is refused with a
// message: stored, it would name a file that does not exist.
TEST_F(InfoDialogsTest, APicturePathTheRecordCannotKeepIsRefused)
{
    struct Case {
        const char* name;
        QString path;
    };
    // Of the letters in the first path, two are outside Windows-1252, while the accented o is
    // inside it. The second path has 1 + 300 + 4 = 305 characters.
    const Case cases[] = {
        { "letter outside Windows-1252", QStringLiteral("/pictures/\u0141\u00F3d\u017A.png") },
        { "longer than the field",
            QStringLiteral("/") + QString(300, QLatin1Char('p')) + QStringLiteral(".png") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The dialogs are built directly and not run, so no record is read and no callback is
        // needed.
        CLocationDlg location;
        location.edit(1002)->setText(QStringLiteral("/old/map.png"));
        CReunionInfoDlg info;
        info.edit(1011)->setText(QStringLiteral("/old/logo.png"));
        // Pairs each dialog's browse action with the entry it fills, so both go through the same
        // checks. The functions refer to the two dialogs above, which outlive the loop.
        const std::pair<std::function<void()>, QLineEdit*> browses[] = {
            { [&location] { location.OnBrowse(); }, location.edit(1002) },
            { [&info] { info.OnBrowse(); }, info.edit(1011) },
        };
        for (const auto& [browse, target] : browses) {
            const QString before = target->text();
            KfMessageBox::clearHistory();
            KfFileDialog::setNextFileName(c.path);
            browse();
            EXPECT_EQ(target->text(), before);
            // Exactly one message, and it names the path, so the user can see which file was
            // refused.
            ASSERT_EQ(KfMessageBox::history().size(), 1u);
            EXPECT_TRUE(KfMessageBox::lastText().contains(c.path));
        }
    }
    // A path that fits, accents of Windows-1252 included, is taken as it is.
    CLocationDlg location;
    KfMessageBox::clearHistory();
    KfFileDialog::setNextFileName(QStringLiteral("/pictures/Caf\u00E9 map.png"));
    location.OnBrowse();
    EXPECT_EQ(location.edit(1002)->text(), QStringLiteral("/pictures/Caf\u00E9 map.png"));
    EXPECT_TRUE(KfMessageBox::history().empty());
}

// The letters print the logo, and a printed page carries a picture path of
// at most 255 characters: a longer logo path is refused when it is chosen
// or typed, with a message, and never stored to vanish from the page.
TEST_F(InfoDialogsTest, ALogoPathLongerThanAPageCarriesIsRefused)
{
    // One slash, 250 letters and the 4 characters of the ending give 255, the longest path taken;
    // one letter more gives 256, the shortest one refused.
    const QString fits = QStringLiteral("/") + QString(250, QLatin1Char('p')) + QStringLiteral(".png");
    const QString over = QStringLiteral("/") + QString(251, QLatin1Char('p')) + QStringLiteral(".png");
    ASSERT_EQ(fits.size(), 255);
    ASSERT_EQ(over.size(), 256);

    CReunionInfoDlg info;
    info.edit(1011)->setText(QStringLiteral("/old/logo.png"));
    KfMessageBox::clearHistory();
    KfFileDialog::setNextFileName(over);
    info.OnBrowse();
    EXPECT_EQ(info.edit(1011)->text(), QStringLiteral("/old/logo.png"));
    ASSERT_EQ(KfMessageBox::history().size(), 1u);
    EXPECT_TRUE(KfMessageBox::lastText().contains(QStringLiteral("255 characters")));
    KfMessageBox::clearHistory();
    KfFileDialog::setNextFileName(fits);
    info.OnBrowse();
    EXPECT_EQ(info.edit(1011)->text(), fits);
    EXPECT_TRUE(KfMessageBox::history().empty());

    // Typed, the dialog stays open on OK with the focus in the logo entry;
    // a path that fits is stored.
    Put("CONTACTS", QStringLiteral("Title\f/old/logo.png"));
    bool refused = false;
    AnswerOk<CReunionInfoDlg>([&](CReunionInfoDlg& dlg) {
        // The dialog has to be on screen for isVisible() below to tell an OK that was refused from
        // one that closed it.
        dlg.show();
        KfMessageBox::clearHistory();
        dlg.edit(1011)->setText(over);
        dlg.okButton()->click();
        // Gathered in one value because AnswerOk clicks OK again afterwards, which changes the
        // visibility and the result.
        refused = dlg.isVisible() && dlg.result() != QDialog::Accepted && KfMessageBox::history().size() == 1
            && dlg.focusWidget() == dlg.edit(1011);
        // Puts a path that fits in place of the refused one, so that the OK click AnswerOk adds is
        // accepted and the record is stored.
        dlg.edit(1011)->setText(fits);
    });
    EXPECT_TRUE(RunBasicInfoDialog(nullptr, Mark()));
    EXPECT_TRUE(refused);
    EXPECT_EQ(Get("CONTACTS").section(FF, 1, 1), fits);

    // The location's map is not printed: its field's own limit holds.
    CLocationDlg location;
    KfMessageBox::clearHistory();
    // The same 256 characters that the logo entry refuses are taken here without a message, so the
    // limit of 255 must not be moved into code that both dialogs share.
    KfFileDialog::setNextFileName(over);
    location.OnBrowse();
    EXPECT_EQ(location.edit(1002)->text(), over);
    EXPECT_TRUE(KfMessageBox::history().empty());
}

TEST_F(InfoDialogsTest, IdeasOpenTheirHelpTopics)
{
    CLocationDlg location;
    location.OnIdeas();
    // Stops the test before the next line would use a null window.
    ASSERT_NE(CHelpWindow::Instance(), nullptr);
    EXPECT_EQ(CHelpWindow::Instance()->currentTopic(), 0x1805D);
    CThemeDlg theme;
    theme.OnIdeas();
    EXPECT_EQ(CHelpWindow::Instance()->currentTopic(), 0x20092);
    // The window is shared by the whole program, so it is removed here and not left to the tests
    // that follow.
    CHelpWindow::DestroyInstance();
}

// The widgets that Tab reaches, in the order it reaches them; the first one
// has the focus when the dialog opens.
std::vector<QWidget*> TabOrder(QWidget& dlg)
{
    // Follows Qt's focus chain, which is a ring through the dialog and its children, until it
    // comes back to the dialog. Skipped are widgets Tab does not stop at, disabled ones, and those
    // that hand their focus to another widget, which stands in the ring itself.
    std::vector<QWidget*> order;
    for (QWidget* w = dlg.nextInFocusChain(); w != &dlg; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->focusProxy())
            order.push_back(w);
    return order;
}

// Gives the position in the Tab order, or -1 for a widget Tab does not reach. The signed type is
// what makes -1 possible.
qsizetype Place(const std::vector<QWidget*>& order, const QWidget* w)
{
    const auto it = std::find(order.begin(), order.end(), w);
    return it == order.end() ? -1 : it - order.begin();
}

// Typing as soon as a dialog opens goes into its top field, and Tab walks
// the fields from top to bottom, each calendar button after its date.
TEST_F(InfoDialogsTest, TypingStartsInTheTopFieldAndTabGoesDown)
{
    CReunionDatesDlg dates;
    const std::vector<QWidget*> d = TabOrder(dates);
    ASSERT_FALSE(d.empty());
    EXPECT_EQ(d.front(), dates.startEdit());
    const qsizetype order[] = { Place(d, dates.startEdit()), Place(d, dates.startCalendar()),
        Place(d, dates.endEdit()), Place(d, dates.endCalendar()), Place(d, dates.okButton()) };
    for (std::size_t k = 1; k < std::size(order); ++k) {
        SCOPED_TRACE(k);
        // Needed beside the comparison: a missing widget has place -1, which would pass as
        // standing before the next one. If the last is missing, the comparison itself fails.
        EXPECT_GE(order[k - 1], 0);
        EXPECT_LT(order[k - 1], order[k]);
    }

    CThemeDlg theme;
    const std::vector<QWidget*> t = TabOrder(theme);
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t.front(), theme.themeCombo());
    EXPECT_LT(Place(t, theme.themeCombo()), Place(t, theme.detailsEdit()));
}

// A theme of the user's own is stored as typed, even when it is the
// beginning of an entry of the list.
TEST_F(InfoDialogsTest, ATypedThemeIsStoredAsTyped)
{
    // Fam and wed test the opposite of reopening a stored theme: there the beginning of an entry
    // becomes the entry, here it must stay what the user typed, case included.
    for (const char* typed : { "Fam", "Circus tent", "wed" }) {
        SCOPED_TRACE(typed);
        Put("THEMES", QString());
        AnswerOk<CThemeDlg>([typed](CThemeDlg& dlg) {
            dlg.show();
            dlg.activateWindow();
            // Real key presses into a focused box are used because setting the text directly would
            // pass by any completion that typing sets off, and that is what could turn Fam into
            // Family History.
            dlg.themeCombo()->setFocus();
            QApplication::processEvents();
            QTest::keyClicks(dlg.themeCombo(), QString::fromLatin1(typed));
        });
        EXPECT_TRUE(RunThemeDialog(nullptr, Mark()));
        EXPECT_EQ(Get("THEMES").section(FF, 0, 0), QString::fromLatin1(typed));
    }
}

// The web site and e-mail entries of the basic information are wide enough
// to show an ordinary address whole.
TEST_F(InfoDialogsTest, BasicInformationShowsAnAddressWhole)
{
    CReunionInfoDlg dlg;
    dlg.show();
    // The entries get their final widths only when the dialog is shown and its layout has run.
    QApplication::processEvents();
    for (int id : { 1000, 1009, 1002, 1004 }) {
        SCOPED_TRACE(id);
        QLineEdit* edit = dlg.edit(id);
        ASSERT_NE(edit, nullptr);
        // Measured in the entry's own font, so the check holds whatever font and size the machine
        // running the test uses.
        EXPECT_GE(edit->width(),
            edit->fontMetrics().horizontalAdvance(QStringLiteral("smith.family.reunion@example.com")));
    }
}

} // namespace
