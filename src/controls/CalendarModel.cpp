/*
 * Keeps a selected day, a day whose month is on show and a result date, and moves them by day
 * counts. Open sets all three for a new use. After that, movement keys and title arrows become a
 * number of days that goes through MoveBy to MoveTo, where the range is checked and ShowMonth
 * brings the shown month along. SelectDay changes the selection but leaves the month alone. The
 * grid is worked out from the shown day on request, not stored.
 */
#include "controls/CalendarModel.h"

#include "util/DateTime.h"

#include <Qt>

namespace {
const QDate kMin(1000, 1, 1);
const QDate kMax(4000, 1, 1);
constexpr int kYearDays = 365;
} // namespace

CalendarModel::CalendarModel(QDate today)
    : m_dtToday(today)
    , m_dtMax(kMax)
    , m_dtMin(kMin)
    , m_dtShown(today)
{
}

void CalendarModel::Open(const QString& yyyymmdd)
{
    bool okYear = false;
    bool okMonth = false;
    bool okDay = false;
    const int year = yyyymmdd.mid(0, 4).toInt(&okYear);
    const int month = yyyymmdd.mid(4, 2).toInt(&okMonth);
    const int day = yyyymmdd.mid(6, 2).toInt(&okDay);
    // Empty text fails toInt, and a day that does not exist, such as 20230230, gives an invalid
    // QDate; both open with no day selected.
    const QDate read = (okYear && okMonth && okDay) ? QDate(year, month, day) : QDate();

    m_dtMin = kMin;
    m_dtMax = kMax;
    m_dtSelected = read.isValid() ? read : QDate();
    if (m_dtSelected.isValid())
        m_dtShown = m_dtSelected;
    else if (m_dtToday < m_dtMin)
        m_dtShown = m_dtMin;
    else if (m_dtToday > m_dtMax)
        m_dtShown = m_dtMax;
    else
        m_dtShown = m_dtToday;
    m_dtResult = m_dtSelected;
    m_lastChange = MonthChange::Same;
}

bool CalendarModel::IsAllowed(const QDate& date) const
{
    return date.isValid() && date >= m_dtMin && date <= m_dtMax;
}

QDate CalendarModel::FirstGridDayOf(const QDate& dayOfMonth) const
{
    const QDate first(dayOfMonth.year(), dayOfMonth.month(), 1);
    const int weekday = first.dayOfWeek() - 1; // Monday = 0
    // With weeks starting on Sunday (6), 1 May 2024 is a Wednesday (2): (2 - 6 + 7) % 7 = 3, so
    // the grid starts on 28 April. A month that begins on the week's first day goes back 7 days,
    // so the month before always shows; 7 + 31 days still fit in 42.
    const int back = (weekday - m_nWeekStart + 7) % 7;
    return first.addDays(back == 0 ? -7 : -back);
}

QDate CalendarModel::FirstGridDay() const
{
    return FirstGridDayOf(m_dtShown);
}

int CalendarModel::GridIndex(const QDate& date) const
{
    if (!date.isValid())
        return -1;
    const qint64 index = FirstGridDay().daysTo(date);
    return (index >= 0 && index < kGridDays) ? static_cast<int>(index) : -1;
}

bool CalendarModel::InShownMonth(const QDate& date) const
{
    return date.isValid() && date.year() == m_dtShown.year() && date.month() == m_dtShown.month();
}

bool CalendarModel::IsMonthInRange(const QDate& dayOfMonth) const
{
    // December 999 counts as in range, because its 42 days run into January 1000.
    const QDate first = FirstGridDayOf(dayOfMonth);
    return first <= m_dtMax && first.addDays(kGridDays - 1) >= m_dtMin;
}

QDate CalendarModel::MoveBase() const
{
    return m_dtSelected.isValid() ? m_dtSelected : m_dtShown;
}

CalendarModel::KeyResult CalendarModel::HandleKey(int qtKey, bool ctrl)
{
    const QDate base = MoveBase();
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With no day selected there is nothing to accept.
        return m_dtResult.isValid() ? KeyResult::Accept : KeyResult::None;
    case Qt::Key_Escape:
        return KeyResult::Cancel;
    case Qt::Key_Left:
        MoveBy(-1);
        break;
    case Qt::Key_Right:
        MoveBy(1);
        break;
    case Qt::Key_Up:
        MoveBy(-7);
        break;
    case Qt::Key_Down:
        MoveBy(7);
        break;
    case Qt::Key_PageUp: {
        // From 15 March 2024 the month before has 29 days, which leads to 15 February.
        const QDate previous = base.addMonths(-1);
        MoveBy(ctrl ? -kYearDays : -DaysInMonth(previous.month(), previous.year()));
        break;
    }
    case Qt::Key_PageDown:
        MoveBy(ctrl ? kYearDays : DaysInMonth(base.month(), base.year()));
        break;
    default:
        break;
    }
    return KeyResult::None;
}

void CalendarModel::ApplyArrow(Arrow arrow)
{
    const QDate base = MoveBase();
    switch (arrow) {
    case Arrow::PrevMonth: {
        const QDate previous = base.addMonths(-1);
        MoveBy(-DaysInMonth(previous.month(), previous.year()));
        break;
    }
    case Arrow::NextMonth:
        MoveBy(DaysInMonth(base.month(), base.year()));
        break;
    case Arrow::PrevYear:
        // A leap day shifts the date: 1 March 2024 becomes 2 March 2023.
        MoveBy(-kYearDays);
        break;
    case Arrow::NextYear:
        MoveBy(kYearDays);
        break;
    case Arrow::None:
        break;
    }
}

bool CalendarModel::MoveBy(int days)
{
    return MoveTo(MoveBase().addDays(days));
}

bool CalendarModel::MoveTo(const QDate& target)
{
    // A refused day, an invalid one included, leaves the selection, the result and m_lastChange as
    // they were.
    if (!IsAllowed(target))
        return false;
    m_dtSelected = target;
    m_dtResult = target;
    // ShowMonth compares m_dtSelected with the shown month, so the selection must be set first.
    m_lastChange = ShowMonth();
    return true;
}

bool CalendarModel::SelectDay(const QDate& day)
{
    if (!IsAllowed(day))
        return false;
    m_dtSelected = day;
    m_dtResult = day;
    // m_dtShown stays, so the grid does not shift under a click on an adjacent month's day; the
    // next MoveTo catches up with the month.
    m_lastChange = MonthChange::Same;
    return true;
}

CalendarModel::MonthChange CalendarModel::ShowMonth()
{
    if (InShownMonth(m_dtSelected))
        return MonthChange::Same;
    if (IsMonthInRange(m_dtSelected)) {
        m_dtShown = m_dtSelected;
        return MonthChange::Shown;
    }
    return MonthChange::OutOfRange;
}
