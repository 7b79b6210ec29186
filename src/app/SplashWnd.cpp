#include "app/SplashWnd.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {

bool g_bShowSplash = false;
bool g_bShownOnce = false;
CSplashWnd* g_pSplashWnd = nullptr;
// The key press that follows a shortcut override the splash took.
bool g_bEatKeyPress = false;

} // namespace

void CSplashWnd::EnableSplashScreen(bool bEnable)
{
    // Called once per run, at start-up.
    g_bShowSplash = bEnable;
    g_bShownOnce = false;
}

bool CSplashWnd::IsSplashEnabled()
{
    return g_bShowSplash;
}

CSplashWnd* CSplashWnd::Current()
{
    return g_pSplashWnd;
}

void CSplashWnd::ShowSplashScreen(QWidget* parent, const QString& picturePath)
{
    if (!g_bShowSplash || g_pSplashWnd || g_bShownOnce)
        return;
    QPixmap picture(picturePath);
    // A missing picture only means no splash.
    if (picture.isNull())
        return;
    g_bShownOnce = true;
    g_pSplashWnd = new CSplashWnd(parent, std::move(picture));
    g_pSplashWnd->show();
    g_pSplashWnd->raise();
    g_pSplashWnd->repaint();
}

CSplashWnd::CSplashWnd(QWidget* parent, QPixmap picture)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_bitmap(std::move(picture))
{
    setAttribute(Qt::WA_DeleteOnClose, true);
    setFixedSize(m_bitmap.size());
    setCursor(Qt::ArrowCursor);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.center() - rect().center());
    }
    m_pTimer = new QTimer(this);
    m_pTimer->setSingleShot(true);
    connect(m_pTimer, &QTimer::timeout, this, [] { HideSplashScreen(); });
    m_pTimer->start(kDelayMs);
}

CSplashWnd::~CSplashWnd()
{
    if (g_pSplashWnd == this)
        g_pSplashWnd = nullptr;
}

void CSplashWnd::HideSplashScreen()
{
    CSplashWnd* splash = g_pSplashWnd;
    if (!splash)
        return;
    g_pSplashWnd = nullptr;
    QWidget* owner = splash->parentWidget();
    splash->close();
    if (owner)
        owner->update();
}

bool CSplashWnd::PreTranslateAppMessage(QEvent* event)
{
    if (!event)
        return false;
    if (g_bEatKeyPress && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        // The release ends the keystroke whether or not its press came here.
        g_bEatKeyPress = false;
        return event->type() == QEvent::KeyPress;
    }
    if (!g_pSplashWnd)
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // A key with a shortcut (F1, Alt+F, ...) is offered here before it
        // becomes a key press; accepting the override keeps the shortcut from
        // running, and the key press that follows is the same keystroke.
        event->accept();
        g_bEatKeyPress = true;
        HideSplashScreen();
        return true;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
        HideSplashScreen();
        return true;
    default:
        return false;
    }
}

void CSplashWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_bitmap);
}
