/*
 * Drives the file commands (new, open, delete, rename, copy, backup, restore, rebuild indexes)
 * through the main frame and checks what each leaves behind: the global folder and name of the
 * open file, the LastOpen profile entry, the files on disk, the window title and the message
 * boxes. No dialog waits for a user: a test queues file names or answers first, runs the command,
 * then reads the recorded request and box history. That queue and history are static state, so the
 * order queue, run, check matters, and the history is cleared where boxes of an earlier command
 * would spoil a check. A file dialog with nothing queued counts as cancelled.
 */
#include "AppTestFixture.h"

#include "app/ChecklistView.h"
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/WelcomeDlg.h"
#include "controls/KfFileDialog.h"
#include "controls/KfMessageBox.h"
#include "store/CReunionInfoTable.h"
#include "store/ReunionFile.h"
#include "store/ReunionHeader.h"
#include "store/StoreGlobals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

using namespace cmd;

namespace {

// True for a folder as well as a file. The test with the folder "gone" relies on that when it
// checks that New did not create the folder.
bool Exists(const QString& path)
{
    return QFileInfo::exists(path);
}

} // namespace

// Every test starts with the reunion file SMITH.KFX open, as a user would
// after start-up.
class FileCommandsTest : public AppTest {
protected:
    // MakeReunion leaves the file it makes open. ForgetOpenFile drops it again, so that Start has
    // to find SMITH through the LastOpen entry, and IsReunionOpen then proves that the start-up
    // path opened it.
    void SetUp() override
    {
        AppTest::SetUp();
        m_smith = MakeReunion(QStringLiteral("SMITH"));
        ForgetOpenFile();
        SetProfile(QStringLiteral("Startup"), QStringLiteral("LastOpen"), m_smith);
        // After a fatal failure in SetUp gtest does not run the test body, so the tests can use
        // m_app and its main frame without checking them first.
        ASSERT_TRUE(Start());
        ASSERT_TRUE(IsReunionOpen());
        // Any box shown during start-up must not count in the tests that compare the whole
        // history.
        KfMessageBox::clearHistory();
    }

    // The result says that the command was handled, not that it succeeded: a refused New and a
    // cancelled dialog return true as well. Success has to be read from the globals, the disk and
    // the boxes.
    bool Run(int nId) { return m_app->MainFrame()->OnCmdMsg(nId); }

    // Full path of the start-up file. It is compared with g_szReunionDir + g_szReunionName, which
    // works because the folder global ends with a slash. After a delete or a rename it still holds
    // the old path.
    QString m_smith;
};

// The queued name has no extension, so the dialog completes it with the default one: JONES becomes
// JONES.kfx, and that spelling must show up alike in the name global, in LastOpen and in the
// title.
TEST_F(FileCommandsTest, NewCreatesOpensAndRemembers)
{
    KfFileDialog::setNextFileName(m_files.file(QStringLiteral("JONES")));
    ASSERT_TRUE(Run(ID_FILE_NEW));
    // The request is recorded when the command opens its dialog, so it can be checked only after
    // Run.
    const KfFileDialog::Request& request = KfFileDialog::lastRequest();
    EXPECT_EQ(request.kind, KfFileDialog::Kind::Save);
    EXPECT_EQ(request.caption, QStringLiteral("New Reunion File"));
    EXPECT_EQ(request.filter, QStringLiteral("Reunion file | *.kfx ||"));
    EXPECT_EQ(request.defaultExt, QStringLiteral("kfx"));
    // As a rename does, New keeps the name as typed, with the extension the
    // dialog added.
    EXPECT_EQ(g_szReunionName, QStringLiteral("JONES.kfx"));
    EXPECT_EQ(LastOpen(), m_files.file(QStringLiteral("JONES.kfx")));
    // Table names are built from the name without its extension: JONES.kfx gives JONESR.DBF, in
    // upper case although the extension of the header file is lower case.
    EXPECT_TRUE(Exists(m_files.file(QStringLiteral("JONESR.DBF"))));
    EXPECT_EQ(m_app->MainFrame()->windowTitle(), QStringLiteral("Kinfold - JONES.kfx"));
    // The streamed text lists the unexpected boxes when the check fails; an empty list alone would
    // not tell which box came up.
    EXPECT_TRUE(BoxTexts().isEmpty()) << BoxTexts().join(QLatin1Char('|')).toStdString();
}

TEST_F(FileCommandsTest, NewOntoAnExistingFileIsRefused)
{
    // Typed in another case and without the extension: still the same file.
    KfFileDialog::setNextFileName(m_files.file(QStringLiteral("Smith")));
    ASSERT_TRUE(Run(ID_FILE_NEW));
    // Smith becomes Smith.kfx, which differs from SMITH.KFX in case only. The name check has to
    // ignore case, also on a file system that would allow both files side by side.
    EXPECT_EQ(BoxTexts(), QStringList { QStringLiteral("A reunion file with that name already exists.") });
    EXPECT_EQ(LastOpen(), m_smith);
    EXPECT_EQ(g_szReunionDir + g_szReunionName, m_smith);

    // Cancel does nothing.
    KfMessageBox::clearHistory();
    // The queued name was used up by the first New, so this dialog comes back as cancelled. A
    // cancel must not show a box either, hence the cleared history.
    ASSERT_TRUE(Run(ID_FILE_NEW));
    EXPECT_TRUE(BoxTexts().isEmpty()) << BoxTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(LastOpen(), m_smith);
}

TEST_F(FileCommandsTest, NewInAFolderThatCannotBeWrittenIsReported)
{
    // A folder that has gone away since the dialog closed: nothing can be
    // written there, and the open file stays as it was.
    KfFileDialog::setNextFileName(m_files.file(QStringLiteral("gone/JONES")));
    ASSERT_TRUE(Run(ID_FILE_NEW));
    // The message names the folder with its trailing slash and leaves out the file name.
    EXPECT_EQ(BoxTexts(),
        QStringList { QStringLiteral("The reunion file could not be created.\n\nThe folder %1 does not exist "
                                     "or cannot be written to.")
                          .arg(m_files.file(QStringLiteral("gone/"))) });
    EXPECT_EQ(g_szReunionDir + g_szReunionName, m_smith);
    EXPECT_EQ(LastOpen(), m_smith);
    // New must not create the missing folder on its way to the failure.
    EXPECT_FALSE(Exists(m_files.file(QStringLiteral("gone"))));
}

TEST_F(FileCommandsTest, OpenChecksTheNameAndRemembersTheFile)
{
    // OTHER is the open file from here on, which is why the info table opened in the block below
    // is the one of OTHER and not of SMITH.
    const QString other = MakeReunion(QStringLiteral("OTHER"));
    {
        // The other file has the budget step done.
        CReunionInfoTable& r = g_ReunionInfoTable;
        ASSERT_EQ(r.Open(), r4success);
        r.SetChecklistFlag(QStringLiteral("BUDGET"), true);
        r.Close();
    }
    // Back to SMITH, so that the later open command really has to switch files and the check
    // against OTHER cannot pass by itself.
    ASSERT_TRUE(OpenReunionFile(m_smith));
    // A text file whose name with the extension kfx names no file.
    QFile text(m_files.file(QStringLiteral("notes.txt")));
    // Opening for writing creates the file, empty. It must exist, so that the refusal is due to
    // its name and not to a missing file: the command looks for notes.kfx instead.
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.close();
    KfFileDialog::setNextFileName(text.fileName());
    ASSERT_TRUE(Run(ID_FILE_OPEN));
    EXPECT_EQ(KfFileDialog::lastRequest().caption, QStringLiteral("Reunion file to open?"));
    EXPECT_EQ(KfFileDialog::lastRequest().kind, KfFileDialog::Kind::Open);
    EXPECT_EQ(BoxTexts(), QStringList { QStringLiteral("The filename you selected is invalid.") });
    EXPECT_EQ(g_szReunionDir + g_szReunionName, m_smith);

    KfMessageBox::clearHistory();
    KfFileDialog::setNextFileName(other);
    ASSERT_TRUE(Run(ID_FILE_OPEN));
    EXPECT_TRUE(BoxTexts().isEmpty()) << BoxTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(g_szReunionDir + g_szReunionName, other);
    EXPECT_EQ(LastOpen(), other);
    CChecklistView& view = m_app->MainFrame()->checklist();
    // The flags are read again from the file that is open now. BUDGET was set in OTHER only and
    // SCHEDULE nowhere, so the pair of checks fails both for marks left from SMITH and for a view
    // that ticks every step.
    view.ReloadDoneFlags();
    EXPECT_TRUE(view.model().FindCommand(ID_BUDGET)->bDone);
    EXPECT_FALSE(view.model().FindCommand(ID_SCHEDULE)->bDone);
}

TEST_F(FileCommandsTest, OpeningADamagedFileIsReported)
{
    // A header without its tables must not become the open file.
    QFile header(m_files.file(QStringLiteral("BROKEN.KFX")));
    ASSERT_TRUE(header.open(QIODevice::WriteOnly));
    // All bytes are zero, and no table named BROKEN exists either. The box still speaks of the
    // header, so a bad header is reported ahead of missing tables.
    header.write(QByteArray(5008, '\0'));
    header.close();
    KfFileDialog::setNextFileName(header.fileName());
    ASSERT_TRUE(Run(ID_FILE_OPEN));
    EXPECT_EQ(BoxTexts(),
        QStringList { QStringLiteral("The reunion file could not be opened.\n\nThe file %1 is damaged: "
                                     "it is not the header of a reunion file.")
                          .arg(header.fileName()) });
    EXPECT_EQ(g_szReunionDir + g_szReunionName, m_smith);
    EXPECT_EQ(LastOpen(), m_smith);
}

// Three failures, each with a box that gives the reason and the file concerned. The preparations
// leave SMITH open, and after each case it must still be the open file, so the next case starts
// from the same state.
TEST_F(FileCommandsTest, OpenAndNewNameTheFileAndWhyTheyFailed)
{
    const QString jones = MakeReunion(QStringLiteral("JONES"));
    // JONES must not be open while one of its tables is deleted below; some systems refuse to
    // remove an open file.
    ForgetOpenFile();
    ASSERT_TRUE(OpenReunionFile(m_smith));
    // Writes a file into the test folder and returns its full path. The destructor of QFile closes
    // the file on return, so the bytes are on disk when the caller goes on. The check is an EXPECT
    // because an ASSERT returns without a value, which a lambda that returns a string cannot do.
    const auto write = [this](const QString& name, const QByteArray& bytes) {
        QFile file(m_files.file(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    // Unlike the all-zero header of the test above, this one starts with a 1, and only its first
    // 100 bytes are written. The command gives the same message for both kinds of damage.
    QByteArray valid(5008, '\0');
    valid[0] = 1;
    const QString shortHeader = write(QStringLiteral("SHORT.KFX"), valid.left(100));
    // The header and the other tables of JONES stay, so the box has to name exactly this table.
    ASSERT_TRUE(QFile::remove(m_files.file(QStringLiteral("JONESF.DBF"))));
    // Only a table of the name is left over from an earlier reunion file.
    write(QStringLiteral("LEFTR.DBF"), QByteArray("x"));

    struct Case {
        const char* name;
        int command;
        QString chosen;
        QString expected;
    } cases[] = {
        { "short header", ID_FILE_OPEN, shortHeader,
            QStringLiteral(
                "The reunion file could not be opened.\n\nThe file %1 is damaged: it is not the header of a "
                "reunion file.")
                .arg(shortHeader) },
        { "missing table", ID_FILE_OPEN, jones,
            QStringLiteral("The reunion file could not be opened.\n\nThe table %1 is missing.")
                .arg(m_files.file(QStringLiteral("JONESF.DBF"))) },
        { "name taken", ID_FILE_NEW, m_files.file(QStringLiteral("left")),
            QStringLiteral(
                "The reunion file could not be created.\n\nA file of that name is already there: %1.")
                .arg(m_files.file(QStringLiteral("LEFTR.DBF"))) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The history grows with each box, while every case expects exactly one.
        KfMessageBox::clearHistory();
        KfFileDialog::setNextFileName(c.chosen);
        ASSERT_TRUE(Run(c.command));
        EXPECT_EQ(BoxTexts(), QStringList { c.expected });
        EXPECT_EQ(g_szReunionDir + g_szReunionName, m_smith);
    }
}

// Runs the command twice, first answered with No and then with Yes. No must leave the file and
// keep the chooser away; Yes removes header and tables, closes the file and leads to the start-up
// chooser.
TEST_F(FileCommandsTest, DeleteAsksFirstThenShowsTheChooser)
{
    CChecklistView& view = m_app->MainFrame()->checklist();
    // A mark is stored first, so that the check at the end can tell cleared boxes from boxes that
    // were never ticked.
    view.StoreDone(ID_SCHEDULE, QStringLiteral("SCHEDULE"), true);
    KfMessageBox::setNextAnswer(IDNO);
    ASSERT_TRUE(Run(ID_FILE_DELETE));
    ASSERT_EQ(KfMessageBox::history().size(), 1u);
    EXPECT_EQ(KfMessageBox::lastText(),
        QStringLiteral("Delete the current database?  Doing so will remove all information about this "
                       "reunion from the disk."));
    // MB_DEFBUTTON2 makes No the default button, so pressing Enter without reading does not delete
    // the file.
    EXPECT_EQ(KfMessageBox::lastType(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    EXPECT_TRUE(Exists(m_smith));
    EXPECT_EQ(CWelcomeDlg::Seam::Shown(), 0);

    KfMessageBox::setNextAnswer(IDYES);
    // The chooser opens inside the delete command, so its choice has to be queued before Run,
    // along with the answer to the question. Exit ends the program, and the count of one shows
    // that the chooser did not come back.
    CWelcomeDlg::PushChoice(CWelcomeDlg::Exit);
    ASSERT_TRUE(Run(ID_FILE_DELETE));
    EXPECT_FALSE(Exists(m_smith));
    EXPECT_FALSE(Exists(m_files.file(QStringLiteral("SMITHR.DBF"))));
    EXPECT_FALSE(IsReunionOpen());
    EXPECT_EQ(CWelcomeDlg::Seam::Shown(), 1);
    EXPECT_TRUE(m_app->HasExited());
    // Every box is clear again.
    view.ReloadDoneFlags();
    EXPECT_FALSE(view.model().FindCommand(ID_SCHEDULE)->bDone);
    // LastOpen keeps naming the deleted file.
    EXPECT_EQ(LastOpen(), m_smith);
}

TEST_F(FileCommandsTest, RenameKeepsTheFolderAndRemembersTheNewPath)
{
    // A folder chosen in the dialog is ignored; the dialog adds the default
    // extension, which the rename keeps in the case given.
    const QString elsewhere = m_user.file(QStringLiteral("Jones"));
    KfFileDialog::setNextFileName(elsewhere);
    ASSERT_TRUE(Run(ID_FILE_RENAME));
    EXPECT_EQ(KfFileDialog::lastRequest().caption, QStringLiteral("New name for this family reunion file?"));
    EXPECT_EQ(g_szReunionDir, m_files.path());
    EXPECT_EQ(g_szReunionName, QStringLiteral("Jones.kfx"));
    // The tables follow the case of the new name: Jones gives JonesR.DBF. That the old header is
    // gone shows a move, not a copy.
    EXPECT_TRUE(Exists(m_files.file(QStringLiteral("JonesR.DBF"))));
    EXPECT_FALSE(Exists(m_smith));
    EXPECT_EQ(LastOpen(), m_files.file(QStringLiteral("Jones.kfx")));
    EXPECT_EQ(m_app->MainFrame()->windowTitle(), QStringLiteral("Kinfold - Jones.kfx"));
}

// Makes two files of the same name in two folders by a rename, a backup and a restore, then opens
// one after the other. The title must give the folder for both. The umlaut also checks that the
// name survives the way into the archive and back.
TEST_F(FileCommandsTest, RestoreAfterARenameTellsTheTwoCopiesApart)
{
    KfFileDialog::setNextFileName(m_files.file(QStringLiteral("M\u00fcller")));
    ASSERT_TRUE(Run(ID_FILE_RENAME));
    const QString zip = m_user.file(QStringLiteral("mueller-backup.ZIP"));
    KfFileDialog::setNextFileName(zip);
    ASSERT_TRUE(Run(ID_FILE_BACKUP));
    ASSERT_TRUE(Exists(zip));

    kftest::TempFolder target;
    // Restore shows two dialogs, first for the archive and then for the target folder. Queued
    // names are handed out in the order they were set, so these two lines must not be swapped.
    KfFileDialog::setNextFileName(zip);
    KfFileDialog::setNextFileName(target.path());
    ASSERT_TRUE(Run(ID_FILE_RESTORE));
    ASSERT_EQ(g_szReunionDir, target.path());
    QString folder = target.path();
    // path() ends with a slash, as g_szReunionDir does, but the title shows the folder without it.
    folder.chop(1);
    EXPECT_TRUE(m_app->MainFrame()->windowTitle().endsWith(QStringLiteral(" (%1)").arg(folder)))
        << m_app->MainFrame()->windowTitle().toStdString();

    // Back in the renamed original, the title names its folder too.
    KfFileDialog::setNextFileName(m_files.file(QStringLiteral("M\u00fcller.kfx")));
    ASSERT_TRUE(Run(ID_FILE_OPEN));
    ASSERT_EQ(g_szReunionDir, m_files.path());
    QString original = m_files.path();
    original.chop(1);
    EXPECT_TRUE(m_app->MainFrame()->windowTitle().endsWith(QStringLiteral(" (%1)").arg(original)))
        << m_app->MainFrame()->windowTitle().toStdString();
}

TEST_F(FileCommandsTest, RenameOntoExistingTablesIsRefused)
{
    const QString open = m_smith;
    MakeReunion(QStringLiteral("taken"));
    // MakeReunion has switched to the new file, so SMITH is opened again; otherwise the rename
    // would act on the file whose name is to be the obstacle.
    ASSERT_TRUE(OpenReunionFile(open));
    KfFileDialog::setNextFileName(m_files.file(QStringLiteral("TAKEN")));
    ASSERT_TRUE(Run(ID_FILE_RENAME));
    EXPECT_EQ(BoxTexts(), QStringList { QStringLiteral("A reunion file with that name already exists.") });
    EXPECT_EQ(g_szReunionDir + g_szReunionName, open);
    EXPECT_EQ(LastOpen(), open);
}

// Unlike a rename, a copy honours the folder chosen in the dialog: header and tables land in the
// user folder. The open file and LastOpen stay with the original.
TEST_F(FileCommandsTest, CopyLeavesTheOpenFileCurrent)
{
    const QString copy = m_user.file(QStringLiteral("COPY.KFX"));
    KfFileDialog::setNextFileName(copy);
    ASSERT_TRUE(Run(ID_FILE_COPY));
    EXPECT_EQ(KfFileDialog::lastRequest().caption, QStringLiteral("File name to copy this reunion file to?"));
    EXPECT_TRUE(Exists(copy));
    EXPECT_TRUE(Exists(m_user.file(QStringLiteral("COPYR.DBF"))));
    EXPECT_EQ(g_szReunionDir + g_szReunionName, m_smith);
    EXPECT_EQ(LastOpen(), m_smith);
}

TEST_F(FileCommandsTest, BackupThenRestoreOpensAndRemembersTheRestoredFile)
{
    // Mark a step so the restored file can be recognised.
    CChecklistView& view = m_app->MainFrame()->checklist();
    view.StoreDone(ID_BUDGET, QStringLiteral("BUDGET"), true);

    const QString zip = m_user.file(QStringLiteral("smith-backup"));
    KfFileDialog::setNextFileName(zip);
    ASSERT_TRUE(Run(ID_FILE_BACKUP));
    EXPECT_EQ(BoxTexts(), QStringList { QStringLiteral("Backup completed") });
    // The name was queued without an extension. The test accepts either case of the one that is
    // added, and the next statement picks the spelling that exists.
    ASSERT_TRUE(Exists(zip + QStringLiteral(".ZIP")) || Exists(zip + QStringLiteral(".zip")));
    const QString zipPath
        = Exists(zip + QStringLiteral(".ZIP")) ? zip + QStringLiteral(".ZIP") : zip + QStringLiteral(".zip");

    kftest::TempFolder target;
    // Removes "Backup completed", so that the empty list below speaks for the restore alone.
    KfMessageBox::clearHistory();
    KfFileDialog::setNextFileName(zipPath);
    KfFileDialog::setNextFileName(target.path());
    ASSERT_TRUE(Run(ID_FILE_RESTORE));
    // The target is asked for with a folder chooser.
    EXPECT_EQ(KfFileDialog::lastRequest().kind, KfFileDialog::Kind::Folder);
    EXPECT_EQ(KfFileDialog::lastRequest().caption, QStringLiteral("Restore to which directory?"));
    EXPECT_TRUE(BoxTexts().isEmpty()) << BoxTexts().join('|').toStdString();
    EXPECT_EQ(g_szReunionDir, target.path());
    EXPECT_EQ(LastOpen(), target.file(QStringLiteral("SMITH.KFX")));
    // Two SMITH files in two folders: the title says which one is open.
    QString folder = target.path();
    folder.chop(1);
    EXPECT_EQ(m_app->MainFrame()->windowTitle(), QStringLiteral("Kinfold - SMITH (%1)").arg(folder));

    // The checklist shows the restored file's marks.
    view.ReloadDoneFlags();
    // The pointer is checked with an ASSERT because the next line dereferences it.
    ASSERT_NE(view.model().FindCommand(ID_BUDGET), nullptr);
    EXPECT_TRUE(view.model().FindCommand(ID_BUDGET)->bDone);
}

// Answering No skips the backup but not the rebuild: no file name is queued for a backup, the
// reunion file is open afterwards and its index file is there.
TEST_F(FileCommandsTest, RebuildIndexesAsksForABackupFirst)
{
    KfMessageBox::setNextAnswer(IDNO);
    ASSERT_TRUE(Run(ID_FILE_REBUILD_INDEXES));
    // Must be fatal: front() on an empty history is undefined.
    ASSERT_FALSE(KfMessageBox::history().empty());
    EXPECT_TRUE(KfMessageBox::history().front().text.startsWith(QStringLiteral("Create a backup first?")));
    EXPECT_TRUE(IsReunionOpen());
    EXPECT_TRUE(Exists(m_files.file(QStringLiteral("SMITHR.CDX"))));
}

TEST_F(FileCommandsTest, TitleShowsTheFolderOnlyWhereTwoNamesReadTheSame)
{
    const QStringList known { QStringLiteral("/a/SMITH.KFX"), QStringLiteral("/b/JONES.KFX") };
    const struct {
        const char* open;
        const char* expected;
    } cases[] = {
        { "/a/SMITH.KFX", "Kinfold - SMITH" },
        { "/c/smith.kfx", "Kinfold - SMITH (/c)" },
        { "/b/JONES.KFX", "Kinfold - SMITH" },
        { "/d/BROWN.KFX", "Kinfold - SMITH" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.open);
        EXPECT_EQ(
            CReunionApp::DistinctTitle(QStringLiteral("Kinfold - SMITH"), QString::fromLatin1(c.open), known),
            QString::fromLatin1(c.expected));
    }
    // An empty path stands for no open file; the title comes back unchanged.
    EXPECT_EQ(
        CReunionApp::DistinctTitle(QStringLiteral("Kinfold"), QString(), known), QStringLiteral("Kinfold"));

    // A copy of the open file under its own name in another folder: from
    // then on the title names the open file's folder.
    kftest::TempFolder other;
    KfFileDialog::setNextFileName(other.file(QStringLiteral("SMITH.KFX")));
    // The copy is never opened. Its path must still join the known ones, and the title must be set
    // again by the copy command itself, since nothing else runs before the check.
    ASSERT_TRUE(Run(ID_FILE_COPY));
    QString folder = g_szReunionDir;
    folder.chop(1);
    EXPECT_EQ(m_app->MainFrame()->windowTitle(), QStringLiteral("Kinfold - SMITH.KFX (%1)").arg(folder));
}

TEST_F(FileCommandsTest, FileDialogsStartInTheReunionFolderElseTheDocumentsFolder)
{
    // Nothing is queued, but the request is recorded for a cancelled dialog too, and its start
    // path is all this test needs. Open adds the pattern *.kfx to the folder, New passes the
    // folder alone.
    ASSERT_TRUE(Run(ID_FILE_OPEN)); // cancelled
    EXPECT_EQ(KfFileDialog::lastRequest().startPath, g_szReunionDir + QStringLiteral("*.kfx"));
    ASSERT_TRUE(Run(ID_FILE_NEW));
    EXPECT_EQ(KfFileDialog::lastRequest().startPath, g_szReunionDir);

    // With no reunion file open: the user's documents folder, never the
    // program's working folder.
    ForgetOpenFile();
    // Works out the expected folder by the rule the command has to follow: on a machine without a
    // documents folder the home folder takes its place. Qt returns both without a trailing slash,
    // so one is added for the comparison.
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty() || !QFileInfo(documents).isDir())
        documents = QDir::homePath();
    ASSERT_TRUE(Run(ID_FILE_NEW));
    EXPECT_EQ(KfFileDialog::lastRequest().startPath, documents + QLatin1Char('/'));
}
