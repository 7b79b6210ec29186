#include "app/MainMenus.h"

#include "app/CommandIds.h"
#include "app/CommandTexts.h"
#include "app/WebService.h"
#include "reports/ui/ReportCommands.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QToolBar>

using namespace cmd;

namespace {

struct MENUENTRY {
    int nId; // 0: separator
    const char* text;
};

void SetTexts(QAction* action, int nId)
{
    const COMMANDTEXT text = CommandText(nId);
    action->setStatusTip(text.prompt);
    if (!text.tooltip.isEmpty())
        action->setToolTip(text.tooltip);
}

} // namespace

CMainMenus::CMainMenus(QMainWindow& frame, CommandSink sink)
    : m_frame(frame)
    , m_sink(std::move(sink))
{
}

QAction* CMainMenus::MakeAction(QMenu* menu, int nId, const QString& text)
{
    auto* action = new QAction(text, menu ? static_cast<QObject*>(menu) : static_cast<QObject*>(&m_frame));
    action->setData(nId);
    SetTexts(action, nId);
    QObject::connect(action, &QAction::triggered, &m_frame, [this, nId] { m_sink(nId); });
    if (menu)
        menu->addAction(action);
    m_actions.emplace(nId, action);
    return action;
}

QAction* CMainMenus::Action(int nId) const
{
    const auto it = m_actions.find(nId);
    return it == m_actions.end() ? nullptr : it->second;
}

void CMainMenus::BuildMenuBar()
{
    QMenuBar* bar = m_frame.menuBar();
    auto fill = [this](QMenu* menu, std::initializer_list<MENUENTRY> entries) {
        for (const MENUENTRY& entry : entries) {
            if (entry.nId == 0)
                menu->addSeparator();
            else
                MakeAction(menu, entry.nId, QString::fromLatin1(entry.text));
        }
    };

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    fill(file,
        { { ID_FILE_NEW, "&New reunion file" }, { ID_FILE_OPEN, "&Open a reunion file" }, { 0, nullptr },
            { ID_FILE_DELETE, "&Delete reunion file" }, { ID_FILE_RENAME, "Rena&me reunion file" },
            { ID_FILE_COPY, "&Copy reunion file" }, { 0, nullptr },
            { ID_FILE_BACKUP, "&Backup reunion file" }, { ID_FILE_RESTORE, "&Restore a reunion file" },
            { ID_FILE_REBUILD_INDEXES, "Rebuild &indexes" }, { 0, nullptr }, { ID_APP_EXIT, "E&xit" } });

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    fill(view, { { ID_VIEW_TOOLBAR, "&Toolbar" }, { ID_VIEW_STATUS_BAR, "&Status Bar" } });
    for (const int nId : { ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR }) {
        QAction* action = Action(nId);
        action->setCheckable(true);
        action->setChecked(true);
    }

    QMenu* tools = bar->addMenu(QStringLiteral("&Tools"));
    fill(tools->addMenu(QStringLiteral("Getting started")),
        { { ID_BASIC_INFO, "Basic information" }, { ID_ADDRESS_BOOK, "&Address book" },
            { ID_COMMITTEE, "Create reunion committee" } });
    fill(tools->addMenu(QStringLiteral("&Initial planning")),
        { { ID_REUNION_TYPE, "Type of reunion" }, { ID_REPORT_SURVEY, "Send a survey to family" },
            { ID_THEME, "Theme for the reunion" }, { ID_DATES, "Dates for the reunion" } });
    fill(tools->addMenu(QStringLiteral("&Location")),
        { { ID_LOCATION_IDEAS, "Location ideas" }, { ID_LOCATION, "Select location" },
            { ID_LODGING, "Lodging" } });
    fill(tools->addMenu(QStringLiteral("Telling people")),
        { { ID_REPORT_INVITATION, "Invitation" }, { ID_REPORT_LABELS, "Print mailing labels" },
            { ID_REPORT_TRIFOLD, "Print tri-fold addresses" }, { ID_REGISTRY, "Family reunion registry" },
            { ID_WEBSITE, "Website" }, { ID_REPORT_REMINDER, "&Reminder" } });
    fill(tools->addMenu(QStringLiteral("&Finances")),
        { { ID_BANK_INFO, "Bank info" }, { ID_BUDGET, "Budget" }, { ID_EXPENSE_LOG, "&Expense log" },
            { ID_INCOME_LIST, "&Income list" }, { ID_SHOPPING_LIST, "Shopping list" },
            { ID_FUNDRAISING, "Fundraising" } });
    fill(tools->addMenu(QStringLiteral("Prepare for the reunion")),
        { { ID_SCHEDULE, "Plan meals and activities" }, { ID_ASSIGNMENTS, "Assign duties" },
            { ID_IDEAS, "&Ideas for things to do" } });
    fill(tools->addMenu(QStringLiteral("Final preparations")),
        { { ID_REPORT_CERTIFICATES, "&Awards certificates" }, { ID_REPORT_NAMETAGS, "Nametags" },
            { ID_REPORT_SIGNIN, "&Sign-in sheets" } });
    fill(tools->addMenu(QStringLiteral("After the reunion")),
        { { ID_REPORT_EVALUATION, "Evaluation" }, { ID_REPORT_THANKS, "&Thank you notes" } });
    fill(tools, { { ID_OPTIONS, "Options" } });

    FillReports(bar->addMenu(QStringLiteral("&Reports")));

    QMenu* internet = bar->addMenu(QStringLiteral("&Internet"));
    fill(internet,
        { { ID_WEBSITE, "Create a family reunion home page" }, { 0, nullptr },
            { ID_HOME_PAGE, "Kinfold home page" } });
    MakeAction(internet, ID_VISIT_WEB_SERVICE,
        QStringLiteral("&Visit %1").arg(QString::fromLatin1(webservice::kServiceName)));
    fill(internet,
        { { 0, nullptr }, { ID_MESSAGE_BOARDS, "&Message boards" },
            { ID_REGISTRY, "Family reunion registry" }, { ID_REUNION_SITES, "Family reunion sites" } });

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    fill(help,
        { { ID_HELP_FINDER, "&Help Topics" }, { ID_HOME_PAGE, "Go &online for help" }, { 0, nullptr },
            { ID_APP_ABOUT, "&About Kinfold..." } });

    // F1 and Shift+F1 work from every window of the frame.
    QAction* f1 = MakeAction(nullptr, ID_HELP, QStringLiteral("Help"));
    f1->setShortcut(QKeySequence(Qt::Key_F1));
    QAction* shiftF1 = MakeAction(nullptr, ID_CONTEXT_HELP, QStringLiteral("What's this?"));
    shiftF1->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));
    m_frame.addAction(f1);
    m_frame.addAction(shiftF1);
}

void CMainMenus::FillReports(QMenu* menu)
{
    for (const ReportCommand& command : ReportCommandTable()) {
        if (command.groupStart)
            menu->addSeparator();
        MakeAction(menu, command.nId, QString::fromLatin1(command.menuText));
    }
}

QMenu* CMainMenus::CreateReportsMenu(QWidget* parent)
{
    auto* menu = new QMenu(QStringLiteral("&Reports"), parent);
    FillReports(menu);
    // The popup's actions die with it; forget them then.
    QObject::connect(menu, &QObject::destroyed, &m_frame, [this, menu] {
        for (auto it = m_actions.begin(); it != m_actions.end();) {
            if (it->second->parent() == menu)
                it = m_actions.erase(it);
            else
                ++it;
        }
    });
    return menu;
}

QToolBar* CMainMenus::BuildToolBar(const QString& toolbarPicture)
{
    auto* bar = new QToolBar(QStringLiteral("Toolbar"), &m_frame);
    bar->setObjectName(QStringLiteral("AFX_IDW_TOOLBAR"));
    bar->setMovable(true);
    bar->setFloatable(true);
    bar->setAllowedAreas(Qt::AllToolBarAreas);
    bar->setIconSize(QSize(36, 36));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);

    const QPixmap strip(toolbarPicture);
    struct BUTTON {
        int nId;
        int nImage;
        const char* caption;
    };
    const BUTTON buttons[] = {
        { ID_FILE_NEW, 0, "New" },
        { ID_FILE_OPEN, 1, "Open" },
        { 0, -1, nullptr },
        { ID_ADDRESS_BOOK, 2, "Family" },
        { ID_SCHEDULE, 3, "Plan" },
        { ID_ASSIGNMENTS, 4, "Jobs" },
        { ID_EXPENSE_LOG, 5, "Costs" },
        { 0, -1, nullptr },
        { ID_FILE_PRINT, 6, "Print" },
        { 0, -1, nullptr },
        { ID_IDEAS, 7, "Ideas" },
        { ID_VISIT_WEB_SERVICE, 8, "Web" },
        { 0, -1, nullptr },
        { ID_HELP_FINDER, 9, "Help" },
        { ID_APP_EXIT, 10, "Exit" },
    };
    for (const BUTTON& button : buttons) {
        if (button.nId == 0) {
            bar->addSeparator();
            continue;
        }
        QAction* action = MakeAction(nullptr, button.nId, QString::fromLatin1(button.caption));
        action->setParent(bar);
        if (!strip.isNull())
            action->setIcon(QIcon(strip.copy(button.nImage * 36, 0, 36, 36)));
        if (action->toolTip().isEmpty() || action->toolTip() == action->text())
            action->setToolTip(CommandText(button.nId).tooltip.isEmpty() ? QString::fromLatin1(button.caption)
                                                                         : CommandText(button.nId).tooltip);
        bar->addAction(action);
    }
    if (strip.isNull())
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return bar;
}
