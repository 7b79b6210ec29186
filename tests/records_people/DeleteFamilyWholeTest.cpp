// Deleting a family is whole: the family, its two members, their tasks and
// its income item are all there or all gone, after a kill before any file
// operation of the delete and on a disk that runs full at any point; the
// other family and what is its own stay as they were.

#include "PeopleTestSupport.h"

#include "platform/xbase/BinaryFile.h"
#include "records/FamilyRecords.h"
#include "store/CFamilyTable.h"
#include "store/CMoneyTable.h"
#include "store/CTableOpen.h"
#include "store/CTaskTable.h"
#include "store/FileJournal.h"
#include "store/RecordCodes.h"
#include "store/ReunionFile.h"
#include "store/ReunionHeader.h"
#include "store/StoreGlobals.h"

#include <QDir>
#include <QFile>
#include <QMap>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

enum class Found { All, None, Part };

class DeleteFamilyWholeTest : public PeopleTest {
protected:
    void SetUp() override
    {
        PeopleTest::SetUp();
        m_keep = AddFamily({ "Adams", "A" });
        const long al = AddPerson(m_keep, { "Al", "Adams" });
        m_gone = AddFamily({ "Smith", "John and Mary" });
        const long john = AddPerson(m_gone, { "John", "Smith", "M", 1 });
        const long mary = AddPerson(m_gone, { "Mary", "Smith", "F", 2 });
        {
            CTableOpen<CTaskTable> t(g_TaskTable);
            ASSERT_TRUE(t);
            for (const long owner : { john, john, mary, al }) {
                g_TaskTable.AppendNew();
                g_TaskTable.m_OwnerId.assignLong(owner);
                ASSERT_EQ(g_TaskTable.append(), r4success);
            }
        }
        {
            CTableOpen<CMoneyTable> m(g_MoneyTable);
            ASSERT_TRUE(m);
            for (const long family : { m_gone, m_keep }) {
                g_MoneyTable.AppendNew();
                g_MoneyTable.m_RecType.assign(RECTYPE_INCOME);
                g_MoneyTable.m_Category.assignLong(family);
                ASSERT_EQ(g_MoneyTable.append(), r4success);
            }
        }
        m_owners = { john, mary };
        m_recNo = FamilyRecNo(m_gone);
        ASSERT_GT(m_recNo, 0);
        m_header = g_szReunionDir + g_szReunionName;
        m_before = Files();
    }

    void TearDown() override
    {
        CFileJournal::SetStepHookForTesting({});
        xbase::BinaryFile::setWriteHookForTesting({});
        xbase::BinaryFile::limitGrowthForTesting(-1);
        PeopleTest::TearDown();
    }

    QMap<QString, QByteArray> Files() const
    {
        QMap<QString, QByteArray> files;
        for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System))
            files.insert(name, kftest::readFile(m_dir.file(name)));
        return files;
    }

    // The folder as before the delete, and that reunion file opened as at
    // the next start.
    void PutBackAndOpen()
    {
        for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System))
            QFile::remove(m_dir.file(name));
        for (auto it = m_before.begin(); it != m_before.end(); ++it) {
            QFile f(m_dir.file(it.key()));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(it.value()), it.value().size());
        }
        g_ReunionHeader = REUNIONHEADER {};
        ASSERT_TRUE(OpenReunionFile(m_header));
    }

    // Deletes the family with table F open in NAME order, as the address
    // book does.
    bool Delete(QString* error)
    {
        if (g_FamilyTable.Open() != r4success)
            return false;
        g_FamilyTable.select("NAME");
        const bool deleted = DeleteFamily(m_recNo, error);
        if (g_FamilyTable.isValid())
            g_FamilyTable.Close();
        return deleted;
    }

    // How much of the family is there; detail says what was found.
    Found WhatIsThere(std::string& detail)
    {
        const int family = FamilyRecNo(m_gone) > 0 ? 1 : 0;
        const auto members = static_cast<int>(MembersOf(m_gone).size());
        int tasks = 0;
        int otherTasks = 0;
        {
            CTableOpen<CTaskTable> t(g_TaskTable);
            for (int rc = g_TaskTable.top(); rc == r4success; rc = g_TaskTable.skip(1)) {
                const long owner = g_TaskTable.m_OwnerId.getLong();
                (owner == m_owners[0] || owner == m_owners[1] ? tasks : otherTasks) += 1;
            }
        }
        int income = 0;
        int otherIncome = 0;
        {
            CTableOpen<CMoneyTable> m(g_MoneyTable);
            for (int rc = g_MoneyTable.top(); rc == r4success; rc = g_MoneyTable.skip(1)) {
                const long category = g_MoneyTable.m_Category.getLong();
                income += category == m_gone ? 1 : 0;
                otherIncome += category == m_keep ? 1 : 0;
            }
        }
        const bool othersKept
            = FamilyRecNo(m_keep) > 0 && MembersOf(m_keep).size() == 1 && otherTasks == 1 && otherIncome == 1;
        detail = "family " + std::to_string(family) + ", members " + std::to_string(members) + ", tasks "
            + std::to_string(tasks) + ", income items " + std::to_string(income)
            + (othersKept ? "" : ", the other family changed");
        if (!othersKept)
            return Found::Part;
        if (family == 1 && members == 2 && tasks == 3 && income == 1)
            return Found::All;
        if (family == 0 && members == 0 && tasks == 0 && income == 0)
            return Found::None;
        return Found::Part;
    }

    // The file operations of one delete from the state before: the engine's
    // writes, truncations and syncs, and with journalSteps the journal's own.
    int Operations(bool journalSteps)
    {
        int operations = 0;
        PutBackAndOpen();
        xbase::BinaryFile::setWriteHookForTesting([&operations] { return ++operations > 0; });
        if (journalSteps)
            CFileJournal::SetStepHookForTesting([&operations](const QString&) { ++operations; });
        QString error;
        EXPECT_TRUE(Delete(&error)) << error.toStdString();
        xbase::BinaryFile::setWriteHookForTesting({});
        CFileJournal::SetStepHookForTesting({});
        return operations;
    }

    // No copy, journal or scratch file of the delete is left.
    QStringList Leftovers() const
    {
        QStringList left;
        for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System))
            if (name.startsWith(QLatin1Char('.')))
                left << name;
        return left;
    }

    long m_keep = 0;
    long m_gone = 0;
    std::vector<long> m_owners;
    long m_recNo = 0;
    QString m_header;
    QMap<QString, QByteArray> m_before;
};

TEST_F(DeleteFamilyWholeTest, ADeleteKilledBeforeAnyFileOperationLeavesTheFamilyWholeOrGone)
{
    // The file operations of a delete: the engine's writes, truncations and
    // syncs, and the journal's own.
    const int operations = Operations(true);
    ASSERT_GE(operations, 5);

    bool sawAll = false;
    bool sawNone = false;
    for (int stopAt = 1; stopAt <= operations; ++stopAt) {
        const std::string at = "killed before file operation " + std::to_string(stopAt);
        ASSERT_NO_FATAL_FAILURE(PutBackAndOpen());
        const pid_t pid = ::fork();
        if (pid == 0) {
            int seen = 0;
            const auto killAt = [&seen, stopAt] {
                if (++seen == stopAt)
                    ::kill(::getpid(), SIGKILL);
                return true;
            };
            xbase::BinaryFile::setWriteHookForTesting(killAt);
            CFileJournal::SetStepHookForTesting([&killAt](const QString&) { killAt(); });
            QString ignored;
            Delete(&ignored);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid) << at;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << at;

        // The next start opens the reunion file and finds all or nothing.
        g_ReunionHeader = REUNIONHEADER {};
        ASSERT_TRUE(OpenReunionFile(m_header)) << at;
        std::string detail;
        const Found found = WhatIsThere(detail);
        EXPECT_NE(found, Found::Part) << at << ": " << detail;
        EXPECT_EQ(Leftovers(), QStringList()) << at;
        sawAll = sawAll || found == Found::All;
        sawNone = sawNone || found == Found::None;
    }
    EXPECT_TRUE(sawAll);
    EXPECT_TRUE(sawNone);
}

// A write that fails as on a full disk, at each of the engine's writes in
// turn, and a disk that runs full after a given room: the delete is said
// to have failed and the whole family is there, or it succeeded and all of
// it is gone.
TEST_F(DeleteFamilyWholeTest, ADeleteOnADiskThatRunsFullKeepsTheWholeFamilyAndSaysSo)
{
    const int writes = Operations(false);
    ASSERT_GE(writes, 5);
    struct Point {
        int failAt; // the write that fails; 0: none
        long long room; // bytes the files may grow by; -1: no limit
    };
    std::vector<Point> points;
    for (int k = 1; k <= writes; ++k)
        points.push_back({ k, -1 });
    for (long long room = 0; room < 64 * 1024; room += 2048)
        points.push_back({ 0, room });
    int failed = 0;
    for (const Point& point : points) {
        const std::string at = point.failAt > 0
            ? "write " + std::to_string(point.failAt) + " failed"
            : "the disk full after " + std::to_string(point.room) + " bytes";
        ASSERT_NO_FATAL_FAILURE(PutBackAndOpen());
        int seen = 0;
        xbase::BinaryFile::setWriteHookForTesting([&seen, &point] { return ++seen != point.failAt; });
        xbase::BinaryFile::limitGrowthForTesting(point.room);
        QString error;
        const bool deleted = Delete(&error);
        xbase::BinaryFile::limitGrowthForTesting(-1);
        xbase::BinaryFile::setWriteHookForTesting({});
        m_engineErrors.clear(); // the engine reported the failed write
        std::string detail;
        const Found found = WhatIsThere(detail);
        EXPECT_EQ(found, deleted ? Found::None : Found::All) << at << ": " << detail;
        if (!deleted) {
            ++failed;
            EXPECT_FALSE(error.isEmpty()) << at;
        }
        // No room at all: the copies cannot be taken, and nothing was begun.
        if (point.room == 0) {
            EXPECT_EQ(error,
                QStringLiteral(
                    "The family could not be deleted: its tables could not be copied aside in %1 first "
                    "(the disk may be full), so nothing has been deleted.")
                    .arg(g_szReunionDir));
        }
        EXPECT_EQ(Leftovers(), QStringList()) << at;
    }
    EXPECT_GT(failed, 0);
}

} // namespace
