// The file commands that ask for files and folders, show a progress bar and
// tell the outcome (backup, restore, copy, rebuild indexes) on a real
// desktop: their dialogs open over the main window, and once they are done
// the main window is the active window and takes the keyboard again.

#include "XTestSupport.h"

#include "TestSupport.h"

#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/ReunionApp.h"
#include "app/SplashWnd.h"
#include "app/WelcomeDlg.h"
#include "controls/CProgressDlg.h"
#include "controls/KfFileDialog.h"
#include "controls/KfMessageBox.h"
#include "platform/help/HelpWindow.h"
#include "store/Backup.h"
#include "store/ReunionFile.h"
#include "store/ReunionHeader.h"
#include "store/StoreGlobals.h"
#include "util/CIniFile.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <deque>
#include <memory>

using namespace cmd;

namespace {

// The window a dialog was opened over: its parent's window, else the window
// it is transient for.
QWidget* OwnerOf(const QWidget* dlg)
{
    if (QWidget* parent = dlg->parentWidget())
        return parent->window();
    const QWindow* transient = dlg->windowHandle() ? dlg->windowHandle()->transientParent() : nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (transient && top->windowHandle() == transient)
            return top;
    return nullptr;
}

// Answers the modal dialogs of a command as a user would: a file or folder
// dialog gets the next queued name, a message box its default button.  It
// notes each dialog and each progress bar with the window it belongs to.
class CDialogAnswerer : public QObject {
public:
    struct Seen {
        QString title;
        QWidget* owner = nullptr;
        bool bActive = false;
        QRect rect; // where it was on screen
    };

    // names answer the file and folder dialogs in turn; buttons the message
    // boxes (the default button once they run out).
    explicit CDialogAnswerer(std::deque<QString> names, std::deque<QMessageBox::StandardButton> buttons = {})
        : m_names(std::move(names))
        , m_buttons(std::move(buttons))
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, &CDialogAnswerer::Poll);
        m_timer.start();
        qApp->installEventFilter(this);
    }
    ~CDialogAnswerer() override { qApp->removeEventFilter(this); }

    // Every queued name was used and no dialog or bar is up.
    bool Done() const
    {
        if (!m_names.empty() || QApplication::activeModalWidget())
            return false;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<CProgressDlg*>(top) && top->isVisible())
                return false;
        return true;
    }

    std::vector<Seen> dialogs;
    std::vector<Seen> bars;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* bar = qobject_cast<CProgressDlg*>(watched)) {
                bars.push_back({ bar->windowTitle(), OwnerOf(bar), false, bar->geometry() });
                m_bars.push_back(bar);
            }
        return false;
    }

private:
    void Poll()
    {
        // The bars' places once the window manager has put them on screen.
        for (std::size_t i = 0; i < m_bars.size(); ++i) {
            const CProgressDlg* bar = m_bars[i].data();
            if (bar && bar->isVisible())
                bars[i].rect = bar->geometry();
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || qobject_cast<CProgressDlg*>(modal) || modal == m_busy)
            return;
        if (modal != m_pending) {
            m_pending = modal;
            m_since = QDeadlineTimer(1500);
        }
        // The window manager activates a dialog it maps; one that stays
        // inactive is answered after a while all the same.
        if (!modal->isActiveWindow() && !m_since.hasExpired())
            return;
        m_busy = modal;
        dialogs.push_back(
            { modal->windowTitle(), OwnerOf(modal), modal->isActiveWindow(), modal->geometry() });
        QPointer<QWidget> guard(modal);
        QMetaObject::invokeMethod(
            this,
            [this, guard] {
                if (guard)
                    Answer(guard.data());
            },
            Qt::QueuedConnection);
    }

    void Answer(QWidget* modal)
    {
        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            const QString name = m_names.empty() ? QString() : m_names.front();
            if (!m_names.empty())
                m_names.pop_front();
            if (name.isEmpty()) {
                files->reject();
                return;
            }
            if (auto* edit = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                edit->setText(name);
            QMetaObject::invokeMethod(files, "accept");
            return;
        }
        if (auto* chooser = qobject_cast<CWelcomeDlg*>(modal)) {
            const bool bFirst = !m_bChooserSeen;
            m_bChooserSeen = true;
            chooser
                ->findChild<QPushButton*>(bFirst ? QStringLiteral("IDC_RESTORE") : QStringLiteral("IDC_EXIT"))
                ->click();
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (!m_buttons.empty()) {
                QAbstractButton* chosen = box->button(m_buttons.front());
                m_buttons.pop_front();
                if (chosen) {
                    chosen->click();
                    return;
                }
                ADD_FAILURE() << "no such button in " << box->text().toStdString();
            }
            if (QAbstractButton* button = box->defaultButton())
                button->click();
            else
                box->accept();
            return;
        }
        ADD_FAILURE() << "unexpected dialog " << modal->windowTitle().toStdString();
        modal->close();
    }

    std::deque<QString> m_names;
    std::deque<QMessageBox::StandardButton> m_buttons;
    QTimer m_timer;
    QPointer<QWidget> m_pending;
    QPointer<QWidget> m_busy;
    QDeadlineTimer m_since;
    std::vector<QPointer<CProgressDlg>> m_bars;
    bool m_bChooserSeen = false;
};

// Alt+F typed on the X server's keyboard: true when the File menu opened.
// It is closed again when bClose.
bool AltFOpensTheFileMenu(bool bClose = true)
{
    if (QProcess::execute(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("alt+f") }) != 0)
        return false;
    const bool bOpened = QTest::qWaitFor(
        [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return menu && menu->title() == QStringLiteral("&File");
        },
        1500);
    if (!bClose)
        return bOpened;
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    QTest::qWait(100);
    return bOpened;
}

class StoreCommandsOnDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        KfMessageBox::setHeadless(false);
        KfMessageBox::clearAnswers();
        KfFileDialog::setHeadless(false);
        KfFileDialog::clearNextFileNames();
        g_ReunionHeader = REUNIONHEADER();
        g_szReunionDir.clear();
        g_szReunionName.clear();
    }
    void TearDown() override
    {
        if (app) {
            if (CMainFrame* main = app->MainFrame())
                main->close();
            app->ExitInstance();
        }
        app.reset();
        CHelpWindow::DestroyInstance();
        CSplashWnd::HideSplashScreen();
        KfMessageBox::setHeadless(true);
        KfFileDialog::setHeadless(true);
    }

    // Starts the program with the reunion file SMITH of files open and its
    // main window active.
    void StartWithFile(bool bMaximized = false)
    {
        ASSERT_TRUE(CreateReunionFile(files.file(QStringLiteral("smith"))));
        const QString path = g_szReunionDir + g_szReunionName;
        g_ReunionHeader = REUNIONHEADER();
        CIniFile ini(user.file(QStringLiteral("KINFLD.INI")));
        ASSERT_TRUE(ini.WriteString(QStringLiteral("Startup"), QStringLiteral("LastOpen"), path));
        ASSERT_TRUE(ini.WriteString(QStringLiteral("Options"), QStringLiteral("MaxOnStart"),
            bMaximized ? QStringLiteral("1") : QStringLiteral("0")));
        ASSERT_TRUE(
            ini.WriteString(QStringLiteral("Options"), QStringLiteral("BackupOnExit"), QStringLiteral("0")));
        app = std::make_unique<CReunionApp>();
        STARTUPOPTIONS options;
        options.arguments = { QStringLiteral("kinfold"), QStringLiteral("/Embedding") };
        options.programDir = QStringLiteral(KINFOLD_TEST_DATA_DIR) + QLatin1Char('/');
        options.userDataDir = user.path();
        ASSERT_TRUE(app->InitInstance(options));
        frame = app->MainFrame();
        ASSERT_TRUE(xtest::WaitActive(frame));
        if (bMaximized) {
            EXPECT_TRUE(xtest::WaitSettled(frame));
            return;
        }
        // Small and off the screen's centre, so a dialog centred on the screen shows.
        frame->resize(700, 520);
        frame->move(30, 30);
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return frame->windowHandle()->framePosition() == QPoint(30, 30); }, 3000));
        EXPECT_TRUE(xtest::WaitSettled(frame));
    }

    // Checks that each dialog and bar the answerer saw belonged to owner,
    // the dialogs opened centred on it and the bars on its screen.
    static void CheckOwners(const CDialogAnswerer& answerer, const QWidget* owner, int nMinDialogs, bool bBar)
    {
        EXPECT_GE(static_cast<int>(answerer.dialogs.size()), nMinDialogs);
        EXPECT_EQ(!answerer.bars.empty(), bBar);
        std::vector<CDialogAnswerer::Seen> all = answerer.dialogs;
        all.insert(all.end(), answerer.bars.begin(), answerer.bars.end());
        for (std::size_t i = 0; i < all.size(); ++i) {
            const auto& seen = all[i];
            SCOPED_TRACE(seen.title.toStdString());
            EXPECT_EQ(seen.owner, owner);
            const QPoint centre = i < answerer.dialogs.size() ? owner->geometry().center()
                                                              : owner->screen()->availableGeometry().center();
            EXPECT_LE((seen.rect.center() - centre).manhattanLength(), 64)
                << "at " << seen.rect.x() << "," << seen.rect.y() << " " << seen.rect.width() << "x"
                << seen.rect.height() << ", owner at " << owner->geometry().x() << ","
                << owner->geometry().y();
        }
        for (const auto& seen : answerer.dialogs)
            EXPECT_TRUE(seen.bActive) << seen.title.toStdString();
    }

    // Chooses the File menu's command with the keyboard (Alt+F, then its
    // letter) as a user does, answers its dialogs, then checks that they
    // belonged to the main window and that the main window takes the
    // keyboard once the command is done, without a click on it.
    void RunAndCheck(const char* letter, std::deque<QString> names, int nMinDialogs, bool bBar = true,
        std::deque<QMessageBox::StandardButton> buttons = {})
    {
        CDialogAnswerer answerer(std::move(names), std::move(buttons));
        ASSERT_TRUE(AltFOpensTheFileMenu(false));
        ASSERT_EQ(QProcess::execute(
                      QStringLiteral("xdotool"), { QStringLiteral("key"), QString::fromLatin1(letter) }),
            0);
        // Done once the dialogs were answered and stay away a moment.
        int nQuiet = 0;
        const bool bDone = QTest::qWaitFor(
            [&] {
                nQuiet = answerer.Done() && static_cast<int>(answerer.dialogs.size()) >= nMinDialogs
                    ? nQuiet + 1
                    : 0;
                return nQuiet >= 10;
            },
            20000);
        ASSERT_TRUE(bDone);
        CheckOwners(answerer, frame, nMinDialogs, bBar);
        EXPECT_TRUE(xtest::WaitActive(frame, 5000))
            << "active: "
            << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString()
                                             : "none");
        EXPECT_TRUE(AltFOpensTheFileMenu());
    }

    kftest::TempFolder user;
    kftest::TempFolder files;
    std::unique_ptr<CReunionApp> app;
    CMainFrame* frame = nullptr;
};

TEST_F(StoreCommandsOnDesktop, AfterABackupAndARestoreTheMainWindowTakesTheKeyboard)
{
    StartWithFile();
    const QString zip = files.file(QStringLiteral("SMITH.ZIP"));
    {
        SCOPED_TRACE("backup");
        RunAndCheck("b", { zip }, 2);
    }
    ASSERT_TRUE(QFileInfo::exists(zip));
    kftest::TempFolder target;
    {
        SCOPED_TRACE("restore");
        RunAndCheck("r", { zip, target.path() }, 2);
    }
    EXPECT_EQ(g_szReunionDir, target.path());
}

TEST_F(StoreCommandsOnDesktop, AfterARestoreOverTheOpenFileTheMaximisedMainWindowTakesTheKeyboard)
{
    StartWithFile(true);
    const QString zip = files.file(QStringLiteral("SMITH.ZIP"));
    RunAndCheck("b", { zip }, 2);
    // Back into the open file's own folder: the question whether to replace
    // it comes between the folder chooser and the bar.
    RunAndCheck("r", { zip, files.path() }, 3, true, { QMessageBox::Yes });
    EXPECT_EQ(g_szReunionDir, files.path());
    EXPECT_TRUE(IsReunionOpen());
}

TEST_F(StoreCommandsOnDesktop, AfterACopyAndARebuildTheMainWindowTakesTheKeyboard)
{
    StartWithFile();
    kftest::TempFolder other;
    {
        SCOPED_TRACE("copy");
        RunAndCheck("c", { other.file(QStringLiteral("JONES.KFX")) }, 1, false);
    }
    EXPECT_TRUE(QFileInfo::exists(other.file(QStringLiteral("JONES.KFX"))));
    {
        // The question about a backup first is answered with its default
        // (yes), so the backup's dialogs come in between.
        SCOPED_TRACE("rebuild indexes");
        RunAndCheck("i", { files.file(QStringLiteral("SMITH.ZIP")) }, 3);
    }
}

TEST_F(StoreCommandsOnDesktop, AfterARestoreFromTheChooserTheMainWindowTakesTheKeyboard)
{
    // A backup to restore, made while no window is up.
    ASSERT_TRUE(CreateReunionFile(files.file(QStringLiteral("smith"))));
    const QString zip = files.file(QStringLiteral("SMITH.ZIP"));
    KfMessageBox::setHeadless(true);
    ASSERT_TRUE(BackupReunionFileTo(zip));
    KfMessageBox::setHeadless(false);
    g_ReunionHeader = REUNIONHEADER();
    g_szReunionDir.clear();
    g_szReunionName.clear();

    CIniFile ini(user.file(QStringLiteral("KINFLD.INI")));
    ASSERT_TRUE(
        ini.WriteString(QStringLiteral("Options"), QStringLiteral("MaxOnStart"), QStringLiteral("0")));
    ASSERT_TRUE(
        ini.WriteString(QStringLiteral("Options"), QStringLiteral("BackupOnExit"), QStringLiteral("0")));
    kftest::TempFolder target;
    CDialogAnswerer answerer({ zip, target.path() });
    app = std::make_unique<CReunionApp>();
    STARTUPOPTIONS options;
    options.arguments = { QStringLiteral("kinfold"), QStringLiteral("/Embedding") };
    options.programDir = QStringLiteral(KINFOLD_TEST_DATA_DIR) + QLatin1Char('/');
    options.userDataDir = user.path();
    ASSERT_TRUE(app->InitInstance(options));
    frame = app->MainFrame();
    ASSERT_FALSE(app->HasExited());
    EXPECT_EQ(g_szReunionDir, target.path());
    // The chooser, then the two file dialogs, and the bar.
    CheckOwners(answerer, frame, 3, true);
    EXPECT_TRUE(xtest::WaitActive(frame, 5000))
        << "active: "
        << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString()
                                         : "none");
    EXPECT_TRUE(AltFOpensTheFileMenu());
}

} // namespace
