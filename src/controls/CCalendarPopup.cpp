/*
 * Lets the user pick a date from a month grid in a popup window while the caller waits. PickDate
 * sets up a new CalendarModel, shows the window and runs a nested event loop; the key, mouse,
 * button and hide handlers end the wait through Done, which records 1 for a pick and 0 for a
 * cancel. The model decides which days may be chosen and what the arrows and keys do, while this
 * code maps points to cells and paints. PickDateForEdit wraps it all for a text field. Create has
 * to run before anything that uses the buttons, timer or layout, and PickDate calls it itself.
 */
#include "controls/CCalendarPopup.h"

#include "platform/windowing/WindowPlacement.h"

#include "util/DateTime.h"

#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

namespace {
constexpr int kEdge = 2; // width of the popup's border on each side
const QColor kTodayFrame(192, 0, 0);
const char* const kDayLetters[7] = { "S", "M", "T", "W", "T", "F", "S" }; // Sun .. Sat
} // namespace

CCalendarPopup::CCalendarPopup()
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint)
    , m_model(TodayDate())
{
    // PickDateForEdit keeps the popup on the stack, so closing must not delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

CCalendarPopup::~CCalendarPopup()
{
    StopRepeat();
}

bool CCalendarPopup::Create()
{
    if (m_bCreated)
        return true;
    m_font = QFont(QStringLiteral("Arial"));
    m_font.setPointSize(9);
    m_font.setWeight(QFont::Normal);
    m_font.setStyleHint(QFont::SansSerif, QFont::PreferDefault);
    setFont(m_font);

    auto makeButton = [this](const QString& text) {
        auto* button = new QPushButton(text, this);
        // The buttons never take the focus, so key presses go to keyPressEvent.
        button->setFocusPolicy(Qt::NoFocus);
        button->setFont(m_font);
        return button;
    };
    m_btnToday = makeButton(m_strToday);
    m_btnCancel = makeButton(m_strCancel);
    m_btnMonth = makeButton(QString());
    m_btnYear = makeButton(QString());
    // The month and year buttons only show the displayed month.
    m_btnMonth->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_btnYear->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_btnToday, &QPushButton::clicked, this, &CCalendarPopup::OnToday);
    connect(m_btnCancel, &QPushButton::clicked, this, &CCalendarPopup::OnCancel);

    m_timer = new QTimer(this);
    m_timer->setInterval(kRepeatMs);
    connect(m_timer, &QTimer::timeout, this, &CCalendarPopup::OnTimer);

    // The order matters: LayoutButtons places the buttons around the rectangles that CalcLayout
    // works out.
    CalcLayout();
    LayoutButtons();
    m_bCreated = true;
    return true;
}

void CCalendarPopup::CalcLayout()
{
    const QFontMetrics fm(m_font);
    const int sbw = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int cx = fm.horizontalAdvance(QStringLiteral("0123456789"));
    const int cy = fm.height();
    // Sizes follow the font, with cx the width of ten digits. If cx is 70 and cy is 15, a cell is
    // 23 + 5 = 28 wide, about four digits, and 15 + 3 = 18 high.
    m_cxCell = cx / 3 + cx / 12;
    m_cyCell = cy + cy / 5;
    m_cxYear = fm.horizontalAdvance(QStringLiteral("  8888  "));

    // Measuring all twelve names keeps the window the same width whichever month is shown.
    int widestMonth = 0;
    for (int m = 1; m <= 12; ++m)
        widestMonth = std::max(widestMonth, fm.horizontalAdvance(QStringLiteral(" %1 ").arg(MonthName(m))));
    const int titleWidth = widestMonth + m_cxYear + 4 * sbw;

    const int clientWidth = std::max(titleWidth, 7 * m_cxCell + 2 * sbw);
    // Ten rows: the title, the weekday letters, six weeks, and two for the buttons with the space
    // around them.
    const int clientHeight = 10 * m_cyCell;
    m_sizeWindow = QSize(clientWidth + 2 * kEdge, clientHeight + 2 * kEdge);
    setFixedSize(m_sizeWindow);

    // Coordinates below are client coordinates inside the border.
    const int left = kEdge;
    const int top = kEdge;
    m_rcGrid
        = QRect(left + (clientWidth - 7 * m_cxCell) / 2, top + 2 * m_cyCell + 2, 7 * m_cxCell, 6 * m_cyCell);
    m_rcPrevMonth = QRect(left, top, sbw, m_cyCell);
    // The title is laid out from the right edge inwards, each rectangle relying on the one before,
    // and the month button gets what is left. With a client width of 228, arrows 16 wide and a
    // year 40 wide, the left edges are 214 for next year, 158 for previous year and 142 for next
    // month.
    m_rcNextYear = QRect(left + clientWidth - sbw, top, sbw, m_cyCell);
    m_rcPrevYear = QRect(m_rcNextYear.left() - m_cxYear - sbw, top, sbw, m_cyCell);
    m_rcNextMonth = QRect(m_rcPrevYear.left() - sbw, top, sbw, m_cyCell);
}

void CCalendarPopup::LayoutButtons()
{
    // QRect's right and bottom are the last pixels inside, hence the + 1 and - 1 to fit between
    // the arrows without overlap.
    m_btnMonth->setGeometry(QRect(QPoint(m_rcPrevMonth.right() + 1, m_rcPrevMonth.top()),
        QPoint(m_rcNextMonth.left() - 1, m_rcNextMonth.bottom())));
    m_btnYear->setGeometry(QRect(QPoint(m_rcPrevYear.right() + 1, m_rcPrevYear.top()),
        QPoint(m_rcNextYear.left() - 1, m_rcNextYear.bottom())));
    const int buttonTop = m_rcGrid.bottom() + 1 + m_cyCell / 2;
    m_btnToday->setGeometry(m_rcGrid.left(), buttonTop, 3 * m_cxCell, m_cyCell);
    m_btnCancel->setGeometry(m_rcGrid.right() + 1 - 3 * m_cxCell, buttonTop, 3 * m_cxCell, m_cyCell);
}

QRect CCalendarPopup::arrowRect(CalendarModel::Arrow arrow) const
{
    switch (arrow) {
    case CalendarModel::Arrow::PrevMonth:
        return m_rcPrevMonth;
    case CalendarModel::Arrow::NextMonth:
        return m_rcNextMonth;
    case CalendarModel::Arrow::PrevYear:
        return m_rcPrevYear;
    case CalendarModel::Arrow::NextYear:
        return m_rcNextYear;
    case CalendarModel::Arrow::None:
        break;
    }
    return {};
}

// The index counts days row by row from the top left: 9 is row 1, column 2.
QRect CCalendarPopup::dayRect(int index) const
{
    return QRect(m_rcGrid.left() + (index % 7) * m_cxCell, m_rcGrid.top() + (index / 7) * m_cyCell, m_cxCell,
        m_cyCell);
}

int CCalendarPopup::DayFromPoint(const QPoint& p) const
{
    // This check also bounds the division below: inside the grid the row is 0 to 5 and the column
    // 0 to 6, so the index is 0 to 41.
    if (!m_rcGrid.contains(p))
        return -1;
    const int row = (p.y() - m_rcGrid.top()) / m_cyCell;
    const int column = (p.x() - m_rcGrid.left()) / m_cxCell;
    const int index = row * 7 + column;
    // A day the model does not allow counts as no day, so it can be neither selected nor dragged
    // onto.
    return m_model.IsAllowed(m_model.GridDay(index)) ? index : -1;
}

CalendarModel::Arrow CCalendarPopup::ArrowFromPoint(const QPoint& p) const
{
    using A = CalendarModel::Arrow;
    for (A a : { A::PrevMonth, A::NextMonth, A::PrevYear, A::NextYear })
        if (arrowRect(a).contains(p))
            return a;
    return A::None;
}

QString CCalendarPopup::monthShown() const
{
    // The button does not exist before Create, and the text is then empty.
    return m_btnMonth ? m_btnMonth->text() : QString();
}

QString CCalendarPopup::yearShown() const
{
    return m_btnYear ? m_btnYear->text() : QString();
}

void CCalendarPopup::UpdateTitle()
{
    m_btnMonth->setText(MonthName(m_model.shown().month()));
    m_btnYear->setText(QString::number(m_model.shown().year()));
}

int CCalendarPopup::PickDate(QString& date, int x, int y)
{
    if (!Create())
        return 0;
    // A new model reads today's date again, in case the popup is reused on a later day.
    m_model = CalendarModel(TodayDate());
    m_model.Open(date);
    m_btnToday->setEnabled(m_model.TodayEnabled());
    m_nTracking = 0;
    // -1 means that no outcome is known yet; it must be set before the window can receive input.
    m_nDone = -1;
    UpdateTitle();

    // Near a screen edge the popup moves so that all of it is on the screen.
    const QScreen* screen = QGuiApplication::screenAt(QPoint(x, y));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    move(KeepInside(QRect(QPoint(x, y), m_sizeWindow), area).topLeft());
    resize(m_sizeWindow);
    show();
    raise();
    activateWindow();
    setFocus();

    QEventLoop loop;
    m_loop = &loop;
    // An outcome may already have come while the window was being shown. Quitting a loop that has
    // not started has no effect, so exec would then wait on.
    if (m_nDone < 0)
        loop.exec();
    // Cleared before hide, so that hideEvent does not take this hide for a cancel, and before the
    // local loop goes out of scope.
    m_loop = nullptr;
    StopRepeat();
    hide();

    // In every other case, including a loop that ended without an outcome, date stays as the
    // caller passed it.
    if (m_nDone == 1 && m_model.result().isValid()) {
        date = m_model.result().toString(QStringLiteral("yyyyMMdd"));
        return 1;
    }
    return 0;
}

bool CCalendarPopup::PickDateForEdit(QLineEdit* edit, bool birthday)
{
    if (!edit)
        return false;
    edit->setFocus();
    CCalendarPopup popup;
    if (!popup.Create())
        return false;
    const QRect rect(edit->mapToGlobal(QPoint(0, 0)), edit->size());
    QString date;
    const QString text = edit->text().left(30);
    // Text that cannot be read as a date, such as an empty field, opens the calendar on today.
    if (!(birthday ? ParseBirthday(date, text) : ParseDate(date, text, true)))
        date = GetToday(DATESTYLE_STORED);
    // The popup opens directly below the field, whose text changes only after a pick.
    if (popup.PickDate(date, rect.left(), rect.bottom() + 1) != 1)
        return false;
    edit->setText(FormatDate(date, DATESTYLE_MONTH_D_YYYY));
    return true;
}

void CCalendarPopup::Done(int result)
{
    // The first outcome wins: once a day has been picked, a later hide cannot turn it into a
    // cancel.
    if (m_nDone >= 0)
        return;
    m_nDone = result;
    if (m_loop)
        m_loop->quit();
}

void CCalendarPopup::OnToday()
{
    // The result is set directly, without moving the selection first.
    m_model.SetResult(m_model.today());
    Done(1);
}

void CCalendarPopup::OnCancel()
{
    m_model.SetResult(QDate());
    Done(0);
}

void CCalendarPopup::StopRepeat()
{
    // There is no timer if Create never ran, yet the destructor still comes through here.
    if (m_timer)
        m_timer->stop();
    m_nRepeatArrow = CalendarModel::Arrow::None;
}

void CCalendarPopup::OnTimer()
{
    const QDate old = m_model.selected();
    // Each tick repeats the step that the first press on the arrow made.
    m_model.ApplyArrow(m_nRepeatArrow);
    AfterMove(old);
}

void CCalendarPopup::AfterMove(const QDate& oldSelected)
{
    // Only a changed selection causes a repaint, so callers must read the old one before they
    // touch the model. A step that leaves the selection where it was costs nothing.
    if (oldSelected == m_model.selected())
        return;
    UpdateTitle();
    update();
}

void CCalendarPopup::keyPressEvent(QKeyEvent* event)
{
    event->accept(); // every key is the popup's
    const QDate old = m_model.selected();
    switch (m_model.HandleKey(event->key(), (event->modifiers() & Qt::ControlModifier) != 0)) {
    case CalendarModel::KeyResult::Accept:
        // Nothing is stored here: PickDate takes the date from the model's result.
        Done(1);
        return;
    case CalendarModel::KeyResult::Cancel:
        Done(0);
        return;
    case CalendarModel::KeyResult::None:
        break;
    }
    AfterMove(old);
}

void CCalendarPopup::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    const QPoint p = event->position().toPoint();
    // A popup also receives presses made outside its window, with coordinates beyond its
    // rectangle; these cancel like the right button.
    if (event->button() == Qt::RightButton || !rect().contains(p)) {
        Done(0);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    const int day = DayFromPoint(p);
    if (day >= 0) {
        // 3 marks a drag that began on a day; 0 means none. The press only selects, and the
        // release confirms.
        m_nTracking = 3;
        const QDate old = m_model.selected();
        m_model.SelectDay(m_model.GridDay(day));
        AfterMove(old);
        return;
    }
    const CalendarModel::Arrow arrow = ArrowFromPoint(p);
    if (arrow != CalendarModel::Arrow::None) {
        const QDate old = m_model.selected();
        m_model.ApplyArrow(arrow);
        AfterMove(old);
        // Set after the first step, so a short click moves once and holding the button repeats at
        // the timer's interval.
        m_nRepeatArrow = arrow;
        m_timer->start();
    }
}

void CCalendarPopup::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // Leaving the arrow ends the repeat for good; moving back onto it does not restart it without
    // a new press.
    if (m_nRepeatArrow != CalendarModel::Arrow::None && ArrowFromPoint(p) != m_nRepeatArrow)
        StopRepeat();
    if (m_nTracking == 3) {
        const int day = DayFromPoint(p);
        // Off the allowed days the last selected day stays, so a drag may leave the grid and
        // return.
        if (day >= 0) {
            const QDate old = m_model.selected();
            m_model.SelectDay(m_model.GridDay(day));
            AfterMove(old);
        }
    }
}

void CCalendarPopup::mouseReleaseEvent(QMouseEvent* event)
{
    StopRepeat();
    if (event->button() == Qt::LeftButton && m_nTracking == 3) {
        const int day = DayFromPoint(event->position().toPoint());
        m_nTracking = 0;
        // Letting go away from an allowed day picks nothing and keeps the popup open for another
        // try.
        if (day >= 0) {
            m_model.SelectDay(m_model.GridDay(day));
            Done(1);
        }
        return;
    }
    m_nTracking = 0;
}

void CCalendarPopup::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Hidden from outside (a click elsewhere, the mouse taken away): cancel.
    if (m_loop)
        Done(0);
}

void CCalendarPopup::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setFont(m_font);
    const QPalette pal = palette();
    const QColor highlight = pal.color(QPalette::Highlight);
    const QColor highlightText = pal.color(QPalette::HighlightedText);
    const QColor shadow = pal.color(QPalette::Dark);

    painter.setPen(shadow);
    // A one-pixel outline extends one pixel beyond the given width and height, hence the - 1.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    // Title arrows.
    using A = CalendarModel::Arrow;
    for (A a : { A::PrevMonth, A::NextMonth, A::PrevYear, A::NextYear }) {
        const QRect r = arrowRect(a);
        if (!event->region().intersects(r))
            continue;
        painter.fillRect(r, pal.color(QPalette::Button));
        const bool left = a == A::PrevMonth || a == A::PrevYear;
        const int cx = r.center().x();
        const int cy = r.center().y();
        // For an arrow area of 16 x 18, h is 4: the triangle is 4 wide and 8 high around the
        // centre. The minimum of 2 keeps it visible in a tiny area.
        const int h = std::max(2, std::min(r.width(), r.height()) / 4);
        QPainterPath path;
        if (left) {
            path.moveTo(cx - h / 2, cy);
            path.lineTo(cx + h / 2, cy - h);
            path.lineTo(cx + h / 2, cy + h);
        } else {
            path.moveTo(cx + h / 2, cy);
            path.lineTo(cx - h / 2, cy - h);
            path.lineTo(cx - h / 2, cy + h);
        }
        path.closeSubpath();
        painter.fillPath(path, pal.color(QPalette::ButtonText));
    }

    // Weekday letters above the grid, Sunday first.
    painter.setPen(Qt::black);
    for (int c = 0; c < 7; ++c) {
        // The letters take the row directly above the grid, which dayRect does not cover.
        const QRect cell(m_rcGrid.left() + c * m_cxCell, m_rcGrid.top() - m_cyCell, m_cxCell, m_cyCell);
        painter.drawText(cell, Qt::AlignRight | Qt::AlignVCenter, QString::fromLatin1(kDayLetters[c]));
    }
    painter.drawLine(m_rcGrid.left(), m_rcGrid.top() - 1, m_rcGrid.right(), m_rcGrid.top() - 1);
    painter.drawLine(m_rcGrid.left(), m_rcGrid.bottom() + 1, m_rcGrid.right(), m_rcGrid.bottom() + 1);

    const QDate selected = m_model.selected();
    const QDate today = m_model.today();
    for (int i = 0; i < CalendarModel::kGridDays; ++i) {
        const QDate day = m_model.GridDay(i);
        // The highlight and frame sit one pixel to the right of the text cell, so the
        // right-aligned number does not touch their edge.
        const QRect cell = dayRect(i).translated(1, 0);
        QColor textColour = m_model.InShownMonth(day) ? QColor(Qt::black) : shadow;
        if (selected.isValid() && day == selected) {
            // Filled before the number is drawn, or it would cover it.
            painter.fillRect(cell, highlight);
            textColour = highlightText;
        }
        painter.setPen(textColour);
        painter.drawText(dayRect(i), Qt::AlignRight | Qt::AlignVCenter, QString::number(day.day()));
        // The frame comes last, so today stays marked even when it is also the selected day.
        if (day == today) {
            painter.setPen(kTodayFrame);
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
        }
    }
}
