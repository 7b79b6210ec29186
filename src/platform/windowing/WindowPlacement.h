#pragma once
// Where windows open and which one takes the activation, on a desktop whose
// window manager places, stacks and activates windows on its own.

#include <QPoint>
#include <QRect>
#include <QSize>

class QEvent;
class QObject;
class QWidget;

// The rectangle moved (not resized, unless it is larger) so that it lies
// inside the screen area.
QRect KeepInside(const QRect& rect, const QRect& area);

// The top-left corner for a window of the given outer size centred on the
// owner's outer rectangle, kept on the available area of the owner's screen.
QPoint CentredOn(const QSize& outerSize, const QRect& ownerFrame, const QRect& screenArea);

// The program's main window, which owns the dialogs opened while no other
// window of the program is in front (set once it exists, null at exit).
void SetMainDialogOwner(QWidget* mainWindow);

// The window a dialog opened by code that names no owner belongs to: the
// modal dialog in front, else the active window, else the main window.
// Right after a dialog closed the window manager may not yet have given
// the activation back, so the active window alone is often none.
QWidget* DialogOwner();

// Moves a top-level window so that it opens centred on its owner's window.
void CentreOnOwner(QWidget* window, const QWidget* owner);

// Lets events run until the window manager has mapped and placed a shown
// top-level window (so that its geometry is final), at most timeoutMs.
// True when the window is on screen.
bool WaitUntilPlaced(QWidget* window, int timeoutMs = 2000);

// Lets events run until the window is the active window, at most timeoutMs.
bool WaitUntilActive(QWidget* window, int timeoutMs = 1000);

// Once trigger is next shown and the window manager has activated it (or a
// moment after it was shown, when no activation comes), shows front (a
// window transient for trigger) in front of it and activates it.  A window
// mapped while its owner is hidden would end up behind it.
void BringToFrontAfterNextActivation(QWidget* front, QWidget* trigger);

// Whether the modal window blocks input to window (window modal: the
// windows it was opened over; application modal: every other window but
// those opened over it).
bool IsBlockedByModal(const QWidget* window, const QWidget* modal);

// The application's event filter calls this for every event: when the window
// manager activates a window that a modal dialog blocks (the user clicked
// on it), the activation goes to the modal dialog instead, so the keyboard
// never lands in a window that takes no input.  True when it redirected.
bool ForwardActivationToModal(QObject* watched, QEvent* event);
