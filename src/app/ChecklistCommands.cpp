/*
 * Maps the checklist's command ids to actions and reports whether each is available. Commands with
 * a tool run through the tool registry, with a context that links the tool to its step's done
 * mark. The others open the options dialog, a help topic or a web page. The constructor fills the
 * map, and OnCmdMsg and QueryCommand then only look things up in it.
 */
#include "app/ChecklistCommands.h"

#include "app/ChecklistView.h"
#include "app/CommandIds.h"
#include "app/OptionsDlg.h"
#include "app/Profile.h"
#include "app/ToolRegistry.h"
#include "app/WebService.h"
#include "controls/KfMessageBox.h"
#include "platform/desktop/ShellOpen.h"
#include "platform/help/HelpTopics.h"
#include "platform/help/HelpWindow.h"
#include "reports/ui/ReportCommands.h"

using namespace cmd;

namespace {

// The commands whose tools come from the planning and web subsystems (the
// report commands come from their table); each is greyed out until its tool
// registers.
constexpr int kToolCommands[] = {
    ID_ADDRESS_BOOK,
    ID_COMMITTEE,
    ID_ASSIGNMENTS,
    ID_SCHEDULE,
    ID_BUDGET,
    ID_EXPENSE_LOG,
    ID_INCOME_LIST,
    ID_SHOPPING_LIST,
    ID_BASIC_INFO,
    ID_THEME,
    ID_LOCATION,
    ID_LODGING,
    ID_BANK_INFO,
    ID_DATES,
    ID_WEBSITE,
};

// What a tool sees of the checklist step it was started from.
class CViewToolContext : public CToolContext {
public:
    CViewToolContext(CChecklistView& view, int nCommandId)
        : m_view(view)
        , m_nCommandId(nCommandId)
    {
        // A command that is no checklist item leaves the key empty, and StoreDone then does
        // nothing.
        if (const CHECKITEM* item = view.model().FindCommand(nCommandId))
            m_strKey = item->szKey;
    }

    int CommandId() const override { return m_nCommandId; }
    QWidget* ParentWindow() const override { return m_view.window(); }
    int GetDone() override { return m_view.GetDone(m_strKey) ? 1 : 0; }
    void StoreDone(int bDone) override
    {
        if (!m_strKey.isEmpty())
            m_view.StoreDone(m_nCommandId, m_strKey, bDone != 0);
    }

private:
    CChecklistView& m_view;
    int m_nCommandId;
    QString m_strKey;
};

} // namespace

// The stored actions capture this, so they stay bound to this very object: a copy's map would
// still call the original.
CChecklistCommands::CChecklistCommands(CChecklistView& view)
    : m_view(view)
{
    // The second function is asked at query time, not now, so a tool that registers later enables
    // its command without a change to the map. The id is captured by value because the loop
    // variables below are gone by the time the actions run.
    const auto addTool = [this](int nId) {
        m_map.Add(
            nId, [this, nId] { RunTool(nId); }, [nId] { return CToolRegistry::Has(nId); });
    };
    for (const int nId : kToolCommands)
        addTool(nId);
    for (const ReportCommand& report : ReportCommandTable())
        addTool(report.nId);
    // These commands need no registered tool and are added without an availability test.
    m_map.Add(ID_OPTIONS, [this] { OnOptions(); });
    m_map.Add(ID_FUNDRAISING, [this] { OnFundraising(); });
    m_map.Add(ID_IDEAS, [this] { OnIdeas(); });
    m_map.Add(ID_REUNION_TYPE, [this] { OnReunionType(); });
    m_map.Add(ID_LOCATION_IDEAS, [this] { OnLocationIdeas(); });
    m_map.Add(ID_HOME_PAGE, [this] { OnHomePage(); });
    m_map.Add(ID_VISIT_WEB_SERVICE, [this] { OnVisitWebService(); });
    m_map.Add(ID_REGISTRY, [this] { OnRegistry(); });
    m_map.Add(ID_REUNION_SITES, [this] { OnReunionSites(); });
    m_map.Add(ID_MESSAGE_BOARDS, [this] { OnMessageBoards(); });
}

bool CChecklistCommands::OnCmdMsg(int nId)
{
    return m_map.OnCmdMsg(nId);
}

CommandState CChecklistCommands::QueryCommand(int nId) const
{
    return m_map.QueryCommand(nId);
}

void CChecklistCommands::RunTool(int nCommandId)
{
    // The context lives on the stack, so a tool must not keep a reference to it after Run returns.
    CViewToolContext context(m_view, nCommandId);
    CToolRegistry::Run(nCommandId, context);
}

void CChecklistCommands::OnOptions()
{
    COptionsDlg dlg(m_view.window());
    // The dialog starts from the stored settings, and nothing is written back if it is rejected.
    dlg.m_bMaxOnStart = profile::MaxOnStart();
    dlg.m_bBackupOnExit = profile::BackupOnExit();
    if (dlg.DoModal() == QDialog::Rejected)
        return;
    const QString options = QString::fromLatin1(profile::kOptions);
    // Both writes are made before either result is tested, so a failure of the first does not cost
    // the user the second choice. One message covers both.
    const bool maxWritten
        = profile::WriteProfileInt(options, QString::fromLatin1(profile::kMaxOnStart), dlg.m_bMaxOnStart);
    const bool backupWritten
        = profile::WriteProfileInt(options, QString::fromLatin1(profile::kBackupOnExit), dlg.m_bBackupOnExit);
    // The choices hold only as long as the profile keeps them.
    if (!maxWritten || !backupWritten)
        KfMessageBox::AfxMessageBox(profile::WriteFailureMessage());
}

void CChecklistCommands::OpenHelpTopic(int nTopic)
{
    CHelpWindow::ShowTopic(nTopic);
}

// The path is turned into a full address by the web service helper. If no browser starts, the same
// address is shown to the user, so the page can still be reached by hand.
void CChecklistCommands::OpenWebPage(const QString& path)
{
    const QString url = webservice::PageUrl(path);
    if (!ShellOpen(url))
        KfMessageBox::AfxMessageBox(NoBrowserMessage(url));
}

QString CChecklistCommands::NoBrowserMessage(const QString& url)
{
    return QStringLiteral("No web browser could be started for this page.  Its address, which you can copy "
                          "into a browser:\n\n%1")
        .arg(url);
}

void CChecklistCommands::OnFundraising()
{
    // A command's help topic number is the help base plus its command id, so changing an id also
    // changes the topic that is opened.
    OpenHelpTopic(kHelpCommandBase + ID_FUNDRAISING);
}

void CChecklistCommands::OnIdeas()
{
    OpenHelpTopic(kHelpCommandBase + ID_IDEAS);
}

void CChecklistCommands::OnReunionType()
{
    OpenHelpTopic(kHelpCommandBase + ID_REUNION_TYPE);
}

void CChecklistCommands::OnLocationIdeas()
{
    OpenHelpTopic(kHelpCommandBase + ID_LOCATION_IDEAS);
}

void CChecklistCommands::OnHomePage()
{
    OpenWebPage(QStringLiteral("/kinfold"));
}

void CChecklistCommands::OnVisitWebService()
{
    OpenWebPage(QString());
}

void CChecklistCommands::OnRegistry()
{
    OpenWebPage(QStringLiteral("/registry.htm"));
}

void CChecklistCommands::OnReunionSites()
{
    OpenWebPage(QStringLiteral("/sites.htm"));
}

void CChecklistCommands::OnMessageBoards()
{
    OpenWebPage(QStringLiteral("/kinfold/msgbrds.htm"));
}
