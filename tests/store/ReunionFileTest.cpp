/*
 * Drives reunion files through create, open, rename, copy, pack, index rebuild and delete on real
 * files in temporary folders. The fixture makes a small file called SMITH, which stays open in
 * process-wide state: the g_ tables, the folder and name strings and the main title. Tests of a
 * refused or failed operation therefore check two things, that the disk is as it should be and
 * that this state still describes SMITH. Answers to dialogs are queued in m_ui before the call,
 * and the messages, captions and file requests it collects are read afterwards. Obstacles are made
 * with plain system means such as folders in place of files, named pipes, held locks and read-only
 * mounts.
 */
#include "StoreTestSupport.h"

#include "store/CFamilyTable.h"
#include "store/CPersonTable.h"
#include "store/CReunionInfoTable.h"
#include "store/CTableOpen.h"
#include "store/CTaskTable.h"
#include "store/ReunionFile.h"
#include "store/ReunionFileError.h"
#include "store/ReunionHeader.h"
#include "store/StoreGlobals.h"
#include "store/StoreTexts.h"
#include "util/ErrorReporter.h"
#include "util/WriteSeam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// One letter for each table. With three extensions for each letter and the header this gives 6 * 3
// + 1 = 19 files.
const QStringList kSuffixes = { QStringLiteral("R"), QStringLiteral("M"), QStringLiteral("P"),
    QStringLiteral("F"), QStringLiteral("A"), QStringLiteral("T") };

// The 19 files of a reunion file as this program names them.
QStringList ReunionFileNames(const QString& header)
{
    // Cuts at the last dot, so "New.KFX" gives the stem "New" and then names such as "NewR.CDX".
    // The header itself goes into the list exactly as passed.
    const QString stem = header.left(header.lastIndexOf(QLatin1Char('.')));
    QStringList names { header };
    for (const QString& letter : kSuffixes) {
        for (const char* ext : { ".CDX", ".DBF", ".FPT" })
            names << stem + letter + QLatin1String(ext);
    }
    // Sorted because the tests compare this list with the result of FilesIn element by element.
    names.sort();
    return names;
}

// Replaces whatever the file held, since WriteOnly truncates. The ASSERT leaves only this helper
// when the open fails; the calling test goes on.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class ReunionFileTest : public StoreTest {
protected:
    // Creates SMITH.KFX with three persons (one with two tasks) and two
    // families, the R store holding one flag.
    void MakeSmith()
    {
        // Given without an extension; the open file is then called SMITH.KFX. Creating also opens
        // it, so the tables below can be used at once.
        ASSERT_TRUE(CreateReunionFile(m_dir.file(QStringLiteral("SMITH"))));
        {
            // Each table is opened by a guard in a block of its own, so it is let go before the
            // next one is filled.
            CTableOpen<CPersonTable> p(g_PersonTable);
            ASSERT_TRUE(p);
            for (const char* given : { "John", "Mary", "Anne" }) {
                g_PersonTable.AppendNew();
                g_PersonTable.m_Surname.assign("Smith");
                g_PersonTable.m_Given.assign(given);
                ASSERT_EQ(g_PersonTable.append(), r4success);
            }
        }
        {
            CTableOpen<CFamilyTable> f(g_FamilyTable);
            ASSERT_TRUE(f);
            for (const char* surname : { "Smith", "Adams" }) {
                g_FamilyTable.AppendNew();
                g_FamilyTable.m_Surname.assign(surname);
                ASSERT_EQ(g_FamilyTable.append(), r4success);
            }
        }
        {
            CTableOpen<CTaskTable> t(g_TaskTable);
            ASSERT_TRUE(t);
            for (const char* what : { "Treasurer", "Book the hall" }) {
                g_TaskTable.AppendNew();
                g_TaskTable.m_Descript.assign(what);
                // Identifiers count up from 1 in the order of appending, so 3 is Anne, the third
                // person above.
                g_TaskTable.m_OwnerId.assignLong(3);
                ASSERT_EQ(g_TaskTable.append(), r4success);
            }
        }
        CTableOpen<CReunionInfoTable> r(g_ReunionInfoTable);
        ASSERT_TRUE(r);
        // Gives the R table content that the test of the whole life looks for again after rename,
        // pack and rebuild.
        ASSERT_EQ(g_ReunionInfoTable.SetChecklistFlag(QStringLiteral("BUDGET"), true), r4success);
    }

    // Walks the person table from its top until skip gives anything but r4success, so an engine
    // error shows as a short list. Records marked as deleted do not appear. It uses EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    static QStringList PersonNames()
    {
        QStringList names;
        CTableOpen<CPersonTable> p(g_PersonTable);
        EXPECT_TRUE(p);
        for (int rc = g_PersonTable.top(); rc == r4success; rc = g_PersonTable.skip(1))
            names << g_PersonTable.GetGiven();
        return names;
    }
};

TEST_F(ReunionFileTest, CreateMakesHeaderAndSixTablesAndOpensTheFile)
{
    // The name keeps the case typed, as a rename does.
    ASSERT_TRUE(CreateReunionFile(m_dir.file(QStringLiteral("New"))));
    // The folder is kept with its closing separator, which is why tests can append a file name to
    // it directly.
    EXPECT_EQ(g_szReunionDir, m_dir.path());
    EXPECT_EQ(g_szReunionName, QStringLiteral("New.KFX"));
    EXPECT_EQ(MainTitle(), QStringLiteral("Kinfold - New.KFX"));
    EXPECT_NE(IsReunionOpen(), 0);
    EXPECT_EQ(FilesIn(m_dir.path()), ReunionFileNames(QStringLiteral("New.KFX")));

    const QByteArray header = kftest::readFile(m_dir.file(QStringLiteral("New.KFX")));
    QByteArray expected(5008, '\0');
    // The first byte is what tells a usable header from an empty one: a header of 5008 zero bytes
    // is refused at open.
    expected[0] = 1;
    EXPECT_EQ(header, expected);

    ASSERT_EQ(m_ui.progressCaptions, QStringList { QString::fromLatin1(kCaptionCreating) });
    // After the leading 6 the position moves from 1 to 6, one step for each table.
    EXPECT_EQ(m_ui.progressPositions[0], (std::vector<int> { 6, 1, 2, 3, 4, 5, 6 }));
    EXPECT_TRUE(m_ui.progressClosed[0]);
    EXPECT_TRUE(m_ui.messages.empty());

    // Every table opens and is empty.
    CTableOpen<CPersonTable> p(g_PersonTable);
    ASSERT_TRUE(p);
    EXPECT_EQ(g_PersonTable.recCount(), 0);
    // Tags are found only if the index file was opened together with the table.
    EXPECT_EQ(d4numTags(g_PersonTable.handle()), 3);
}

TEST_F(ReunionFileTest, CreateOverAnyExistingFileOfThatNameIsRefusedAndKeepsTheOpenFile)
{
    MakeSmith();
    // One case each for a table, a table in lower case, a memo file and the header. The new files
    // would be named like "newR.DBF", so on a file system that tells case apart "NEWR.DBF" is
    // found only by a comparison that ignores case.
    for (const char* existing : { "NEWR.DBF", "newp.dbf", "NEWT.FPT", "new.kfx" }) {
        kftest::TempFolder other;
        WriteBytes(other.file(QString::fromLatin1(existing)), "old data");
        // MakeSmith left its own caption here. Cleared, the list shows below that the refusal
        // comes before any progress is displayed.
        m_ui.progressCaptions.clear();
        EXPECT_FALSE(CreateReunionFile(other.file(QStringLiteral("new.kfx")))) << existing;
        EXPECT_EQ(FilesIn(other.path()), QStringList { QString::fromLatin1(existing) }) << existing;
        EXPECT_EQ(kftest::readFile(other.file(QString::fromLatin1(existing))), QByteArray("old data"));
        EXPECT_EQ(g_szReunionDir, m_dir.path());
        EXPECT_EQ(g_szReunionName, QStringLiteral("SMITH.KFX"));
        EXPECT_NE(IsReunionOpen(), 0);
        // Create refuses by its return value alone, while rename and copy also show a message for
        // a name that is taken.
        EXPECT_TRUE(m_ui.messages.empty());
        EXPECT_TRUE(m_ui.progressCaptions.isEmpty());
    }
    // The order is that of appending; in name order Anne would come first.
    EXPECT_EQ(PersonNames(),
        (QStringList { QStringLiteral("John"), QStringLiteral("Mary"), QStringLiteral("Anne") }));
}

TEST_F(ReunionFileTest, CreateThatFailsHalfWayRemovesWhatItMadeAndKeepsTheOpenFile)
{
    MakeSmith();
    kftest::TempFolder other;
    // A folder of the name of table F's memo file makes that table fail.
    m_engineErrorsExpected = true;
    // Only the memo file of one table is blocked, so the header and other tables can already exist
    // when the failure comes and have to be removed again.
    ASSERT_TRUE(QDir(other.path()).mkdir(QStringLiteral("NEWF.FPT")));
    EXPECT_FALSE(CreateReunionFile(other.file(QStringLiteral("NEW"))));
    // The folder NEWF.FPT does not show up in this list, so empty means that no file of the
    // attempt is left.
    EXPECT_EQ(FilesIn(other.path()), QStringList());
    EXPECT_EQ(g_szReunionName, QStringLiteral("SMITH.KFX"));
    EXPECT_EQ(g_szReunionDir, m_dir.path());
    ASSERT_FALSE(m_ui.progressClosed.empty());
    // The last entry belongs to the failed create, as MakeSmith's progress came before it. The
    // progress display has to be closed on the way out of a failure too.
    EXPECT_TRUE(m_ui.progressClosed.back());
    EXPECT_EQ(PersonNames().size(), 3);
}

TEST_F(ReunionFileTest, OpenSetsFolderNameAndTitle)
{
    MakeSmith();
    const QString folder = m_dir.path();
    // Create refuses names that are taken, so the first file has to go before one of the same name
    // can be made in this folder.
    DeleteReunionFile();
    ASSERT_TRUE(CreateReunionFile(folder + QStringLiteral("SMITH")));
    // Only the header changes to lower case; the tables keep the stem SMITH in capitals.
    ASSERT_TRUE(QFile::rename(folder + QStringLiteral("SMITH.KFX"), folder + QStringLiteral("smith.kfx")));
    // Clears the header in memory, so that the open cannot profit from what the create left there.
    g_ReunionHeader = REUNIONHEADER {};
    ASSERT_TRUE(OpenReunionFile(folder + QStringLiteral("smith.kfx")));
    EXPECT_EQ(g_szReunionDir, folder);
    // The name is held as SMITH.KFX although the path given ends in smith.kfx.
    EXPECT_EQ(g_szReunionName, QStringLiteral("SMITH.KFX"));
    // Open puts the name without its extension into the title, whereas create and rename show the
    // whole name.
    EXPECT_EQ(MainTitle(), QStringLiteral("Kinfold - SMITH"));
    EXPECT_EQ(IsReunionOpen(), 1);
}

TEST_F(ReunionFileTest, OpenOfABrokenFileFailsAndKeepsTheOpenFile)
{
    MakeSmith();
    QByteArray zero(5008, '\0');
    QByteArray valid = zero;
    valid[0] = 1;
    struct Case {
        const char* what;
        QByteArray header;
        bool withTables;
    };
    // The first header begins like a valid one but stops after 100 of 5008 bytes, the second has
    // the full length but no first byte of 1, and the third is valid with no table beside it.
    const Case cases[] = {
        { "short header", valid.left(100), true },
        { "zero header", zero, true },
        { "no tables", valid, false },
    };
    for (const Case& c : cases) {
        kftest::TempFolder other;
        WriteBytes(other.file(QStringLiteral("BROKEN.KFX")), c.header);
        // One byte under each table name is enough here: the names exist, so missing tables are
        // not the reason for refusing these cases.
        if (c.withTables) {
            for (const QString& letter : kSuffixes)
                WriteBytes(other.file(QStringLiteral("BROKEN") + letter + QStringLiteral(".DBF")), "x");
        }
        EXPECT_FALSE(OpenReunionFile(other.file(QStringLiteral("BROKEN.KFX")))) << c.what;
        EXPECT_EQ(g_szReunionName, QStringLiteral("SMITH.KFX")) << c.what;
        EXPECT_EQ(g_szReunionDir, m_dir.path()) << c.what;
        EXPECT_EQ(IsReunionOpen(), 1) << c.what;
    }
    EXPECT_FALSE(OpenReunionFile(m_dir.file(QStringLiteral("ABSENT.KFX"))));
    // This is the title as create wrote it, with the extension. A title set by any of the opens
    // above would lack it.
    EXPECT_EQ(MainTitle(), QStringLiteral("Kinfold - SMITH.KFX"));
}

// A header that is a named pipe would keep a read waiting for ever (here
// the pipe holds a valid header, so that a reader that does not look
// first opens it instead of hanging); it, and a link to one, is refused
// with a reason that says what it is.
TEST_F(ReunionFileTest, AHeaderThatIsNoRegularFileIsRefusedWithoutReadingIt)
{
    MakeSmith();
    // More than one read chunk of a buffered reader, so that one that
    // does not look first gets its header at once.
    QByteArray valid(20000, '\0');
    valid[0] = 1;
    const QString header = m_dir.file(QStringLiteral("SMITH.KFX"));
    const QString pipe = m_dir.file(QStringLiteral("PIPE.fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Opened for both reading and writing, a pipe on Linux does not wait for a partner, and the
    // bytes written stay in it while this descriptor is open. O_NONBLOCK makes a write to a full
    // pipe fail instead of hanging the test.
    const int writer = ::open(QFile::encodeName(pipe).constData(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    ASSERT_TRUE(QFile::remove(header));
    struct Case {
        const char* what;
        bool link;
    };
    for (const Case c : { Case { "named pipe", false }, Case { "link to a named pipe", true } }) {
        QFile::remove(header);
        // Filled anew for each case. If the first open read nothing, the pipe now holds 2 * 20000
        // = 40000 bytes, which still fits the usual 65536 of a Linux pipe.
        ASSERT_EQ(::write(writer, valid.constData(), static_cast<size_t>(valid.size())), valid.size());
        if (c.link) {
            ASSERT_TRUE(QFile::link(pipe, header)) << c.what;
        } else {
            // The rename moves only the name; the writer's descriptor stays connected to the same
            // pipe.
            ASSERT_TRUE(QFile::rename(pipe, header)) << c.what;
        }
        EXPECT_EQ(TryOpenReunionFile(header), ReunionOpenResult::Failed) << c.what;
        EXPECT_EQ(LastReunionFileError().code, ReunionFileError::HeaderNotAFile) << c.what;
        // The text names the header path that was asked for, in the link case too, and not the
        // pipe behind the link.
        EXPECT_EQ(ReunionFileErrorText(LastReunionFileError()),
            QStringLiteral("The file %1 is not a regular file (it may be a named pipe or a device), so it "
                           "cannot be the header of a reunion file.")
                .arg(header))
            << c.what;
        EXPECT_EQ(g_szReunionName, QStringLiteral("SMITH.KFX")) << c.what;
        EXPECT_EQ(g_szReunionDir, m_dir.path()) << c.what;
        if (!c.link) {
            // Puts the pipe back under its own name, because the next case needs it there as the
            // target of the link.
            ASSERT_TRUE(QFile::rename(header, pipe));
        }
    }
    ::close(writer);
}

// A named pipe under the name of a reunion file's journal would keep every
// open in its folder waiting: it is told as a damaged journal, its own
// reunion file is not opened, and another reunion file of the folder opens.
// Each open runs in a child process that a hang would never let end.
TEST_F(ReunionFileTest, AJournalThatIsANamedPipeStopsNoOpen)
{
    MakeSmith();
    // Creating JONES makes it the open file and leaves SMITH complete in the same folder, so both
    // can be opened by name below.
    ASSERT_TRUE(CreateReunionFile(m_dir.file(QStringLiteral("JONES"))));
    // A journal is a hidden file beside the header: a dot, the full header name and ".kfj".
    const QString journal = m_dir.file(QStringLiteral(".SMITH.KFX.kfj"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(journal).constData(), 0600), 0);
    struct Case {
        const char* header;
        ReunionOpenResult expected;
    };
    for (const Case c : { Case { "SMITH.KFX", ReunionOpenResult::Failed },
             Case { "JONES.KFX", ReunionOpenResult::Opened } }) {
        g_ReunionHeader = REUNIONHEADER {};
        // The child works on a copy of the globals and of m_ui, so neither its open nor its
        // messages reach the parent or the next case.
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::alarm(20); // a hang ends the child, and fails the case
            // The child reports through its exit status, 0 for the expected result and 3
            // otherwise. It leaves by _exit, because a normal end could run cleanup that belongs
            // to the parent, such as removing the shared temporary folder.
            const ReunionOpenResult result = TryOpenReunionFile(m_dir.file(QString::fromLatin1(c.header)));
            // Both cases need exactly one message naming the journal, so JONES opens but the user
            // still hears of the damaged one.
            const bool told = m_ui.texts().size() == 1 && m_ui.texts()[0].contains(journal);
            ::_exit(result == c.expected && told ? 0 : 3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid) << c.header;
        // A child ended by the alarm was killed by a signal, so WIFEXITED is false and the case
        // fails with its status shown.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.header << ": status " << status;
    }
    EXPECT_TRUE(QFileInfo::exists(journal));
}

TEST_F(ReunionFileTest, WholeLifeOfAReunionFile)
{
    MakeSmith();
    const QString folder = m_dir.path();

    // Reopen: data and next identifiers come back.
    ASSERT_TRUE(OpenReunionFile(folder + QStringLiteral("SMITH.KFX")));
    {
        CTableOpen<CPersonTable> p(g_PersonTable);
        ASSERT_TRUE(p);
        // The next identifier is worked out from the records: three persons, highest identifier 3,
        // so 4.
        EXPECT_EQ(g_PersonTable.m_nNextId, 4);
        ASSERT_EQ(g_PersonTable.SeekId(3), r4success);
        // This marks Anne as deleted; the record stays in the table until the pack further down.
        g_PersonTable.deleteRec();
    }
    {
        CTableOpen<CPersonTable> p(g_PersonTable);
        ASSERT_TRUE(p);
        // The deleted record does not count when the table is opened again: the highest identifier
        // left is 2, so Anne's 3 becomes free.
        EXPECT_EQ(g_PersonTable.m_nNextId, 3);
    }

    // Rename: every file follows, in the case typed.
    ASSERT_TRUE(RenameReunionFile(QStringLiteral("Jones")));
    EXPECT_EQ(g_szReunionName, QStringLiteral("Jones.KFX"));
    EXPECT_EQ(MainTitle(), QStringLiteral("Kinfold - Jones.KFX"));
    EXPECT_EQ(FilesIn(folder), ReunionFileNames(QStringLiteral("Jones.KFX")));
    EXPECT_EQ(PersonNames(), (QStringList { QStringLiteral("John"), QStringLiteral("Mary") }));

    // Copy: a second reunion file; the open one stays.
    kftest::TempFolder copyFolder;
    ASSERT_TRUE(CopyReunionFile(copyFolder.file(QStringLiteral("Copy1.kfx"))));
    EXPECT_EQ(g_szReunionName, QStringLiteral("Jones.KFX"));
    EXPECT_EQ(g_szReunionDir, folder);
    EXPECT_EQ(MainTitle(), QStringLiteral("Kinfold - Jones.KFX"));
    QStringList copyNames = ReunionFileNames(QStringLiteral("Copy1.KFX"));
    // The header of a copy keeps the extension as typed, while the other files get theirs in
    // capitals. Index 0 is the header because a dot sorts before any letter. The list is sorted
    // again after the change.
    copyNames.replace(0, QStringLiteral("Copy1.kfx"));
    copyNames.sort();
    EXPECT_EQ(FilesIn(copyFolder.path()), copyNames);
    // Copying is byte for byte, so the record marked as deleted is carried along and not dropped.
    EXPECT_EQ(kftest::readFile(copyFolder.file(QStringLiteral("Copy1P.DBF"))),
        kftest::readFile(folder + QStringLiteral("JonesP.DBF")));

    // Pack without a backup: deleted records go, numbering follows the
    // highest remaining identifier.
    m_ui.answers = { StoreAnswer::No };
    ASSERT_TRUE(PackReunionFile());
    // The question about the backup is the first message of this test; the open, rename and copy
    // before it said nothing.
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, QString::fromLatin1(kMsgPackBackup));
    EXPECT_EQ(m_ui.messages[0].buttons, StoreButtons::YesNoCancel);
    EXPECT_EQ(m_ui.messages[0].icon, StoreIcon::Question);
    // Earlier steps left captions of their own, so only the last two are looked at. They show that
    // a pack ends with a rebuild of the indexes.
    EXPECT_EQ(m_ui.progressCaptions.mid(m_ui.progressCaptions.size() - 2),
        (QStringList { QString::fromLatin1(kCaptionPacking), QString::fromLatin1(kCaptionRebuilding) }));
    {
        CTableOpen<CPersonTable> p(g_PersonTable);
        ASSERT_TRUE(p);
        // Three records were stored, and the one marked as deleted is now physically gone.
        EXPECT_EQ(g_PersonTable.recCount(), 2);
        EXPECT_EQ(g_PersonTable.m_nNextId, 3);
    }
    EXPECT_EQ(FilesIn(folder), ReunionFileNames(QStringLiteral("Jones.KFX")));

    // Rebuild after the index files are gone.
    for (const QString& name : FilesIn(folder)) {
        if (name.endsWith(QLatin1String(".CDX"))) {
            ASSERT_TRUE(QFile::remove(folder + name));
        }
    }
    ASSERT_TRUE(RebuildIndexes());
    EXPECT_EQ(FilesIn(folder), ReunionFileNames(QStringLiteral("Jones.KFX")));
    // These CodeBase settings hold for the whole process, so the rebuild has to leave them on.
    // With autoOpen off, for instance, a later open would not bring in the table's index file.
    EXPECT_TRUE(g_code4.autoOpen);
    EXPECT_TRUE(g_code4.errOpen);
    EXPECT_TRUE(g_code4.safety);
    {
        CTableOpen<CPersonTable> p(g_PersonTable);
        ASSERT_TRUE(p);
        // Selecting both tags shows that the new index file has its contents back and not merely
        // its name.
        g_PersonTable.select("NAME");
        ASSERT_EQ(g_PersonTable.top(), r4success);
        EXPECT_EQ(g_PersonTable.GetGiven(), QStringLiteral("John"));
        g_PersonTable.select("PERSON_ID");
        EXPECT_EQ(g_PersonTable.SeekId(2), r4success);
    }
    {
        CTableOpen<CReunionInfoTable> r(g_ReunionInfoTable);
        ASSERT_TRUE(r);
        // The flag set in MakeSmith has come through rename, pack and rebuild.
        EXPECT_TRUE(g_ReunionInfoTable.GetChecklistFlag(QStringLiteral("BUDGET")));
    }

    // Delete: nothing is left and no file is open.
    DeleteReunionFile();
    EXPECT_EQ(FilesIn(folder), QStringList());
    EXPECT_EQ(IsReunionOpen(), 0);
    EXPECT_EQ(g_szReunionName, QString());
    EXPECT_EQ(g_szReunionDir, QString());
    EXPECT_EQ(MainTitle(), QStringLiteral("Kinfold"));
    // The copy is a reunion file of its own, so deleting the open one leaves its 19 files alone.
    EXPECT_EQ(FilesIn(copyFolder.path()).size(), 19);
}

TEST_F(ReunionFileTest, PackCancelledDoesNothingAndYesOffersABackupFirst)
{
    MakeSmith();
    // Taken before the question is answered, so that any change made by a cancelled pack would
    // show.
    const auto before = Snapshot(m_dir.path());
    m_ui.answers = { StoreAnswer::Cancel };
    EXPECT_FALSE(PackReunionFile());
    EXPECT_EQ(Snapshot(m_dir.path()), before);
    EXPECT_TRUE(m_ui.fileRequests.empty());

    m_ui.answers = { StoreAnswer::Yes }; // the backup dialog is then cancelled
    // Cancel in the question stops the pack, but cancelling the backup dialog does not: the pack
    // goes ahead and returns true.
    EXPECT_TRUE(PackReunionFile());
    ASSERT_EQ(m_ui.fileRequests.size(), 1u);
    EXPECT_EQ(m_ui.fileRequests[0].title, QString::fromLatin1(kBackupDialogTitle));
    EXPECT_TRUE(m_ui.progressCaptions.contains(QString::fromLatin1(kCaptionPacking)));
}

TEST_F(ReunionFileTest, RenameOntoAnExistingNameIsRefused)
{
    MakeSmith();
    // The second and third names differ from the wanted JonesP.DBF and Jones.KFX in case only, and
    // are refused all the same.
    for (const char* existing : { "JonesR.DBF", "JONESP.dbf", "jones.kfx" }) {
        WriteBytes(m_dir.file(QString::fromLatin1(existing)), "other");
        m_ui.messages.clear();
        EXPECT_FALSE(RenameReunionFile(QStringLiteral("Jones")));
        ASSERT_EQ(m_ui.texts(), QStringList { QString::fromLatin1(kMsgNameExists) }) << existing;
        EXPECT_EQ(g_szReunionName, QStringLiteral("SMITH.KFX"));
        EXPECT_EQ(kftest::readFile(m_dir.file(QString::fromLatin1(existing))), QByteArray("other"));
        // Clears the obstacle, so that the next name is tested alone.
        ASSERT_TRUE(QFile::remove(m_dir.file(QString::fromLatin1(existing))));
    }
    EXPECT_EQ(FilesIn(m_dir.path()), ReunionFileNames(QStringLiteral("SMITH.KFX")));
}

TEST_F(ReunionFileTest, RenameThatFailsHalfWayIsUndone)
{
    MakeSmith();
    // A folder under the name one of the files would get stops the rename
    // part way through.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("JonesF.CDX")));
    m_ui.messages.clear();
    EXPECT_FALSE(RenameReunionFile(QStringLiteral("Jones")));
    // Said, with the file that stopped it and the name the file keeps.
    ASSERT_EQ(m_ui.texts().size(), 1);
    EXPECT_TRUE(m_ui.texts()[0].contains(QStringLiteral("JonesF.CDX"))) << m_ui.texts()[0].toStdString();
    EXPECT_TRUE(m_ui.texts()[0].contains(QStringLiteral("keeps the name SMITH.KFX")))
        << m_ui.texts()[0].toStdString();
    // Files that had already been given the new name must have their old one back, so the full
    // SMITH set is expected and nothing called Jones.
    QStringList expected = ReunionFileNames(QStringLiteral("SMITH.KFX"));
    EXPECT_EQ(FilesIn(m_dir.path()), expected);
    EXPECT_EQ(g_szReunionName, QStringLiteral("SMITH.KFX"));
    // Reading the persons shows that the tables can still be opened under the old name after the
    // undo.
    EXPECT_EQ(PersonNames().size(), 3);
}

TEST_F(ReunionFileTest, RenameKeepsTheCaseTypedAndTheExtensionsFound)
{
    kftest::TempFolder fixture;
    ASSERT_TRUE(fixture.copyFixture(QStringLiteral("foxpro")));
    ASSERT_TRUE(OpenReunionFile(fixture.file(QStringLiteral("SMITH.kfx"))));
    // Names that differ only in case count as taken elsewhere, so the rename must not take the
    // file's own present names for an obstacle.
    ASSERT_TRUE(RenameReunionFile(QStringLiteral("Smith"))); // a change of case only
    EXPECT_EQ(g_szReunionName, QStringLiteral("Smith.KFX"));
    QStringList names = FilesIn(fixture.path());
    // These two come with the fixture folder and are not part of the reunion file.
    names.removeAll(QStringLiteral("MANIFEST.txt"));
    names.removeAll(QStringLiteral("README.md"));
    // The header gets the extension KFX in capitals although it was found as .kfx, while the table
    // files keep the lower case they had.
    QStringList expected { QStringLiteral("Smith.KFX") };
    for (const QString& letter : kSuffixes) {
        for (const char* ext : { ".cdx", ".dbf", ".fpt" })
            expected << QStringLiteral("Smith") + letter + QLatin1String(ext);
    }
    expected.sort();
    EXPECT_EQ(names, expected);
    EXPECT_EQ(PersonNames().size(), 6);
}

TEST_F(ReunionFileTest, CopyWithAMissingOrUnreadableSourceFileSaysWhichAndFails)
{
    struct Case {
        const char* file;
        bool remove; // else made unreadable (a folder in its place)
    };
    const Case cases[] = { { "SMITHP.FPT", true }, { "SMITHT.DBF", true }, { "SMITHA.CDX", false } };
    int n = 0;
    for (const Case& c : cases) {
        // Every case needs a complete file to start from, and MakeSmith can only create once the
        // names of the previous case are gone.
        DeleteReunionFile();
        MakeSmith();
        const QString source = m_dir.file(QString::fromLatin1(c.file));
        // Removed in both kinds of case, since the folder that stands in for an unreadable file
        // needs the name to be free.
        ASSERT_TRUE(QFile::remove(source));
        if (!c.remove) {
            ASSERT_TRUE(QDir(m_dir.path()).mkdir(QString::fromLatin1(c.file)));
        }
        QStringList reported;
        // Declared after the list it writes to, so it is destroyed first and never refers to a
        // list that is gone.
        const ScopedErrorReporter reporter([&reported](const QString& text) { reported << text; });
        kftest::TempFolder other;
        const QString copy = QStringLiteral("COPY%1.KFX").arg(++n);
        EXPECT_FALSE(CopyReunionFile(other.file(copy))) << c.file;
        // One report for one bad file: the files that copy well are not mentioned, and undoing the
        // copy adds no report.
        ASSERT_EQ(reported.size(), 1) << c.file;
        EXPECT_TRUE(reported[0].startsWith(QStringLiteral("Error copying file"))) << c.file;
        EXPECT_TRUE(reported[0].endsWith(source)) << reported[0].toStdString();
        // The other 18 files were tried, and none of the copy is left: a
        // reunion file without one of its files is no copy.
        EXPECT_EQ(FilesIn(other.path()), QStringList()) << c.file;
        EXPECT_EQ(g_szReunionName, QStringLiteral("SMITH.KFX"));
        if (!c.remove)
            QDir(m_dir.path()).rmdir(QString::fromLatin1(c.file));
    }
}

// A disk that runs full at any point of a copy: the copy fails, says so
// with the file's name, and leaves nothing under the new name; the next
// copy to that name, with room, is the whole reunion file.
TEST_F(ReunionFileTest, ACopyOnADiskThatRunsFullLeavesNothingUnderTheNewName)
{
    MakeSmith();
    kftest::TempFolder other;
    const QString copy = other.file(QStringLiteral("COPY.KFX"));
    qint64 bytes = 0;
    for (const QString& name : ReunionFileNames(QStringLiteral("SMITH.KFX")))
        bytes += QFileInfo(m_dir.file(name)).size();
    // With steps of 2500 this guarantees at least five rounds, at 0, 2500, 5000, 7500 and 10000
    // bytes, so the space runs out at different points of the copy.
    ASSERT_GT(bytes, 10000);
    for (qint64 room = 0; room < bytes; room += 2500) {
        QStringList reported;
        {
            const ScopedErrorReporter reporter([&reported](const QString& text) { reported << text; });
            // The limit ends with this block, before the checks and before the final copy that
            // needs room.
            const writeseam::CFullDiskScope full(room);
            EXPECT_FALSE(CopyReunionFile(copy)) << room;
        }
        ASSERT_FALSE(reported.isEmpty()) << room;
        EXPECT_TRUE(reported[0].startsWith(QStringLiteral("Error copying file\n\n"))) << room;
        // FilesIn lists hidden files too, so an empty result also means that no journal stayed
        // behind.
        EXPECT_EQ(FilesIn(other.path()), QStringList()) << room;
        EXPECT_EQ(g_szReunionName, QStringLiteral("SMITH.KFX"));
    }
    ASSERT_TRUE(CopyReunionFile(copy));
    EXPECT_EQ(FilesIn(other.path()), ReunionFileNames(QStringLiteral("COPY.KFX")));
    // mid(5) drops the five letters of SMITH: "SMITHP.DBF" becomes "COPYP.DBF" and "SMITH.KFX"
    // becomes "COPY.KFX".
    for (const QString& name : ReunionFileNames(QStringLiteral("SMITH.KFX")))
        EXPECT_EQ(kftest::readFile(other.file(QStringLiteral("COPY") + name.mid(5))),
            kftest::readFile(m_dir.file(name)))
            << name.toStdString();
}

// Another program is copying to the same name (its journal is held): the
// copy is refused with the copy's name, and neither copy's files are
// touched.
TEST_F(ReunionFileTest, ACopyToANameAnotherCopyIsMakingIsRefusedAndTouchesNothing)
{
    MakeSmith();
    kftest::TempFolder other;
    const QString journal = other.file(QStringLiteral(".COPY.KFX.kfj"));
    WriteBytes(journal, "KINFOLD JOURNAL 1\n");
    const int held = ::open(QFile::encodeName(journal).constData(), O_RDONLY);
    ASSERT_GE(held, 0);
    // A flock belongs to the open file description, not to the process. The copy opens the journal
    // anew and so meets this lock as if another program held it. LOCK_NB returns at once instead
    // of waiting.
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    QStringList reported;
    {
        const ScopedErrorReporter reporter([&reported](const QString& text) { reported << text; });
        EXPECT_FALSE(CopyReunionFile(other.file(QStringLiteral("COPY.KFX"))));
    }
    ::close(held);
    // The report names the copy's header and not a source file, because nothing is wrong with the
    // source.
    EXPECT_EQ(reported,
        QStringList { QStringLiteral("Error copying file\n\n") + other.file(QStringLiteral("COPY.KFX")) });
    EXPECT_EQ(FilesIn(other.path()), QStringList { QStringLiteral(".COPY.KFX.kfj") });
    EXPECT_EQ(kftest::readFile(journal), QByteArray("KINFOLD JOURNAL 1\n"));
}

TEST_F(ReunionFileTest, RebuildOfATableThatCannotBeOpenedSaysWhichAndFails)
{
    MakeSmith();
    const QString broken = m_dir.file(QStringLiteral("SMITHF.DBF"));
    // Replaces the whole content of a table that was good, so the name is still there but the
    // engine cannot open it.
    WriteBytes(broken, "not a table");
    m_engineErrorsExpected = true;
    EXPECT_FALSE(RebuildIndexes());
    ASSERT_EQ(m_ui.texts().size(), 1);
    EXPECT_EQ(m_ui.texts()[0], QString::fromLatin1(kMsgRebuildFailed) + QStringLiteral("\n\n") + broken);
    // The other tables were rebuilt and open.
    EXPECT_EQ(PersonNames().size(), 3);
    m_ui.messages.clear();
    m_ui.answers = { StoreAnswer::No };
    EXPECT_FALSE(PackReunionFile());
    // Looks for the message among several, because the question about the backup is recorded in
    // the same list.
    EXPECT_TRUE(m_ui.texts().contains(QString::fromLatin1(kMsgPackFailed) + QStringLiteral("\n\n") + broken));
}

TEST_F(ReunionFileTest, CopyOntoAnExistingReunionCopiesNothing)
{
    MakeSmith();
    kftest::TempFolder other;
    // A single table file under the new name is enough to refuse the copy, even with no header
    // beside it.
    WriteBytes(other.file(QStringLiteral("COPYR.DBF")), "theirs");
    EXPECT_FALSE(CopyReunionFile(other.file(QStringLiteral("COPY.KFX"))));
    EXPECT_EQ(m_ui.texts(), QStringList { QString::fromLatin1(kMsgNameExists) });
    EXPECT_EQ(FilesIn(other.path()), QStringList { QStringLiteral("COPYR.DBF") });
    EXPECT_EQ(kftest::readFile(other.file(QStringLiteral("COPYR.DBF"))), QByteArray("theirs"));
    EXPECT_EQ(g_szReunionName, QStringLiteral("SMITH.KFX"));
    // Copying onto itself is the same case.
    m_ui.messages.clear();
    EXPECT_FALSE(CopyReunionFile(m_dir.file(QStringLiteral("SMITH.KFX"))));
    EXPECT_EQ(m_ui.texts(), QStringList { QString::fromLatin1(kMsgNameExists) });
}

} // namespace

namespace {

TEST_F(ReunionFileTest, PackAndRebuildOfTheFixtureKeepTheNamesFound)
{
    kftest::TempFolder fixture;
    ASSERT_TRUE(fixture.copyFixture(QStringLiteral("foxpro")));
    ASSERT_TRUE(OpenReunionFile(fixture.file(QStringLiteral("SMITH.kfx"))));
    QStringList before = FilesIn(fixture.path());
    // A missing index is made under the name new files get; the others are
    // rebuilt under the names found.
    ASSERT_TRUE(QFile::remove(fixture.file(QStringLiteral("SMITHP.cdx"))));
    // The list keeps its length; only the extension of the one index made anew changes from .cdx
    // to .CDX.
    before.replace(before.indexOf(QStringLiteral("SMITHP.cdx")), QStringLiteral("SMITHP.CDX"));
    before.sort();
    ASSERT_TRUE(RebuildIndexes());
    EXPECT_EQ(FilesIn(fixture.path()), before);
    m_ui.answers = { StoreAnswer::No };
    ASSERT_TRUE(PackReunionFile());
    // The pack gives each table and index file the name it had, so the same list holds once more.
    EXPECT_EQ(FilesIn(fixture.path()), before);

    CTableOpen<CPersonTable> p(g_PersonTable);
    ASSERT_TRUE(p);
    EXPECT_EQ(g_PersonTable.recCount(), 6); // the deleted person is gone
    g_PersonTable.select("NAME");
    ASSERT_EQ(g_PersonTable.top(), r4success);
    // Read through the NAME tag, which puts Adams first and so shows that the rebuilt index is in
    // use.
    EXPECT_EQ(g_PersonTable.GetNameLastFirst(), QStringLiteral("Adams, Joanna"));
}

} // namespace

namespace {

// Makes folder unchangeable for this test: a read-only file system when the
// test may mount one (it runs as root, who may write anywhere else), a
// folder and files without write permission otherwise.  Undone by the
// destructor.  ok() is false when neither can be done.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder)
        : m_folder(folder)
    {
        // Permission bits do not hold root back, so root needs a read-only mount instead.
        if (::geteuid() == 0) {
            int status = -1;
            // Mounting the folder onto itself makes it a mount point of its own, which can then be
            // made read-only without touching the file system around it.
            kftest::runCommand(
                QStringLiteral("mount"), { QStringLiteral("--bind"), folder, folder }, &status);
            if (status != 0)
                return;
            // Set before the second mount command, so that the destructor unmounts the folder even
            // when making it read-only fails.
            m_mounted = true;
            kftest::runCommand(QStringLiteral("mount"),
                { QStringLiteral("-o"), QStringLiteral("remount,bind,ro"), folder }, &status);
            m_ok = status == 0;
            return;
        }
        for (const QString& name : QDir(folder).entryList(QDir::Files))
            ::chmod(QFile::encodeName(folder + name).constData(), 0444);
        // Without write permission on the folder no file in it can be created, renamed or removed.
        m_ok = ::chmod(QFile::encodeName(folder).constData(), 0555) == 0;
    }
    ~ReadOnlyFolder()
    {
        if (m_mounted) {
            // The mount branch changed no permissions, so unmounting is all there is to undo.
            kftest::runCommand(QStringLiteral("umount"), { m_folder });
            return;
        }
        ::chmod(QFile::encodeName(m_folder).constData(), 0755);
        for (const QString& name : QDir(m_folder).entryList(QDir::Files))
            ::chmod(QFile::encodeName(m_folder + name).constData(), 0644);
    }
    // Not copyable, because a second object would undo the same mount again.
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    bool ok() const { return m_ok; }

private:
    QString m_folder;
    bool m_mounted = false;
    bool m_ok = false;
};

TEST_F(ReunionFileTest, AReunionFileThatCannotBeChangedIsRefusedAtOpenSayingWhy)
{
    MakeSmith();
    // The closing slash lets file names be appended directly. The folder lies inside the test's
    // own folder, beside the SMITH that is open.
    const QString folder = m_dir.path() + QStringLiteral("ro/");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& name : ReunionFileNames(QStringLiteral("SMITH.KFX")))
        ASSERT_TRUE(QFile::copy(m_dir.file(name), folder + name));
    const auto before = Snapshot(folder);
    // A local object, so the folder can be written to again before the fixture cleans up, on a
    // skip or a failed check as well.
    ReadOnlyFolder readOnly(folder.chopped(1));
    if (!readOnly.ok())
        GTEST_SKIP() << "no read-only folder can be made here";

    // The file that was open stays open.
    EXPECT_FALSE(OpenReunionFile(folder + QStringLiteral("SMITH.KFX")));
    // Both files are called SMITH.KFX, so only the folder shows which of them is open.
    EXPECT_EQ(g_szReunionDir, m_dir.path());
    EXPECT_EQ(LastReunionFileError().code, ReunionFileError::ReadOnly);
    const QString why = ReunionFileErrorText(LastReunionFileError());
    EXPECT_TRUE(why.contains(QStringLiteral("cannot be changed"))) << why.toStdString();
    EXPECT_TRUE(why.contains(folder.chopped(1))) << why.toStdString();
    // The refused open must not have written anything into the folder.
    EXPECT_EQ(Snapshot(folder), before);
}

TEST_F(ReunionFileTest, WhatAKilledPackLeftBesideTheTablesGoesAtTheNextOpen)
{
    MakeSmith();
    // The last name is in lower case, so leftovers are recognised whatever their case.
    const QStringList leftovers { QStringLiteral("SMITHP.DBF.tmp"), QStringLiteral("SMITHP.CDX.tmp"),
        QStringLiteral("smithf.dbf.tmp") };
    for (const QString& name : leftovers)
        WriteBytes(m_dir.file(name), QByteArray(4096, 'x'));
    // Not the reunion's: stays.
    WriteBytes(m_dir.file(QStringLiteral("OTHERP.DBF.tmp")), "other");
    ASSERT_TRUE(OpenReunionFile(m_dir.file(QStringLiteral("SMITH.KFX"))));
    // The 19 files remain and the foreign .tmp file with them: what decides is the reunion's own
    // stem, not the .tmp ending alone.
    QStringList expected = ReunionFileNames(QStringLiteral("SMITH.KFX"));
    expected << QStringLiteral("OTHERP.DBF.tmp");
    expected.sort();
    EXPECT_EQ(FilesIn(m_dir.path()), expected);
}

} // namespace
