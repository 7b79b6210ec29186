#pragma once

#include "app/AppStorePrompter.h"
#include "app/CommandMap.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class CMainFrame;

// Where start-up finds its folders and what it shows; the defaults are the
// real program's, tests give their own.
struct STARTUPOPTIONS {
    QStringList arguments; // the command line, program name first
    QString programDir; // empty: the program's data folder
    QString userDataDir; // empty: the per-user data folder
    bool bShowWindow = true;
};

// The application object: start-up (folders, profile, engine context, main
// window, which reunion file to open, the welcome chooser), the File menu
// commands, About and Exit, and shut-down of the engine context.  It is the
// last target of the command routing.
class CReunionApp : public QObject, public CCommandTarget {
    Q_OBJECT
public:
    CReunionApp();
    ~CReunionApp() override;

    // The start-up sequence; false when the main window could not be made.
    bool InitInstance(const STARTUPOPTIONS& options);
    // Closes whatever the engine still holds.
    int ExitInstance();
    // Runs the welcome chooser until a reunion file is open or the user exits.
    void ChooseStartupFile();

    bool OnCmdMsg(int nId) override;
    CommandState QueryCommand(int nId) const override;

    void OnFileNew();
    void OnFileOpen();
    void OnFileDelete();
    void OnFileRename();
    void OnFileCopy();
    void OnFileBackup();
    void OnFileRestore();
    void OnFileRebuildIndexes();
    void OnAppAbout();
    void OnAppExit();

    // The main window (null before start-up and after the chooser's Exit).
    CMainFrame* MainFrame() const { return m_pMainWnd.get(); }
    // True once the chooser's Exit destroyed the main window.
    bool HasExited() const { return m_bExited; }

    // The path start-up tries: the command-line text after the program name
    // taken whole (surrounding quotes removed) when it names an existing
    // file, else LastOpen.
    static QString StartupPath(const QStringList& arguments, const QString& lastOpen);
    // The splash is shown unless a switch "Embedding" or "Automation" (any
    // case, after '/' or '-') is on the command line.
    static bool ShowSplashFor(const QStringList& arguments);

    // The window title for the open file at openPath: the folder is added
    // when another reunion file of the same name in another folder was
    // opened, created, copied or restored in this run, so the two can be
    // told apart.
    static QString DistinctTitle(const QString& title, const QString& openPath, const QStringList& known);

    // The message filter every event loop consults: the splash first, then
    // F1 inside a dialog.
    bool PreTranslateMessage(QObject* watched, QEvent* event);

    // Texts shown by the file commands.
    static constexpr const char* kMsgNameExists = "A reunion file with that name already exists.";
    static constexpr const char* kMsgInvalidName = "The filename you selected is invalid.";
    static constexpr const char* kMsgCannotOpen = "The reunion file could not be opened.";
    static constexpr const char* kMsgCannotCreate = "The reunion file could not be created.";
    static constexpr const char* kMsgDeleteQuestion = "Delete the current database?  Doing so will remove "
                                                      "all information about this reunion from the disk.";
    static constexpr const char* kReunionFilter = "Reunion file | *.kfx ||";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool OpenAndRemember(const QString& path, bool bRemember);
    void AfterOpenChanged();
    void RestoreAndOpen(bool* pbOpened);
    void Remember(const QString& path);
    void RefreshTitle();

    CAppStorePrompter m_prompter;
    std::unique_ptr<CMainFrame> m_pMainWnd;
    CCommandMap m_map;
    bool m_bExited = false;
    QStringList m_known; // reunion files opened, created, copied or restored in this run
};
