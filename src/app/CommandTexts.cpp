#include "app/CommandTexts.h"

#include "app/CommandIds.h"
#include "app/WebService.h"
#include "reports/ui/ReportCommands.h"

#include <map>

using namespace cmd;

namespace {

// "prompt\ntooltip" as the string table holds them.
const std::map<int, QString>& Strings()
{
    static const std::map<int, QString> strings = [] {
        const QString service = QString::fromLatin1(webservice::kServiceName);
        std::map<int, QString> s {
            { ID_FILE_NEW, QStringLiteral("Create a new family reunion file\nCreate a new reunion file") },
            { ID_FILE_OPEN, QStringLiteral("Open an existing family reunion file\nOpen a reunion file") },
            { ID_FILE_DELETE, QStringLiteral("Delete the current family reunion file") },
            { ID_FILE_RENAME, QStringLiteral("Rename the current reunion file") },
            { ID_FILE_COPY, QStringLiteral("Make a copy of the current reunion file") },
            { ID_FILE_BACKUP, QStringLiteral("Backup the current family reunion file") },
            { ID_FILE_RESTORE, QStringLiteral("Restore a backed up family reunion file") },
            { ID_FILE_REBUILD_INDEXES, QStringLiteral("Rebuild the indexes in the current reunion file") },
            { ID_APP_EXIT, QStringLiteral("Exit from Kinfold\nExit") },
            { ID_VIEW_TOOLBAR, QStringLiteral("Show or hide the toolbar\nToggle ToolBar") },
            { ID_VIEW_STATUS_BAR, QStringLiteral("Show or hide the status bar\nToggle StatusBar") },
            { ID_HELP_FINDER, QStringLiteral("List Help topics\nHelp Topics") },
            { ID_HOME_PAGE, QStringLiteral("Visit the Kinfold home page") },
            { ID_APP_ABOUT,
                QStringLiteral("Display program information, version number and copyright\nAbout") },
            { ID_COMMITTEE, QStringLiteral("Create your family reunion committee") },
            { ID_WEBSITE, QStringLiteral("Create a family reunion home page") },
            { ID_DATES, QStringLiteral("Enter the dates your reunion will be held") },
            { ID_OPTIONS, QStringLiteral("Kinfold options") },
            { ID_BUDGET, QStringLiteral("Create budget categories") },
            { ID_FUNDRAISING, QStringLiteral("Fund raising ideas") },
            { ID_SCHEDULE, QStringLiteral("Plan the activities and meals\nPlan the activities and meals") },
            { ID_EXPENSE_LOG, QStringLiteral("Track the reunion expenses\nTrack the reunion expenses") },
            { ID_THEME, QStringLiteral("Select a theme for your reunion") },
            { ID_BASIC_INFO, QStringLiteral("Enter reunion name, contact information, etc.") },
            { ID_BANK_INFO, QStringLiteral("Enter your bank name, account number, etc.") },
            { ID_ASSIGNMENTS, QStringLiteral("Make and track assignments\nMake and track assignments") },
            { ID_IDEAS,
                QStringLiteral("Family reunion ideas\nIdeas for games, activities, and entertainment") },
            { ID_SHOPPING_LIST, QStringLiteral("Create a shopping list") },
            { ID_REUNION_TYPE, QStringLiteral("What type of reunion should we have?") },
            { ID_MESSAGE_BOARDS, QStringLiteral("Family reunion message boards") },
            { ID_REUNION_SITES, QStringLiteral("Great places to hold a family reunion") },
            { ID_INCOME_LIST,
                QStringLiteral(
                    "Track income from dues, auction, etc.\nTrack income from dues, auction, etc.") },
            { ID_FILE_PRINT,
                QStringLiteral(
                    "Print invitations, labels, forms, etc.\nPrint invitations, labels, forms, etc.") },
            { ID_ADDRESS_BOOK, QStringLiteral("Open family address book\nOpen family address book") },
        };
        s[ID_REGISTRY] = QStringLiteral("Announce your reunion in the %1 reunion registry").arg(service);
        s[ID_VISIT_WEB_SERVICE] = QStringLiteral("Visit %1 on the web\nVisit %1").arg(service);
        return s;
    }();
    return strings;
}

} // namespace

COMMANDTEXT CommandText(int nId)
{
    if (const ReportCommand* report = FindReportCommand(nId))
        return { QString::fromLatin1(report->prompt), QString() };
    const auto it = Strings().find(nId);
    if (it == Strings().end())
        return {};
    const QString& text = it->second;
    const int nBreak = text.indexOf(QLatin1Char('\n'));
    if (nBreak < 0)
        return { text, QString() };
    return { text.left(nBreak), text.mid(nBreak + 1) };
}
