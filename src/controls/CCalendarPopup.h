#pragma once
// The month calendar that drops down under a date field. PickDate shows it
// at a screen point, runs until a day is picked or the popup is cancelled
// (Escape, the right button, a click outside, losing the mouse), hides it and
// returns the result.

#include "controls/CalendarModel.h"

#include <QDate>
#include <QFont>
#include <QRect>
#include <QWidget>

#include <functional>

class QEventLoop;
class QLineEdit;
class QPushButton;
class QTimer;

class CCalendarPopup : public QWidget {
    Q_OBJECT
public:
    // Milliseconds between the repeats of a held title arrow.
    static constexpr int kRepeatMs = 200;

    CCalendarPopup();
    ~CCalendarPopup() override;
    CCalendarPopup(const CCalendarPopup&) = delete;
    CCalendarPopup& operator=(const CCalendarPopup&) = delete;

    // Builds the font, the buttons and the layout; false when that fails.
    bool Create();

    // date: "YYYYMMDD", in and out. Returns 1 and writes the picked day, or
    // returns 0 and leaves date untouched.
    int PickDate(QString& date, int x, int y);
    int PickDate(QString& date, const QPoint& screenPos)
    {
        return PickDate(date, screenPos.x(), screenPos.y());
    }

    // The whole calendar button of a date field: parses the field's text
    // (today when it is no date), drops the popup under the field and writes
    // the picked day back in date style 6. Returns true when a day was picked.
    // birthday reads a two-digit year as a date of birth (ParseBirthday).
    static bool PickDateForEdit(QLineEdit* edit, bool birthday = false);

    // State, for tests.
    const CalendarModel& model() const { return m_model; }
    QRect gridRect() const { return m_rcGrid; }
    QRect arrowRect(CalendarModel::Arrow arrow) const;
    QRect dayRect(int index) const; // GetDayRect
    int DayFromPoint(const QPoint& p) const;
    CalendarModel::Arrow ArrowFromPoint(const QPoint& p) const;
    QPushButton* todayButton() const { return m_btnToday; }
    QPushButton* cancelButton() const { return m_btnCancel; }
    QString monthShown() const;
    QString yearShown() const;
    int repeatingArrow() const { return static_cast<int>(m_nRepeatArrow); }
    bool isPicking() const { return m_loop != nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void CalcLayout();
    void LayoutButtons();
    void OnTimer();
    void OnToday();
    void OnCancel();
    void Done(int result);
    void AfterMove(const QDate& oldSelected);
    void UpdateTitle();
    void StopRepeat();

    CalendarModel m_model;
    int m_nTracking = 0; // 3: the pressed button tracks the grid's days
    QPushButton* m_btnMonth = nullptr; // child widgets, owned by the popup
    QPushButton* m_btnYear = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QPushButton* m_btnToday = nullptr;
    int m_cxYear = 0;
    QString m_strCancel = QStringLiteral("Cancel");
    QString m_strToday = QStringLiteral("Today");
    QRect m_rcGrid;
    QSize m_sizeWindow;
    int m_cxCell = 0;
    int m_cyCell = 0;
    QFont m_font;
    QRect m_rcNextMonth, m_rcPrevMonth, m_rcNextYear, m_rcPrevYear;
    CalendarModel::Arrow m_nRepeatArrow = CalendarModel::Arrow::None;
    QTimer* m_timer = nullptr; // owned by the popup
    QEventLoop* m_loop = nullptr; // the running PickDate loop, not owned
    int m_nDone = -1;
    bool m_bCreated = false;
};
