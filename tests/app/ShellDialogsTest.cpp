/*
 * Tests the smaller windows and texts around the main frame: options, the start-up chooser, the
 * text prompt, the engine error box, command texts, lock key indicators and help. Dialogs are
 * driven in two ways, by a function pushed on a Seam before the dialog opens, or by a timer that
 * fires once exec() runs its event loop. The AppTest cases start the whole application from a
 * LastOpen entry; the others build just the object they need. The error terminator and the lock
 * key source are global, so the tests that set them also reset them.
 */
#include "AppTestFixture.h"

#include "app/ChecklistView.h"
#include "app/CommandIds.h"
#include "app/CommandTexts.h"
#include "app/EngineErrorHandler.h"
#include "app/LockKeys.h"
#include "app/MainFrame.h"
#include "app/MainMenus.h"
#include "app/OptionsDlg.h"
#include "app/WelcomeDlg.h"
#include "controls/EnterTextDlg.h"
#include "controls/KfMessageBox.h"
#include "platform/help/HelpTopics.h"
#include "platform/help/HelpWindow.h"
#include "platform/xbase/Xbase.h"
#include "util/CIniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <optional>

using namespace cmd;

TEST_F(AppTest, OptionsAreWrittenUnlessCancelled)
{
    SetProfile(QStringLiteral("Startup"), QStringLiteral("LastOpen"), MakeReunion(QStringLiteral("smith")));
    ForgetOpenFile();
    ASSERT_TRUE(Start());
    CMainFrame* frame = m_app->MainFrame();
    // Made before any dialog runs, yet it must see what the dialogs write later. The fallback -1
    // tells a missing entry from a stored 0 or 1.
    const CIniFile ini(Profile());

    // Cancel after clearing both boxes: nothing is written.
    COptionsDlg::Seam::Push([](COptionsDlg& dlg) {
        // The profile has no such entries yet, so these checks show that both options are on by
        // default.
        EXPECT_TRUE(dlg.maxOnStartBox()->isChecked());
        EXPECT_TRUE(dlg.backupOnExitBox()->isChecked());
        dlg.maxOnStartBox()->setChecked(false);
        return static_cast<int>(QDialog::Rejected);
    });
    ASSERT_TRUE(frame->OnCmdMsg(ID_OPTIONS));
    EXPECT_EQ(ini.GetInt(QStringLiteral("Options"), QStringLiteral("MaxOnStart"), -1), -1);

    // OK with both cleared: the next start is normal-sized and asks nothing on close.
    COptionsDlg::Seam::Push([](COptionsDlg& dlg) {
        dlg.maxOnStartBox()->setChecked(false);
        dlg.backupOnExitBox()->setChecked(false);
        return static_cast<int>(QDialog::Accepted);
    });
    ASSERT_TRUE(frame->OnCmdMsg(ID_OPTIONS));
    EXPECT_EQ(ini.GetInt(QStringLiteral("Options"), QStringLiteral("MaxOnStart"), -1), 0);
    EXPECT_EQ(ini.GetInt(QStringLiteral("Options"), QStringLiteral("BackupOnExit"), -1), 0);

    // The first application is ended and destroyed before the second one starts, so the new frame
    // can know the options only from the profile.
    m_app->ExitInstance();
    m_app.reset();
    ForgetOpenFile();
    ASSERT_TRUE(Start());
    EXPECT_FALSE(m_app->MainFrame()->windowState() & Qt::WindowMaximized);
    KfMessageBox::clearHistory();
    // close() returns false if the frame refuses to close. A question about a backup would have
    // left an entry in the history.
    EXPECT_TRUE(m_app->MainFrame()->close());
    EXPECT_TRUE(KfMessageBox::history().empty());
}

TEST_F(AppTest, OptionsThatCannotBeSavedAreReported)
{
    SetProfile(QStringLiteral("Startup"), QStringLiteral("LastOpen"), MakeReunion(QStringLiteral("smith")));
    ForgetOpenFile();
    ASSERT_TRUE(Start());
    CMainFrame* frame = m_app->MainFrame();
    // A folder where the profile was: no write to it can succeed.
    ASSERT_TRUE(QFile::remove(Profile()));
    ASSERT_TRUE(QDir().mkpath(Profile()));
    COptionsDlg::Seam::Push([](COptionsDlg& dlg) {
        dlg.maxOnStartBox()->setChecked(false);
        return static_cast<int>(QDialog::Accepted);
    });
    KfMessageBox::clearHistory();
    ASSERT_TRUE(frame->OnCmdMsg(ID_OPTIONS));
    ASSERT_EQ(KfMessageBox::history().size(), 1u);
    EXPECT_EQ(KfMessageBox::history()[0].text,
        QStringLiteral("The settings could not be saved in %1.").arg(Profile()));
    // rmdir removes only an empty folder, so this also shows that nothing was written inside it,
    // and it frees the path again.
    ASSERT_TRUE(QDir().rmdir(Profile()));
}

// Every button ends the dialog with Accepted, Help and Exit included, so a caller has to look at
// m_nChoice to learn what was pressed. Rejected comes with the choice None.
TEST(ShellDialogs, WelcomeButtonsSetTheChoiceAndEndWithOk)
{
    const struct {
        const char* button;
        int choice;
    } cases[] = {
        { "IDC_CREATE", CWelcomeDlg::Create },
        { "IDC_OPEN", CWelcomeDlg::Open },
        { "IDC_RESTORE", CWelcomeDlg::Restore },
        { "IDC_HELP", CWelcomeDlg::Help },
        { "IDC_EXIT", CWelcomeDlg::Exit },
    };
    for (const auto& c : cases) {
        CWelcomeDlg dlg;
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Welcome to Kinfold"));
        auto* button = dlg.findChild<QPushButton*>(QString::fromLatin1(c.button));
        // Has to stop the test here: without a button to click, exec() below would never return.
        ASSERT_NE(button, nullptr) << c.button;
        // A timer of zero fires as soon as exec() handles events. A click before exec() would end
        // a dialog that is not running yet.
        QTimer::singleShot(0, button, &QPushButton::click);
        EXPECT_EQ(dlg.exec(), QDialog::Accepted) << c.button;
        EXPECT_EQ(dlg.m_nChoice, c.choice);
    }
    // Escape leaves the choice at none.
    CWelcomeDlg dlg;
    QTimer::singleShot(0, &dlg, [&dlg] { QTest::keyClick(&dlg, Qt::Key_Escape); });
    EXPECT_EQ(dlg.exec(), QDialog::Rejected);
    EXPECT_EQ(dlg.m_nChoice, CWelcomeDlg::None);
}

TEST(ShellDialogs, WelcomeButtonWithTheFocusTakesEnter)
{
    // The chooser has no OK button: Enter and Return press the button that
    // has the focus, as Tab moves it from one choice to the next.
    const struct {
        const char* button;
        Qt::Key key;
        int choice;
    } cases[] = {
        { "IDC_CREATE", Qt::Key_Return, CWelcomeDlg::Create },
        { "IDC_OPEN", Qt::Key_Enter, CWelcomeDlg::Open },
        { "IDC_RESTORE", Qt::Key_Return, CWelcomeDlg::Restore },
        { "IDC_HELP", Qt::Key_Return, CWelcomeDlg::Help },
        { "IDC_EXIT", Qt::Key_Enter, CWelcomeDlg::Exit },
    };
    for (const auto& c : cases) {
        CWelcomeDlg dlg;
        auto* button = dlg.findChild<QPushButton*>(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr) << c.button;
        // The focus is set inside the event loop because a widget can take it only once its window
        // is shown. Capturing c by reference works since exec() returns before the loop moves on.
        QTimer::singleShot(0, button, [button, &c] {
            button->setFocus();
            QTest::keyClick(button, c.key);
        });
        // Ends a chooser that ignored the key, so the case fails rather than hangs.
        QTimer::singleShot(1000, &dlg, &QDialog::reject);
        EXPECT_EQ(dlg.exec(), QDialog::Accepted) << c.button;
        EXPECT_EQ(dlg.m_nChoice, c.choice) << c.button;
    }
}

TEST(ShellDialogs, EnterTextTitleAndLimit)
{
    {
        CEnterTextDlg dlg;
        dlg.m_nMaxLen = 5;
        dlg.m_strText = QStringLiteral("1");
        // The old text is removed first, as it would use up one of the five places. Of the seven
        // keys only the first five are taken, which gives 12345.
        CEnterTextDlg::Seam::Push([](CEnterTextDlg& d) {
            d.edit()->clear();
            QTest::keyClicks(d.edit(), QStringLiteral("1234567"));
            return static_cast<int>(QDialog::Accepted);
        });
        EXPECT_EQ(dlg.DoModal(), QDialog::Accepted);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Enter Text"));
        EXPECT_EQ(dlg.m_strText, QStringLiteral("12345"));
    }
    {
        CEnterTextDlg dlg;
        dlg.m_strTitle = QStringLiteral("Go to which page number?");
        dlg.m_strText = QStringLiteral("1");
        // The key changes the edit field, but a rejected dialog must not copy it back: m_strText
        // stays "1". The title is now the one set by the caller; the block above shows the default
        // for an empty one.
        CEnterTextDlg::Seam::Push([](CEnterTextDlg& d) {
            QTest::keyClicks(d.edit(), QStringLiteral("9"));
            return static_cast<int>(QDialog::Rejected);
        });
        EXPECT_EQ(dlg.DoModal(), QDialog::Rejected);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Go to which page number?"));
        EXPECT_EQ(dlg.m_strText, QStringLiteral("1"));
    }
}

TEST(ShellDialogs, EnterTextIsWideEnoughForItsTitle)
{
    // The title is the dialog's only prompt: it must not be cut in the title bar.
    for (const char* title : { "Go to which page number?", "Enter Text",
             "Name of the committee member to add to the list of helpers?" }) {
        CEnterTextDlg dlg;
        dlg.m_strTitle = QString::fromLatin1(title);
        // Called directly, without DoModal, so the dialog gets its title and size without being
        // shown.
        dlg.OnInitDialog();
        dlg.adjustSize();
        // Title bars use a bold font, often larger than the dialog's own.
        QFont bold = dlg.font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        // Asks for the width of the bold title plus a quarter, and four line heights on top. With
        // a title of 200 pixels and a height of 16 that is 250 + 64 = 314 pixels.
        EXPECT_GE(dlg.width(), metrics.horizontalAdvance(dlg.windowTitle()) * 5 / 4 + 4 * metrics.height())
            << title;
    }
}

// Sends two errors through the installed handler. Both must show a box, but only the memory error
// may reach the terminator; a file that cannot be opened lets the program go on.
TEST(ShellDialogs, EngineErrorsShowTheBoxAndSevereOnesEndTheProgram)
{
    KfMessageBox::setHeadless(true);
    KfMessageBox::clearHistory();
    std::vector<int> ended;
    // Takes the place of ending the program, which would end the test run as well. It holds a
    // reference to the local vector, so it has to be removed again before the test returns.
    engineerror::SetTerminator([&](int nCode) { ended.push_back(nCode); });
    Code4 c4;
    engineerror::Install(c4);
    c4.errorHandler(e4open, 42, "cannot open SMITHR.DBF");
    c4.errorHandler(e4memory, 7, "out of memory");
    engineerror::SetTerminator({});

    ASSERT_EQ(KfMessageBox::history().size(), 2u);
    EXPECT_EQ(KfMessageBox::history()[0].caption, QStringLiteral("CODEBASE ERROR"));
    // The box shows the error as its number: e4open appears as -60, next to the second code 42 and
    // the description.
    EXPECT_TRUE(KfMessageBox::history()[0].text.contains(QStringLiteral("-60")));
    EXPECT_TRUE(KfMessageBox::history()[0].text.contains(QStringLiteral("42")));
    EXPECT_TRUE(KfMessageBox::history()[0].text.contains(QStringLiteral("cannot open SMITHR.DBF")));
    EXPECT_EQ(ended, std::vector<int> { e4memory });
}

// Covers commands with both texts, with a prompt only and with neither. Even ID_LOCATION, which
// has no texts, must have a menu action, and the action's status tip must equal the prompt.
TEST_F(AppTest, PromptsAndTooltipsComeFromTheCommandTexts)
{
    SetProfile(QStringLiteral("Startup"), QStringLiteral("LastOpen"), MakeReunion(QStringLiteral("smith")));
    ForgetOpenFile();
    ASSERT_TRUE(Start());
    const struct {
        int nId;
        const char* prompt;
        const char* tooltip;
    } cases[] = {
        { ID_FILE_NEW, "Create a new family reunion file", "Create a new reunion file" },
        { ID_IDEAS, "Family reunion ideas", "Ideas for games, activities, and entertainment" },
        { ID_FILE_PRINT, "Print invitations, labels, forms, etc.", "Print invitations, labels, forms, etc." },
        { ID_REPORT_PHONE_LIST, "Print a phone list", "" },
        { ID_LOCATION, "", "" },
    };
    for (const auto& c : cases) {
        const COMMANDTEXT text = CommandText(c.nId);
        EXPECT_EQ(text.prompt, QString::fromLatin1(c.prompt)) << c.nId;
        EXPECT_EQ(text.tooltip, QString::fromLatin1(c.tooltip)) << c.nId;
        QAction* action = m_app->MainFrame()->menus().Action(c.nId);
        ASSERT_NE(action, nullptr) << c.nId;
        EXPECT_EQ(action->statusTip(), text.prompt);
    }
    // The window's title names the open file.
    EXPECT_EQ(m_app->MainFrame()->windowTitle(), QStringLiteral("Kinfold - SMITH"));
}

TEST_F(AppTest, StatusBarIndicatorsShowTheLockKeysThatAreOn)
{
    SetProfile(QStringLiteral("Startup"), QStringLiteral("LastOpen"), MakeReunion(QStringLiteral("smith")));
    ForgetOpenFile();
    // The source reads this variable through a reference, so the test changes the keys by
    // assigning to it. While it is empty the source reports that the state is unknown.
    std::optional<LockKeyStates> states;
    SetLockKeySource([&states] { return states; });
    // Resets the source also when an ASSERT leaves the test early. It is declared after states and
    // so destroyed before it; the application, which belongs to the fixture, lives longer and must
    // not ask a source that refers to a dead variable.
    struct SourceReset {
        ~SourceReset() { SetLockKeySource({}); }
    } reset;
    ASSERT_TRUE(Start());
    CMainFrame* frame = m_app->MainFrame();
    const char* const names[] = { "CAP", "NUM", "SCRL" };
    const struct {
        const char* name;
        std::optional<LockKeyStates> states;
        bool on[3];
    } cases[] = {
        { "caps on", LockKeyStates { true, false, false }, { true, false, false } },
        { "num and scroll on", LockKeyStates { false, true, true }, { false, true, true } },
        { "all off", LockKeyStates {}, { false, false, false } },
        { "all on", LockKeyStates { true, true, true }, { true, true, true } },
        { "the window system does not tell", std::nullopt, { false, false, false } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        states = c.states;
        // Called directly, so the cases need not wait for the frame to notice the change by
        // itself.
        frame->UpdateLockIndicators();
        for (int i = 0; i < 3; ++i) {
            auto* label = frame->statusBar()->findChild<QLabel*>(QString::fromLatin1(names[i]));
            ASSERT_NE(label, nullptr) << names[i];
            EXPECT_EQ(label->text(), QString::fromLatin1(names[i]));
            // The label always shows its text; a key that is on is told by the label being
            // enabled. An unknown state looks like all keys off.
            EXPECT_EQ(label->isEnabled(), c.on[i]) << names[i];
        }
    }
    // The frame follows a change made elsewhere without being asked.
    states = LockKeyStates { true, false, false };
    auto* cap = frame->statusBar()->findChild<QLabel*>(QStringLiteral("CAP"));
    ASSERT_NE(cap, nullptr);
    // The last case left CAP disabled, so it can become enabled only by an update the frame makes
    // itself. qWaitFor keeps events running and gives up after two seconds.
    EXPECT_TRUE(QTest::qWaitFor([cap] { return cap->isEnabled(); }, 2000));
}

TEST_F(AppTest, F1OnAHighlightedMenuItemOpensThatCommandsTopic)
{
    SetProfile(QStringLiteral("Startup"), QStringLiteral("LastOpen"), MakeReunion(QStringLiteral("smith")));
    ForgetOpenFile();
    ASSERT_TRUE(Start());
    QAction* item = m_app->MainFrame()->menus().Action(ID_FILE_BACKUP);
    ASSERT_NE(item, nullptr);
    // The menu is reached through the action's parent; the cast gives null if the parent is not a
    // menu.
    auto* menu = qobject_cast<QMenu*>(item->parent());
    ASSERT_NE(menu, nullptr);
    menu->popup(QPoint(0, 0));
    QCoreApplication::processEvents();
    // Highlights the item as the arrow keys or the mouse would. F1 then goes to the menu, and the
    // topic is the command's ID added to kHelpCommandBase.
    menu->setActiveAction(item);
    QTest::keyClick(menu, Qt::Key_F1);
    ASSERT_NE(CHelpWindow::Instance(), nullptr);
    EXPECT_EQ(CHelpWindow::Instance()->currentTopic(), kHelpCommandBase + ID_FILE_BACKUP);
    // An open popup menu holds the mouse and keyboard, so it has to close for the help window to
    // be usable.
    EXPECT_FALSE(menu->isVisible());
}

// A page's file name is the topic number in lower-case hex: 0x1801A gives topic-1801a.html. A
// number without a page, such as 0x20080 or 0, falls back to index.html.
TEST(HelpTopics, PagesByTopicNumberWithTheContentsAsFallback)
{
    const CHelpTopics topics(QStringLiteral(KINFOLD_TEST_DATA_DIR "/help"));
    const struct {
        int nTopic;
        const char* page;
    } cases[] = {
        { 0x1801A, "topic-1801a.html" },
        { 0x1803C, "topic-1803c.html" },
        { 0x1805A, "topic-1805a.html" },
        { 0x1805D, "topic-1805d.html" },
        { 0x200B8, "topic-200b8.html" },
        { 0x20080, "index.html" },
        { 0, "index.html" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(QFileInfo(topics.PagePath(c.nTopic)).fileName(), QString::fromLatin1(c.page)) << c.nTopic;
    // Without a help folder there is no index page to fall back on either, so the path is empty.
    EXPECT_TRUE(CHelpTopics(QStringLiteral("/no/such/folder")).PagePath(0x1801A).isEmpty());

    // The window shows the page, also for a topic without one.
    CHelpWindow::SetHelpFolder(QStringLiteral(KINFOLD_TEST_DATA_DIR "/help/"));
    CHelpWindow* window = CHelpWindow::ShowTopic(0x20089);
    // The window keeps the number it was asked for, although it shows the contents page instead.
    EXPECT_EQ(window->currentTopic(), 0x20089);
    EXPECT_TRUE(window->currentPage().endsWith(QStringLiteral("index.html")));
    // The same window is used again for the next topic rather than a second one being opened.
    EXPECT_EQ(CHelpWindow::ShowTopic(0x1803C), window);
    EXPECT_TRUE(window->currentPage().endsWith(QStringLiteral("topic-1803c.html")));
    // The window is a shared instance that would otherwise outlive this test.
    CHelpWindow::DestroyInstance();
}
