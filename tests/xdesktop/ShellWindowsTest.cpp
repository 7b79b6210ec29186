// Where the shell's windows open, which comes to the front and which window
// takes input while the welcome chooser is up, on a real desktop.

#include "XTestSupport.h"

#include "TestSupport.h"

#include "app/ChecklistGeometry.h"
#include "app/ChecklistView.h"
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/ReunionApp.h"
#include "app/SplashWnd.h"
#include "app/WelcomeDlg.h"
#include "controls/KfFileDialog.h"
#include "controls/KfMessageBox.h"
#include "platform/help/HelpWindow.h"
#include "store/ReunionFile.h"
#include "store/ReunionHeader.h"
#include "store/StoreGlobals.h"
#include "util/CIniFile.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QWindow>

#include <memory>
#include <vector>

using namespace cmd;

namespace {

// Distance between the centres of two rectangles (client areas: Qt's frame
// rectangle of a window shown again is not always up to date).
int CentreOffset(const QRect& a, const QRect& b)
{
    return (a.center() - b.center()).manhattanLength();
}

class ShellOnDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        KfMessageBox::setHeadless(false);
        KfFileDialog::setHeadless(true);
        // Marks the file dialog's last request, so a command that asks for a
        // file shows up in it.
        KfFileDialog::getOpenFileName(nullptr, QStringLiteral("none"), QString(), QString());
        CWelcomeDlg::Seam::Clear();
        g_ReunionHeader = REUNIONHEADER();
        g_szReunionDir.clear();
        g_szReunionName.clear();
    }
    void TearDown() override
    {
        if (app)
            app->ExitInstance();
        app.reset();
        CHelpWindow::DestroyInstance();
        CSplashWnd::HideSplashScreen();
        KfMessageBox::setHeadless(true);
    }

    using Step = std::function<void(CWelcomeDlg&, CMainFrame&)>;

    // Start-up with no reunion file to open, so the welcome chooser runs.
    // Each showing of the chooser runs the next step; a step that picks
    // nothing, and the showing after the last step, end with Exit.
    void StartWithChooser(bool bMaximized, std::vector<Step> steps)
    {
        ASSERT_TRUE(CIniFile(user.file(QStringLiteral("KINFLD.INI")))
                        .WriteString(QStringLiteral("Options"), QStringLiteral("MaxOnStart"),
                            bMaximized ? QStringLiteral("1") : QStringLiteral("0")));
        app = std::make_unique<CReunionApp>();
        STARTUPOPTIONS options;
        options.arguments = { QStringLiteral("kinfold"), QStringLiteral("/Embedding") }; // no splash
        options.programDir = QStringLiteral(KINFOLD_TEST_DATA_DIR) + QLatin1Char('/');
        options.userDataDir = user.path();
        m_steps = std::move(steps);
        m_nStep = 0;
        ArmChooser(true);
        ASSERT_TRUE(app->InitInstance(options));
        EXPECT_EQ(m_nStep, static_cast<int>(m_steps.size()));
        EXPECT_TRUE(app->HasExited());
    }

    void ArmChooser(bool bWaitActive)
    {
        auto act = [this](QWidget* modal) {
            auto* chooser = qobject_cast<CWelcomeDlg*>(modal);
            if (!chooser) {
                ADD_FAILURE() << "unexpected dialog " << modal->windowTitle().toStdString();
                modal->close();
                return;
            }
            // Let the window manager finish placing and stacking.
            QTest::qWait(100);
            EXPECT_TRUE(xtest::WaitSettled(chooser));
            EXPECT_TRUE(xtest::WaitSettled(app->MainFrame()));
            chooser->m_nChoice = CWelcomeDlg::None;
            if (m_nStep < static_cast<int>(m_steps.size()))
                m_steps[static_cast<std::size_t>(m_nStep++)](*chooser, *app->MainFrame());
            if (chooser->m_nChoice == CWelcomeDlg::None || m_nStep >= static_cast<int>(m_steps.size() + 1)) {
                chooser->findChild<QPushButton*>(QStringLiteral("IDC_EXIT"))->click();
                return;
            }
            // The chooser shows again after the choice; it need not be the
            // active window then (help may be in front).
            ArmChooser(false);
        };
        if (bWaitActive)
            xtest::WhenModalShows(act);
        else
            xtest::WhenModalVisible(act);
    }

    std::vector<Step> m_steps;
    int m_nStep = 0;
    kftest::TempFolder user;
    std::unique_ptr<CReunionApp> app;
};

TEST_F(ShellOnDesktop, ChooserOpensCentredOnTheMainWindowWhichTakesNoInput)
{
    for (const bool bMaximized : { true, false }) {
        SCOPED_TRACE(bMaximized ? "maximised" : "normal size");
        StartWithChooser(bMaximized, { [](CWelcomeDlg& chooser, CMainFrame& frame) {
            EXPECT_TRUE(chooser.isActiveWindow());
            // The main window shows the whole width of the checklist page.
            EXPECT_FALSE(frame.checklist().Geometry().NeedHorzBar())
                << frame.width() << "x" << frame.height();
            EXPECT_LE(CentreOffset(chooser.geometry(), frame.geometry()), 64)
                << "chooser at " << chooser.geometry().x() << "," << chooser.geometry().y() << " "
                << chooser.geometry().width() << "x" << chooser.geometry().height() << " main "
                << frame.geometry().x() << "," << frame.geometry().y() << " " << frame.geometry().width()
                << "x" << frame.geometry().height();
            // The chooser stays in front of the main window.
            EXPECT_GT(xtest::StackIndex(&chooser), xtest::StackIndex(&frame));
            // A real click on the main window's toolbar does not reach it:
            // the chooser stays active and in front, no file dialog is asked for.
            const QWidget* button = frame.toolBar()->widgetForAction(frame.toolBar()->actions().value(0));
            ASSERT_NE(button, nullptr);
            QPoint target = button->mapToGlobal(button->rect().center());
            if (chooser.geometry().contains(target))
                target = frame.geometry().bottomRight() - QPoint(20, 20);
            ASSERT_TRUE(xtest::ClickOnScreen(target));
            QTest::qWait(250);
            EXPECT_TRUE(chooser.isActiveWindow());
            EXPECT_FALSE(frame.isActiveWindow());
            EXPECT_GT(xtest::StackIndex(&chooser), xtest::StackIndex(&frame));
            EXPECT_EQ(KfFileDialog::lastRequest().caption, QStringLiteral("none"))
                << KfFileDialog::lastRequest().caption.toStdString();
        } });
        TearDown();
        SetUp();
    }
}

TEST_F(ShellOnDesktop, HelpFromTheChooserComesInFrontCentredOnIt)
{
    StartWithChooser(true,
        {
            [](CWelcomeDlg& chooser, CMainFrame&) {
                chooser.findChild<QPushButton*>(QStringLiteral("IDC_HELP"))->click();
            },
            [](CWelcomeDlg& chooser, CMainFrame& frame) {
                CHelpWindow* help = CHelpWindow::Instance();
                ASSERT_NE(help, nullptr);
                ASSERT_TRUE(help->isVisible());
                EXPECT_TRUE(xtest::WaitActive(help, 5000));
                EXPECT_GT(xtest::StackIndex(help), xtest::StackIndex(&frame));
                EXPECT_GT(xtest::StackIndex(help), xtest::StackIndex(&chooser));
                EXPECT_LE(CentreOffset(help->geometry(), chooser.geometry()), 64)
                    << "help at " << help->geometry().x() << "," << help->geometry().y() << " chooser at "
                    << chooser.geometry().x() << "," << chooser.geometry().y();
            },
        });
}

TEST_F(ShellOnDesktop, DialogsOpenCentredOnTheMainWindow)
{
    // A reunion file to reopen, so the main window is up without the chooser.
    kftest::TempFolder files;
    ASSERT_TRUE(CreateReunionFile(files.file(QStringLiteral("smith"))));
    const QString path = g_szReunionDir + g_szReunionName;
    g_ReunionHeader = REUNIONHEADER();
    CIniFile ini(user.file(QStringLiteral("KINFLD.INI")));
    ASSERT_TRUE(ini.WriteString(QStringLiteral("Startup"), QStringLiteral("LastOpen"), path));
    ASSERT_TRUE(
        ini.WriteString(QStringLiteral("Options"), QStringLiteral("MaxOnStart"), QStringLiteral("0")));
    ASSERT_TRUE(
        ini.WriteString(QStringLiteral("Options"), QStringLiteral("BackupOnExit"), QStringLiteral("0")));
    app = std::make_unique<CReunionApp>();
    STARTUPOPTIONS options;
    options.arguments = { QStringLiteral("kinfold"), QStringLiteral("/Embedding") };
    options.programDir = QStringLiteral(KINFOLD_TEST_DATA_DIR) + QLatin1Char('/');
    options.userDataDir = user.path();
    ASSERT_TRUE(app->InitInstance(options));
    CMainFrame* frame = app->MainFrame();
    ASSERT_TRUE(xtest::WaitActive(frame));
    // Moved off the screen's centre, so a dialog centred on the screen shows.
    frame->move(20, 20);
    ASSERT_TRUE(
        QTest::qWaitFor([frame] { return frame->windowHandle()->framePosition() == QPoint(20, 20); }, 3000));
    EXPECT_TRUE(xtest::WaitSettled(frame));

    bool bSeen = false;
    xtest::WhenModalShows([&](QWidget* dlg) {
        bSeen = true;
        EXPECT_TRUE(xtest::WaitSettled(dlg));
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Options"));
        EXPECT_LE(CentreOffset(dlg->geometry(), frame->geometry()), 64)
            << "dialog at " << dlg->geometry().x() << "," << dlg->geometry().y() << " main "
            << frame->geometry().x() << "," << frame->geometry().y();
        EXPECT_GT(xtest::StackIndex(dlg), xtest::StackIndex(frame));
        // F1 in the dialog: its help comes in front of it and takes input.
        QTest::keyClick(dlg, Qt::Key_F1);
        CHelpWindow* help = CHelpWindow::Instance();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(xtest::WaitActive(help, 5000));
        QTest::qWait(150);
        EXPECT_GT(xtest::StackIndex(help), xtest::StackIndex(dlg));
        help->close();
        dlg->activateWindow();
        EXPECT_TRUE(xtest::WaitActive(dlg, 5000));
        QTest::keyClick(dlg, Qt::Key_Escape);
    });
    EXPECT_TRUE(frame->OnCmdMsg(ID_OPTIONS));
    EXPECT_TRUE(bSeen);
    frame->close();
}

TEST_F(ShellOnDesktop, HelpAlreadyUpComesInFrontOfTheDialogThatAsksAndTakesInput)
{
    kftest::TempFolder files;
    ASSERT_TRUE(CreateReunionFile(files.file(QStringLiteral("smith"))));
    const QString path = g_szReunionDir + g_szReunionName;
    g_ReunionHeader = REUNIONHEADER();
    CIniFile ini(user.file(QStringLiteral("KINFLD.INI")));
    ASSERT_TRUE(ini.WriteString(QStringLiteral("Startup"), QStringLiteral("LastOpen"), path));
    ASSERT_TRUE(
        ini.WriteString(QStringLiteral("Options"), QStringLiteral("MaxOnStart"), QStringLiteral("0")));
    ASSERT_TRUE(
        ini.WriteString(QStringLiteral("Options"), QStringLiteral("BackupOnExit"), QStringLiteral("0")));
    app = std::make_unique<CReunionApp>();
    STARTUPOPTIONS options;
    options.arguments = { QStringLiteral("kinfold"), QStringLiteral("/Embedding") };
    options.programDir = QStringLiteral(KINFOLD_TEST_DATA_DIR) + QLatin1Char('/');
    options.userDataDir = user.path();
    ASSERT_TRUE(app->InitInstance(options));
    CMainFrame* frame = app->MainFrame();
    ASSERT_TRUE(xtest::WaitActive(frame));

    // Help asked for from the main window, then the user clicks back on
    // the main window, beside help.
    CHelpWindow* help = CHelpWindow::ShowContents();
    ASSERT_TRUE(xtest::WaitActive(help, 5000));
    QTest::qWait(150);
    const auto clickOnFrame = [&] {
        const QRect inside = frame->geometry().adjusted(8, 8, -8, -8);
        for (const QPoint& p : { inside.bottomLeft(), inside.bottomRight(),
                 QPoint(inside.left(), inside.center().y()), QPoint(inside.right(), inside.center().y()) })
            if (!help->frameGeometry().adjusted(-4, -4, 4, 4).contains(p))
                return xtest::ClickOnScreen(p) && xtest::WaitActive(frame, 5000);
        return false;
    };
    ASSERT_TRUE(clickOnFrame());
    QTest::qWait(150);

    bool bSeen = false;
    xtest::WhenModalShows([&](QWidget* dlg) {
        bSeen = true;
        EXPECT_TRUE(xtest::WaitSettled(dlg));
        // F1 in the dialog: the help on screen comes in front of it and
        // takes input, as it does when it opens from there.
        QTest::keyClick(dlg, Qt::Key_F1);
        EXPECT_TRUE(xtest::WaitActive(help, 5000));
        QTest::qWait(300);
        EXPECT_TRUE(help->isActiveWindow());
        EXPECT_GT(xtest::StackIndex(help), xtest::StackIndex(dlg));
        // A click into help keeps it active: the dialog does not block it.
        ASSERT_TRUE(xtest::ClickOnScreen(help->mapToGlobal(help->rect().center())));
        QTest::qWait(300);
        EXPECT_TRUE(help->isActiveWindow());
        EXPECT_GT(xtest::StackIndex(help), xtest::StackIndex(dlg));
        // The dialog closes while help stays up.
        dlg->activateWindow();
        EXPECT_TRUE(xtest::WaitActive(dlg, 5000));
        QTest::keyClick(dlg, Qt::Key_Escape);
    });
    EXPECT_TRUE(frame->OnCmdMsg(ID_OPTIONS));
    EXPECT_TRUE(bSeen);
    QTest::qWait(200);
    EXPECT_TRUE(help->isVisible());
    // Asked for from the main window again, it comes in front of that.
    ASSERT_TRUE(clickOnFrame());
    CHelpWindow::ShowContents();
    EXPECT_TRUE(xtest::WaitActive(help, 5000));
    QTest::qWait(150);
    EXPECT_GT(xtest::StackIndex(help), xtest::StackIndex(frame));
    frame->close();
}

} // namespace
