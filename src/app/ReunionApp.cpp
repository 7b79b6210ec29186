#include "app/ReunionApp.h"

#include "app/AboutDlg.h"
#include "app/AppGlobals.h"
#include "app/ChecklistView.h"
#include "app/CommandIds.h"
#include "app/EngineErrorHandler.h"
#include "app/MainFrame.h"
#include "app/PeopleTools.h"
#include "app/PlanningTools.h"
#include "app/Profile.h"
#include "app/ReportTools.h"
#include "app/SplashWnd.h"
#include "app/WebTools.h"
#include "app/WelcomeDlg.h"
#include "controls/KfFileDialog.h"
#include "controls/KfMessageBox.h"
#include "platform/desktop/DesktopFolders.h"
#include "platform/help/HelpTopics.h"
#include "platform/help/HelpWindow.h"
#include "platform/imaging/Imaging.h"
#include "platform/windowing/WindowPlacement.h"
#include "store/Backup.h"
#include "store/CStorePrompter.h"
#include "store/ReunionFile.h"
#include "store/ReunionFileError.h"
#include "store/ReunionHeader.h"
#include "store/ReunionNames.h"
#include "store/StoreGlobals.h"
#include "util/ErrorReporter.h"
#include "util/PathUtil.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QStatusBar>

using namespace cmd;

namespace {

QString Latin(const char* text)
{
    return QString::fromLatin1(text);
}

bool ExistsAnyCase(const QString& path)
{
    return !path.isEmpty() && FileExists(FindFileNoCase(path));
}

void WriteLastOpen(const QString& path)
{
    // The next start opens this file only when the profile could keep it.
    if (!profile::ProfilePath().isEmpty()
        && !profile::WriteProfileString(Latin(profile::kStartup), Latin(profile::kLastOpen), path))
        KfMessageBox::AfxMessageBox(profile::WriteFailureMessage());
}

// Says why a name given for a reunion file cannot be kept; true then.
bool RefuseReunionName(const QString& path)
{
    const QString problem = ReunionNameProblem(GetFileName(path));
    if (problem.isEmpty())
        return false;
    KfMessageBox::AfxMessageBox(problem);
    return true;
}

// The open reunion file's full path.
QString OpenReunionPath()
{
    return g_szReunionDir + g_szReunionName;
}

// The message of a failed open or create with the file and the reason.
QString FailureText(const char* text)
{
    const QString reason = ReunionFileErrorText(LastReunionFileError());
    return reason.isEmpty() ? Latin(text) : Latin(text) + QStringLiteral("\n\n") + reason;
}

} // namespace

CReunionApp::CReunionApp()
{
    m_map.Add(ID_FILE_NEW, [this] { OnFileNew(); });
    m_map.Add(ID_FILE_OPEN, [this] { OnFileOpen(); });
    m_map.Add(ID_FILE_DELETE, [this] { OnFileDelete(); });
    m_map.Add(ID_FILE_RENAME, [this] { OnFileRename(); });
    m_map.Add(ID_FILE_COPY, [this] { OnFileCopy(); });
    m_map.Add(ID_FILE_BACKUP, [this] { OnFileBackup(); });
    m_map.Add(ID_FILE_RESTORE, [this] { OnFileRestore(); });
    m_map.Add(ID_FILE_REBUILD_INDEXES, [this] { OnFileRebuildIndexes(); });
    m_map.Add(ID_APP_ABOUT, [this] { OnAppAbout(); });
    m_map.Add(ID_APP_EXIT, [this] { OnAppExit(); });
}

CReunionApp::~CReunionApp()
{
    if (qApp)
        qApp->removeEventFilter(this);
    SetStorePrompter(nullptr);
    SetErrorReporter({});
    KfFileDialog::setDefaultFolderProvider({});
}

bool CReunionApp::ShowSplashFor(const QStringList& arguments)
{
    static const QRegularExpression kSwitch(
        QStringLiteral("^[/-](embedding|automation)$"), QRegularExpression::CaseInsensitiveOption);
    for (int i = 1; i < arguments.size(); ++i) {
        if (kSwitch.match(arguments[i]).hasMatch())
            return false;
    }
    return true;
}

QString CReunionApp::StartupPath(const QStringList& arguments, const QString& lastOpen)
{
    QString path = arguments.mid(1).join(QLatin1Char(' ')).trimmed();
    // The shell puts quotes around a path with blanks.
    if (path.size() >= 2 && path.startsWith(QLatin1Char('"')) && path.endsWith(QLatin1Char('"')))
        path = path.mid(1, path.size() - 2);
    if (ExistsAnyCase(path))
        return FindFileNoCase(path);
    return lastOpen;
}

bool CReunionApp::InitInstance(const STARTUPOPTIONS& options)
{
    CSplashWnd::EnableSplashScreen(ShowSplashFor(options.arguments));

    g_szProgramDir = WithTrailingSlash(options.programDir.isEmpty() ? ProgramDataDir() : options.programDir);
    g_szUserDataDir = WithTrailingSlash(options.userDataDir.isEmpty() ? UserDataDir() : options.userDataDir);
    if (g_szUserDataDir.isEmpty())
        g_szUserDataDir = g_szProgramDir;
    profile::SetProfileFolder(g_szUserDataDir);
    SetAppDataDir(g_szProgramDir);
    CHelpWindow::SetHelpFolder(g_szProgramDir + QStringLiteral("help/"));

    // The engine context: exclusive use, general collation for new tags,
    // code page 3 in new tables, 512-byte memo blocks, single open.
    code4init(g_code4);
    g_code4.singleOpen = true;
    g_code4.accessMode = Access4::denyRW;
    g_code4.collatingSequence = Collate4::general;
    g_code4.codePage = 3;
    g_code4.memSizeMemo = 512;
    engineerror::Install(g_code4);
    RegisterWebTools();

    LoadImagingLibraries();
    QApplication::setWindowIcon(QIcon(g_szProgramDir + QStringLiteral("kinfold.png")));

    // The store's questions, progress and title go to our dialogs and window.
    SetStorePrompter(&m_prompter);
    SetErrorReporter([](const QString& text) { KfMessageBox::AfxMessageBox(text); });
    // File dialogs start in the open reunion file's folder.
    KfFileDialog::setDefaultFolderProvider([] { return IsReunionOpen() ? g_szReunionDir : QString(); });
    qApp->installEventFilter(this);

    RegisterPlanningTools();
    RegisterPeopleTools();
    RegisterReportTools();
    m_pMainWnd = std::make_unique<CMainFrame>(this);
    // Dialogs that name no owner open over the main window.
    SetMainDialogOwner(m_pMainWnd.get());
    if (!m_pMainWnd->OnCreate(g_szProgramDir))
        return false;
    m_prompter.SetTitleSink([this](const QString& title) {
        if (m_pMainWnd)
            m_pMainWnd->setWindowTitle(
                DistinctTitle(title, IsReunionOpen() ? OpenReunionPath() : QString(), m_known));
    });
    m_prompter.SetStatusSink([this](const QString& text) {
        if (m_pMainWnd)
            m_pMainWnd->statusBar()->showMessage(text);
    });
    m_pMainWnd->SetBackupHandler([] { BackupReunionFile(); });
    if (options.bShowWindow) {
        // Also the size it takes when a maximised window is restored.
        m_pMainWnd->resize(m_pMainWnd->StartSize());
        if (profile::MaxOnStart() == 1)
            m_pMainWnd->showMaximized();
        else
            m_pMainWnd->show();
    }

    const QString path = StartupPath(options.arguments, profile::LastOpen());
    // A rename that was stopped may have taken the header's name already;
    // opening finishes it under the new name.
    if (ExistsAnyCase(path) || HasUnfinishedOperation(path)) {
        const bool existed = ExistsAnyCase(path);
        const ReunionOpenResult opened = TryOpenReunionFile(existed ? FindFileNoCase(path) : path);
        if (opened == ReunionOpenResult::Opened && !existed)
            WriteLastOpen(OpenReunionPath());
        // The welcome chooser comes next; the user is told why the file
        // of the last run did not open (one open elsewhere was said).
        if (opened == ReunionOpenResult::Failed)
            KfMessageBox::AfxMessageBox(FailureText(kMsgCannotOpen));
        AfterOpenChanged();
    }
    ChooseStartupFile();
    return true;
}

int CReunionApp::ExitInstance()
{
    code4initUndo(g_code4);
    return 0;
}

QString CReunionApp::DistinctTitle(const QString& title, const QString& openPath, const QStringList& known)
{
    if (openPath.isEmpty())
        return title;
    const QString name = GetFileName(openPath);
    const QString folder = GetFolder(openPath);
    for (const QString& other : known) {
        if (GetFileName(other).compare(name, Qt::CaseInsensitive) == 0
            && GetFolder(other).compare(folder, Qt::CaseSensitive) != 0) {
            QString shown = folder;
            if (shown.size() > 1 && shown.endsWith(QLatin1Char('/')))
                shown.chop(1);
            return title + QStringLiteral(" (") + shown + QLatin1Char(')');
        }
    }
    return title;
}

void CReunionApp::Remember(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!path.isEmpty() && !m_known.contains(absolute))
        m_known << absolute;
}

void CReunionApp::RefreshTitle()
{
    if (m_pMainWnd && IsReunionOpen())
        m_pMainWnd->setWindowTitle(DistinctTitle(MainTitle(), OpenReunionPath(), m_known));
}

void CReunionApp::AfterOpenChanged()
{
    if (IsReunionOpen())
        Remember(OpenReunionPath());
    RefreshTitle();
    g_bReloadChecklist = 1;
    if (m_pMainWnd)
        m_pMainWnd->checklist().InvalidateChecklist();
}

void CReunionApp::ChooseStartupFile()
{
    if (IsReunionOpen() || !m_pMainWnd)
        return;
    // The chooser opens centred on the main window, so the window manager
    // must have placed that first.
    WaitUntilPlaced(m_pMainWnd.get());
    CWelcomeDlg dlg(m_pMainWnd.get());
    for (;;) {
        dlg.m_nChoice = CWelcomeDlg::None;
        dlg.DoModal();
        switch (dlg.m_nChoice) {
        case CWelcomeDlg::Create:
            OnFileNew();
            if (IsReunionOpen())
                return;
            break;
        case CWelcomeDlg::Open:
            OnFileOpen();
            if (IsReunionOpen())
                return;
            break;
        case CWelcomeDlg::Restore: {
            bool bOpened = false;
            RestoreAndOpen(&bOpened);
            if (bOpened)
                return;
            break;
        }
        case CWelcomeDlg::Help: {
            CHelpWindow* help = CHelpWindow::PrepareTopic(kHelpDialogBase + IDD_WELCOME, &dlg);
            // The chooser shows again at once; help opens in front of it
            // once the window manager has put it back on screen.
            BringToFrontAfterNextActivation(help, &dlg);
        } break;
        case CWelcomeDlg::Exit:
            m_bExited = true;
            m_pMainWnd->DestroyWindow();
            return;
        default:
            break;
        }
    }
}

bool CReunionApp::OnCmdMsg(int nId)
{
    return m_map.OnCmdMsg(nId);
}

CommandState CReunionApp::QueryCommand(int nId) const
{
    return m_map.QueryCommand(nId);
}

bool CReunionApp::OpenAndRemember(const QString& path, bool bRemember)
{
    const ReunionOpenResult opened = TryOpenReunionFile(path);
    if (opened == ReunionOpenResult::InUse)
        return false; // the user has been told where it is open
    if (opened != ReunionOpenResult::Opened || !IsReunionOpen()) {
        KfMessageBox::AfxMessageBox(FailureText(kMsgCannotOpen));
        return false;
    }
    if (bRemember)
        WriteLastOpen(OpenReunionPath());
    AfterOpenChanged();
    return true;
}

void CReunionApp::OnFileNew()
{
    const QString chosen = KfFileDialog::getSaveFileName(m_pMainWnd.get(), QStringLiteral("New Reunion File"),
        QString(), Latin(kReunionFilter), QStringLiteral("kfx"), false);
    if (chosen.isEmpty())
        return;
    const QString path = GetFolder(chosen) + TypedReunionName(chosen);
    if (RefuseReunionName(path))
        return;
    if (ExistsAnyCase(path)) {
        KfMessageBox::AfxMessageBox(Latin(kMsgNameExists));
        return;
    }
    if (!CreateReunionFile(path)) {
        // Say which file and why rather than leave the user wondering
        // where the file went.
        KfMessageBox::AfxMessageBox(FailureText(kMsgCannotCreate));
        return;
    }
    WriteLastOpen(OpenReunionPath());
    AfterOpenChanged();
}

void CReunionApp::OnFileOpen()
{
    const QString chosen
        = KfFileDialog::getOpenFileName(m_pMainWnd.get(), QStringLiteral("Reunion file to open?"),
            QStringLiteral("*.kfx"), Latin(kReunionFilter), QStringLiteral("kfx"));
    if (chosen.isEmpty())
        return;
    const QString path = ForceExtension(chosen, QStringLiteral("kfx"));
    if (!ExistsAnyCase(path)) {
        KfMessageBox::AfxMessageBox(Latin(kMsgInvalidName));
        return;
    }
    OpenAndRemember(FindFileNoCase(path), true);
}

void CReunionApp::OnFileDelete()
{
    if (KfMessageBox::AfxMessageBox(Latin(kMsgDeleteQuestion), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
        != IDYES)
        return;
    DeleteReunionFile();
    AfterOpenChanged();
    ChooseStartupFile();
}

void CReunionApp::OnFileRename()
{
    const QString chosen = KfFileDialog::getSaveFileName(m_pMainWnd.get(),
        QStringLiteral("New name for this family reunion file?"), g_szReunionDir, Latin(kReunionFilter),
        QStringLiteral("kfx"), false);
    if (chosen.isEmpty())
        return;
    // Only the name counts: the file stays in its folder.
    if (RefuseReunionName(TypedReunionName(chosen)))
        return;
    const QString before = QFileInfo(OpenReunionPath()).absoluteFilePath();
    if (RenameReunionFile(GetFileName(chosen))) {
        // The old name is gone; the new one counts when another copy of it
        // is opened, so the title can tell the two apart.
        m_known.removeAll(before);
        Remember(OpenReunionPath());
        RefreshTitle();
    }
    WriteLastOpen(OpenReunionPath());
}

void CReunionApp::OnFileCopy()
{
    const QString chosen = KfFileDialog::getSaveFileName(m_pMainWnd.get(),
        QStringLiteral("File name to copy this reunion file to?"), g_szReunionDir, Latin(kReunionFilter),
        QStringLiteral("kfx"), false);
    if (chosen.isEmpty())
        return;
    if (RefuseReunionName(chosen))
        return;
    // Two files of one name in two folders: the title shows which is open.
    if (CopyReunionFile(chosen)) {
        Remember(chosen);
        RefreshTitle();
    }
}

void CReunionApp::OnFileBackup()
{
    BackupReunionFile();
}

void CReunionApp::RestoreAndOpen(bool* pbOpened)
{
    *pbOpened = false;
    QString path;
    if (!RestoreReunionFile(path))
        return;
    *pbOpened = OpenAndRemember(path, true);
}

void CReunionApp::OnFileRestore()
{
    bool bOpened = false;
    RestoreAndOpen(&bOpened);
}

void CReunionApp::OnFileRebuildIndexes()
{
    PackReunionFile();
}

void CReunionApp::OnAppAbout()
{
    CAboutDlg dlg(m_pMainWnd.get());
    dlg.DoModal();
}

void CReunionApp::OnAppExit()
{
    if (m_pMainWnd)
        m_pMainWnd->close();
}

bool CReunionApp::PreTranslateMessage(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    if (CSplashWnd::PreTranslateAppMessage(event))
        return true;
    ForwardActivationToModal(watched, event);
    // F1 on a highlighted menu item opens that command's topic; inside a
    // dialog, the dialog's own topic.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
            if (auto* menu = qobject_cast<QMenu*>(watched)) {
                const QAction* action = menu->activeAction();
                if (action && action->data().toInt() != 0) {
                    const int nCommandId = action->data().toInt();
                    // The whole menu chain closes, as when an item is chosen.
                    while (QWidget* popup = QApplication::activePopupWidget())
                        popup->close();
                    CHelpWindow::ShowTopic(kHelpCommandBase + nCommandId);
                    return true;
                }
            }
            if (QWidget* modal = QApplication::activeModalWidget()) {
                const QVariant topic = modal->property("kfHelpTopic");
                CHelpWindow::ShowTopic(topic.isValid() ? topic.toInt() : kHelpContents);
                return true;
            }
        }
    }
    return false;
}

bool CReunionApp::eventFilter(QObject* watched, QEvent* event)
{
    return PreTranslateMessage(watched, event) || QObject::eventFilter(watched, event);
}
