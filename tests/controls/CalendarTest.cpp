/*
 * Tests a calendar for picking dates, first its model and then the popup window around it. The
 * model turns a yyyyMMdd text into a selected day and a shown month, and keys, arrows and clicks
 * change these within the allowed range. The popup runs its own event loop in PickDate and writes
 * the date back just when the pick is accepted, so the tests queue their input before calling it.
 * Today is always given or fixed, so results do not depend on the clock.
 */
#include "controls/CCalendarPopup.h"
#include "controls/CalendarModel.h"
#include "controls/KfMessageBox.h"
#include "util/DateTime.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

QDate D(int y, int m, int d)
{
    return QDate(y, m, d);
}

TEST(CalendarModelTest, GridStartsOnTheSundayBeforeTheFirst)
{
    struct Case {
        QDate month;
        QDate first;
    } cases[] = {
        { D(2005, 1, 15), D(2004, 12, 26) }, // 1 January 2005 is a Saturday
        { D(2006, 1, 10), D(2005, 12, 25) }, // a Sunday 1st: a full week earlier
        { D(2024, 2, 29), D(2024, 1, 28) },
        { D(1000, 1, 1), D(999, 12, 29) }, // grid days before the range exist
    };
    for (const Case& c : cases) {
        // The constructor takes the day that counts as today; Open then supplies the date to show.
        CalendarModel model(D(2005, 6, 1));
        model.Open(c.month.toString(QStringLiteral("yyyyMMdd")));
        EXPECT_EQ(model.FirstGridDay(), c.first) << c.month.toString().toStdString();
        // Qt numbers the days of the week from Monday as 1, so 7 is Sunday.
        EXPECT_EQ(model.FirstGridDay().dayOfWeek(), 7);
        // The grid has six weeks, or 42 days, whatever the month: from 26 December 2004 the last
        // day, 41 later, is 5 February 2005.
        EXPECT_EQ(model.LastGridDay(), c.first.addDays(41));
    }
}

TEST(CalendarModelTest, KeysMoveTheSelectionWithinTheRange)
{
    // The page keys move by a number of days, not to the same day of another month. Page Down adds
    // the length of the month being left, Page Up subtracts that of the month before, and with
    // Ctrl either moves by 365. A move that would leave the range, 1 January 1000 to 1 January
    // 4000, is dropped rather than cut short: Up from 5 January 1000 stays there instead of going
    // to the 1st.
    struct Case {
        QDate start;
        int key;
        bool ctrl;
        QDate expected;
    } cases[] = {
        { D(2005, 1, 31), Qt::Key_PageDown, false, D(2005, 3, 3) }, // 31 days, not to February's end
        { D(2004, 1, 31), Qt::Key_PageDown, false, D(2004, 3, 2) },
        { D(2024, 3, 1), Qt::Key_PageUp, true, D(2023, 3, 2) }, // 365 days over a leap day
        { D(2005, 1, 15), Qt::Key_PageUp, false, D(2004, 12, 15) }, // December's 31 days
        { D(2005, 3, 31), Qt::Key_PageUp, false, D(2005, 3, 3) }, // February's 28 days
        { D(2005, 6, 10), Qt::Key_PageDown, true, D(2006, 6, 10) },
        { D(2005, 6, 10), Qt::Key_Left, false, D(2005, 6, 9) },
        { D(2005, 6, 10), Qt::Key_Right, false, D(2005, 6, 11) },
        { D(2005, 6, 10), Qt::Key_Up, false, D(2005, 6, 3) },
        { D(2005, 6, 10), Qt::Key_Down, false, D(2005, 6, 17) },
        { D(1000, 1, 1), Qt::Key_Left, false, D(1000, 1, 1) }, // not below the first day
        { D(1000, 1, 5), Qt::Key_Up, false, D(1000, 1, 5) },
        { D(3999, 12, 31), Qt::Key_Down, false, D(3999, 12, 31) }, // not above the last day
        { D(3999, 12, 31), Qt::Key_Right, false, D(4000, 1, 1) },
        { D(2005, 6, 10), Qt::Key_A, false, D(2005, 6, 10) }, // swallowed
    };
    for (const Case& c : cases) {
        CalendarModel model(D(2005, 6, 1));
        model.Open(c.start.toString(QStringLiteral("yyyyMMdd")));
        // Moving keys, and keys without a meaning here, neither accept nor cancel.
        EXPECT_EQ(model.HandleKey(c.key, c.ctrl), CalendarModel::KeyResult::None);
        EXPECT_EQ(model.selected(), c.expected) << c.start.toString().toStdString() << " key " << c.key;
        EXPECT_EQ(model.result(), c.expected);
    }
}

TEST(CalendarModelTest, LeftThreeTimesFromTheThirdStopsAtTheFirstAllowedDay)
{
    CalendarModel model(D(2005, 6, 1));
    model.Open(QStringLiteral("10000103"));
    // Two steps reach 1 January 1000; the third must change nothing.
    for (int i = 0; i < 3; ++i)
        model.HandleKey(Qt::Key_Left, false);
    EXPECT_EQ(model.selected(), D(1000, 1, 1));
}

TEST(CalendarModelTest, MovingIntoAnotherMonthShowsIt)
{
    CalendarModel model(D(2005, 6, 1));
    model.Open(QStringLiteral("20050630"));
    model.HandleKey(Qt::Key_Left, false);
    EXPECT_EQ(model.lastMonthChange(), CalendarModel::MonthChange::Same);
    model.HandleKey(Qt::Key_Down, false); // 6 July
    EXPECT_EQ(model.lastMonthChange(), CalendarModel::MonthChange::Shown);
    EXPECT_EQ(model.shown().month(), 7);
    // A day picked with the mouse in the adjacent month does not switch it.
    model.SelectDay(D(2005, 8, 2));
    EXPECT_EQ(model.shown().month(), 7);
    EXPECT_EQ(model.result(), D(2005, 8, 2));
}

TEST(CalendarModelTest, EnterEscapeAndTextsThatAreNoDate)
{
    CalendarModel model(D(2005, 6, 1));
    model.Open(QStringLiteral("20050105"));
    EXPECT_EQ(model.HandleKey(Qt::Key_Return, false), CalendarModel::KeyResult::Accept);
    EXPECT_EQ(model.result(), D(2005, 1, 5));
    EXPECT_EQ(model.HandleKey(Qt::Key_Escape, false), CalendarModel::KeyResult::Cancel);

    // The first text has the right form but names a day that does not exist, so checking for eight
    // digits would not be enough.
    for (const char* text : { "20050230", "", "abcdefgh", "2005" }) {
        // A new model for each text, so no selection is left over from the one before.
        CalendarModel bad(D(2005, 6, 1));
        bad.Open(QString::fromLatin1(text));
        EXPECT_FALSE(bad.selected().isValid()) << text;
        EXPECT_EQ(bad.shown(), D(2005, 6, 1)) << text;
        // Nothing to accept yet; a key starts the selection from the shown day.
        EXPECT_EQ(bad.HandleKey(Qt::Key_Enter, false), CalendarModel::KeyResult::None);
        // With nothing selected, the key counts from the shown day, which is today: 1 June becomes
        // 2 June.
        bad.HandleKey(Qt::Key_Right, false);
        EXPECT_EQ(bad.selected(), D(2005, 6, 2));
    }
}

TEST(CalendarModelTest, TodayOutsideTheRange)
{
    // Both ends of the range count as inside. A today beyond them disables the button, and the
    // calendar shows the nearest allowed day instead.
    struct Case {
        QDate today;
        bool enabled;
        QDate shown;
    } cases[] = {
        { D(2005, 6, 1), true, D(2005, 6, 1) },
        { D(4000, 1, 1), true, D(4000, 1, 1) },
        { D(4000, 1, 2), false, D(4000, 1, 1) },
        { D(999, 12, 31), false, D(1000, 1, 1) },
    };
    for (const Case& c : cases) {
        CalendarModel model(c.today);
        // A text that is no date makes the model fall back on today, which is what this test is
        // about.
        model.Open(QStringLiteral("bad"));
        EXPECT_EQ(model.TodayEnabled(), c.enabled) << c.today.toString().toStdString();
        EXPECT_EQ(model.shown(), c.shown);
    }
}

TEST(CalendarModelTest, ArrowsMoveByMonthsAndYears)
{
    // The arrows follow the same day arithmetic as the page keys. Going back 365 days from 31
    // January 2005 passes 29 February 2004 and so ends on 1 February, not 31 January.
    struct Case {
        CalendarModel::Arrow arrow;
        QDate expected;
    } cases[] = {
        { CalendarModel::Arrow::NextMonth, D(2005, 3, 3) }, // +31 from January 31
        { CalendarModel::Arrow::PrevMonth, D(2004, 12, 31) },
        { CalendarModel::Arrow::NextYear, D(2006, 1, 31) },
        { CalendarModel::Arrow::PrevYear, D(2004, 2, 1) }, // 2004 is a leap year
    };
    for (const Case& c : cases) {
        CalendarModel model(D(2005, 6, 1));
        model.Open(QStringLiteral("20050131"));
        model.ApplyArrow(c.arrow);
        EXPECT_EQ(model.selected(), c.expected) << static_cast<int>(c.arrow);
    }
}

// Runs PickDate on a popup and drives it from inside its loop.
int Pick(CCalendarPopup& popup, QString& date, const std::function<void(CCalendarPopup&)>& drive)
{
    // PickDate does not return until the popup is finished, so the input has to be queued first.
    // The timer fires once the popup's loop is running.
    QTimer::singleShot(0, [&popup, drive] { drive(popup); });
    // Returns 1 when a date was picked and 0 when the popup was left without one.
    return popup.PickDate(date, 100, 100);
}

class CalendarPopupTest : public ::testing::Test {
protected:
    // Sets today to 15 June 2005 for as long as the test runs.
    ScopedToday today { D(2005, 6, 15) };
};

TEST_F(CalendarPopupTest, EnterAtOnceReturnsTheSameDate)
{
    CCalendarPopup popup;
    ASSERT_TRUE(popup.Create());
    QString date = QStringLiteral("20050105");
    EXPECT_EQ(Pick(popup, date, [](CCalendarPopup& p) { QTest::keyClick(&p, Qt::Key_Return); }), 1);
    EXPECT_EQ(date, QStringLiteral("20050105"));
    EXPECT_FALSE(popup.isVisible());
}

TEST_F(CalendarPopupTest, KeysThenEnter)
{
    CCalendarPopup popup;
    ASSERT_TRUE(popup.Create());
    QString date = QStringLiteral("20050131");
    EXPECT_EQ(Pick(popup, date,
                  [](CCalendarPopup& p) {
                      // 31 January plus 31 days is 3 March, so February is skipped and the heading
                      // must follow.
                      QTest::keyClick(&p, Qt::Key_PageDown);
                      EXPECT_EQ(p.monthShown(), QStringLiteral("March"));
                      EXPECT_EQ(p.yearShown(), QStringLiteral("2005"));
                      QTest::keyClick(&p, Qt::Key_Return);
                  }),
        1);
    EXPECT_EQ(date, QStringLiteral("20050303"));
}

TEST_F(CalendarPopupTest, ClickingADayOfTheNextMonthReturnsIt)
{
    CCalendarPopup popup;
    ASSERT_TRUE(popup.Create());
    QString date = QStringLiteral("20050105");
    EXPECT_EQ(Pick(popup, date,
                  [](CCalendarPopup& p) {
                      // January 2005's grid starts on 26 December; index 41 is 5 February.
                      const QPoint at = p.dayRect(41).center();
                      // The press alone selects the day and the release accepts it. The month
                      // shown is checked between the two, while the popup is still open.
                      QTest::mousePress(&p, Qt::LeftButton, {}, at);
                      EXPECT_EQ(p.monthShown(), QStringLiteral("January"));
                      QTest::mouseRelease(&p, Qt::LeftButton, {}, at);
                  }),
        1);
    EXPECT_EQ(date, QStringLiteral("20050205"));
}

TEST_F(CalendarPopupTest, CancelRightButtonOutsideAndEscapeLeaveTheDate)
{
    const std::function<void(CCalendarPopup&)> ways[] = {
        [](CCalendarPopup& p) { QTest::keyClick(&p, Qt::Key_Escape); },
        [](CCalendarPopup& p) { QTest::mousePress(&p, Qt::RightButton, {}, p.dayRect(10).center()); },
        [](CCalendarPopup& p) { QTest::mousePress(&p, Qt::LeftButton, {}, QPoint(-20, -20)); },
        [](CCalendarPopup& p) { QTest::mouseClick(p.cancelButton(), Qt::LeftButton); },
        [](CCalendarPopup& p) { p.hide(); }, // the popup loses the mouse
    };
    for (const auto& way : ways) {
        CCalendarPopup popup;
        ASSERT_TRUE(popup.Create());
        QString date = QStringLiteral("20050105");
        // Each way of leaving comes after a move to 6 January. Finding the 5th afterwards proves
        // that a changed selection was thrown away, not merely that nothing had changed.
        EXPECT_EQ(Pick(popup, date,
                      [&way](CCalendarPopup& p) {
                          QTest::keyClick(&p, Qt::Key_Right);
                          way(p);
                      }),
            0);
        EXPECT_EQ(date, QStringLiteral("20050105"));
    }
}

TEST_F(CalendarPopupTest, TodayButtonPicksTodayAndIsDisabledOutsideTheRange)
{
    CCalendarPopup popup;
    ASSERT_TRUE(popup.Create());
    // Far from today, so that the result can come from the button alone.
    QString date = QStringLiteral("19990101");
    EXPECT_EQ(
        Pick(popup, date, [](CCalendarPopup& p) { QTest::mouseClick(p.todayButton(), Qt::LeftButton); }), 1);
    EXPECT_EQ(date, QStringLiteral("20050615"));

    // Overrides the fixture's date with one past the end of the range, before the second popup is
    // created.
    ScopedToday late(D(4001, 1, 1));
    CCalendarPopup other;
    ASSERT_TRUE(other.Create());
    EXPECT_EQ(Pick(other, date,
                  [](CCalendarPopup& p) {
                      EXPECT_FALSE(p.todayButton()->isEnabled());
                      QTest::keyClick(&p, Qt::Key_Escape);
                  }),
        0);
}

TEST_F(CalendarPopupTest, HeldArrowRepeatsEvery200msUntilThePointerLeavesIt)
{
    CCalendarPopup popup;
    ASSERT_TRUE(popup.Create());
    QString date = QStringLiteral("20050115");
    EXPECT_EQ(Pick(popup, date,
                  [](CCalendarPopup& p) {
                      const QPoint arrow = p.arrowRect(CalendarModel::Arrow::NextMonth).center();
                      QTest::mousePress(&p, Qt::LeftButton, {}, arrow);
                      EXPECT_EQ(p.model().selected(), D(2005, 2, 15)); // once at the press
                      // Long enough for two repeats. The limits below allow one to three, from 15
                      // March to 15 May, so a slow machine or an early timer does not fail the
                      // test.
                      QTest::qWait(CCalendarPopup::kRepeatMs * 2 + 100);
                      const QDate held = p.model().selected();
                      // Repeats came, but no faster than one per 200 ms.
                      EXPECT_GE(held, D(2005, 3, 15));
                      EXPECT_LE(held, D(2005, 5, 15));
                      // The button is still held down; moving off the arrow alone must stop the
                      // repeating.
                      QTest::mouseMove(&p, p.gridRect().center());
                      EXPECT_EQ(p.repeatingArrow(), 0);
                      // Time for two more repeats, had the timer kept running.
                      QTest::qWait(CCalendarPopup::kRepeatMs * 2);
                      EXPECT_EQ(p.model().selected(), held);
                      QTest::keyClick(&p, Qt::Key_Escape);
                  }),
        0);
}

TEST_F(CalendarPopupTest, DaysOutsideTheRangeCannotBePicked)
{
    CCalendarPopup popup;
    ASSERT_TRUE(popup.Create());
    QString date = QStringLiteral("10000103");
    Pick(popup, date, [](CCalendarPopup& p) {
        // The grid starts on 29 December 999: indexes 0-2 are not allowed.
        EXPECT_EQ(p.DayFromPoint(p.dayRect(2).center()), -1);
        // Index 3 is 1 January 1000, the first day that may be picked.
        EXPECT_EQ(p.DayFromPoint(p.dayRect(3).center()), 3);
        // A click on a day before the range is ignored: it neither picks the day nor closes the
        // popup, which is why Escape is still needed.
        QTest::mouseClick(&p, Qt::LeftButton, {}, p.dayRect(1).center());
        EXPECT_TRUE(p.isPicking());
        QTest::keyClick(&p, Qt::Key_Escape);
    });
    EXPECT_EQ(date, QStringLiteral("10000103"));
}

TEST_F(CalendarPopupTest, DateFieldButtonWritesStyleSix)
{
    KfMessageBox::setHeadless(true);
    QLineEdit edit;
    edit.setText(QStringLiteral("1/5/05"));
    edit.show();
    // PickDateForEdit makes its popup itself, so the queued input has to find it as the active
    // popup.
    QTimer::singleShot(0, [] {
        auto* popup = qobject_cast<CCalendarPopup*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        QTest::keyClick(popup, Qt::Key_Right);
        QTest::keyClick(popup, Qt::Key_Return);
    });
    EXPECT_TRUE(CCalendarPopup::PickDateForEdit(&edit));
    // The field's 1/5/05 is read as 5 January 2005, moved on by one day and written back in the
    // long form, not the form it was typed in.
    EXPECT_EQ(edit.text(), QStringLiteral("January 6, 2005"));

    // A text that is no date still opens the calendar, and cancelling must leave that text as it
    // was.
    edit.setText(QStringLiteral("no date"));
    QTimer::singleShot(0, [] {
        auto* popup = qobject_cast<CCalendarPopup*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        QTest::keyClick(popup, Qt::Key_Escape);
    });
    EXPECT_FALSE(CCalendarPopup::PickDateForEdit(&edit));
    EXPECT_EQ(edit.text(), QStringLiteral("no date"));
}

} // namespace

namespace {

TEST_F(CalendarPopupTest, OpensWhollyOnTheScreenNearItsEdges)
{
    // The available area leaves out task bars and the like, which the popup must not cover either.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* name;
        QPoint asked;
    } cases[] = {
        { "room enough", area.topLeft() + QPoint(50, 40) },
        { "near the bottom", QPoint(area.left() + 50, area.bottom() - 10) },
        { "near the right", QPoint(area.right() - 10, area.top() + 40) },
        { "in the corner", area.bottomRight() },
        { "left of the screen", QPoint(area.left() - 30, area.top() + 40) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCalendarPopup popup;
        QRect shown;
        // The position is read while the popup is open, since it is hidden again by the time
        // PickDate returns.
        QTimer::singleShot(0, [&popup, &shown] {
            shown = popup.frameGeometry();
            QTest::keyClick(&popup, Qt::Key_Escape);
        });
        QString date = QStringLiteral("20050105");
        EXPECT_EQ(popup.PickDate(date, c.asked.x(), c.asked.y()), 0);
        // Still empty if the queued code never ran, in which case the checks below would mean
        // nothing.
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_TRUE(area.contains(shown))
            << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
        // It moves only as far as it must.
        if (area.contains(QRect(c.asked, shown.size()))) {
            EXPECT_EQ(shown.topLeft(), c.asked);
        } else {
            // The top edge is left out because no case asks for a point above the area.
            EXPECT_TRUE(shown.right() == area.right() || shown.bottom() == area.bottom()
                || shown.left() == area.left());
        }
    }
}

} // namespace
