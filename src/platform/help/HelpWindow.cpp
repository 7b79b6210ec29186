#include "platform/help/HelpWindow.h"

#include "platform/windowing/WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QWindow>

#include <memory>

namespace {

QString& Folder()
{
    static QString folder;
    return folder;
}

std::unique_ptr<CHelpWindow>& TheWindow()
{
    static std::unique_ptr<CHelpWindow> window;
    return window;
}

} // namespace

void CHelpWindow::SetHelpFolder(const QString& folder)
{
    Folder() = folder;
}

CHelpWindow* CHelpWindow::Instance()
{
    return TheWindow().get();
}

void CHelpWindow::DestroyInstance()
{
    TheWindow().reset();
}

CHelpWindow* CHelpWindow::PrepareTopic(int nTopic, QWidget* owner)
{
    if (!TheWindow())
        TheWindow().reset(new CHelpWindow());
    CHelpWindow* window = TheWindow().get();
    window->ShowPage(nTopic);
    if (!owner)
        owner = QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                  : QApplication::activeWindow();
    if (owner)
        owner = owner->window();
    if (owner && owner != window) {
        // Over the window that asked: the window manager keeps a window in
        // front of the one it is transient for.
        window->m_owner = owner;
        if (!window->isVisible())
            CentreOnOwner(window, owner);
        else
            window->FollowOwner(); // already on screen: transient for the new owner at once
    }
    return window;
}

CHelpWindow* CHelpWindow::ShowTopic(int nTopic, QWidget* owner)
{
    CHelpWindow* window = PrepareTopic(nTopic, owner);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

CHelpWindow::CHelpWindow()
{
    setWindowTitle(QStringLiteral("Kinfold Help"));
    // A window of the dialog kind, which the window manager keeps in front
    // of its owner, yet with the buttons of a full window; never modal.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
        | Qt::WindowCloseButtonHint);
    resize(720, 560);
    m_pBrowser = new QTextBrowser(this);
    m_pBrowser->setOpenExternalLinks(true);
    setCentralWidget(m_pBrowser);

    QToolBar* bar = addToolBar(QStringLiteral("Help"));
    bar->setMovable(false);
    QAction* contents = bar->addAction(QStringLiteral("&Contents"));
    QAction* back = bar->addAction(QStringLiteral("&Back"));
    QAction* forward = bar->addAction(QStringLiteral("&Forward"));
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(contents, &QAction::triggered, this, &CHelpWindow::OnHome);
    connect(back, &QAction::triggered, m_pBrowser, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, m_pBrowser, &QTextBrowser::forward);
    connect(m_pBrowser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(m_pBrowser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
}

bool CHelpWindow::event(QEvent* event)
{
    // Qt sets a window without a parent free of any other as it shows it;
    // the owner is set after that, before the window is mapped.
    if (event->type() == QEvent::Show)
        FollowOwner();
    return QMainWindow::event(event);
}

void CHelpWindow::FollowOwner()
{
    QWidget* owner = m_owner.data();
    if (!owner)
        return;
    winId();
    owner->winId();
    // Transient for the owner: kept in front of it, and a modal dialog that
    // asked for help does not block input to it.
    if (QWindow* handle = windowHandle())
        handle->setTransientParent(owner->windowHandle());
}

void CHelpWindow::ShowPage(int nTopic)
{
    m_nTopic = nTopic;
    const CHelpTopics topics(Folder());
    const QString path = topics.PagePath(nTopic);
    if (path.isEmpty()) {
        m_pBrowser->setHtml(QStringLiteral("<h1>Kinfold Help</h1><p>The help pages are not installed.</p>"));
        return;
    }
    m_pBrowser->setSearchPaths({ topics.folder() });
    m_pBrowser->setSource(QUrl::fromLocalFile(path));
}

void CHelpWindow::OnHome()
{
    ShowPage(kHelpContents);
}

QString CHelpWindow::currentPage() const
{
    return m_pBrowser->source().toLocalFile();
}
