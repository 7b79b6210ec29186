/*
 * Drives the schedule window through adding, editing and deleting entries, and compares the listed
 * rows, the stored records and the message boxes. A test pushes answers onto the seam of the
 * activity or the meal dialog and then calls the window's handler, which uses them in the order
 * pushed. Both dialogs store into the same table, where type A or M tells the entries apart. The
 * last test builds the two dialogs without a window and looks only at their layout.
 */
#include "PlanningUiTest.h"

#include "records/planning/CActivityDlg.h"
#include "records/planning/CMealDlg.h"
#include "records/planning/CScheduleDlg.h"
#include "store/CActivityTable.h"
#include "store/CTableOpen.h"

#include <QGroupBox>
#include <QRadioButton>

namespace {

using ActivitySeam = CActivityDlg::Seam;
using MealSeam = CMealDlg::Seam;

// Builds an answer that fills in the dialog and presses OK. The two dialogs share their
// identifiers except for the name, which is 1013 for a meal and 1000 for an activity. The strings
// are captured by value because the answer runs later, inside the window's handler.
template <class Dlg>
std::function<int(Dlg&)> Enter(const QString& name, const QString& date, const QString& time, bool pm)
{
    return [=](Dlg& d) {
        Type(d, std::is_same_v<Dlg, CMealDlg> ? 1013 : 1000, name);
        Type(d, 1009, date);
        Type(d, 1004, time);
        Ctl<QRadioButton>(d, pm ? 1022 : 1021)->setChecked(true);
        return QDialog::Accepted;
    };
}

// "TYPE|NAME|START_DATE|START_TIME" of the live A records, by ID.
QStringList Activities()
{
    QStringList rows;
    // A table that does not open gives the same empty list as one without records.
    CTableOpen<CActivityTable> a(g_ActivityTable);
    if (!a)
        return rows;
    for (int rc = a->top(); rc == r4success; rc = a->skip(1))
        rows << QString::fromLatin1(a->m_Type.str()) + "|" + a->GetName() + "|" + a->GetStartDate() + "|"
                + a->GetStartTime();
    return rows;
}

class ScheduleWindowTest : public PlanningUiTest {
protected:
    // The seams are static and outlive the test, so an answer left in a queue would otherwise be
    // taken by a dialog of the next test.
    void TearDown() override
    {
        ActivitySeam::Clear();
        MealSeam::Clear();
        PlanningUiTest::TearDown();
    }
};

TEST_F(ScheduleWindowTest, EntriesAreListedByDateThenTimeUndatedAndUntimedFirst)
{
    OpenFixture();
    CScheduleDlg window;
    Show(window);
    // By ID the fixture holds these the other way round, softball game first, so this order can
    // only come from sorting. A blank date comes before Jul 3, and on Jul 4 0830 comes before
    // 1400.
    EXPECT_EQ(Rows(window.list()),
        QStringList({ "||Campfire songs", "Jul 3, 2027||Welcome", "Jul 4, 2027|8:30 am|Pancake breakfast",
            "Jul 4, 2027|2:00 pm|Softball game" }));
}

TEST_F(ScheduleWindowTest, TwelveOClockAndAfternoonTimesAreStoredOnThe24HourClock)
{
    CreateEmpty();
    CScheduleDlg window;
    Show(window);
    // Twelve is the special hour: with AM it turns into 00, so 12:30 is stored as 0030, and with
    // PM it stays 12. Any other hour from 1 to 11 gains twelve with PM, so a bare 7 becomes 1900.
    const struct {
        const char* time;
        bool pm;
        const char* stored;
        const char* listed;
    } cases[] = { { "12:30", false, "0030", "12:30 am" }, { "12:30", true, "1230", "12:30 pm" },
        // An activity without a time shows no time, not " am".
        { "7", true, "1900", "7:00 pm" }, { "", true, "", "" }, { "", false, "", "" },
        // Typed on the 24-hour clock: read as typed, whichever button is on.
        { "14:30", false, "1430", "2:30 pm" }, { "0:15", true, "0015", "12:15 am" } };
    QStringList stored;
    int day = 0;
    for (const auto& c : cases) {
        // A day of its own for each case keeps the rows apart, since they all have the same name.
        const QString date = QStringLiteral("July %1, 2027").arg(++day);
        ActivitySeam::Push(
            Enter<CActivityDlg>(QStringLiteral("Game"), date, QString::fromLatin1(c.time), c.pm));
        window.OnAddActivity();
        EXPECT_EQ(Selected(window.list()), QStringLiteral("Jul %1, 2027|%2|Game").arg(day).arg(c.listed))
            << c.time;
        // The stored date needs a two-digit day: case 3 is listed as Jul 3 but stored as 20270703.
        stored << QStringLiteral("A|Game|202707%1|%2").arg(day, 2, 10, QLatin1Char('0')).arg(c.stored);
    }
    EXPECT_EQ(Activities(), stored);
    EXPECT_TRUE(Boxes().isEmpty()) << Boxes().join(" / ").toStdString();
}

TEST_F(ScheduleWindowTest, AStartTimeThatCannotBeStoredIsAskedForAgain)
{
    CreateEmpty();
    CScheduleDlg window;
    Show(window);
    // An hour past 23, a missing colon, a bare zero and a minute past 59. The zero is refused only
    // without minutes, as 0:15 is accepted in the test above.
    for (const char* bad : { "24:00", "9.30", "0", "1:60" }) {
        KfMessageBox::clearHistory();
        MealSeam::Push(Enter<CMealDlg>(
            QStringLiteral("Lunch"), QStringLiteral("7/4/2027"), QString::fromLatin1(bad), false));
        // The refused dialog comes back with the text as typed, and this second answer corrects
        // only the time and the AM/PM choice.
        MealSeam::Push([bad](CMealDlg& d) {
            EXPECT_EQ(Text(d, 1004), QString::fromLatin1(bad));
            EXPECT_EQ(Text(d, 1013), QStringLiteral("Lunch"));
            Type(d, 1004, QStringLiteral("12:15"));
            Ctl<QRadioButton>(d, 1022)->setChecked(true);
            return QDialog::Accepted;
        });
        window.OnAddMeal();
        EXPECT_EQ(Boxes(), QStringList({ "Please enter the start time as hh:mm, for example 7:30." })) << bad;
    }
    // One record for each bad value, so the refused attempts stored nothing. 12:15 with PM stays
    // 1215.
    EXPECT_EQ(Activities(), QStringList(4, QStringLiteral("M|Lunch|20270704|1215")));
}

TEST_F(ScheduleWindowTest, EachDialogRefusesAnEmptyNameWithItsOwnMessage)
{
    CreateEmpty();
    CScheduleDlg window;
    Show(window);
    // A name of spaces alone counts as empty. The second answer cancels the dialog when it returns
    // after the message.
    ActivitySeam::Push(Enter<CActivityDlg>(QStringLiteral("  "), QString(), QString(), false));
    ActivitySeam::Push([](CActivityDlg&) { return QDialog::Rejected; });
    window.OnAddActivity();
    MealSeam::Push(Enter<CMealDlg>(QString(), QString(), QString(), false));
    MealSeam::Push([](CMealDlg&) { return QDialog::Rejected; });
    window.OnAddMeal();
    EXPECT_EQ(Boxes(),
        QStringList({ "You must enter a description for this activity.",
            "You must enter a description for this meal." }));
    EXPECT_TRUE(window.list().isEmpty());
    EXPECT_TRUE(Activities().isEmpty());
}

TEST_F(ScheduleWindowTest, EditingOpensTheDialogOfTheEntrysKindWithItsTime)
{
    OpenFixture();
    CScheduleDlg window;
    Show(window);
    // A meal whose name is not one of the listed ones.
    ASSERT_TRUE(SelectRow(window.list(), QStringLiteral("Pancake breakfast"), 3));
    // The dialog spells the month out where the list shortens it, and splits the stored 0830 into
    // 8:30 and the AM button.
    MealSeam::Push([](CMealDlg& d) {
        EXPECT_EQ(Text(d, 1013), QStringLiteral("Pancake breakfast"));
        EXPECT_EQ(Text(d, 1009), QStringLiteral("July 4, 2027"));
        EXPECT_EQ(Text(d, 1004), QStringLiteral("8:30"));
        EXPECT_TRUE(Ctl<QRadioButton>(d, 1021)->isChecked());
        return QDialog::Accepted;
    });
    window.OnEdit();
    // Shown counts openings, so the record's type M led to the meal dialog alone.
    EXPECT_EQ(ActivitySeam::Shown(), 0);
    // An afternoon activity shows PM and is stored unchanged on OK.
    ASSERT_TRUE(SelectRow(window.list(), QStringLiteral("Softball game"), 3));
    // 1400 is split into 2:00 and PM. OK has to join them again, or the record would come back as
    // 0200.
    ActivitySeam::Push([](CActivityDlg& d) {
        EXPECT_EQ(Text(d, 1004), QStringLiteral("2:00"));
        EXPECT_TRUE(Ctl<QRadioButton>(d, 1022)->isChecked());
        return QDialog::Accepted;
    });
    window.OnEdit();
    EXPECT_EQ(MealSeam::Shown(), 1);
    // The whole table is compared, so a change to an entry that was not edited would show up too.
    EXPECT_EQ(Activities(),
        QStringList({ "A|Softball game|20270704|1400", "M|Pancake breakfast|20270704|0830",
            "A|Welcome|20270703|", "A|Campfire songs||" }));
    // Deleting a meal asks the activity question.
    ASSERT_TRUE(SelectRow(window.list(), QStringLiteral("Pancake breakfast"), 3));
    // The answer has to be queued before OnDelete, which asks its question during the call.
    KfMessageBox::setNextAnswer(IDYES);
    window.OnDelete();
    EXPECT_EQ(KfMessageBox::lastText(), QStringLiteral("Delete this activity?"));
    EXPECT_EQ(Activities().size(), 3);
    EXPECT_TRUE(m_errors.empty());
}

} // namespace

// The date, its calendar button, the start time and AM/PM sit together in
// the group box "Date and time of activity" of both dialogs; the name and
// the note stay outside it.
TEST_F(ScheduleWindowTest, BothDialogsGroupTheDateAndTimeInTheirBox)
{
    // Neither dialog is initialised or shown, so the controls must exist once the constructor
    // returns.
    CActivityDlg activity;
    CMealDlg meal;
    const std::pair<QDialog*, int> dialogs[] = { { &activity, 1000 }, { &meal, 1013 } };
    for (const auto& [dlg, nNameId] : dialogs) {
        SCOPED_TRACE(dlg->windowTitle().toStdString());
        const QList<QGroupBox*> groups = dlg->findChildren<QGroupBox*>();
        ASSERT_EQ(groups.size(), 1);
        QGroupBox* group = groups.front();
        EXPECT_EQ(group->title(), QStringLiteral("Date and time of activity"));
        for (int nId : { 1009, 1005, 1004, 1021, 1022 }) {
            // findChild searches the whole tree below the dialog, so it finds a control inside or
            // outside the box, and isAncestorOf then decides which it is.
            QWidget* control = dlg->findChild<QWidget*>(QString::number(nId));
            ASSERT_NE(control, nullptr) << nId;
            EXPECT_TRUE(group->isAncestorOf(control)) << nId;
        }
        for (int nId : { nNameId, 1002 }) {
            QWidget* control = dlg->findChild<QWidget*>(QString::number(nId));
            ASSERT_NE(control, nullptr) << nId;
            EXPECT_FALSE(group->isAncestorOf(control)) << nId;
        }
    }
}
