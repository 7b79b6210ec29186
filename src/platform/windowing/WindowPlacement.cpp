#include "platform/windowing/WindowPlacement.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

QRect KeepInside(const QRect& rect, const QRect& area)
{
    if (area.isEmpty())
        return rect;
    QRect out = rect;
    if (out.right() > area.right())
        out.moveRight(area.right());
    if (out.bottom() > area.bottom())
        out.moveBottom(area.bottom());
    if (out.left() < area.left())
        out.moveLeft(area.left());
    if (out.top() < area.top())
        out.moveTop(area.top());
    return out;
}

QPoint CentredOn(const QSize& outerSize, const QRect& ownerFrame, const QRect& screenArea)
{
    QRect placed(QPoint(0, 0), outerSize);
    placed.moveCenter(ownerFrame.center());
    return KeepInside(placed, screenArea).topLeft();
}

namespace {

// The window frame's size around the client area, as the window manager
// draws it (none known before the window was first shown).
QSize FrameExtra(const QWidget* window)
{
    return window->frameGeometry().size() - window->geometry().size();
}

const QWindow* TransientParentOf(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle ? handle->transientParent() : nullptr;
}

// Whether window was opened over other (its parent or transient parent
// chain leads there).
bool IsOpenedOver(const QWidget* window, const QWidget* other)
{
    for (const QWidget* w = window; w;) {
        if (w == other)
            return true;
        if (const QWidget* parent = w->parentWidget()) {
            w = parent->window();
            continue;
        }
        const QWindow* transient = TransientParentOf(w);
        w = nullptr;
        if (!transient)
            break;
        for (const QWidget* top : QApplication::topLevelWidgets())
            if (top->windowHandle() == transient)
                w = top;
    }
    return false;
}

QPointer<QWidget>& MainOwner()
{
    static QPointer<QWidget> owner;
    return owner;
}

// A window on screen that can own a dialog (not a menu or a tip).
bool CanOwn(const QWidget* window)
{
    return window && window->isVisible()
        && !(window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip);
}

} // namespace

void SetMainDialogOwner(QWidget* mainWindow)
{
    MainOwner() = mainWindow;
}

QWidget* DialogOwner()
{
    if (QWidget* modal = QApplication::activeModalWidget(); CanOwn(modal))
        return modal;
    if (QWidget* active = QApplication::activeWindow(); CanOwn(active))
        return active;
    QWidget* main = MainOwner().data();
    return main && main->isVisible() ? main : nullptr;
}

void CentreOnOwner(QWidget* window, const QWidget* owner)
{
    if (!window || !owner)
        return;
    owner = owner->window();
    const QScreen* screen = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const QSize outer = window->size() + FrameExtra(window);
    // The owner's client rectangle: its frame rectangle is not kept up to
    // date while it is hidden (the welcome chooser between two showings).
    window->move(CentredOn(outer, owner->geometry(), area));
}

bool WaitUntilPlaced(QWidget* window, int timeoutMs)
{
    if (!window || !window->isVisible())
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    const auto placed = [window] { return window->windowHandle() && window->windowHandle()->isExposed(); };
    while (!placed() && !deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    // The configure events that come with the first expose settle the size.
    QApplication::processEvents();
    return placed();
}

bool WaitUntilActive(QWidget* window, int timeoutMs)
{
    if (!window || !window->isVisible())
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    while (!window->isActiveWindow() && !deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return window->isActiveWindow();
}

namespace {

class CFrontAfterActivation : public QObject {
public:
    CFrontAfterActivation(QWidget* front, QWidget* trigger)
        : QObject(trigger)
        , m_front(front)
    {
        trigger->installEventFilter(this);
        m_fallback.setSingleShot(true);
        m_fallback.setInterval(kFallbackMs);
        connect(&m_fallback, &QTimer::timeout, this, &CFrontAfterActivation::Bring);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            m_bShown = true;
            m_fallback.start();
        } else if (event->type() == QEvent::WindowActivate && m_bShown) {
            Bring();
        }
        return false;
    }

private:
    static constexpr int kFallbackMs = 400;

    void Bring()
    {
        if (m_bDone)
            return;
        m_bDone = true;
        m_fallback.stop();
        parent()->removeEventFilter(this);
        if (QWidget* front = m_front.data()) {
            front->show();
            front->raise();
            front->activateWindow();
        }
        deleteLater();
    }

    QPointer<QWidget> m_front;
    QTimer m_fallback;
    bool m_bShown = false;
    bool m_bDone = false;
};

} // namespace

void BringToFrontAfterNextActivation(QWidget* front, QWidget* trigger)
{
    if (front && trigger)
        new CFrontAfterActivation(front, trigger);
}

bool IsBlockedByModal(const QWidget* window, const QWidget* modal)
{
    if (!window || !modal || window == modal)
        return false;
    if (IsOpenedOver(window, modal))
        return false;
    if (modal->windowModality() == Qt::ApplicationModal)
        return true;
    if (modal->windowModality() == Qt::WindowModal)
        return IsOpenedOver(modal, window);
    return false;
}

bool ForwardActivationToModal(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::WindowActivate || !watched->isWidgetType())
        return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow())
        return false;
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || !IsBlockedByModal(window, modal))
        return false;
    // Asked for once the activation has been delivered, so the window
    // manager sees the request after its own.
    QTimer::singleShot(0, modal, [modal] {
        modal->raise();
        modal->activateWindow();
    });
    return false;
}
