// One reunion file is open in one program at a time, and a table whose
// index was left behind by a program that ended unexpectedly opens with the
// index rebuilt from the table's tag list.

#include "StoreTestSupport.h"

#include "store/CPersonTable.h"
#include "store/CTableOpen.h"
#include "store/ReunionFile.h"
#include "store/StoreGlobals.h"
#include "store/StoreTexts.h"
#include "store/TableSchemas.h"

#include <QFile>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Whether another program could lock the header file now (a descriptor of
// its own, as a second copy of the program would have).
bool LockableElsewhere(const QString& path)
{
    // flock ties a lock to the open file description, so this fresh open competes with a lock held
    // through another descriptor, even one in the same process.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    // A file that cannot be opened counts as not lockable, so false means either locked or not
    // there.
    if (fd < 0)
        return false;
    // LOCK_NB makes a held lock fail at once instead of blocking the test. A lock won here ends
    // with the close below, so the probe leaves the file as it found it.
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

class ReunionLockTest : public StoreTest {
protected:
    // Creates the reunion in the test folder and adds one Smith per given name, in list order. The
    // new file stays open as the current one, so the last MakeFile call in a test decides which
    // file is open. A failed ASSERT leaves this function but not the calling test.
    void MakeFile(const char* stem, const QStringList& given)
    {
        ASSERT_TRUE(CreateReunionFile(m_dir.file(QString::fromLatin1(stem))));
        CTableOpen<CPersonTable> p(g_PersonTable);
        ASSERT_TRUE(p);
        for (const QString& g : given) {
            g_PersonTable.AppendNew();
            g_PersonTable.m_Surname.assign("Smith");
            g_PersonTable.m_Given.assign(g.toStdString());
            ASSERT_EQ(g_PersonTable.append(), r4success);
        }
    }

    // Walks table P through its NAME tag, so both the order and the set of names come from the
    // index: a stale index shows up as a wrong list. It returns a value, so it uses EXPECT and an
    // early return, as ASSERT needs a void function.
    static QStringList NamesInNameOrder()
    {
        QStringList names;
        CTableOpen<CPersonTable> p(g_PersonTable);
        EXPECT_TRUE(p);
        if (!p)
            return names;
        g_PersonTable.select("NAME");
        // Any code other than r4success ends the walk, so an empty table gives an empty list and a
        // read error gives a short one.
        for (int rc = g_PersonTable.top(); rc == r4success; rc = g_PersonTable.skip(1))
            names << g_PersonTable.GetGiven();
        return names;
    }
};

TEST_F(ReunionLockTest, TheOpenFileIsLockedUntilAnotherIsOpenedOrItIsDeleted)
{
    MakeFile("SMITH", {});
    const QString smith = m_dir.file(QStringLiteral("SMITH.KFX"));
    EXPECT_FALSE(LockableElsewhere(smith)) << "created";
    // Creating a second file has to release the first one's lock, which the next check on SMITH
    // shows.
    MakeFile("JONES", {});
    const QString jones = m_dir.file(QStringLiteral("JONES.KFX"));
    EXPECT_TRUE(LockableElsewhere(smith)) << "after another was created";
    ASSERT_TRUE(OpenReunionFile(smith));
    EXPECT_FALSE(LockableElsewhere(smith)) << "opened";
    EXPECT_TRUE(LockableElsewhere(jones));
    // Opening the open file again keeps it open and locked.
    ASSERT_TRUE(OpenReunionFile(smith));
    // flock would treat a second descriptor in this same program as a rival, so reopening must not
    // trip over the lock already held.
    EXPECT_FALSE(LockableElsewhere(smith)) << "opened again";
    // A new name keeps the lock.
    ASSERT_TRUE(RenameReunionFile(QStringLiteral("Smyth")));
    // The probe has to use the new name, since the old path would fail to open and give false for
    // the wrong reason.
    EXPECT_FALSE(LockableElsewhere(m_dir.file(QStringLiteral("Smyth.KFX")))) << "renamed";
    DeleteReunionFile();
    // The deleted file is Smyth, the open one. A true result also shows that JONES.KFX still
    // exists, because a missing file would give false.
    EXPECT_TRUE(LockableElsewhere(jones));
    EXPECT_TRUE(m_ui.messages.empty());
}

TEST_F(ReunionLockTest, AFileOpenInAnotherCopyIsRefusedWithOneMessage)
{
    // JONES is made first so that creating SMITH lets it go. Otherwise the flock below, which
    // plays the other copy, would be refused.
    MakeFile("JONES", {});
    MakeFile("SMITH", { QStringLiteral("Ann") });
    const QString jones = m_dir.file(QStringLiteral("JONES.KFX"));
    // Another copy of the program has JONES open.
    const int other = ::open(QFile::encodeName(jones).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);

    EXPECT_EQ(TryOpenReunionFile(jones), ReunionOpenResult::InUse);
    // Comparing the whole list proves that the refusal gave exactly one message, with nothing
    // before or after it.
    ASSERT_EQ(m_ui.texts(), QStringList { QString::fromLatin1(kMsgOpenElsewhere) });
    // A refused open must leave the previous file fully in use: its name, the window title, its
    // lock and its readable tables are checked in turn.
    EXPECT_EQ(g_szReunionName, QStringLiteral("SMITH.KFX"));
    EXPECT_EQ(MainTitle(), QStringLiteral("Kinfold - SMITH.KFX"));
    EXPECT_FALSE(LockableElsewhere(m_dir.file(QStringLiteral("SMITH.KFX"))))
        << "the open file keeps its lock";
    EXPECT_EQ(NamesInNameOrder(), QStringList { QStringLiteral("Ann") });

    ::close(other); // the other copy ends
    EXPECT_EQ(TryOpenReunionFile(jones), ReunionOpenResult::Opened);
    // Still the one message from the refusal: the successful open added none.
    EXPECT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(g_szReunionName, QStringLiteral("JONES.KFX"));
}

TEST_F(ReunionLockTest, AKilledProgramLeavesNoLockBehind)
{
    MakeFile("SMITH", {});
    MakeFile("JONES", {}); // this program lets SMITH go
    const QString smith = m_dir.file(QStringLiteral("SMITH.KFX"));
    // The pipe is the handshake between the two processes. The child writes one byte after its
    // attempt to open SMITH, so the parent does not probe the lock too early.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // A forked child shares the parent's open file descriptions and the flock locks on them. SMITH
    // must therefore be released before this point, or the child would not be taking a lock of its
    // own.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(ready[0]);
        // A failed EXPECT in the child would be recorded only in the child's memory, so the result
        // travels to the parent as a letter.
        const char opened = TryOpenReunionFile(smith) == ReunionOpenResult::Opened ? 'y' : 'n';
        if (::write(ready[1], &opened, 1) != 1)
            _exit(2);
        ::pause();
        // _exit skips destructors and exit handlers, so the child does not tear down the fixture
        // that the parent is still using.
        _exit(0);
    }
    ::close(ready[1]);
    char opened = 0;
    // Blocks until the child reports. The parent has closed its own write end, so a child that
    // dies early gives end of file, a result of 0 and a failed assertion rather than a hang.
    ASSERT_EQ(::read(ready[0], &opened, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(opened, 'y');
    EXPECT_FALSE(LockableElsewhere(smith)) << "the child holds it";
    EXPECT_EQ(TryOpenReunionFile(smith), ReunionOpenResult::InUse);
    ::kill(pid, SIGKILL);
    // kill returns before the child is gone. Waiting for it ensures that its descriptors are
    // closed, and the lock with them, before SMITH is opened again.
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_EQ(TryOpenReunionFile(smith), ReunionOpenResult::Opened);
}

// How a program that ended unexpectedly (or damage) leaves table P's index.
struct IndexCase {
    const char* what;
    // Runs after three persons have been written to table P. The second argument holds the index
    // bytes saved while the table was still empty.
    void (*spoil)(const QString& cdxPath, const QByteArray& stale);
};

// Overwrites bytes in place and leaves the rest of the file alone. ReadWrite matters here, as
// WriteOnly by itself would truncate the file.
void Patch(const QString& path, qint64 offset, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(offset));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

const IndexCase kIndexCases[] = {
    { "lagging, not closed cleanly",
        [](const QString& cdx, const QByteArray& stale) {
            QFile::remove(cdx);
            QFile f(cdx);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(stale);
            f.close();
            // The stale bytes must be written and the file closed first, or this one-byte change
            // could be overwritten by them.
            Patch(cdx, 16, QByteArray(1, '\1'));
        } },
    { "damaged header",
        [](const QString& cdx, const QByteArray&) { Patch(cdx, 0, QByteArray(1024, '\xFF')); } },
    { "missing", [](const QString& cdx, const QByteArray&) { QFile::remove(cdx); } },
    { "a tag in another collating sequence",
        [](const QString& cdx, const QByteArray&) {
            // The name tag's header, whose key expression starts the next page.
            QFile f(cdx);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            f.close();
            // Stays -1 unless the expression is found at the start of a 512-byte page beyond the
            // first 1024 bytes. Hits elsewhere are passed over, and the last match wins.
            qsizetype pool = -1;
            for (qsizetype at = bytes.indexOf("UPPER(TRIM(SURNAME))"); at >= 0;
                 at = bytes.indexOf("UPPER(TRIM(SURNAME))", at + 1))
                if (at % 512 == 0 && at >= 1024)
                    pool = at;
            ASSERT_GT(pool, 0);
            // Steps back one page to the tag's header and writes at its byte 494. With the
            // expression at 2560, the header starts at 2048 and the write at 2542. The length 8 is
            // given so that the closing zero byte is written too.
            Patch(cdx, pool - 512 + 494, QByteArray("GENERAL\0", 8));
        } },
};

TEST_F(ReunionLockTest, ALaggingDamagedOrMissingIndexIsRebuiltAndSaidOnce)
{
    for (const IndexCase& c : kIndexCases) {
        kftest::TempFolder dir;
        ASSERT_TRUE(CreateReunionFile(dir.file(QStringLiteral("SMITH"))));
        const QString cdx = dir.file(QStringLiteral("SMITHP.CDX"));
        QFile before(cdx);
        ASSERT_TRUE(before.open(QIODevice::ReadOnly));
        // Read before any person is added, so putting these bytes back later gives an index that
        // knows none of the three records.
        const QByteArray stale = before.readAll(); // the index of the empty table
        before.close();
        {
            CTableOpen<CPersonTable> p(g_PersonTable);
            ASSERT_TRUE(p);
            for (const char* g : { "Zoe", "Ann", "Max" }) {
                g_PersonTable.AppendNew();
                g_PersonTable.m_Surname.assign("Smith");
                g_PersonTable.m_Given.assign(g);
                ASSERT_EQ(g_PersonTable.append(), r4success);
            }
        }
        c.spoil(cdx, stale);
        // Drops earlier status texts, so the counts below cover just the opens that follow the
        // damage.
        m_ui.statuses.clear();
        EXPECT_EQ(NamesInNameOrder(),
            (QStringList { QStringLiteral("Ann"), QStringLiteral("Max"), QStringLiteral("Zoe") }))
            << c.what;
        EXPECT_EQ(m_ui.statuses, QStringList { QString::fromLatin1(kMsgIndexRebuilt) }) << c.what;
        // Rebuilt once: the next open finds it whole and says nothing.
        EXPECT_EQ(NamesInNameOrder().size(), 3) << c.what;
        EXPECT_EQ(m_ui.statuses.size(), 1) << c.what;
        EXPECT_TRUE(m_ui.messages.empty()) << c.what;
        DeleteReunionFile();
    }
}

// Opens table P of the reunion file at dbfPath as a program that knows
// nothing of its index would.
DATA4* OpenWithoutIndex(const QString& dbfPath)
{
    // autoOpen belongs to the shared g_code4, so it is put back right after the open, even when
    // d4open returns null. With it off, later writes through this table do not touch the
    // production index. The caller checks for null and closes the table.
    const bool autoOpen = g_code4.autoOpen;
    g_code4.autoOpen = false;
    DATA4* table = d4open(g_code4, QFile::encodeName(dbfPath).toStdString());
    g_code4.autoOpen = autoOpen;
    return table;
}

// How a program other than this one may write table P, which holds Zoe,
// Ann and Max in this order: without a production index, with an index of
// other tags, or changing records without keeping the index up to date.
struct ForeignIndexCase {
    const char* what;
    // Called while another reunion is open, so the table files are changed behind this program's
    // back.
    void (*write)(const QString& dbfPath, const QString& cdxPath);
    QStringList names; // then found in name order
};

const ForeignIndexCase kForeignIndexCases[] = {
    { "no index, and the table does not claim one",
        [](const QString& dbf, const QString& cdx) {
            ASSERT_TRUE(QFile::remove(cdx));
            // The index flag lives in this header byte. Without clearing it, the table would still
            // claim the index file just removed.
            Patch(dbf, 28, QByteArray(1, '\0'));
        },
        { QStringLiteral("Ann"), QStringLiteral("Max"), QStringLiteral("Zoe") } },
    { "an index without the name tag",
        [](const QString& dbf, const QString&) {
            DATA4* table = OpenWithoutIndex(dbf);
            ASSERT_NE(table, nullptr);
            std::vector<TAG4INFO> some;
            // Keeps the tags of table P except NAME, so the index is valid in itself but lacks the
            // tag that NamesInNameOrder selects.
            for (const TAG4INFO& tag : TableTags('P'))
                if (tag.name != "NAME")
                    some.push_back(tag);
            EXPECT_EQ(i4create(table, std::string(), some), r4success);
            EXPECT_EQ(d4close(table), r4success);
        },
        { QStringLiteral("Ann"), QStringLiteral("Max"), QStringLiteral("Zoe") } },
    { "a record appended, the index left as it was",
        [](const QString& dbf, const QString&) {
            DATA4* table = OpenWithoutIndex(dbf);
            ASSERT_NE(table, nullptr);
            // The record is started and blanked before its fields are set, and d4append then
            // writes it. The table now has four records, while its index still covers three.
            ASSERT_EQ(d4appendStart(table), r4success);
            d4blank(table);
            f4assignLong(d4field(table, "PERSON_ID"), 4);
            f4assign(d4field(table, "SURNAME"), "Smith");
            f4assign(d4field(table, "GIVEN"), "Bob");
            EXPECT_EQ(d4append(table), r4success);
            EXPECT_EQ(d4close(table), r4success);
        },
        { QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Max"), QStringLiteral("Zoe") } },
    { "a record marked deleted, the index left as it was",
        [](const QString& dbf, const QString&) {
            DATA4* table = OpenWithoutIndex(dbf);
            ASSERT_NE(table, nullptr);
            // Records are numbered in the order they were added, so record 1 is Zoe. Deleting only
            // marks it: the table keeps three records, and the record count alone does not reveal
            // the change.
            ASSERT_EQ(d4go(table, 1), r4success);
            d4delete(table);
            EXPECT_EQ(d4close(table), r4success);
        },
        { QStringLiteral("Ann"), QStringLiteral("Max") } },
    { "one record added and another marked deleted, the index left as it was",
        [](const QString& dbf, const QString&) {
            DATA4* table = OpenWithoutIndex(dbf);
            ASSERT_NE(table, nullptr);
            // Zoe is marked and Bob added, so three unmarked records remain, as many as before.
            // Comparing that number with the index's keys would not show that it is out of date.
            ASSERT_EQ(d4go(table, 1), r4success);
            d4delete(table);
            ASSERT_EQ(d4appendStart(table), r4success);
            d4blank(table);
            f4assignLong(d4field(table, "PERSON_ID"), 4);
            f4assign(d4field(table, "SURNAME"), "Smith");
            f4assign(d4field(table, "GIVEN"), "Bob");
            EXPECT_EQ(d4append(table), r4success);
            EXPECT_EQ(d4close(table), r4success);
        },
        { QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Max") } },
    { "the table cut short after its second record",
        [](const QString& dbf, const QString&) {
            QFile f(dbf);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            const QByteArray header = f.read(12);
            // The DBF header stores both lengths low byte first. The casts stop bytes above 127
            // from turning negative: 0x48 and 0x01 give 72 + 256 = 328.
            const int headerLength
                = static_cast<unsigned char>(header[8]) | static_cast<unsigned char>(header[9]) << 8;
            const int recordLength
                = static_cast<unsigned char>(header[10]) | static_cast<unsigned char>(header[11]) << 8;
            // Keeps the header and the records of Zoe and Ann, and cuts off Max. With a header of
            // 328 bytes and records of 100, the file would end at 528. The record count in the
            // header is not changed.
            ASSERT_TRUE(f.resize(headerLength + 2 * recordLength));
        },
        { QStringLiteral("Ann"), QStringLiteral("Zoe") } },
};

TEST_F(ReunionLockTest, TablesWrittenByAnotherProgramGetTheirIndexBuiltWhenTheFileOpens)
{
    // A second reunion is needed because opening it is how SMITH gets released before its table is
    // changed.
    MakeFile("JONES", {});
    const QString jones = m_dir.file(QStringLiteral("JONES.KFX"));
    for (const ForeignIndexCase& c : kForeignIndexCases) {
        kftest::TempFolder dir;
        ASSERT_TRUE(CreateReunionFile(dir.file(QStringLiteral("SMITH"))));
        {
            CTableOpen<CPersonTable> p(g_PersonTable);
            ASSERT_TRUE(p);
            for (const char* g : { "Zoe", "Ann", "Max" }) {
                g_PersonTable.AppendNew();
                g_PersonTable.m_Surname.assign("Smith");
                g_PersonTable.m_Given.assign(g);
                ASSERT_EQ(g_PersonTable.append(), r4success);
            }
        }
        ASSERT_TRUE(OpenReunionFile(jones)); // this program lets SMITH go
        c.write(dir.file(QStringLiteral("SMITHP.DBF")), dir.file(QStringLiteral("SMITHP.CDX")));
        m_ui.statuses.clear();

        ASSERT_EQ(TryOpenReunionFile(dir.file(QStringLiteral("SMITH.KFX"))), ReunionOpenResult::Opened)
            << c.what;
        // Checked before the test opens any table itself, so the rebuild must have happened while
        // the reunion file was being opened.
        EXPECT_EQ(m_ui.statuses, QStringList { QString::fromLatin1(kMsgIndexRebuilt) }) << c.what;
        EXPECT_EQ(NamesInNameOrder(), c.names) << c.what;
        // Built once: opening the file again finds the index up to date.
        ASSERT_TRUE(OpenReunionFile(jones));
        ASSERT_EQ(TryOpenReunionFile(dir.file(QStringLiteral("SMITH.KFX"))), ReunionOpenResult::Opened);
        // The statuses were not cleared after the first open, so a second rebuild would make this
        // 2.
        EXPECT_EQ(m_ui.statuses.size(), 1) << c.what;
        EXPECT_TRUE(m_ui.messages.empty()) << c.what;
        DeleteReunionFile();
    }
}

} // namespace
