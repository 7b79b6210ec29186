// A restore or a rename killed at any of its file operations leaves a
// folder that opens as the old reunion file or as the new one, byte for
// byte, with nothing of the stopped run left beside it.
//
// Each run goes in a child process that kills itself (SIGKILL) when it
// reaches the chosen step; the parent then opens the reunion file as the
// program would at its next start.

#include "StoreTestSupport.h"

#include "store/Backup.h"
#include "store/CPersonTable.h"
#include "store/CTableOpen.h"
#include "store/FileJournal.h"
#include "store/ReunionFile.h"
#include "store/ReunionHeader.h"
#include "store/StoreGlobals.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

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
    EXPECT_FALSE(QFileInfo::exists(folder + CFileJournal::JournalName(QStringLiteral("SMITH.kfx"))));
    for (int fd : { fds[0], fds[1], resume[0], resume[1] })
        ::close(fd);
}

} // namespace
