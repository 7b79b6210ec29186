#pragma once
// The month model of the drop-down calendar: which 42 days the grid shows,
// the selected and displayed days, the allowed range, and how keys and the
// title arrows move the selection. No window is involved, so the rules can be
// tested alone.

#include <QDate>
#include <QString>

class CalendarModel {
public:
    static constexpr int kGridDays = 42;

    // What a key did.
    enum class KeyResult { None, Accept, Cancel };
    // How the displayed month reacted to a move (what to repaint).
    enum class MonthChange { Same, Shown, OutOfRange };
    // The four title arrows.
    enum class Arrow { None = 0, PrevMonth = 1, NextMonth = 2, PrevYear = 3, NextYear = 4 };

    explicit CalendarModel(QDate today);

    // Opens on an eight-digit "YYYYMMDD" date: selects it when valid, else
    // shows today's month (kept within range) with no day selected.
    void Open(const QString& yyyymmdd);

    QDate today() const { return m_dtToday; }
    QDate selected() const { return m_dtSelected; } // invalid: no day selected
    QDate shown() const { return m_dtShown; }
    QDate result() const { return m_dtResult; } // null after Cancel
    QDate minDate() const { return m_dtMin; }
    QDate maxDate() const { return m_dtMax; }
    int weekStart() const { return m_nWeekStart; } // Monday = 0 .. Sunday = 6

    bool IsAllowed(const QDate& date) const;
    bool TodayEnabled() const { return IsAllowed(m_dtToday); }

    QDate FirstGridDay() const;
    QDate LastGridDay() const { return FirstGridDay().addDays(kGridDays - 1); }
    QDate GridDay(int index) const { return FirstGridDay().addDays(index); }
    // The index 0..41 of a day in the current grid, or -1.
    int GridIndex(const QDate& date) const;
    bool InShownMonth(const QDate& date) const;
    // A month whose 42-day grid overlaps the allowed range.
    bool IsMonthInRange(const QDate& dayOfMonth) const;
    // The first grid day of any month.
    QDate FirstGridDayOf(const QDate& dayOfMonth) const;

    // Keys: Enter accepts, Escape cancels, Left/Right/Up/Down and PageUp/
    // PageDown (with ctrl: a year of 365 days) move the selection.
    KeyResult HandleKey(int qtKey, bool ctrl);
    // An arrow's action: months by the days of the previous or the selected
    // day's month, years by 365 days.
    void ApplyArrow(Arrow arrow);
    // Moves the selection by a number of days; outside the range nothing
    // happens and false is returned.
    bool MoveBy(int days);
    // Sets the selection to an allowed day (keys, arrows, mouse); false when not allowed.
    bool MoveTo(const QDate& target);
    // Selects an allowed day without changing the displayed month (the mouse
    // on the grid, also on a day of an adjacent month); false when not allowed.
    bool SelectDay(const QDate& day);
    // Sets the result alone (pressing a day, Today, Cancel).
    void SetResult(const QDate& date) { m_dtResult = date; }
    // What the last move did to the displayed month.
    MonthChange lastMonthChange() const { return m_lastChange; }

private:
    MonthChange ShowMonth();
    // The day moves start from: the selection, or the displayed day when none.
    QDate MoveBase() const;

    int m_nWeekStart = 6;
    QDate m_dtResult;
    QDate m_dtToday;
    QDate m_dtSelected;
    QDate m_dtMax;
    QDate m_dtMin;
    QDate m_dtShown;
    MonthChange m_lastChange = MonthChange::Same;
};
