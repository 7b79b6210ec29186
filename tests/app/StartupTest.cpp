/*
 * Tests how the application starts, which reunion file it opens, and what happens when its window
 * closes. One test checks the decisions made from the command line alone; the others run a whole
 * application. They first write profile entries and queue answers for the chooser, the file dialog
 * and the message boxes, and only then start it, because those dialogs run inside the start or the
 * close. Tests with two runs call ExitInstance, destroy m_app and call ForgetOpenFile in between,
 * so that the second start works from the profile and the files on disk.
 */
#include "AppTestFixture.h"

#include "app/AppGlobals.h"
#include "app/ChecklistGeometry.h"
#include "app/ChecklistView.h"
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/SplashWnd.h"
#include "app/WelcomeDlg.h"
#include "controls/KfFileDialog.h"
#include "controls/KfMessageBox.h"
#include "platform/help/HelpWindow.h"
#include "platform/xbase/Xbase.h"
#include "store/ReunionHeader.h"
#include "store/StoreGlobals.h"
#include "util/CIniFile.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TEST(StartupChoice, CommandLineAndSplashSwitches)
{
    kftest::TempFolder folder;
    // The blank matters: an unquoted path reaches the program as two arguments, "My" and
    // "Reunion.kfx", and the first rows below expect them to be joined again with one blank.
    const QString existing = folder.file(QStringLiteral("My Reunion.kfx"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString last = QStringLiteral("/last/SMITH.KFX");

    // Each row's arguments are taken together as one file name. The result is that file when it
    // exists and the last opened one otherwise. In the final row the joined text starts with
    // "-embedding", so it names no existing file even though the second argument alone would.
    const struct {
        const char* name;
        QStringList args;
        QString expected;
    } cases[] = {
        { "no arguments", {}, last },
        { "existing file with blanks, taken whole",
            { folder.path() + QStringLiteral("My"), QStringLiteral("Reunion.kfx") }, existing },
        { "quoted path", { QLatin1Char('"') + existing + QLatin1Char('"') }, existing },
        { "found regardless of case", { folder.path() + QStringLiteral("MY REUNION.KFX") }, existing },
        { "missing file", { folder.file(QStringLiteral("nothere.kfx")) }, last },
        { "switches are part of the text", { QStringLiteral("-embedding"), existing }, last },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The program's own name comes first, as in argv, and must not become part of the file
        // name.
        EXPECT_EQ(
            CReunionApp::StartupPath(QStringList { QStringLiteral("kinfold") } + c.args, last), c.expected);
    }

    // A switch needs a leading slash or dash and must match as a whole word, while its case does
    // not matter. So "-AUTOMATION" suppresses the splash, but "embedding" without a prefix and
    // "/embeddings" with a letter too many leave it on.
    const struct {
        QStringList args;
        bool bSplash;
    } splash[] = {
        { {}, true },
        { { QStringLiteral("/Embedding") }, false },
        { { QStringLiteral("-AUTOMATION") }, false },
        { { QStringLiteral("embedding") }, true },
        { { QStringLiteral("/embeddings") }, true },
    };
    for (const auto& s : splash)
        EXPECT_EQ(CReunionApp::ShowSplashFor(QStringList { QStringLiteral("kinfold") } + s.args), s.bSplash)
            << s.args.join(' ').toStdString();
}

TEST_F(AppTest, FreshStartShowsMaximisedWindowAndWelcome)
{
    // No profile: the chooser runs; its Exit ends without a backup question.
    CWelcomeDlg::PushChoice(CWelcomeDlg::Exit);
    // The start reports success even when the user picks Exit in the chooser; HasExited is what
    // tells that outcome from a normal start.
    ASSERT_TRUE(Start());
    EXPECT_EQ(CWelcomeDlg::Seam::Shown(), 1);
    EXPECT_TRUE(m_app->HasExited());
    EXPECT_TRUE(KfMessageBox::history().empty());
    EXPECT_TRUE(m_app->MainFrame()->windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(IsReunionOpen());

    // The engine context got the program's options.
    EXPECT_EQ(g_code4.accessMode, Access4::denyRW);
    EXPECT_EQ(g_code4.collatingSequence, Collate4::general);
    EXPECT_EQ(g_code4.codePage, 3);
    EXPECT_EQ(g_code4.memSizeMemo, 512);
    EXPECT_TRUE(g_code4.singleOpen);
    // Checks that some handler is set, not which one.
    EXPECT_TRUE(static_cast<bool>(g_code4.errorHandler));
}

TEST_F(AppTest, ClosingAMaximisedWindowKeepsTheSizeRememberedBefore)
{
    // With BackupOnExit at 0 the close below asks no question, so no message box answer has to be
    // queued.
    SetProfile(QStringLiteral("Options"), QStringLiteral("BackupOnExit"), QStringLiteral("0"));
    SetProfile(QStringLiteral("Options"), QStringLiteral("WindowWidth"), QStringLiteral("650"));
    SetProfile(QStringLiteral("Options"), QStringLiteral("WindowHeight"), QStringLiteral("500"));
    ASSERT_TRUE(Start());
    CMainFrame* frame = m_app->MainFrame();
    ASSERT_TRUE(frame->windowState() & Qt::WindowMaximized);
    frame->close();
    // The profile is read again after the close. The default of -1 tells a key that was lost from
    // one that was kept.
    CIniFile ini(Profile());
    // The size of a maximised window is that of the screen. Storing it would replace the 650 by
    // 500 that a later start with a normal window should use.
    EXPECT_EQ(ini.GetInt(QStringLiteral("Options"), QStringLiteral("WindowWidth"), -1), 650);
    EXPECT_EQ(ini.GetInt(QStringLiteral("Options"), QStringLiteral("WindowHeight"), -1), 500);
}

TEST_F(AppTest, NormalWindowWhenMaxOnStartIsOff)
{
    SetProfile(QStringLiteral("Options"), QStringLiteral("MaxOnStart"), QStringLiteral("0"));
    ASSERT_TRUE(Start());
    CMainFrame* frame = m_app->MainFrame();
    EXPECT_FALSE(frame->windowState() & Qt::WindowMaximized);
    // The first time, wide enough for the whole checklist page.
    EXPECT_FALSE(frame->checklist().Geometry().NeedHorzBar())
        << frame->width() << "x" << frame->height() << ", page right "
        << frame->checklist().Geometry().right();
    EXPECT_GE(frame->height(), 480);
    // expandedTo takes the larger value in each direction, so the result equals the available size
    // just when the frame is neither wider nor taller. With 1920x1080 available, a frame of
    // 2000x900 would give 2000x1080 and fail.
    EXPECT_TRUE(frame->screen()->availableGeometry().size().expandedTo(frame->size())
        == frame->screen()->availableGeometry().size());

    // Closing remembers the size ...
    SetProfile(QStringLiteral("Options"), QStringLiteral("BackupOnExit"), QStringLiteral("0"));
    // Taken before the close, because the frame must not be used once the application is
    // destroyed.
    const QSize closed = frame->size();
    frame->close();
    m_app->ExitInstance();
    m_app.reset();
    CIniFile ini(Profile());
    EXPECT_EQ(ini.GetInt(QStringLiteral("Options"), QStringLiteral("WindowWidth"), -1), closed.width());
    EXPECT_EQ(ini.GetInt(QStringLiteral("Options"), QStringLiteral("WindowHeight"), -1), closed.height());

    // ... and the next start opens at the size remembered.
    SetProfile(QStringLiteral("Options"), QStringLiteral("WindowWidth"), QStringLiteral("650"));
    // MaxOnStart is still 0 in the profile, so this start does not maximise the window over the
    // size given here.
    SetProfile(QStringLiteral("Options"), QStringLiteral("WindowHeight"), QStringLiteral("500"));
    ForgetOpenFile();
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_app->MainFrame()->size(), QSize(650, 500));
}

TEST_F(AppTest, CommandLineFileOpensAndLastOpenStays)
{
    const QString first = MakeReunion(QStringLiteral("FIRST"));
    const QString second = MakeReunion(QStringLiteral("SECOND"));
    ForgetOpenFile();
    // The profile names one file and the command line another, so the checks can tell which of
    // them won.
    SetProfile(QStringLiteral("Startup"), QStringLiteral("LastOpen"), first);

    ASSERT_TRUE(Start({ second }));
    EXPECT_EQ(CWelcomeDlg::Seam::Shown(), 0);
    EXPECT_TRUE(IsReunionOpen());
    EXPECT_EQ(g_szReunionDir + g_szReunionName, second);
    // A file given on the command line is opened for this run without becoming the last opened
    // one.
    EXPECT_EQ(LastOpen(), first);
    EXPECT_EQ(m_app->MainFrame()->windowTitle(), QStringLiteral("Kinfold - SECOND"));
}

TEST_F(AppTest, LastOpenInAFolderNamedInAnotherScriptIsRemembered)
{
    // A folder name that Windows-1252 cannot hold, as a Russian desktop
    // names the documents folder.
    ASSERT_TRUE(QDir(m_files.path())
                    .mkpath(QStringLiteral("\u0414\u043e\u043a\u0443\u043c\u0435\u043d\u0442\u044b")));
    const QString first = MakeReunion(QStringLiteral("FIRST"));
    const QString folder
        = m_files.file(QStringLiteral("\u0414\u043e\u043a\u0443\u043c\u0435\u043d\u0442\u044b/"));
    ForgetOpenFile();
    // The profile starts with a file that exists. If the new path were stored badly or not at all,
    // the second run would open FIRST or show the chooser, and the checks at the end would notice.
    SetProfile(QStringLiteral("Startup"), QStringLiteral("LastOpen"), first);
    SetProfile(QStringLiteral("Options"), QStringLiteral("BackupOnExit"), QStringLiteral("0"));
    ASSERT_TRUE(Start());
    ASSERT_EQ(g_szReunionDir + g_szReunionName, first);

    // The file dialog runs inside the command, so its answer has to be set before. The name has no
    // extension; creating the file adds ".kfx".
    KfFileDialog::setNextFileName(folder + QStringLiteral("smith"));
    ASSERT_TRUE(m_app->MainFrame()->OnCmdMsg(cmd::ID_FILE_NEW));
    const QString created = g_szReunionDir + g_szReunionName;
    ASSERT_EQ(created, folder + QStringLiteral("smith.kfx"));
    EXPECT_EQ(LastOpen(), created);
    // Storing the new path must leave the other profile entries as they were.
    EXPECT_EQ(CIniFile(Profile()).GetInt(QStringLiteral("Options"), QStringLiteral("BackupOnExit"), -1), 0);
    m_app->ExitInstance();
    m_app.reset();
    ForgetOpenFile();

    // The next start opens it, not the file opened before it.
    ASSERT_TRUE(Start());
    // The folder comes back exactly as it was named, but the file name comes back in capitals.
    // That is why this is not compared with the path noted at creation.
    EXPECT_EQ(g_szReunionDir + g_szReunionName, folder + QStringLiteral("SMITH.KFX"));
    EXPECT_EQ(CWelcomeDlg::Seam::Shown(), 0);
}

TEST_F(AppTest, LastOpenIsReopenedAndAMissingOneLeadsToTheChooser)
{
    const QString first = MakeReunion(QStringLiteral("FIRST"));
    ForgetOpenFile();
    SetProfile(QStringLiteral("Startup"), QStringLiteral("LastOpen"), first);
    ASSERT_TRUE(Start());
    EXPECT_EQ(g_szReunionDir + g_szReunionName, first);
    EXPECT_EQ(CWelcomeDlg::Seam::Shown(), 0);
    m_app->ExitInstance();
    m_app.reset();
    ForgetOpenFile();

    // Written after ExitInstance, so that nothing the first run stores while ending can replace
    // it.
    SetProfile(
        QStringLiteral("Startup"), QStringLiteral("LastOpen"), m_files.file(QStringLiteral("GONE.KFX")));
    // The missing file leads to the chooser, which needs an answer ready before the start.
    CWelcomeDlg::PushChoice(CWelcomeDlg::Exit);
    ASSERT_TRUE(Start());
    EXPECT_EQ(CWelcomeDlg::Seam::Shown(), 1);
    EXPECT_FALSE(IsReunionOpen());
}

// The last file of the previous run whose header is now a named pipe: the
// start neither waits on it nor opens it, says why, and the chooser runs.
// The pipe holds a valid header, so that a start that reads it without
// looking opens it rather than hanging.
TEST_F(AppTest, ALastOpenFileWhoseHeaderIsANamedPipeIsRefusedWithAMessage)
{
    const QString file = MakeReunion(QStringLiteral("SMITH"));
    ForgetOpenFile();
    // mkfifo fails on a path that exists, so the real header has to go first.
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    // On Linux, opening a pipe for both reading and writing does not wait for a partner.
    // O_NONBLOCK makes a write that finds no room fail instead of hanging the test.
    const int writer = ::open(QFile::encodeName(file).constData(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    // More than one read chunk of a buffered reader.
    QByteArray valid(20000, '\0');
    valid[0] = 1;
    // All 20000 bytes must go in at once. A Linux pipe holds 64 KiB by default, so they fit with
    // nobody reading.
    ASSERT_EQ(::write(writer, valid.constData(), static_cast<size_t>(valid.size())), valid.size());
    SetProfile(QStringLiteral("Startup"), QStringLiteral("LastOpen"), file);
    CWelcomeDlg::PushChoice(CWelcomeDlg::Exit);
    // The descriptor stays open across the start, because a pipe drops its content once nobody
    // holds it open.
    ASSERT_TRUE(Start());
    ::close(writer);
    // Comparing the whole list also proves that this was the one message box shown.
    EXPECT_EQ(BoxTexts(),
        QStringList { QStringLiteral("The reunion file could not be opened.\n\nThe file %1 is not a regular "
                                     "file (it may be a named pipe or a device), so it cannot be the header "
                                     "of a reunion file.")
                          .arg(file) });
    EXPECT_EQ(CWelcomeDlg::Seam::Shown(), 1);
    EXPECT_FALSE(IsReunionOpen());
}

TEST_F(AppTest, WelcomeEscapeAndHelpShowTheChooserAgain)
{
    const QString file = MakeReunion(QStringLiteral("SMITH"));
    ForgetOpenFile();
    // Escape, Help, then Open with a file: three showings, help at the
    // chooser's own topic, and no earlier choice acted on twice.
    CWelcomeDlg::PushChoice(CWelcomeDlg::None);
    CWelcomeDlg::PushChoice(CWelcomeDlg::Help);
    CWelcomeDlg::PushChoice(CWelcomeDlg::Open);
    KfFileDialog::setNextFileName(file);
    // The three choices are used up in the order they were queued; Open then takes its file name
    // from the file dialog.
    ASSERT_TRUE(Start());
    EXPECT_EQ(CWelcomeDlg::Seam::Shown(), 3);
    ASSERT_NE(CHelpWindow::Instance(), nullptr);
    // The help page is named after the topic number in lower-case hexadecimal, so 0x200B8 belongs
    // to topic-200b8.html.
    EXPECT_EQ(CHelpWindow::Instance()->currentTopic(), 0x200B8);
    EXPECT_TRUE(CHelpWindow::Instance()->currentPage().endsWith(QStringLiteral("topic-200b8.html")));
    EXPECT_TRUE(IsReunionOpen());
    EXPECT_EQ(LastOpen(), file);
    // Escape in the chooser merely brings it back; it does not count as Exit.
    EXPECT_FALSE(m_app->HasExited());
}

TEST_F(AppTest, WelcomeCreateThatFailsShowsTheChooserAgain)
{
    // Create cancelled in the file dialog, then Exit.
    CWelcomeDlg::PushChoice(CWelcomeDlg::Create);
    CWelcomeDlg::PushChoice(CWelcomeDlg::Exit);
    ASSERT_TRUE(Start());
    EXPECT_EQ(CWelcomeDlg::Seam::Shown(), 2);
    // The caption proves that Create got as far as the file dialog before the chooser came back.
    EXPECT_EQ(KfFileDialog::lastRequest().caption, QStringLiteral("New Reunion File"));
    EXPECT_TRUE(m_app->HasExited());
}

TEST_F(AppTest, ClosingAsksForABackupAsTheProfileSays)
{
    const QString file = MakeReunion(QStringLiteral("SMITH"));
    ForgetOpenFile();
    SetProfile(QStringLiteral("Startup"), QStringLiteral("LastOpen"), file);
    ASSERT_TRUE(Start());
    CMainFrame* frame = m_app->MainFrame();

    // Cancel keeps the window.
    KfMessageBox::setNextAnswer(IDCANCEL);
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(frame->isVisible());
    ASSERT_EQ(KfMessageBox::history().size(), 1u);
    EXPECT_EQ(KfMessageBox::lastText(), QStringLiteral("Backup the current database before exiting?"));
    // The type holds the button set and the icon in one number; the masks take them apart.
    EXPECT_EQ(KfMessageBox::lastType() & MB_TYPEMASK, MB_YESNOCANCEL);
    EXPECT_EQ(KfMessageBox::lastType() & MB_ICONMASK, MB_ICONQUESTION);

    // Yes runs the backup (its dialog is cancelled here) and still closes.
    KfMessageBox::setNextAnswer(IDYES);
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(KfFileDialog::lastRequest().caption, QStringLiteral("Name of backup file to create?"));
    // A successful close hides the window but leaves the application alive, so the frame is shown
    // again for the next case.
    frame->show();

    // No closes without a backup.
    KfMessageBox::clearHistory();
    KfMessageBox::setNextAnswer(IDNO);
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(KfMessageBox::history().size(), 1u);
    frame->show();

    // BackupOnExit 0 asks nothing.
    KfMessageBox::clearHistory();
    // Changed while the application is running: the next close already obeys it, so the setting is
    // read at closing time and not kept from the start.
    SetProfile(QStringLiteral("Options"), QStringLiteral("BackupOnExit"), QStringLiteral("0"));
    EXPECT_TRUE(frame->close());
    EXPECT_TRUE(KfMessageBox::history().empty());
}

TEST_F(AppTest, SplashSwallowsTheFirstClickAndHidesItself)
{
    // A last file that exists keeps the chooser away, which would otherwise wait in the middle of
    // the start.
    SetProfile(QStringLiteral("Startup"), QStringLiteral("LastOpen"), MakeReunion(QStringLiteral("SMITH")));
    ForgetOpenFile();
    // The application is set up by hand here, with the program name as its one argument, so no
    // switch suppresses the splash.
    m_app = std::make_unique<CReunionApp>();
    STARTUPOPTIONS options;
    options.arguments = { QStringLiteral("kinfold") };
    options.programDir = QStringLiteral(KINFOLD_TEST_DATA_DIR) + QLatin1Char('/');
    options.userDataDir = m_user.path();
    ASSERT_TRUE(m_app->InitInstance(options));
    CSplashWnd* splash = CSplashWnd::Current();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->size(), QSize(423, 317));

    // A click on the frame only hides the splash.
    QWidget* target = m_app->MainFrame();
    bool bReached = false;
    // Notes mouse presses that are delivered to the frame. A press taken away earlier never gets
    // here, and that is how the test sees whether the splash swallowed it.
    struct Probe : QObject {
        bool* reached;
        explicit Probe(bool* r)
            : reached(r)
        {
        }
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::MouseButtonPress)
                *reached = true;
            // Returning false passes the event on, so watching does not change what the frame
            // does.
            return false;
        }
    } probe(&bReached);
    target->installEventFilter(&probe);
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(bReached);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    // The same click at the same place must get through now; without this check, a probe that
    // never fires would also pass the first one.
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(bReached);
    target->removeEventFilter(&probe);

    // Once hidden it never comes back in that run.
    CSplashWnd::ShowSplashScreen(target, QStringLiteral(KINFOLD_TEST_DATA_DIR "/splash.png"));
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
}

TEST_F(AppTest, SplashSwallowsTheFirstKeyEvenWhenItIsAShortcut)
{
    SetProfile(QStringLiteral("Startup"), QStringLiteral("LastOpen"), MakeReunion(QStringLiteral("SMITH")));
    ForgetOpenFile();
    m_app = std::make_unique<CReunionApp>();
    STARTUPOPTIONS options;
    options.arguments = { QStringLiteral("kinfold") };
    options.programDir = QStringLiteral(KINFOLD_TEST_DATA_DIR) + QLatin1Char('/');
    options.userDataDir = m_user.path();
    ASSERT_TRUE(m_app->InitInstance(options));
    CMainFrame* frame = m_app->MainFrame();
    // Qt matches shortcuts for the active window, so the frame must be active before the keys are
    // sent. Otherwise a missing help window would prove nothing.
    frame->activateWindow();
    QCoreApplication::processEvents();
    ASSERT_NE(CSplashWnd::Current(), nullptr);

    // F1 is the frame's help shortcut: the first press only hides the splash.
    QTest::keyClick(frame, Qt::Key_F1);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    EXPECT_EQ(CHelpWindow::Instance(), nullptr);
    // The second press shows that F1 does work here, so the first one was really swallowed.
    QTest::keyClick(frame, Qt::Key_F1);
    EXPECT_NE(CHelpWindow::Instance(), nullptr);
}

TEST_F(AppTest, NewUserCreatesTicksBacksUpAndFindsItAgain)
{
    // First run: the chooser's Create makes a reunion file.
    CWelcomeDlg::PushChoice(CWelcomeDlg::Create);
    KfFileDialog::setNextFileName(m_files.file(QStringLiteral("Family Reunion")));
    ASSERT_TRUE(Start());
    ASSERT_TRUE(IsReunionOpen());
    CMainFrame* frame = m_app->MainFrame();
    // Makes the window large, so that the box to be clicked lies in the visible part of the page.
    frame->resize(900, 900);
    QCoreApplication::processEvents();

    // Tick the first step by clicking its box.
    CChecklistView& view = frame->checklist();
    // The box positions come from the layout, which has to match the new size before BoxRect is
    // asked.
    view.UpdateLayout();
    // Stays -1 if no item has the command. The loop ends at the first match, and the check after
    // it keeps a bad index from being used.
    int row = -1;
    for (int i = 0; i < view.model().count() && row < 0; ++i)
        if (view.model().item(i).nCommandId == cmd::ID_BASIC_INFO)
            row = i;
    ASSERT_GE(row, 0);
    // BoxRect is in page coordinates and the click in viewport coordinates, hence the subtraction:
    // a box centred at y 700 on a page scrolled by 300 is clicked at y 400.
    QTest::mouseClick(
        view.viewport(), Qt::LeftButton, {}, view.BoxRect(row).center() - view.GetScrollOffset());
    EXPECT_TRUE(view.model().item(row).bDone);

    // Quit with a backup.
    KfMessageBox::setNextAnswer(IDYES);
    KfFileDialog::setNextFileName(m_user.file(QStringLiteral("backup.zip")));
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(KfMessageBox::lastText(), QStringLiteral("Backup completed"));
    EXPECT_TRUE(QFileInfo::exists(m_user.file(QStringLiteral("backup.zip"))));
    m_app->ExitInstance();
    m_app.reset();
    ForgetOpenFile();

    // Second run: the same file, with its mark.
    ASSERT_TRUE(Start());
    // The count runs on over both runs. It is still 1 from the first, so the second start did not
    // show the chooser.
    EXPECT_EQ(CWelcomeDlg::Seam::Shown(), 1);
    EXPECT_EQ(g_szReunionName, QStringLiteral("FAMILY REUNION.KFX"));
    CChecklistView& again = m_app->MainFrame()->checklist();
    again.ReloadDoneFlags();
    EXPECT_TRUE(again.model().FindCommand(cmd::ID_BASIC_INFO)->bDone);
    // An item that was never ticked must stay unticked, which rules out a reload that marks
    // everything.
    EXPECT_FALSE(again.model().FindCommand(cmd::ID_ADDRESS_BOOK)->bDone);
}
