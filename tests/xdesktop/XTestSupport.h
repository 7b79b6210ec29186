#pragma once
// Helpers for tests that run on a real X server with a window manager.

#include <QList>
#include <QRect>
#include <QString>

#include <functional>

class QWidget;

namespace xtest {

// Runs act on the next modal dialog once the window manager has made it the
// active window (or after timeoutMs, when the dialog is shown but never
// activated; *activated then stays false).
void WhenModalShows(std::function<void(QWidget*)> act, bool* activated = nullptr, int timeoutMs = 5000);
// Runs act on the next modal dialog as soon as it is shown.
void WhenModalVisible(std::function<void(QWidget*)> act);

// A real click of the X server's pointer at a point of the screen
// (xdotool), so the window manager sees it as a user's click would be.
bool ClickOnScreen(const QPoint& global);

// Waits until the window is the active window; false after timeoutMs.
bool WaitActive(QWidget* window, int timeoutMs = 5000);

// Waits until the window manager has finished moving and sizing the window:
// its rectangle stays the same for a moment.  False after timeoutMs.
bool WaitSettled(const QWidget* window, int timeoutMs = 5000);

// The client windows in the window manager's stacking order, bottom first.
QList<unsigned long> StackingOrder();
// Where window stands in StackingOrder (-1 when it is not listed).
int StackIndex(const QWidget* window);

} // namespace xtest
