#include "app/MainFrame.h"

#include "app/ChecklistGeometry.h"
#include "app/ChecklistView.h"
#include "app/CommandIds.h"
#include "app/LockKeys.h"
#include "app/MainMenus.h"
#include "app/Profile.h"
#include "app/SplashWnd.h"
#include "controls/KfMessageBox.h"
#include "platform/help/HelpTopics.h"
#include "platform/help/HelpWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <optional>

using namespace cmd;

namespace {

// The frame's own help topic (the main window's resource 128).
constexpr int kFrameHelpTopic = kHelpDialogBase + 128;

std::function<void(QMenu&, QPoint)>& PopupHook()
{
    static std::function<void(QMenu&, QPoint)> hook;
    return hook;
}

// Help mode (Shift+F1): the next click picks the topic of what it lands on
// instead of acting on it; Escape leaves the mode.
class CHelpModeFilter : public QObject {
public:
    explicit CHelpModeFilter(CMainFrame& frame)
        : QObject(&frame)
        , m_frame(frame)
    {
        QApplication::setOverrideCursor(Qt::WhatsThisCursor);
        qApp->installEventFilter(this);
    }
    ~CHelpModeFilter() override
    {
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            deleteLater();
            return true;
        }
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        CHelpWindow::ShowTopic(TopicAt(widget, global));
        deleteLater();
        return true;
    }

private:
    int TopicAt(QWidget* widget, QPoint global) const
    {
        if (auto* button = qobject_cast<QToolButton*>(widget)) {
            if (QAction* action = button->defaultAction(); action && action->data().toInt() != 0)
                return kHelpCommandBase + action->data().toInt();
        }
        if (auto* menu = qobject_cast<QMenu*>(widget)) {
            if (QAction* action = menu->actionAt(menu->mapFromGlobal(global));
                action && action->data().toInt() != 0)
                return kHelpCommandBase + action->data().toInt();
        }
        CChecklistView& view = m_frame.checklist();
        if (widget == view.viewport()) {
            const int nRow = view.HitTest(view.viewport()->mapFromGlobal(global));
            if (nRow >= 0)
                return kHelpCommandBase + view.model().item(nRow).nCommandId;
        }
        return kFrameHelpTopic;
    }

    CMainFrame& m_frame;
};

} // namespace

CMainFrame::CMainFrame(CCommandTarget* app, QWidget* parent)
    : QMainWindow(parent)
    , m_app(app)
{
    setWindowTitle(QStringLiteral("Kinfold"));
    setObjectName(QStringLiteral("CMainFrame"));
    m_map.Add(ID_FILE_PRINT, [this] { OnFilePrint(); });
    m_map.Add(ID_HELP_FINDER, [this] { OnHelpTopics(); });
    m_map.Add(ID_HELP_INDEX, [this] { OnHelpTopics(); });
    m_map.Add(ID_HELP, [this] { OnContextHelp(); });
    m_map.Add(ID_CONTEXT_HELP, [this] { OnHelpMode(); });
    m_map.Add(ID_VIEW_TOOLBAR, [this] {
        if (m_wndToolBar)
            m_wndToolBar->setVisible(!m_wndToolBar->isVisible());
    });
    m_map.Add(ID_VIEW_STATUS_BAR, [this] { statusBar()->setVisible(!statusBar()->isVisible()); });
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::SetPopupHook(std::function<void(QMenu&, QPoint)> hook)
{
    PopupHook() = std::move(hook);
}

bool CMainFrame::OnCreate(const QString& programDir)
{
    m_wndChecklist = new CChecklistView(this, nullptr, programDir);
    m_wndChecklist->setObjectName(QStringLiteral("AFX_IDW_PANE_FIRST"));
    setCentralWidget(m_wndChecklist);
    m_router.Append(m_wndChecklist);
    m_router.Append(&m_map);
    m_router.Append(m_app);

    m_menus = std::make_unique<CMainMenus>(*this, [this](int nId) {
        OnCmdMsg(nId);
        UpdateCommandUI();
    });
    m_menus->BuildMenuBar();
    m_wndToolBar = m_menus->BuildToolBar(programDir + QStringLiteral("toolbar.png"));
    if (!m_wndToolBar)
        return false;
    addToolBar(Qt::TopToolBarArea, m_wndToolBar);

    QStatusBar* bar = statusBar();
    auto* idle = new QLabel(QStringLiteral("For Help, press F1"), bar);
    bar->addWidget(idle, 1);
    const char* const indicators[] = { "CAP", "NUM", "SCRL" };
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QString::fromLatin1(indicators[i]), bar);
        label->setObjectName(QString::fromLatin1(indicators[i]));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setEnabled(false);
        bar->addPermanentWidget(label);
        m_pIndicators[i] = label;
    }
    // The lock keys can change in any window, so the indicators follow them
    // on a short timer.
    auto* lockTimer = new QTimer(this);
    connect(lockTimer, &QTimer::timeout, this, &CMainFrame::UpdateLockIndicators);
    lockTimer->start(250);
    UpdateLockIndicators();

    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
    connect(m_wndChecklist, &CChecklistView::commandPosted, this, &CMainFrame::UpdateCommandUI);
    UpdateCommandUI();

    CSplashWnd::ShowSplashScreen(this, programDir + QStringLiteral("splash.png"));
    return true;
}

bool CMainFrame::OnCmdMsg(int nId)
{
    return m_router.OnCmdMsg(nId);
}

CommandState CMainFrame::QueryCommand(int nId) const
{
    return m_router.QueryCommand(nId);
}

void CMainFrame::UpdateCommandUI()
{
    if (!m_menus)
        return;
    for (const auto& [nId, action] : m_menus->actions())
        action->setEnabled(QueryCommand(nId) == CommandState::Enabled);
    if (QAction* toolbar = m_menus->Action(ID_VIEW_TOOLBAR))
        toolbar->setChecked(m_wndToolBar && !m_wndToolBar->isHidden());
    if (QAction* status = m_menus->Action(ID_VIEW_STATUS_BAR))
        status->setChecked(!statusBar()->isHidden());
}

QPoint CMainFrame::ReportsMenuPosition() const
{
    QWidget* button = nullptr;
    if (m_wndToolBar) {
        for (QAction* action : m_wndToolBar->actions()) {
            if (action->data().toInt() == ID_FILE_PRINT)
                button = m_wndToolBar->widgetForAction(action);
        }
    }
    if (!button)
        return mapToGlobal(QPoint(0, 0));
    return button->mapToGlobal(QPoint(0, button->height()));
}

void CMainFrame::OnFilePrint()
{
    std::unique_ptr<QMenu> menu(m_menus->CreateReportsMenu(this));
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator())
            action->setEnabled(QueryCommand(action->data().toInt()) == CommandState::Enabled);
    }
    const QPoint pos = ReportsMenuPosition();
    if (PopupHook())
        PopupHook()(*menu, pos);
    else
        menu->exec(pos);
}

bool CMainFrame::OnClose()
{
    if (profile::BackupOnExit() != 0) {
        const int answer
            = KfMessageBox::show(this, QStringLiteral("Backup the current database before exiting?"),
                QString::fromLatin1(kProductCaption), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            return false;
        // The backup's own result does not keep the window open.
        if (answer == IDYES && m_backup)
            m_backup();
    }
    return true;
}

QSize CMainFrame::StartSize() const
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QSize most = area.size() * 9 / 10;
    const QString options = QString::fromLatin1(profile::kOptions);
    const QSize last(profile::GetProfileInt(options, QString::fromLatin1(profile::kWindowWidth), 0),
        profile::GetProfileInt(options, QString::fromLatin1(profile::kWindowHeight), 0));
    if (last.width() > 0 && last.height() > 0)
        return last.boundedTo(area.size()).expandedTo(QSize(320, 240));
    // The page with its margins, plus what the bars and the frame take.
    QSize wanted(800, 600);
    if (m_wndChecklist) {
        const CChecklistGeometry page = m_wndChecklist->Geometry();
        const QSize around = size() - m_wndChecklist->viewport()->size();
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        wanted = QSize(page.right() + page.left() + bar, page.bottom() + page.top()) + around;
    }
    return wanted.expandedTo(QSize(640, 480)).boundedTo(most);
}

void CMainFrame::RememberSize() const
{
    // A maximised window's size says nothing about the size the user wants
    // when it is not maximised: the one remembered before stays.
    if (isMaximized() || isFullScreen() || isMinimized())
        return;
    const QSize last = size();
    if (last.isEmpty())
        return;
    const QString options = QString::fromLatin1(profile::kOptions);
    profile::WriteProfileInt(options, QString::fromLatin1(profile::kWindowWidth), last.width());
    profile::WriteProfileInt(options, QString::fromLatin1(profile::kWindowHeight), last.height());
}

void CMainFrame::DestroyWindow()
{
    m_bDestroying = true;
    CSplashWnd::HideSplashScreen();
    close();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (!m_bDestroying && !OnClose()) {
        event->ignore();
        return;
    }
    if (isVisible())
        RememberSize();
    CHelpWindow::DestroyInstance();
    event->accept();
}

void CMainFrame::focusInEvent(QFocusEvent* event)
{
    QMainWindow::focusInEvent(event);
    if (m_wndChecklist)
        m_wndChecklist->setFocus();
}

void CMainFrame::UpdateLockIndicators()
{
    const std::optional<LockKeyStates> states = QueryLockKeys();
    const bool on[] = { states && states->bCaps, states && states->bNum, states && states->bScroll };
    for (int i = 0; i < 3; ++i)
        if (m_pIndicators[i] && m_pIndicators[i]->isEnabled() != on[i])
            m_pIndicators[i]->setEnabled(on[i]);
}

void CMainFrame::OnHelpTopics()
{
    CHelpWindow::ShowContents();
}

void CMainFrame::OnContextHelp()
{
    // A dialog over the frame shows its own topic; the frame shows its own.
    int nTopic = kFrameHelpTopic;
    if (QWidget* modal = QApplication::activeModalWidget()) {
        const QVariant topic = modal->property("kfHelpTopic");
        if (topic.isValid())
            nTopic = topic.toInt();
    }
    CHelpWindow::ShowTopic(nTopic);
}

void CMainFrame::OnHelpMode()
{
    new CHelpModeFilter(*this);
}
