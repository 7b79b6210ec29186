#pragma once

#include "app/CommandMap.h"

#include <QString>

class CChecklistView;
class QWidget;

// The handlers behind the Tools, Reports and Internet commands and the
// checklist steps: the planning tools (through the tool registry), Options,
// the help topics and the pages of the maker's web service.
class CChecklistCommands : public CCommandTarget {
public:
    explicit CChecklistCommands(CChecklistView& view);

    bool OnCmdMsg(int nId) override;
    CommandState QueryCommand(int nId) const override;

    void OnOptions();
    void OnFundraising();
    void OnIdeas();
    void OnReunionType();
    void OnLocationIdeas();
    void OnHomePage();
    void OnVisitWebService();
    void OnRegistry();
    void OnReunionSites();
    void OnMessageBoards();

    // Opens a help topic (0x10000 + command for the idea pages).
    static void OpenHelpTopic(int nTopic);
    // Opens a page of the maker's web service in the user's browser; when
    // none can be started, the user is told the address.
    static void OpenWebPage(const QString& path);
    static QString NoBrowserMessage(const QString& url);

private:
    void RunTool(int nCommandId);

    CChecklistView& m_view;
    CCommandMap m_map;
};
