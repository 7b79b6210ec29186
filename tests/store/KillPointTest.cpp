// A restore or a rename killed at any of its file operations leaves a
// folder that opens as the old reunion file or as the new one, byte for
// byte, with nothing of the stopped run left beside it.
//
// Each run goes in a child process that kills itself (SIGKILL) when it
// reaches the chosen step; the parent then opens the reunion file as the
// program would at its next start.

#include "StoreTestSupport.h"

#include "platform/xbase/MemoCompressor.h"
#include "store/Backup.h"
#include "store/CFamilyTable.h"
#include "store/CPersonTable.h"
#include "store/CTableOpen.h"
#include "store/FileJournal.h"
#include "store/ImportJournal.h"
#include "store/ReunionFile.h"
#include "store/ReunionHeader.h"
#include "store/StoreGlobals.h"
#include "store/StoreTexts.h"
#include "util/ErrorReporter.h"
#include "util/WriteSeam.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>

namespace {

enum class ChildEnd { Stopped, Finished, Failed };

// Runs op in a child process that is killed at its stopAt-th step (0: never).
ChildEnd RunKilledAt(int stopAt, const std::function<bool()>& op)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        int step = 0;
        CFileJournal::SetStepHookForTesting([&step, stopAt](const QString&) {
            if (++step == stopAt)
                ::kill(::getpid(), SIGKILL);
        });
        ::_exit(op() ? 0 : 3);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
        return ChildEnd::Failed;
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        return ChildEnd::Stopped;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ChildEnd::Finished : ChildEnd::Failed;
}

// The names of the steps op goes through, run here without a kill.
QStringList StepsOf(const std::function<bool()>& op)
{
    QStringList steps;
    CFileJournal::SetStepHookForTesting([&steps](const QString& what) { steps << what; });
    EXPECT_TRUE(op());
    CFileJournal::SetStepHookForTesting({});
    return steps;
}

void CopyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QString& name : QDir(to).entryList(QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(to + name);
    for (const QString& name : QDir(from).entryList(QDir::Files | QDir::Hidden | QDir::System))
        ASSERT_TRUE(QFile::copy(from + name, to + name)) << name.toStdString();
}

// Makes folder hold exactly files.
void PutFiles(const QString& folder, const QMap<QString, QByteArray>& files)
{
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(folder + name);
    for (auto it = files.begin(); it != files.end(); ++it) {
        QFile f(folder + it.key());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << it.key().toStdString();
        ASSERT_EQ(f.write(it.value()), it.value().size());
    }
}

class KillPointTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        ASSERT_TRUE(m_source.copyFixture(QStringLiteral("foxpro")));
    }
    void TearDown() override
    {
        CFileJournal::SetStepHookForTesting({});
        xbase::MemoCompressor::setStepHookForTesting({});
        StoreTest::TearDown();
    }

    // Puts the pristine folder in place, runs op killed at each step in
    // turn and checks what the next open finds.  fresh: the folder's files
    // when no run happened; done: after a whole run; headerOld/headerNew:
    // the header names the old and new reunion files open under.
    void RunEveryKillPoint(const QString& pristine, const QString& work, const std::function<bool()>& op,
        const QString& headerOld, const QString& headerNew)
    {
        CopyFolder(pristine, work);
        const auto before = Snapshot(work);
        const QStringList steps = StepsOf(op);
        g_ReunionHeader = REUNIONHEADER {};
        g_szReunionDir.clear();
        g_szReunionName.clear();
        const auto after = Snapshot(work);
        ASSERT_NE(before, after);
        ASSERT_GE(steps.size(), 5);

        bool sawOld = false;
        bool sawNew = false;
        for (int stopAt = 1; stopAt <= steps.size() + 1; ++stopAt) {
            const std::string at = stopAt <= steps.size()
                ? "killed at step " + std::to_string(stopAt) + ": " + steps[stopAt - 1].toStdString()
                : std::string("not killed");
            CopyFolder(pristine, work);
            const ChildEnd end = RunKilledAt(stopAt, op);
            ASSERT_EQ(end, stopAt <= steps.size() ? ChildEnd::Stopped : ChildEnd::Finished) << at;
            const bool unfinished = QFileInfo::exists(work + CFileJournal::JournalName(headerOld));

            // The next start opens the file it knew, under whichever name.
            m_ui.messages.clear();
            g_ReunionHeader = REUNIONHEADER {};
            const bool opened = OpenReunionFile(work + headerOld) || OpenReunionFile(work + headerNew);
            ASSERT_TRUE(opened) << at;
            const auto now = Snapshot(work);
            const bool isOld = now == before;
            const bool isNew = now == after;
            EXPECT_TRUE(isOld || isNew) << at << "\nfiles: " << FilesIn(work).join(u' ').toStdString();
            EXPECT_EQ(g_szReunionName.toUpper(), (isNew ? headerNew : headerOld).toUpper()) << at;
            // A run that was stopped half way is said to have been.
            if (unfinished) {
                EXPECT_EQ(m_ui.messages.size(), 1u) << at;
            }
            sawOld = sawOld || isOld;
            sawNew = sawNew || isNew;
        }
        EXPECT_TRUE(sawOld);
        EXPECT_TRUE(sawNew);
    }

    kftest::TempFolder m_source;
    kftest::TempFolder m_work;
};

TEST_F(KillPointTest, ARestoreKilledAtAnyFileOperationLeavesTheOldOrTheNewReunionFile)
{
    // The archive holds the fixture; the folder holds a later state of it
    // with one more person, the reunion file the restore replaces.
    const QString zip = m_work.file(QStringLiteral("SMITH.ZIP"));
    ASSERT_TRUE(OpenReunionFile(m_source.file(QStringLiteral("SMITH.kfx"))));
    ASSERT_TRUE(BackupReunionFileTo(zip));
    {
        CTableOpen<CPersonTable> person(g_PersonTable);
        ASSERT_TRUE(person);
        ASSERT_GT(g_PersonTable.AppendNew(), 0);
        g_PersonTable.m_Surname.assign("Later");
        ASSERT_EQ(g_PersonTable.append(), 0);
    }
    const QString folder = m_work.path() + QStringLiteral("target/");
    const auto restore = [this, zip, folder] {
        m_ui.fileNames = { zip, folder };
        m_ui.answers = { StoreAnswer::Yes };
        QString path;
        return RestoreReunionFile(path) && !path.isEmpty();
    };
    RunEveryKillPoint(
        m_source.path(), folder, restore, QStringLiteral("SMITH.kfx"), QStringLiteral("SMITH.kfx"));
}

TEST_F(KillPointTest, ARenameKilledAtAnyFileOperationLeavesTheReunionFileUnderOneName)
{
    const QString folder = m_work.path() + QStringLiteral("renamed/");
    const auto rename = [folder] {
        return OpenReunionFile(folder + QStringLiteral("SMITH.kfx"))
            && RenameReunionFile(QStringLiteral("Jones"));
    };
    RunEveryKillPoint(
        m_source.path(), folder, rename, QStringLiteral("SMITH.kfx"), QStringLiteral("Jones.KFX"));
}

// A copy killed at each of its journal's file operations, before each file
// it copies, and at writes all through the copied bytes (a write that
// fails kills the process there): the copy's name then holds nothing, or
// the whole copy, once the next open in its folder has settled it.
TEST_F(KillPointTest, ACopyKilledAtAnyFileOperationLeavesNoPartialReunionUnderTheNewName)
{
    const QString folder = m_work.path() + QStringLiteral("copies/");
    const QString copyHeader = folder + QStringLiteral("COPY.KFX");
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto copy = [this, copyHeader] {
        return OpenReunionFile(m_source.file(QStringLiteral("SMITH.kfx"))) && CopyReunionFile(copyHeader);
    };
    const auto empty = [folder] {
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
            QFile::remove(folder + name);
    };
    ASSERT_TRUE(copy()); // the source's own open may mend its indexes once
    empty();
    const QStringList steps = StepsOf(copy);
    g_ReunionHeader = REUNIONHEADER {};
    ASSERT_TRUE(OpenReunionFile(copyHeader));
    const auto whole = Snapshot(folder);
    ASSERT_EQ(whole.size(), 19);
    qint64 bytes = 0;
    for (const QByteArray& file : whole)
        bytes += file.size();

    struct Point {
        int step; // kill at this journal step; 0: none
        qint64 fullAfter; // kill at the first write past these bytes; -1: none
    };
    std::vector<Point> points;
    for (int step = 1; step <= steps.size(); ++step)
        points.push_back({ step, -1 });
    for (qint64 at = 0; at < bytes; at += 3001)
        points.push_back({ 0, at });
    bool sawNothing = false;
    bool sawWhole = false;
    for (const Point& point : points) {
        const std::string at = point.step > 0
            ? "killed at step " + std::to_string(point.step) + ": " + steps[point.step - 1].toStdString()
            : "killed at the write past byte " + std::to_string(point.fullAfter);
        empty();
        g_ReunionHeader = REUNIONHEADER {};
        const pid_t pid = ::fork();
        if (pid == 0) {
            int step = 0;
            CFileJournal::SetStepHookForTesting([&step, &point](const QString&) {
                if (++step == point.step)
                    ::kill(::getpid(), SIGKILL);
            });
            writeseam::SetFullAfterForTests(point.fullAfter);
            SetErrorReporter([](const QString&) { ::kill(::getpid(), SIGKILL); });
            ::_exit(copy() ? 0 : 3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid) << at;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << at;

        // Killed before a file's copy began: a moment later the copy's own
        // whole-file write would have left its scratch file beside the
        // journal's scratch name, as a kill in the middle of that write does.
        if (point.step > 0 && steps[point.step - 1].startsWith(QStringLiteral("copy "))) {
            const QByteArray journal
                = kftest::readFile(folder + CFileJournal::JournalName(QStringLiteral("COPY.KFX")));
            for (const QByteArray& line : journal.split('\n')) {
                const QString name = QString::fromUtf8(line.mid(8));
                if (!line.startsWith("scratch ") || QFileInfo::exists(folder + name))
                    continue;
                QFile half(folder + QLatin1Char('.') + name + QStringLiteral(".kfsave-Ab12Cd"));
                ASSERT_TRUE(half.open(QIODevice::WriteOnly)) << at;
                half.write(QByteArray(100, 'x'));
            }
        }
        g_ReunionHeader = REUNIONHEADER {};
        const bool stopped
            = QFileInfo::exists(folder + CFileJournal::JournalName(QStringLiteral("COPY.KFX")));
        m_ui.messages.clear();
        const bool opened = OpenReunionFile(copyHeader);
        const auto now = Snapshot(folder);
        // A copy stopped half way is said to have been, and how it ended.
        if (stopped) {
            const QString said = m_ui.texts().value(0);
            EXPECT_TRUE(
                said.startsWith(QStringLiteral("Copying a reunion file to COPY.KFX was stopped before "
                                               "it finished.")))
                << at << ": " << said.toStdString();
            EXPECT_EQ(said.contains(QStringLiteral("It has now been finished")), now == whole) << at;
        }
        EXPECT_TRUE((now.isEmpty() && !opened) || (now == whole && opened))
            << at << "\nfiles: " << FilesIn(folder).join(u' ').toStdString();
        sawNothing = sawNothing || now.isEmpty();
        sawWhole = sawWhole || now == whole;
    }
    EXPECT_TRUE(sawNothing);
    EXPECT_TRUE(sawWhole);
}

// The note of every record of table P or F, by identifier; records marked
// deleted count too (a pack may or may not have removed them yet).
struct NoteSet {
    std::map<long, std::string> people;
    std::map<long, std::string> families;
    std::map<long, bool> peopleLive;
};

// Empty when the open reunion file's P and F open and every record holds
// its own note, and every live record of want is there.
std::string NotesDiffer(const NoteSet& want)
{
    std::string why;
    {
        CTableOpen<CPersonTable> p(g_PersonTable);
        if (!p)
            return "table P does not open";
        long live = 0;
        for (long r = 1; r <= g_PersonTable.recCount(); ++r) {
            if (g_PersonTable.go(r) != r4success)
                return "record " + std::to_string(r) + " of P cannot be read";
            const long id = g_PersonTable.m_PersonId.getLong();
            const auto it = want.people.find(id);
            if (it == want.people.end() || g_PersonTable.m_Note.str() != it->second)
                why += " person " + std::to_string(id) + " has another note;";
            live += g_PersonTable.deleted() ? 0 : 1;
        }
        long wantLive = 0;
        for (const auto& [id, isLive] : want.peopleLive)
            wantLive += isLive ? 1 : 0;
        if (live != wantLive)
            why += " P has " + std::to_string(live) + " live people;";
    }
    CTableOpen<CFamilyTable> f(g_FamilyTable);
    if (!f)
        return why + " table F does not open";
    for (long r = 1; r <= g_FamilyTable.recCount(); ++r) {
        if (g_FamilyTable.go(r) != r4success)
            return why + " record of F cannot be read";
        const long id = g_FamilyTable.m_FamilyId.getLong();
        const auto it = want.families.find(id);
        if (it == want.families.end() || g_FamilyTable.m_Note.str() != it->second)
            why += " family " + std::to_string(id) + " has another note;";
    }
    return why;
}

// A pack killed before each step of the memo compressions (the new memo
// file written, the staged table, the commit, the old memo file moved
// aside, the new one put in its place, opened, the new table put in place,
// the old memo file removed): the next open settles each compression
// before it sweeps what killed packs left, so every table opens and every
// record keeps its own note.
TEST_F(KillPointTest, APackKilledAtEveryStepOfAMemoCompressionKeepsEveryNote)
{
    const QString folder = m_work.path() + QStringLiteral("packed/");
    const QString pristine = m_work.path() + QStringLiteral("pristine/");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(CreateReunionFile(folder + QStringLiteral("PACK")));
    NoteSet want;
    {
        // Notes of many sizes, every other one made longer afterwards (it
        // moves to new blocks and leaves holes), one person deleted, so
        // that the compression gives most records new memo pointers.
        CTableOpen<CPersonTable> p(g_PersonTable);
        ASSERT_TRUE(p);
        for (int i = 0; i < 24; ++i) {
            const long id = g_PersonTable.AppendNew();
            g_PersonTable.m_Surname.assign("Packer");
            const std::string note(static_cast<std::size_t>(40 + 170 * i), static_cast<char>('a' + i));
            ASSERT_EQ(g_PersonTable.m_Note.assign(note), r4success);
            ASSERT_EQ(g_PersonTable.append(), r4success);
            want.people[id] = note;
            want.peopleLive[id] = true;
        }
        for (long r = 1; r <= 24; r += 2) {
            ASSERT_EQ(g_PersonTable.go(r), r4success);
            const long id = g_PersonTable.m_PersonId.getLong();
            want.people[id] += std::string(900, 'z');
            ASSERT_EQ(g_PersonTable.m_Note.assign(want.people[id]), r4success);
        }
        ASSERT_EQ(g_PersonTable.go(3), r4success);
        want.peopleLive[g_PersonTable.m_PersonId.getLong()] = false;
        g_PersonTable.deleteRec();
    }
    {
        CTableOpen<CFamilyTable> f(g_FamilyTable);
        ASSERT_TRUE(f);
        for (int i = 0; i < 6; ++i) {
            const long id = g_FamilyTable.AppendNew();
            const std::string note(static_cast<std::size_t>(300 + 700 * i), static_cast<char>('A' + i));
            ASSERT_EQ(g_FamilyTable.m_Note.assign(note), r4success);
            ASSERT_EQ(g_FamilyTable.append(), r4success);
            want.families[id] = note;
        }
        ASSERT_EQ(g_FamilyTable.go(2), r4success);
        want.families[g_FamilyTable.m_FamilyId.getLong()] = "short now";
        ASSERT_EQ(g_FamilyTable.m_Note.assign("short now"), r4success);
    }
    ASSERT_EQ(NotesDiffer(want), "");
    const QString header = folder + QStringLiteral("PACK.KFX");
    const auto pack = [this, header] {
        m_ui.answers = { StoreAnswer::No }; // no backup first
        return OpenReunionFile(header) && PackReunionFile();
    };
    g_ReunionHeader = REUNIONHEADER {};
    CopyFolder(folder, pristine);

    int steps = 0;
    xbase::MemoCompressor::setStepHookForTesting([&steps] { ++steps; });
    ASSERT_TRUE(pack());
    xbase::MemoCompressor::setStepHookForTesting({});
    // Eight steps in each table's compression.
    ASSERT_GE(steps, 16);
    ASSERT_EQ(steps % 8, 0);

    for (int stopAt = 1; stopAt <= steps; ++stopAt) {
        const std::string at = "killed before step " + std::to_string(stopAt) + " of the compressions";
        CopyFolder(pristine, folder);
        const pid_t pid = ::fork();
        if (pid == 0) {
            int step = 0;
            xbase::MemoCompressor::setStepHookForTesting([&step, stopAt] {
                if (++step == stopAt)
                    ::kill(::getpid(), SIGKILL);
            });
            ::_exit(pack() ? 0 : 3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid) << at;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << at;

        // The state the kill left, and the same with a file that was still
        // being written before the commit point cut to half its length: a
        // kill a moment later in that step leaves it so.
        const auto killed = Snapshot(folder);
        std::vector<std::pair<std::string, QMap<QString, QByteArray>>> states { { at, killed } };
        const bool committed = std::any_of(killed.keyBegin(), killed.keyEnd(),
            [](const QString& name) { return name.endsWith(QStringLiteral(".mcommit")); });
        for (auto it = killed.begin(); it != killed.end() && !committed; ++it) {
            if (it.key().endsWith(QStringLiteral(".tmp")) || it.key().endsWith(QStringLiteral(".mnew"))) {
                auto half = killed;
                half[it.key()] = it.value().left(it.value().size() / 2);
                states.push_back({ at + ", " + it.key().toStdString() + " half written", half });
            }
        }
        for (const auto& [what, files] : states) {
            PutFiles(folder, files);
            // The next start opens the reunion file again.
            g_ReunionHeader = REUNIONHEADER {};
            ASSERT_TRUE(OpenReunionFile(header)) << what;
            EXPECT_EQ(NotesDiffer(want), "")
                << what << "\nfiles: " << FilesIn(folder).join(u' ').toStdString();
            // Nothing of the killed pack is left beside the tables.
            for (const QString& name : FilesIn(folder))
                EXPECT_FALSE(name.contains(QStringLiteral(".tmp")) || name.contains(QStringLiteral(".old"))
                    || name.contains(QStringLiteral(".mnew")) || name.contains(QStringLiteral(".mcommit")))
                    << what << ": " << name.toStdString();
        }
        if (HasFailure())
            return;
    }
}

TEST_F(KillPointTest, AJournalThatARunningProgramHoldsIsLeftAlone)
{
    // A rename in another process, stopped (not killed) half way: its
    // journal stays held, and an open in the folder must not settle it.
    const QString folder = m_source.path();
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    int resume[2];
    ASSERT_EQ(::pipe(resume), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        int step = 0;
        CFileJournal::SetStepHookForTesting([&](const QString&) {
            if (++step == 6) {
                char c = 'x';
                (void)!::write(fds[1], &c, 1);
                (void)!::read(resume[0], &c, 1);
            }
        });
        ::_exit(OpenReunionFile(folder + QStringLiteral("SMITH.kfx"))
                    && RenameReunionFile(QStringLiteral("Jones"))
                ? 0
                : 3);
    }
    char c = 0;
    ASSERT_EQ(::read(fds[0], &c, 1), 1);
    const auto halfway = Snapshot(folder);
    EXPECT_TRUE(RecoverJournals(folder).empty());
    EXPECT_EQ(Snapshot(folder), halfway);
    ASSERT_EQ(::write(resume[1], &c, 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("Jones.KFX")));
    EXPECT_FALSE(QFileInfo::exists(folder + CFileJournal::JournalName(QStringLiteral("SMITH.KFX"))));
    for (int fd : { fds[0], fds[1], resume[0], resume[1] })
        ::close(fd);
}

// A child process that runs op and stops, waiting for the parent, at its
// stopAt-th step and once more when op has returned.
class CPausedChild {
public:
    CPausedChild(int stopAt, const std::function<bool()>& op)
    {
        if (::pipe(m_ready) != 0 || ::pipe(m_resume) != 0)
            return;
        m_pid = ::fork();
        if (m_pid != 0)
            return;
        int step = 0;
        const auto pause = [this] {
            char c = 'p';
            (void)!::write(m_ready[1], &c, 1);
            (void)!::read(m_resume[0], &c, 1);
        };
        CFileJournal::SetStepHookForTesting([&step, stopAt, &pause](const QString&) {
            if (++step == stopAt)
                pause();
        });
        const bool ok = op();
        pause();
        ::_exit(ok ? 0 : 3);
    }
    ~CPausedChild()
    {
        for (int fd : { m_ready[0], m_ready[1], m_resume[0], m_resume[1] })
            if (fd >= 0)
                ::close(fd);
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    CPausedChild(const CPausedChild&) = delete;
    CPausedChild& operator=(const CPausedChild&) = delete;

    // Waits until the child stops; false when it ended instead.
    bool WaitForPause()
    {
        char c = 0;
        return m_pid > 0 && ::read(m_ready[0], &c, 1) == 1;
    }
    void Resume()
    {
        const char c = 'r';
        (void)!::write(m_resume[1], &c, 1);
    }
    // Resumes it and waits for its end; its exit status (-1 when killed).
    int Finish()
    {
        Resume();
        int status = 0;
        const bool ended = ::waitpid(m_pid, &status, 0) == m_pid;
        m_pid = -1;
        return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    int m_ready[2] = { -1, -1 };
    int m_resume[2] = { -1, -1 };
    pid_t m_pid = -1;
};

TEST_F(KillPointTest, AnotherCopyCannotOpenAReunionFileWhileARestoreReplacesIt)
{
    // The folder holds the reunion file; the archive a later state of it.
    const QString folder = m_work.path() + QStringLiteral("target/");
    CopyFolder(m_source.path(), folder);
    ASSERT_TRUE(OpenReunionFile(m_source.file(QStringLiteral("SMITH.kfx"))));
    {
        CTableOpen<CPersonTable> person(g_PersonTable);
        ASSERT_TRUE(person);
        ASSERT_GT(g_PersonTable.AppendNew(), 0);
        g_PersonTable.m_Surname.assign("Later");
        ASSERT_EQ(g_PersonTable.append(), 0);
    }
    const QString zip = m_work.file(QStringLiteral("SMITH.ZIP"));
    ASSERT_TRUE(BackupReunionFileTo(zip));
    const QString header = folder + QStringLiteral("SMITH.kfx");
    const auto restore = [this, zip, folder] {
        m_ui.fileNames = { zip, folder };
        m_ui.answers = { StoreAnswer::Yes };
        QString path;
        return RestoreReunionFile(path) && !path.isEmpty();
    };
    const QStringList steps = [&] {
        const auto pristine = Snapshot(folder);
        const QStringList all = StepsOf(restore);
        CopyFolder(m_source.path(), folder);
        return all;
    }();
    ASSERT_GE(steps.size(), 10);

    // This program has another reunion file open, as a second copy would.
    for (int stopAt = 1; stopAt <= steps.size() + 1; ++stopAt) {
        const std::string at = stopAt <= steps.size()
            ? "paused at step " + std::to_string(stopAt) + ": " + steps[stopAt - 1].toStdString()
            : std::string("restore done, not opened yet");
        CopyFolder(m_source.path(), folder);
        CPausedChild child(stopAt, restore);
        ASSERT_TRUE(child.WaitForPause()) << at;
        m_ui.messages.clear();
        EXPECT_EQ(TryOpenReunionFile(header), ReunionOpenResult::InUse) << at;
        EXPECT_EQ(m_ui.texts(), QStringList { QString::fromLatin1(kMsgOpenElsewhere) }) << at;
        EXPECT_EQ(g_szReunionDir, m_source.path()) << at;
        if (stopAt <= steps.size()) {
            child.Resume();
            ASSERT_TRUE(child.WaitForPause()) << at; // the restore has returned
        }
        EXPECT_EQ(child.Finish(), 0) << at;
    }
    // Once the restoring copy is gone, the restored file opens.
    m_ui.messages.clear();
    EXPECT_EQ(TryOpenReunionFile(header), ReunionOpenResult::Opened);
    EXPECT_TRUE(m_ui.messages.empty());
}

TEST_F(KillPointTest, AnotherCopysOpenNeverSweepsTheStateFileOfARunningJournal)
{
    // One process changes a journal's state again and again while another
    // settles what killed runs left in the same folder, as every open does.
    const QString folder = m_source.path();
    CPausedChild sweeper(0, [folder] {
        for (int round = 0; round < 4000; ++round)
            RecoverJournals(folder);
        return true;
    });
    int failed = 0;
    for (int round = 0; round < 300 && failed == 0; ++round) {
        CFileJournal journal(folder, QStringLiteral("SMITH.kfx"), CFileJournal::Kind::Restore);
        journal.AddScratch(journal.ScratchNameFor(QStringLiteral("x")));
        failed
            += journal.Begin() && journal.SetState(CFileJournal::State::Forward) && journal.Settle() ? 0 : 1;
    }
    EXPECT_EQ(failed, 0);
    ASSERT_TRUE(sweeper.WaitForPause());
    EXPECT_EQ(sweeper.Finish(), 0);
}

// A journal that cannot be used as it stands, and what the next open must
// say and do.
struct BadJournalCase {
    const char* what;
    // Turns the journal text of a killed import of SMITH into the case;
    // gives the name the journal takes in the folder.
    QString (*spoil)(QByteArray& journal, const QString& otherFolder);
    bool opens; // the reunion file opens, the journal unused
    const char* said;
};

const BadJournalCase kBadJournals[] = {
    { "cut short",
        [](QByteArray& j, const QString&) {
            j.truncate(j.indexOf("keep ") + 20);
            return CFileJournal::JournalName(QStringLiteral("SMITH.KFX"));
        },
        false, "is damaged" },
    { "garbage",
        [](QByteArray& j, const QString&) {
            j = "KINFOLD JOURNAL 1\nkind import\nstate backward\n\x01\x02garbage\n"
                + j.mid(j.indexOf("keep "));
            return CFileJournal::JournalName(QStringLiteral("SMITH.KFX"));
        },
        false, "is damaged" },
    { "from another folder",
        [](QByteArray&, const QString&) { return CFileJournal::JournalName(QStringLiteral("SMITH.KFX")); },
        true, "but it was written for the reunion file SMITH.KFX in the folder " },
    { "of another reunion file",
        [](QByteArray&, const QString&) { return CFileJournal::JournalName(QStringLiteral("JONES.KFX")); },
        true, "but it was written for the reunion file SMITH.KFX in the folder " },
};

TEST_F(KillPointTest, ADamagedOrForeignJournalIsToldWithWhatItHoldsAndChangesNothing)
{
    // A journal left by an import killed after it had copied P and F aside
    // in the folder "elsewhere".
    const QString elsewhere = m_work.path() + QStringLiteral("elsewhere/");
    CopyFolder(m_source.path(), elsewhere);
    const auto killedImport = [elsewhere] {
        if (!OpenReunionFile(elsewhere + QStringLiteral("SMITH.kfx")))
            return false;
        CImportJournal journal;
        if (journal.Arm())
            ::kill(::getpid(), SIGKILL);
        return false;
    };
    ASSERT_EQ(RunKilledAt(0, killedImport), ChildEnd::Stopped);
    const QString journalName = CFileJournal::JournalName(QStringLiteral("SMITH.KFX"));
    const QByteArray text = kftest::readFile(elsewhere + journalName);
    ASSERT_TRUE(text.contains("keep ")) << text.toStdString();
    QStringList copies;
    for (const QString& name : FilesIn(elsewhere))
        if (name.endsWith(QLatin1String(".kft")))
            copies << name;
    ASSERT_EQ(copies.size(), 6) << FilesIn(elsewhere).join(u' ').toStdString();
    const QString zip = m_work.file(QStringLiteral("SMITH.ZIP"));
    ASSERT_TRUE(OpenReunionFile(m_source.file(QStringLiteral("SMITH.kfx"))));
    ASSERT_TRUE(BackupReunionFileTo(zip));

    for (const BadJournalCase& c : kBadJournals) {
        const QString folder = m_work.path() + QString::fromLatin1(c.what).replace(u' ', u'-') + u'/';
        CopyFolder(elsewhere, folder);
        QFile::remove(folder + journalName);
        QByteArray spoilt = text;
        const QString name = c.spoil(spoilt, elsewhere);
        QFile out(folder + name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(spoilt);
        out.close();
        const auto before = Snapshot(folder);

        m_ui.messages.clear();
        g_ReunionHeader = REUNIONHEADER {};
        const ReunionOpenResult opened = TryOpenReunionFile(folder + QStringLiteral("SMITH.kfx"));
        EXPECT_EQ(opened, c.opens ? ReunionOpenResult::Opened : ReunionOpenResult::Failed) << c.what;
        ASSERT_EQ(m_ui.messages.size(), 1u) << c.what;
        const QString said = m_ui.messages[0].text;
        EXPECT_TRUE(said.contains(QString::fromLatin1(c.said))) << c.what << "\n" << said.toStdString();
        // Whatever it holds is named: the journal, and each hidden copy.
        EXPECT_TRUE(said.contains(folder + name)) << c.what << "\n" << said.toStdString();
        for (const QString& copy : copies)
            EXPECT_TRUE(said.contains(folder + copy)) << c.what << " " << copy.toStdString() << "\n"
                                                      << said.toStdString();
        // No file of the folder is changed by it; a foreign journal is set
        // aside under a visible name, a damaged one stays.
        auto now = Snapshot(folder);
        if (c.opens) {
            EXPECT_FALSE(now.contains(name)) << c.what;
            const QString aside = name.mid(1) + QStringLiteral(".ignored");
            EXPECT_EQ(now.take(aside), before.value(name)) << c.what;
            EXPECT_TRUE(said.contains(folder + aside)) << c.what << "\n" << said.toStdString();
            now.insert(name, before.value(name));
        } else {
            EXPECT_TRUE(said.contains(QStringLiteral("put each copy named above in place")))
                << said.toStdString();
            EXPECT_FALSE(said.contains(QStringLiteral("tried again"))) << said.toStdString();
            // A restore into the folder says the same and writes nothing.
            m_ui.messages.clear();
            m_ui.fileNames = { zip, folder };
            m_ui.answers = { StoreAnswer::Yes };
            QString path;
            EXPECT_FALSE(RestoreReunionFile(path)) << c.what;
            EXPECT_EQ(m_ui.texts(), QStringList { said }) << c.what;
            EXPECT_TRUE(Snapshot(folder) == before) << c.what;
        }
        EXPECT_TRUE(now == before) << c.what << "\n" << FilesIn(folder).join(u' ').toStdString();
    }
}

} // namespace
