/*
 * Gives each application test a clean start and takes the global state down again afterwards.
 * SetUp empties the answer queues, Start runs the application on temporary folders, and TearDown
 * ends it before the globals are reset. A test that wants a file opened at start-up creates it
 * first, forgets it, and then calls Start.
 */
#include "AppTestFixture.h"

#include "app/AboutDlg.h"
#include "app/AppGlobals.h"
#include "app/OptionsDlg.h"
#include "app/Profile.h"
#include "app/SplashWnd.h"
#include "app/WelcomeDlg.h"
#include "controls/EnterTextDlg.h"
#include "controls/KfFileDialog.h"
#include "controls/KfMessageBox.h"
#include "platform/desktop/ShellOpen.h"
#include "platform/help/HelpWindow.h"
#include "store/ReunionFile.h"
#include "store/ReunionHeader.h"
#include "store/StoreGlobals.h"
#include "util/CIniFile.h"

void AppTest::SetUp()
{
    KfMessageBox::setHeadless(true);
    KfMessageBox::clearAnswers();
    KfMessageBox::clearHistory();
    KfFileDialog::setHeadless(true);
    KfFileDialog::clearNextFileNames();
    CWelcomeDlg::Seam::Clear();
    COptionsDlg::Seam::Clear();
    CAboutDlg::Seam::Clear();
    CEnterTextDlg::Seam::Clear();
    // The handler holds this fixture's address, so TearDown has to replace it before the fixture
    // goes away.
    SetShellOpenHandler([this](const QUrl& url) {
        m_opened.push_back(url);
        return true;
    });
    g_bReloadChecklist = 0;
}

void AppTest::TearDown()
{
    // Tests that never called Start have no application here. ExitInstance runs while the object
    // still exists.
    if (m_app) {
        m_app->ExitInstance();
        m_app.reset();
    }
    CHelpWindow::DestroyInstance();
    CSplashWnd::HideSplashScreen();
    SetShellOpenHandler({});
    ForgetOpenFile();
    KfMessageBox::clearAnswers();
    KfFileDialog::clearNextFileNames();
}

bool AppTest::Start(const QStringList& args, bool bShow)
{
    m_app = std::make_unique<CReunionApp>();
    STARTUPOPTIONS options;
    options.arguments = QStringList { QStringLiteral("kinfold") } + args;
    options.programDir = QStringLiteral(KINFOLD_TEST_DATA_DIR) + QLatin1Char('/');
    options.userDataDir = m_user.path();
    options.bShowWindow = bShow;
    const bool bOk = m_app->InitInstance(options);
    // The splash would swallow the first click of a test.
    CSplashWnd::HideSplashScreen();
    return bOk;
}

QString AppTest::Profile() const
{
    return m_user.file(QStringLiteral("KINFLD.INI"));
}

QString AppTest::LastOpen() const
{
    return CIniFile(Profile()).GetString(QStringLiteral("Startup"), QStringLiteral("LastOpen"));
}

void AppTest::SetProfile(const QString& section, const QString& key, const QString& value)
{
    ASSERT_TRUE(CIniFile(Profile()).WriteString(section, key, value));
}

QString AppTest::MakeReunion(const QString& name)
{
    // CreateReunionFile leaves the new file's folder and name in the globals, and the returned
    // path is read from them, so call ForgetOpenFile only after this.
    const QString path = m_files.file(name);
    EXPECT_TRUE(CreateReunionFile(path)) << path.toStdString();
    return g_szReunionDir + g_szReunionName;
}

void AppTest::ForgetOpenFile()
{
    g_ReunionHeader = REUNIONHEADER();
    g_szReunionDir.clear();
    g_szReunionName.clear();
}

QStringList AppTest::BoxTexts() const
{
    QStringList texts;
    for (const KfMessageBox::Shown& box : KfMessageBox::history())
        texts << box.text;
    return texts;
}
