/*
 * Lets a test wait for what the X server and window manager do on their own time, and reads or
 * drives the desktop through xdotool and xprop. The modal helpers return at once and act later
 * from a polling timer, so the caller must keep the event loop running. The Wait functions run
 * that loop themselves, while the click and the stacking query block until the tool ends or times
 * out.
 */
#include "XTestSupport.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace xtest {

void WhenModalShows(std::function<void(QWidget*)> act, bool* activated, int timeoutMs)
{
    // The timer writes here after this function has returned, so the bool must outlive the wait.
    if (activated)
        *activated = false;
    auto* timer = new QTimer(qApp);
    timer->setInterval(20);
    const QDeadlineTimer deadline(timeoutMs);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act, activated, deadline] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        const bool active = modal->isActiveWindow();
        // The deadline only drops the demand for activation; with no modal shown, polling goes on
        // past it.
        if (!active && !deadline.hasExpired())
            return;
        if (activated)
            *activated = active;
        timer->stop();
        timer->deleteLater();
        // Run from a posted call rather than inside this timer's handler, so
        // that the program's own timers keep firing while act waits.
        QPointer<QWidget> guard(modal);
        QMetaObject::invokeMethod(
            qApp,
            [act, guard] {
                if (guard)
                    act(guard.data());
            },
            Qt::QueuedConnection);
    });
    timer->start();
}

void WhenModalVisible(std::function<void(QWidget*)> act)
{
    // A timeout of 0 has already expired at the first tick, so visibility alone is enough.
    WhenModalShows(std::move(act), nullptr, 0);
}

bool ClickOnScreen(const QPoint& global)
{
    return QProcess::execute(QStringLiteral("xdotool"),
               { QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                   QStringLiteral("click"), QStringLiteral("1") })
        == 0;
}

bool WaitActive(QWidget* window, int timeoutMs)
{
    return QTest::qWaitFor([window] { return window->isActiveWindow(); }, timeoutMs);
}

bool WaitSettled(const QWidget* window, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QRect last;
    int nSame = 0;
    while (!deadline.hasExpired()) {
        const QRect now = window->geometry();
        // Five repeats at 30 ms steps mean about 150 ms without change; any move or a 1-pixel size
        // restarts the count.
        nSame = now == last && now.width() > 1 && now.height() > 1 ? nSame + 1 : 0;
        if (nSame >= 5)
            return true;
        last = now;
        QTest::qWait(30);
    }
    return false;
}

QList<unsigned long> StackingOrder()
{
    QProcess xprop;
    xprop.start(
        QStringLiteral("xprop"), { QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING") });
    xprop.waitForFinished(5000);
    const QString out = QString::fromLatin1(xprop.readAllStandardOutput());
    QList<unsigned long> ids;
    static const QRegularExpression kId(QStringLiteral("0x[0-9a-fA-F]+"));
    for (auto it = kId.globalMatch(out); it.hasNext();)
        ids << it.next().captured().toULong(nullptr, 16);
    return ids;
}

int StackIndex(const QWidget* window)
{
    // A failed xprop gives an empty list, hence -1 here too.
    return static_cast<int>(StackingOrder().indexOf(static_cast<unsigned long>(window->winId())));
}

} // namespace xtest
