/*
 * Drives BackupReunionFile and RestoreReunionFile on real files in temporary folders, with m_ui
 * answering the dialogs. A test queues file names and answers in m_ui, makes the call, and then
 * reads back the messages and requests m_ui recorded. A backup takes the reunion file that is open
 * at the moment, so SetUp opens the fixture and tests that open another file make their backup
 * first. Archives come from the program itself, from the zip command or from MakePythonZip. The
 * outcome is mostly judged by comparing a folder's bytes with the fixture's or with those it held
 * before the call.
 */
#include "StoreTestSupport.h"

#include "platform/zip/CZipReader.h"
#include "store/Backup.h"
#include "store/CPersonTable.h"
#include "store/CTableOpen.h"
#include "store/ReunionFile.h"
#include "store/ReunionPaths.h"
#include "store/StoreGlobals.h"
#include "store/StoreTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <string_view>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Keeps the open reunion file, the archives and the restore targets in three separate folders, so
// that a listing of one shows stray files without those of the others.
class BackupRestoreTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        ASSERT_TRUE(m_source.copyFixture(QStringLiteral("foxpro")));
        // BackupReunionFile takes no path; what Backup archives below is the file opened here.
        ASSERT_TRUE(OpenReunionFile(m_source.file(QStringLiteral("SMITH.kfx"))));
        m_reunion = ReunionSnapshot(m_source.path());
        // Guards against an incomplete fixture. The restore's progress bar is expected to show the
        // same 19.
        ASSERT_EQ(m_reunion.size(), 19);
    }

    // The bytes of the files of the reunion SMITH in folder, by name.
    static QMap<QString, QByteArray> ReunionSnapshot(const QString& folder)
    {
        // The map sorts by name, so two snapshots compare equal whatever order the files were
        // listed in. The keys carry the names as they are on disk: SMITH.kfx, though the search is
        // made with SMITH.KFX.
        QMap<QString, QByteArray> files;
        for (const QString& path : ExistingReunionFiles(folder, QStringLiteral("SMITH.KFX")))
            files.insert(QFileInfo(path).fileName(), kftest::readFile(path));
        return files;
    }

    // Queues name as the reply to the save dialog and backs up the open file. The path given back
    // is the one typed, so it is the archive's real path only if name already ends in the zip
    // extension; for "mine" the file written is mine.ZIP.
    QString Backup(const QString& name)
    {
        const QString zip = m_archives.file(name);
        m_ui.fileNames = { zip };
        EXPECT_TRUE(BackupReunionFile());
        return zip;
    }

    // Restores zip into folder (answers queued before, if any); the path given back.
    QString Restore(const QString& zip, const QString& folder, bool expected = true)
    {
        // The order is that of the two dialogs: the archive is asked for first, then the folder.
        m_ui.fileNames = { zip, folder };
        // A value that is neither empty nor a real path, so a failed restore passes the check
        // below only if it clears the path itself.
        QString path = QStringLiteral("stale");
        EXPECT_EQ(RestoreReunionFile(path), expected);
        if (!expected) {
            EXPECT_EQ(path, QString());
        }
        return path;
    }

    QString Subfolder(const QString& name) const
    {
        // The folder is made beforehand because a restore is given an existing one. The path
        // returned ends in a slash, as m_target's own does, so tests can append a file name
        // directly.
        EXPECT_TRUE(QDir(m_target.path()).mkpath(name));
        return m_target.path() + name + QLatin1Char('/');
    }

    kftest::TempFolder m_source;
    kftest::TempFolder m_archives;
    kftest::TempFolder m_target;
    // The fixture's files by name, read once before any test runs. It is both what a restore
    // should produce and the stock from which archives are put together.
    QMap<QString, QByteArray> m_reunion;
};

TEST_F(BackupRestoreTest, BackupThenRestoreGivesTheSameFilesByteForByte)
{
    const QString zip = Backup(QStringLiteral("SMITH.ZIP"));
    ASSERT_EQ(m_ui.fileRequests.size(), 1u);
    const StoreFileRequest& ask = m_ui.fileRequests[0];
    EXPECT_EQ(ask.kind, StoreFileRequest::Kind::Save);
    EXPECT_EQ(ask.title, QString::fromLatin1(kBackupDialogTitle));
    EXPECT_EQ(ask.initialName, QStringLiteral("SMITH.ZIP"));
    EXPECT_EQ(ask.filter, QStringLiteral("Kinfold backup (*.zip)|*.zip||"));
    EXPECT_EQ(ask.defaultExt, QStringLiteral("zip"));
    EXPECT_TRUE(ask.overwritePrompt);
    ASSERT_EQ(m_ui.texts(), QStringList { QString::fromLatin1(kMsgBackupDone) });
    EXPECT_TRUE(m_ui.messages[0].systemModal);

    CZipReader reader;
    ASSERT_TRUE(reader.Open(zip));
    QStringList entries;
    for (const ZipEntryInfo& e : reader.entries())
        entries << e.name;
    // The header has to be the first entry. This is checked before the sort, which loses the
    // archive's order.
    EXPECT_EQ(entries.first(), QStringLiteral("SMITH.kfx"));
    entries.sort();
    // The map's keys are already sorted, so the sorted entry names can be compared with them
    // directly.
    EXPECT_EQ(entries, QStringList(m_reunion.keys()));

    // Drops the message that the backup is done, so the check after the restore sees only what the
    // restore said.
    m_ui.messages.clear();
    const QString folder = Subfolder(QStringLiteral("restored"));
    EXPECT_EQ(Restore(zip, folder), folder + QStringLiteral("SMITH.kfx"));
    EXPECT_TRUE(m_ui.messages.empty());
    EXPECT_EQ(Snapshot(folder), m_reunion); // nothing else, no temporary file left
    // One request from the backup and two from the restore; the indexes 1 and 2 below rely on
    // this.
    ASSERT_EQ(m_ui.fileRequests.size(), 3u);
    EXPECT_EQ(m_ui.fileRequests[1].title, QString::fromLatin1(kRestoreDialogTitle));
    EXPECT_EQ(m_ui.fileRequests[1].initialName, QStringLiteral("*.zip"));
    // The target is asked for with a folder chooser, keeping the title.
    EXPECT_EQ(m_ui.fileRequests[2].kind, StoreFileRequest::Kind::Folder);
    EXPECT_EQ(m_ui.fileRequests[2].title, QString::fromLatin1(kRestoreFolderTitle));
    EXPECT_TRUE(m_ui.fileRequests[2].initialName.isEmpty());

    // Both runs show their progress bar, taken down before any message.
    ASSERT_EQ(m_ui.progressCaptions,
        (QStringList { QString::fromLatin1(kCaptionBackingUp), QString::fromLatin1(kCaptionRestoring) }));
    // The first and the last value recorded agree in each run: 100 for the backup, and 19, the
    // number of files in the reunion, for the restore.
    EXPECT_EQ(m_ui.progressPositions[0].front(), 100);
    EXPECT_EQ(m_ui.progressPositions[0].back(), 100);
    EXPECT_EQ(m_ui.progressPositions[1].front(), 19);
    EXPECT_EQ(m_ui.progressPositions[1].back(), 19);
    EXPECT_EQ(m_ui.progressClosed, (std::vector<bool> { true, true }));

    // Beyond equal bytes, the restored copy has to open as a reunion file and give the fixture's
    // next person identifier.
    ASSERT_TRUE(OpenReunionFile(folder + QStringLiteral("SMITH.kfx")));
    CTableOpen<CPersonTable> p(g_PersonTable);
    ASSERT_TRUE(p);
    EXPECT_EQ(g_PersonTable.m_nNextId, 7);
}

TEST_F(BackupRestoreTest, BackupNameGetsTheZipExtensionAndReplacesAnOlderArchive)
{
    QFile old(m_archives.file(QStringLiteral("mine.ZIP")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("older");
    old.close();
    // The name finally written is another file than the one typed: the
    // question is asked about it.
    m_ui.answers = { StoreAnswer::Yes };
    // The typed name has no extension and comes to mine.ZIP. The listing below holds one file, so
    // the archive took the place of the old one instead of lying beside it.
    Backup(QStringLiteral("mine"));
    ASSERT_FALSE(m_ui.messages.empty());
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("mine.ZIP already exists.\nDo you want to replace it?"));
    EXPECT_EQ(FilesIn(m_archives.path()), QStringList { QStringLiteral("mine.ZIP") });
    CZipReader reader;
    // The old content was the plain text "older", which is no archive; that the reader opens the
    // file shows it was replaced.
    EXPECT_TRUE(reader.Open(m_archives.file(QStringLiteral("mine.ZIP"))));

    // A name that already ends in .zip is kept as typed, with no second extension and no change of
    // case.
    m_ui.fileNames = { m_archives.file(QStringLiteral("other.zip")) };
    ASSERT_TRUE(BackupReunionFile());
    EXPECT_TRUE(QFile::exists(m_archives.file(QStringLiteral("other.zip"))));
}

TEST_F(BackupRestoreTest, AnotherExtensionTypedAsksBeforeReplacingTheZipFile)
{
    const QString existing = m_archives.file(QStringLiteral("mine.ZIP"));
    QFile old(existing);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("older");
    old.close();
    struct Case {
        const char* typed;
        StoreAnswer answer;
        bool replaced;
    };
    // The two refusals come first because each has to find the old content still there; the last
    // case replaces it. MINE differs from the existing name in case only, yet the question names
    // mine.ZIP, so the existing file is found whatever the case.
    const Case cases[] = { { "mine.tar", StoreAnswer::No, false }, { "MINE", StoreAnswer::No, false },
        { "mine.tar", StoreAnswer::Yes, true } };
    for (const Case& c : cases) {
        m_ui.messages.clear();
        m_ui.answers = { c.answer };
        m_ui.fileNames = { m_archives.file(QString::fromLatin1(c.typed)) };
        EXPECT_EQ(BackupReunionFile(), c.replaced) << c.typed;
        ASSERT_FALSE(m_ui.messages.empty()) << c.typed;
        EXPECT_TRUE(m_ui.messages[0].text.startsWith(QStringLiteral("mine.ZIP already exists."))) << c.typed;
        EXPECT_EQ(m_ui.messages[0].buttons, StoreButtons::YesNo);
        EXPECT_EQ(m_ui.messages[0].defaultAnswer, StoreAnswer::No);
        // Checks both directions at once: after No the file must still read "older", after Yes it
        // must not.
        EXPECT_EQ(kftest::readFile(existing) == "older", !c.replaced) << c.typed;
        EXPECT_EQ(FilesIn(m_archives.path()), QStringList { QStringLiteral("mine.ZIP") }) << c.typed;
    }
}

TEST_F(BackupRestoreTest, BackupsAndRestoredFilesTakeTheModeOfANewFile)
{
    // The masks give the modes 0644, 0600 and 0664. A file left with the private 0600 that
    // temporary files commonly have would fail under the first and the third.
    for (const mode_t mask : { mode_t(022), mode_t(077), mode_t(002) }) {
        // The mask belongs to the whole process. It is put back before the first ASSERT, since a
        // failing ASSERT leaves the test at once and the mask would stay in force for the tests
        // that follow.
        const mode_t previous = ::umask(mask);
        // The mask is written in decimal, so 022 gives mode18.zip; the names differ for the three
        // masks.
        const QString zip = Backup(QStringLiteral("mode%1.zip").arg(mask));
        const QString folder = Subfolder(QStringLiteral("mode%1").arg(mask));
        m_ui.answers = { StoreAnswer::Yes };
        const QString header = Restore(zip, folder);
        ::umask(previous);
        struct stat st { };
        ASSERT_EQ(::stat(QFile::encodeName(zip).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask) << "backup, umask " << mask;
        for (const QString& name : FilesIn(folder)) {
            ASSERT_EQ(::stat(QFile::encodeName(folder + name).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask) << name.toStdString() << ", umask " << mask;
        }
        EXPECT_FALSE(header.isEmpty());
    }
}

TEST_F(BackupRestoreTest, BackupIntoAMissingFolderFailsAndCancelWritesNothing)
{
    m_ui.fileNames = { m_archives.file(QStringLiteral("no/such/folder/x.zip")) };
    EXPECT_FALSE(BackupReunionFile());
    EXPECT_EQ(m_ui.texts(), QStringList { QString::fromLatin1(kMsgBackupError) });
    m_ui.messages.clear();
    EXPECT_FALSE(BackupReunionFile()); // no name queued: cancelled
    EXPECT_TRUE(m_ui.messages.empty());
    // Neither the failed backup nor the cancelled one may leave a file behind, not even a partial
    // one.
    EXPECT_EQ(FilesIn(m_archives.path()), QStringList());
}

TEST_F(BackupRestoreTest, RestoresAnArchiveWrittenByInfoZip)
{
    // The -j option drops the folder part of each name and -q keeps the command quiet. The
    // archive's path has to follow the options and come before the files.
    QStringList args { QStringLiteral("-j"), QStringLiteral("-q"),
        m_archives.file(QStringLiteral("info.zip")) };
    for (const QString& name : m_reunion.keys())
        args << m_source.file(name);
    // Starts at a failing value, so a command that never reported a status does not pass for a
    // success.
    int status = -1;
    kftest::runCommand(QStringLiteral("zip"), args, &status);
    ASSERT_EQ(status, 0);
    const QString folder = Subfolder(QStringLiteral("fromzip"));
    // The archive is typed as "info" without its extension, and info.zip has to be found.
    EXPECT_EQ(Restore(m_archives.file(QStringLiteral("info")), folder), folder + QStringLiteral("SMITH.kfx"));
    EXPECT_EQ(Snapshot(folder), m_reunion);

    // Without -j the entries keep the folders they came from; each is still
    // restored into the chosen folder under its file name.
    args.removeFirst();
    // With -j gone the archive's path has moved from index 2 to index 1.
    args[1] = m_archives.file(QStringLiteral("paths.zip"));
    kftest::runCommand(QStringLiteral("zip"), args, &status);
    ASSERT_EQ(status, 0);
    CZipReader reader;
    ASSERT_TRUE(reader.Open(args[1]));
    // Zip stores an absolute path without its leading slash, hence mid(1). The header is the first
    // entry because the arguments follow the map's order, where the dot in SMITH.kfx sorts before
    // the letter in names like SMITHA.DBF.
    ASSERT_TRUE(reader.entries().front().name.endsWith(m_source.path().mid(1) + QStringLiteral("SMITH.kfx")));
    const QString flat = Subfolder(QStringLiteral("frompaths"));
    EXPECT_EQ(Restore(args[1], flat), flat + QStringLiteral("SMITH.kfx"));
    EXPECT_EQ(Snapshot(flat), m_reunion);
    // The target's own level stays empty: the files went into the subfolders and nowhere else.
    EXPECT_EQ(FilesIn(m_target.path()), QStringList());
}

TEST_F(BackupRestoreTest, ArchivesWithoutAReunionFileAreRefused)
{
    const QString folder = Subfolder(QStringLiteral("none"));
    const QString plain = m_archives.file(QStringLiteral("plain.zip"));
    // A table of the reunion is there, but no header.
    ASSERT_TRUE(MakePythonZip(
        plain, { { QStringLiteral("SMITHR.DBF"), "r" }, { QStringLiteral("notes.txt"), "n" } }));
    const QString nested = m_archives.file(QStringLiteral("nested.zip"));
    // Two near misses for a header: a folder entry called SMITH.KFX/ and a file that has the
    // extension but no name before it.
    ASSERT_TRUE(MakePythonZip(nested,
        { { QStringLiteral("SMITH.KFX/"), "" }, { QStringLiteral("dir/.kfx"), "h" },
            { QStringLiteral("SMITHR.DBF"), "r" } }));
    const QString linked = m_archives.file(QStringLiteral("linked.zip"));
    // The name fits, but the entry is a symbolic link, whose data is the path it points to. A link
    // does not count as a header.
    ASSERT_TRUE(MakePythonZip(linked, { { QStringLiteral("SMITH.KFX"), "/etc/passwd", true } }));
    const QString notZip = m_archives.file(QStringLiteral("text.zip"));
    QFile text(notZip);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("this is not an archive");
    text.close();

    // The single message means that each archive is turned down before the overwrite question
    // comes up, and nothing is extracted into the folder.
    for (const QString& zip : { plain, nested, linked, notZip }) {
        m_ui.messages.clear();
        Restore(zip, folder, false);
        EXPECT_EQ(m_ui.texts(), QStringList { QString::fromLatin1(kMsgNotABackup) }) << zip.toStdString();
        EXPECT_EQ(FilesIn(folder), QStringList()) << zip.toStdString();
    }
}

TEST_F(BackupRestoreTest, EntriesOutsideTheFolderOrTheReunionAreNeverWritten)
{
    // The target's path ends in a slash, and fileName would be empty with it, so the slash is cut
    // off first. The temporary folder's name then keeps the probe's path apart from that of other
    // runs.
    const QString outside
        = QStringLiteral("/tmp/kinfold-restore-probe-") + QFileInfo(m_target.path().chopped(1)).fileName();
    // Hostile and stray entries come first, the reunion file after them in
    // the archive's root.
    std::vector<PyZipEntry> entries { { QStringLiteral("../x"), "up" },
        { QStringLiteral("../SMITHA.DBF"), "up" }, { outside, "absolute" },
        { QStringLiteral("dir/SMITHR.DBF"), "nested" }, { QStringLiteral("dir/SMITH.KFX"), "nested header" },
        { QStringLiteral("old/smithf.dbf"), "older" },
        { QStringLiteral("C:\\FAMILY\\SMITHM.FPT"), "windows" },
        { QStringLiteral("README.txt"), "not part of the reunion" },
        { QStringLiteral("JONESR.DBF"), "another reunion" },
        { QStringLiteral("SMITHX.DBF"), "no such table" } };
    for (auto it = m_reunion.begin(); it != m_reunion.end(); ++it)
        entries.push_back({ it.key(), it.value() });
    const QString zip = m_archives.file(QStringLiteral("evil.zip"));
    ASSERT_TRUE(MakePythonZip(zip, entries));
    const QString folder = Subfolder(QStringLiteral("inner"));
    // Taken once the inner folder exists and before the restore. An entry such as ../x, if
    // followed from inner, would land at this level and show up as a difference.
    const auto around = Snapshot(m_target.path());
    // The archive's root header has to win although dir/SMITH.KFX comes before it. The header's
    // folder then decides which tables count, so the contents "nested" and "older" must not turn
    // up in the snapshot.
    EXPECT_EQ(Restore(zip, folder), folder + QStringLiteral("SMITH.kfx"));
    EXPECT_TRUE(m_ui.messages.empty());
    // Folder parts never reach the file system, and only the reunion file
    // of the header's own folder of the archive is written.
    EXPECT_EQ(Snapshot(folder), m_reunion);
    EXPECT_EQ(Snapshot(m_target.path()), around);
    EXPECT_FALSE(QFileInfo::exists(outside));
    EXPECT_FALSE(QFileInfo::exists(m_target.file(QStringLiteral("x"))));
    EXPECT_FALSE(QFileInfo::exists(m_target.file(QStringLiteral("dir"))));
}

// An archive that would not land a whole reunion file, and the words that
// name why.  Each case starts from the fixture's 19 files.
struct PartialCase {
    // Names the case in failures and, with spaces turned into hyphens, also its folder and its
    // archive. It therefore has to be unique in the table and usable as a file name.
    const char* what;
    // Edits a fresh list of the fixture's entries, so no change carries over to the next case. As
    // a plain function pointer it takes only lambdas without captures.
    void (*change)(std::vector<PyZipEntry>& entries);
    const char* said; // a part of the message; empty: the restore lands
};

// Removes the entries of that name in any case. Unlike Find, it reports nothing when no entry
// matches.
void Drop(std::vector<PyZipEntry>& entries, const char* name)
{
    std::erase_if(entries, [name](const PyZipEntry& e) {
        return e.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    });
}

// The entry of that name (any case); a case that names no entry fails.
PyZipEntry& Find(std::vector<PyZipEntry>& entries, const char* name)
{
    // The first match wins. The reference points into the vector, so it must not be used after an
    // entry has been added or removed.
    for (PyZipEntry& e : entries)
        if (e.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return e;
    // ADD_FAILURE marks the test as failed but goes on, so something still has to be returned; the
    // static entry outlives the call.
    ADD_FAILURE() << "no entry " << name;
    static PyZipEntry none;
    return none;
}

void Put(std::vector<PyZipEntry>& entries, const char* name, const QByteArray& data)
{
    Find(entries, name).data = data;
}

// Missing tables are listed by name, while a missing memo file shows as a table that does not
// open, and a missing or damaged index is no obstacle. In the size case 1ull << 30 bytes are 1024
// MB, and the other files bring the total to the 1025 MB of the message.
const PartialCase kPartialCases[] = {
    { "the header only",
        [](std::vector<PyZipEntry>& e) {
            // This test is case-sensitive and leaves only SMITH.kfx. The message then names the
            // six tables, but no memo or index file.
            std::erase_if(e, [](const PyZipEntry& x) { return !x.name.endsWith(QLatin1String(".kfx")); });
        },
        "SMITHR.DBF is missing.\nSMITHP.DBF is missing.\nSMITHF.DBF is missing.\nSMITHA.DBF is "
        "missing.\nSMITHM.DBF "
        "is missing.\nSMITHT.DBF is missing." },
    { "no table P", [](std::vector<PyZipEntry>& e) { Drop(e, "SMITHP.DBF"); }, "SMITHP.DBF is missing." },
    { "P as a symbolic link",
        [](std::vector<PyZipEntry>& e) {
            PyZipEntry& p = Find(e, "SMITHP.DBF");
            // For a link the data is the path it points to.
            p.data = "/etc/passwd";
            p.symlink = true;
        },
        "SMITHP.DBF is not a plain file in the backup" },
    { "P only in a sub-folder",
        [](std::vector<PyZipEntry>& e) { Find(e, "SMITHP.DBF").name = QStringLiteral("sub/SMITHP.DBF"); },
        "SMITHP.DBF is missing." },
    { "garbage F in a sub-folder before the real one",
        [](std::vector<PyZipEntry>& e) {
            // Placed first, the garbage would be taken by a search on the file name alone. It lies
            // outside the header's folder, so the real table is used and the restore lands.
            e.insert(e.begin(), { QStringLiteral("sub/SMITHF.DBF"), "garbage" });
        },
        "" },
    { "garbage P in another letter case before the real one",
        [](std::vector<PyZipEntry>& e) {
            // Here the garbage lies in the header's own folder, and names match in any case, so
            // the earlier entry is the one used and the restore is refused.
            e.insert(e.begin(), { QStringLiteral("smithp.dbf"), "garbage" });
        },
        "SMITHP.DBF does not open" },
    { "a garbage table", [](std::vector<PyZipEntry>& e) { Put(e, "SMITHA.DBF", QByteArray(700, 'x')); },
        "SMITHA.DBF does not open" },
    { "a table of another kind",
        [](std::vector<PyZipEntry>& e) {
            // P gets the bytes of T, a readable table with the wrong fields, so the message can
            // name the field that is missing. The index goes as well, since it was built for the
            // old bytes.
            Put(e, "SMITHP.DBF", Find(e, "SMITHT.DBF").data);
            Drop(e, "SMITHP.CDX");
        },
        "SMITHP.DBF does not open: Unknown field PERSON_ID" },
    { "a garbage memo file", [](std::vector<PyZipEntry>& e) { Put(e, "SMITHF.FPT", QByteArray(10, '\x7f')); },
        "SMITHF.DBF does not open" },
    { "no memo file", [](std::vector<PyZipEntry>& e) { Drop(e, "SMITHF.FPT"); }, "SMITHF.DBF does not open" },
    { "a header that is not one", [](std::vector<PyZipEntry>& e) { Put(e, "SMITH.kfx", "short"); },
        "SMITH.kfx is not the header of a reunion file." },
    { "a 1 GiB memo file of zeros",
        [](std::vector<PyZipEntry>& e) { Find(e, "SMITHF.FPT").zeros = 1ull << 30; },
        "would take 1025 MB, more than the 512 MB a restore takes." },
    { "a damaged index, rebuilt as the open would",
        [](std::vector<PyZipEntry>& e) { Put(e, "SMITHP.CDX", QByteArray(1536, 'y')); }, "" },
    { "no index", [](std::vector<PyZipEntry>& e) { Drop(e, "SMITHM.CDX"); }, "" },
};

TEST_F(BackupRestoreTest, OnlyAWholeReunionFileReplacesTheOneInTheFolder)
{
    // The folder holds a reunion file of its own that differs from the
    // archive's; a refused restore leaves it byte for byte.
    const QString good = Backup(QStringLiteral("good.zip"));
    // Each case runs in three steps: restore the good archive into a new folder, change that copy,
    // then restore the altered archive over it. The good archive is made before the loop because
    // the loop opens other reunion files, and a backup takes whichever is open.
    for (const PartialCase& c : kPartialCases) {
        const QString folder
            = Subfolder(QString::fromLatin1(c.what).replace(QLatin1Char(' '), QLatin1Char('-')));
        m_ui.messages.clear();
        m_ui.answers = { StoreAnswer::Yes };
        ASSERT_FALSE(Restore(good, folder).isEmpty()) << c.what;
        {
            // Adds a person to the folder's own copy. Without that its files would equal the
            // archive's, and a refused restore that had replaced some of them would go unnoticed.
            ASSERT_TRUE(OpenReunionFile(folder + QStringLiteral("SMITH.kfx"))) << c.what;
            CTableOpen<CPersonTable> person(g_PersonTable);
            ASSERT_TRUE(person) << c.what;
            ASSERT_GT(g_PersonTable.AppendNew(), 0);
            g_PersonTable.m_Surname.assign("Mine");
            ASSERT_EQ(g_PersonTable.append(), 0);
        }
        // Taken after the block has ended the table's use, with the added person in the files.
        const auto before = Snapshot(folder);

        std::vector<PyZipEntry> entries;
        for (auto it = m_reunion.begin(); it != m_reunion.end(); ++it)
            entries.push_back({ it.key(), it.value() });
        c.change(entries);
        const QString zip = m_archives.file(
            QString::fromLatin1(c.what).replace(QLatin1Char(' '), QLatin1Char('-')) + QStringLiteral(".zip"));
        ASSERT_TRUE(MakePythonZip(zip, entries)) << c.what;
        m_ui.messages.clear();
        m_ui.answers = { StoreAnswer::Yes };
        // An empty text in the case means that the restore is expected to succeed.
        const bool lands = std::string_view(c.said).empty();
        const QString path = Restore(zip, folder, lands);
        if (lands) {
            EXPECT_EQ(path, folder + QStringLiteral("SMITH.kfx")) << c.what;
            EXPECT_EQ(m_ui.texts(), QStringList { QString::fromLatin1(kMsgOverwrite) }) << c.what;
            // The tables and memo files are the archive's; the folder opens.
            for (auto it = m_reunion.begin(); it != m_reunion.end(); ++it) {
                // Index files are left out of the comparison because a missing or damaged one is
                // rebuilt, and its bytes need not equal the fixture's.
                if (!it.key().endsWith(QLatin1String(".CDX"), Qt::CaseInsensitive)) {
                    EXPECT_EQ(kftest::readFile(folder + it.key()), it.value())
                        << c.what << " " << it.key().toStdString();
                }
            }
            // An index the check built takes the name the program gives it.
            EXPECT_EQ(
                FilesIn(folder).join(u' ').toUpper(), QStringList(m_reunion.keys()).join(u' ').toUpper())
                << c.what;
            ASSERT_TRUE(OpenReunionFile(path)) << c.what;
            CTableOpen<CPersonTable> person(g_PersonTable);
            ASSERT_TRUE(person) << c.what;
            // The fixture's next identifier again: the files that held the added person have been
            // replaced.
            EXPECT_EQ(g_PersonTable.m_nNextId, 7) << c.what;
            continue;
        }
        // What is wrong with the archive itself is said at once; damage
        // found in the extracted files after the overwrite question.
        ASSERT_FALSE(m_ui.messages.empty()) << c.what;
        // At most the overwrite question and the reason; the reason is the last one, which is read
        // below.
        EXPECT_LE(m_ui.messages.size(), 2u) << c.what;
        const QString said = m_ui.messages.back().text;
        EXPECT_TRUE(said.startsWith(QStringLiteral("The backup was not restored: "))) << said.toStdString();
        EXPECT_TRUE(said.contains(QString::fromLatin1(c.said), Qt::CaseInsensitive)) << c.what << "\n"
                                                                                     << said.toStdString();
        // Comparing inside EXPECT_TRUE keeps the bytes of whole tables out of the output when the
        // check fails.
        EXPECT_TRUE(Snapshot(folder) == before) << c.what;
    }
}

TEST_F(BackupRestoreTest, DamagedArchivesLeaveTheExistingFilesIntact)
{
    const QString zip = Backup(QStringLiteral("good.zip"));
    const QByteArray good = kftest::readFile(zip);
    const QString folder = Subfolder(QStringLiteral("existing"));
    m_ui.messages.clear();
    m_ui.answers = { StoreAnswer::Yes };
    // Fills the folder with the good files, which both damaged archives below must leave alone.
    ASSERT_FALSE(Restore(zip, folder).isEmpty());
    const auto before = Snapshot(folder);

    // Cut short: the archive's directory is gone.
    const QString cut = m_archives.file(QStringLiteral("cut.zip"));
    QFile c(cut);
    ASSERT_TRUE(c.open(QIODevice::WriteOnly));
    // A zip file keeps its central directory at the end, so the first two thirds hold entries but
    // no list of them. The archive is turned down as no backup, before any question about
    // overwriting.
    c.write(good.left(good.size() * 2 / 3));
    c.close();
    m_ui.messages.clear();
    Restore(cut, folder, false);
    EXPECT_EQ(m_ui.texts(), QStringList { QString::fromLatin1(kMsgNotABackup) });
    EXPECT_EQ(Snapshot(folder), before);

    // Damaged data in the last entry: everything before it extracts, and
    // still nothing is replaced.
    CZipReader reader;
    ASSERT_TRUE(reader.Open(zip));
    QByteArray damaged = good;
    // Finds the last local file header by its signature and steps past it into the data. The
    // header is 30 bytes plus the name: with a ten-letter name and no extra field the data starts
    // at 40, so 60 is 20 bytes into it.
    const int lastData = good.lastIndexOf(QByteArray("PK\x03\x04", 4)) + 60;
    // Flipping all eight bits is sure to change the byte, whatever it was; writing a fixed value
    // might not.
    damaged[lastData] = static_cast<char>(damaged[lastData] ^ 0xFF);
    const QString bad = m_archives.file(QStringLiteral("bad.zip"));
    QFile b(bad);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    b.write(damaged);
    b.close();
    m_ui.messages.clear();
    m_ui.answers = { StoreAnswer::Yes };
    Restore(bad, folder, false);
    // The central directory is intact, so the archive is accepted and the question is asked; the
    // damage shows only while the entries are extracted.
    EXPECT_EQ(m_ui.texts(),
        (QStringList { QString::fromLatin1(kMsgOverwrite), QString::fromLatin1(kMsgNotFullyRestored) }));
    EXPECT_EQ(Snapshot(folder), before);
}

TEST_F(BackupRestoreTest, AFileThatCannotBePutInPlaceLeavesEveryEarlierFileAsItWas)
{
    const QString zip = Backup(QStringLiteral("good.zip"));
    // Each case: the folder holds an older restore whose files differ from
    // the archive's, and one of the names cannot take a file.
    const char* const blocked[] = { "SMITH.kfx", "SMITHR.dbf", "SMITHT.fpt" };
    // The blocked names are the header, a table and a memo file. They have to match the restored
    // files' letter case exactly, or the remove below fails.
    for (const char* name : blocked) {
        const QString folder = Subfolder(QString::fromLatin1(name).toLower() + QStringLiteral("-dir"));
        m_ui.answers = { StoreAnswer::Yes };
        ASSERT_FALSE(Restore(zip, folder).isEmpty()) << name;
        // Makes every file differ from the archive's, so that one replaced and not put back shows
        // in the snapshot.
        for (const QString& file : FilesIn(folder)) {
            QFile f(folder + file);
            ASSERT_TRUE(f.open(QIODevice::Append)) << name;
            f.write("older");
        }
        const QString blocker = folder + QString::fromLatin1(name);
        ASSERT_TRUE(QFile::remove(blocker)) << name;
        // A folder now has the file's name. A file cannot be renamed over a folder, and the
        // subfolder inside keeps it from being removed as an empty one.
        ASSERT_TRUE(QDir(folder).mkpath(QString::fromLatin1(name) + QStringLiteral("/inside"))) << name;
        const auto before = Snapshot(folder);
        const QStringList filesBefore = FilesIn(folder);

        m_ui.messages.clear();
        m_ui.answers = { StoreAnswer::Yes };
        Restore(zip, folder, false);
        // Looks for the message among the others, since the overwrite question may come before it.
        EXPECT_TRUE(m_ui.texts().contains(QString::fromLatin1(kMsgNotFullyRestored))) << name;
        EXPECT_EQ(Snapshot(folder), before) << name;
        EXPECT_EQ(FilesIn(folder), filesBefore) << name; // no file left aside
    }
}

TEST_F(BackupRestoreTest, OverwriteIsAskedAndNoLeavesTheFolderAlone)
{
    const QString zip = Backup(QStringLiteral("b.zip"));
    const QString folder = Subfolder(QStringLiteral("asked"));
    // The name differs from the archive's SMITH.kfx in case only. On a case-sensitive file system
    // an exact lookup would miss it and the question would not be asked.
    QFile header(folder + QStringLiteral("smith.KFX"));
    ASSERT_TRUE(header.open(QIODevice::WriteOnly));
    header.write("mine");
    header.close();
    m_ui.messages.clear();

    m_ui.answers = { StoreAnswer::No };
    Restore(zip, folder, false);
    ASSERT_EQ(m_ui.texts(), QStringList { QString::fromLatin1(kMsgOverwrite) });
    EXPECT_EQ(m_ui.messages[0].buttons, StoreButtons::YesNo);
    EXPECT_EQ(m_ui.messages[0].defaultAnswer, StoreAnswer::No);
    EXPECT_EQ(m_ui.messages[0].icon, StoreIcon::Question);
    // After No the folder holds the old header alone, with none of the archive's files beside it.
    EXPECT_EQ(FilesIn(folder), QStringList { QStringLiteral("smith.KFX") });
    EXPECT_EQ(kftest::readFile(folder + QStringLiteral("smith.KFX")), QByteArray("mine"));

    // Yes: the backup replaces it, and the old name in another case goes.
    m_ui.answers = { StoreAnswer::Yes };
    EXPECT_EQ(Restore(zip, folder), folder + QStringLiteral("SMITH.kfx"));
    EXPECT_EQ(Snapshot(folder), m_reunion);
}

TEST_F(BackupRestoreTest, AReunionFileOpenInAnotherCopyIsNotReplaced)
{
    const QString zip = Backup(QStringLiteral("busy.zip"));
    const QString folder = Subfolder(QStringLiteral("busy"));
    m_ui.answers = { StoreAnswer::Yes };
    ASSERT_EQ(Restore(zip, folder), folder + QStringLiteral("SMITH.kfx"));
    // Give the restored file other bytes, so a replacement would show.
    QFile note(folder + QStringLiteral("SMITH.kfx"));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly | QIODevice::Append));
    note.write("theirs");
    note.close();
    const QMap<QString, QByteArray> before = ReunionSnapshot(folder);
    // This program goes on with its own file, letting the restored one go.
    ASSERT_TRUE(OpenReunionFile(m_source.file(QStringLiteral("SMITH.kfx"))));

    // Another copy of the program has it open: it would go on with the old
    // files' next identifiers while this one opens the restored ones.
    const int other
        = ::open(QFile::encodeName(folder + QStringLiteral("SMITH.kfx")).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    // A flock lock belongs to the open file description, so this second open conflicts with the
    // program's own just as one from another process would. LOCK_NB makes the call fail at once,
    // instead of hanging the test, if the program still held a lock on the file.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    m_ui.messages.clear();
    m_ui.answers = { StoreAnswer::Yes };
    Restore(zip, folder, false);
    // The overwrite question is absent although a Yes was queued: the lock is noticed before
    // anything is asked.
    EXPECT_EQ(m_ui.texts(), QStringList { QString::fromLatin1(kMsgOpenElsewhere) });
    EXPECT_EQ(ReunionSnapshot(folder), before);
    ::close(other); // the other copy ends

    // The file this program has open is its own to replace.
    m_ui.messages.clear();
    // Closing the descriptor has released the lock, so the program can open the file itself. The
    // restore that follows replaces the very file it has open.
    ASSERT_TRUE(OpenReunionFile(folder + QStringLiteral("SMITH.kfx")));
    m_ui.answers = { StoreAnswer::Yes };
    EXPECT_EQ(Restore(zip, folder), folder + QStringLiteral("SMITH.kfx"));
    EXPECT_EQ(m_ui.texts(), QStringList { QString::fromLatin1(kMsgOverwrite) });
    // The bytes "theirs" appended to the header are gone, so the files were really replaced.
    EXPECT_EQ(ReunionSnapshot(folder), m_reunion);
}

TEST_F(BackupRestoreTest, CancellingEitherDialogRestoresNothing)
{
    const QString zip = Backup(QStringLiteral("c.zip"));
    QString path = QStringLiteral("stale");
    // With no name queued the archive dialog counts as cancelled.
    m_ui.fileNames.clear();
    EXPECT_FALSE(RestoreReunionFile(path));
    EXPECT_EQ(path, QString());
    // Only the archive is queued, so this time the folder dialog is the one cancelled.
    m_ui.fileNames = { zip };
    EXPECT_FALSE(RestoreReunionFile(path));
    EXPECT_EQ(path, QString());
    EXPECT_EQ(FilesIn(m_target.path()), QStringList());
}

} // namespace
