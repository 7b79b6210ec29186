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

}  // namespace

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
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_bitmap(std::move(picture))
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

bool CSplashWnd::PreTranslateAppMessage(const QEvent* event)
{
    if (!g_pSplashWnd || !event)
        return false;
    switch (event->type()) {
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
