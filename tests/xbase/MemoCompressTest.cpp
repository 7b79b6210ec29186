// Memo compression fails at each of its steps in turn: the table then reads
// all its old memos from its old files, unchanged; the run that is let
// through leaves a smaller memo file with the same texts.

#include "platform/xbase/BinaryFile.h"
#include "platform/xbase/MemoCompressor.h"

#include "XbaseTestUtil.h"

#include "TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using namespace xbtest;

// Fixture whose m_memos holds the expected text of every record: entry i belongs to record i + 1.
// makeTable fills the table and the vector together, and expectMemos compares an open handle with
// the vector, so a test that skips makeTable would compare nothing.
class MemoCompressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        code4init(m_c4);
        m_log.attach(m_c4);
    }
    // The failing step is set through a static function, not on a handle, so it would outlast a
    // test that left it set; 0 switches it off.
    void TearDown() override { xbase::MemoCompressor::failAtStepForTesting(0); }

    // Moves the handle's current record. A failed ASSERT here ends only this helper, and the
    // caller carries on unless it looks for the failure itself.
    void expectMemos(DATA4* d, const std::string& where)
    {
        for (std::size_t i = 0; i < m_memos.size(); ++i) {
            ASSERT_EQ(d4go(d, static_cast<long>(i + 1)), r4success) << where;
            EXPECT_EQ(f4memoStr(d4field(d, "NOTE")), m_memos[i]) << where << " record " << i + 1;
        }
    }

    // A closed table MEMOS of twelve memos with holes left in its memo file.
    void makeTable()
    {
        DATA4* d = d4create(m_c4, m_dir.str() + "MEMOS", { { "ID", 'N', 10, 0 }, { "NOTE", 'M', 10, 0 } },
            { { "ID", "ID", "" } });
        ASSERT_NE(d, nullptr) << m_log.describe();
        for (int i = 0; i < 12; ++i) {
            // Every fourth record gets no memo and the others grow with i: i = 2 gives 700 times
            // 'c', i = 3 nothing, i = 10 gives 3100 times 'k'. A distinct letter per record shows
            // up a memo attached to the wrong one.
            m_memos.push_back(
                i % 4 == 3 ? std::string() : std::string(static_cast<std::size_t>(100 + 300 * i), 'a' + i));
            ASSERT_EQ(d4appendStart(d, 0), r4success);
            d4blank(d);
            f4assignLong(d4field(d, "ID"), i + 1);
            if (!m_memos.back().empty()) {
                ASSERT_EQ(f4memoAssign(d4field(d, "NOTE"), m_memos.back()), r4success);
            }
            ASSERT_EQ(d4append(d), r4success);
        }
        // Longer texts move to new blocks and leave holes behind them.
        for (std::size_t i = 0; i < m_memos.size(); i += 2) {
            // Only even i grow, and the empty memos sit at i = 3, 7 and 11, so they stay empty.
            // The 700 added bytes are more than a 512-byte block: record 1 goes from 100 to 800
            // bytes.
            m_memos[i] += std::string(700, 'z');
            ASSERT_EQ(d4go(d, static_cast<long>(i + 1)), r4success);
            ASSERT_EQ(f4memoAssign(d4field(d, "NOTE"), m_memos[i]), r4success);
        }
        // The tests read the files' bytes straight from disk, so no handle may still be holding
        // changes.
        ASSERT_EQ(d4close(d), r4success);
    }

    // Sorted by name, so two listings compare equal exactly when the same files are there.
    QStringList files() const { return QDir(m_dir.path()).entryList(QDir::Files, QDir::Name); }

    // Declared first and therefore destroyed last, after the engine state and the log.
    kftest::TempFolder m_dir;
    Code4 m_c4;
    ErrorLog m_log;
    std::vector<std::string> m_memos;
};

TEST_F(MemoCompressTest, EveryFailurePointLeavesTheOldMemosInPlace)
{
    // An ASSERT inside makeTable returns only from makeTable; this wrapper makes it end the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(makeTable());
    DATA4* d = nullptr;
    const std::string dbf = m_dir.str() + "MEMOS.DBF";
    const std::string fpt = m_dir.str() + "MEMOS.FPT";
    const std::string dbfBefore = readBytes(dbf);
    const std::string fptBefore = readBytes(fpt);
    ASSERT_FALSE(fptBefore.empty());
    const QStringList filesBefore = files();

    // Steps count from 1 because 0 means no failure. Each round fails one step later than the
    // last, until the step asked for lies past the final one and the compression succeeds. If it
    // never did, the loop would end at 100 and the check on step below would fail.
    int step = 1;
    for (; step < 100; ++step) {
        const std::string where = "failure at step " + std::to_string(step);
        d = d4open(m_c4, m_dir.str() + "MEMOS");
        ASSERT_NE(d, nullptr) << where << ": " << m_log.describe();
        // Emptied so that an entry found after the call can only come from this compression.
        m_log.entries.clear();
        xbase::MemoCompressor::failAtStepForTesting(step);
        const int rc = d4memoCompress(d);
        // Switched off before anything else runs, so that the checks and the next open work
        // without a forced failure.
        xbase::MemoCompressor::failAtStepForTesting(0);
        if (rc == r4success) {
            expectMemos(d, "after compression");
            ASSERT_EQ(d4close(d), r4success);
            break;
        }
        EXPECT_LT(rc, 0) << where;
        EXPECT_FALSE(m_log.empty()) << where;
        // The handle that met the failure has to stay usable. It is checked before it is closed,
        // since a fresh open could mend things this handle would still get wrong.
        expectMemos(d, where + ", same handle");
        ASSERT_EQ(d4close(d), r4success);
        // Compared after the close but before the next open: an open tidies up staged files by
        // itself and would hide what the failed run left behind.
        EXPECT_EQ(readBytes(fpt), fptBefore) << where;
        EXPECT_EQ(readBytes(dbf), dbfBefore) << where;
        EXPECT_EQ(files(), filesBefore) << where;
        d = d4open(m_c4, m_dir.str() + "MEMOS");
        ASSERT_NE(d, nullptr) << where;
        expectMemos(d, where + ", reopened");
        ASSERT_EQ(d4close(d), r4success);
        // expectMemos does not stop the test, so the loop stops here at the first bad step instead
        // of repeating the same fault for each later one.
        if (HasFailure())
            return;
    }
    // The new memo file, the staged table, the commit, two renames of the
    // memo files, the open and the rename of the table each failed once.
    EXPECT_EQ(step, 8);
    EXPECT_LT(readBytes(fpt).size(), fptBefore.size());
    EXPECT_EQ(files(), filesBefore);
    d = d4open(m_c4, m_dir.str() + "MEMOS");
    ASSERT_NE(d, nullptr);
    expectMemos(d, "reopened after compression");
    d4close(d);
}

// A compression killed at any moment leaves some of its staged files beside
// the table; the next open turns each such state into the old table and memo
// file or the new ones, byte for byte, and leaves no staged file behind.
enum class Slot { table, tableStaged, tableCommitted, memo, memoNew, memoOld };
// Which bytes a slot gets; whether they are table or memo bytes follows from the slot. newHalf is
// the first half of the new file, as if writing had been cut short.
enum class Content { oldFile, newFile, newHalf };

// One folder as a kill could leave it. Slots not listed in files do not exist, and expectNew tells
// which pair of table and memo file the open must end with.
struct LeftoverCase {
    const char* moment;
    std::vector<std::pair<Slot, Content>> files; // the table's and memo file's of their kind
    bool expectNew;
    bool lowerCaseNames = false; // files named by another program
};

TEST_F(MemoCompressTest, EveryStateAKillCanLeaveOpensAllOldOrAllNew)
{
    ASSERT_NO_FATAL_FAILURE(makeTable());
    const std::string dbf = m_dir.str() + "MEMOS.DBF";
    const std::string fpt = m_dir.str() + "MEMOS.FPT";
    const std::string cdx = m_dir.str() + "MEMOS.CDX";
    // Old and new bytes both come from a real compression of the same table, so the states below
    // are put together from genuine files.
    const std::string oldDbf = readBytes(dbf);
    const std::string oldFpt = readBytes(fpt);
    DATA4* d = d4open(m_c4, m_dir.str() + "MEMOS");
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d4memoCompress(d), r4success) << m_log.describe();
    ASSERT_EQ(d4close(d), r4success);
    const std::string newDbf = readBytes(dbf);
    const std::string newFpt = readBytes(fpt);
    const std::string index = readBytes(cdx);
    // Were the two tables equal, the checks below could not tell an old table from a new one.
    ASSERT_NE(newDbf, oldDbf);
    ASSERT_LT(newFpt.size(), oldFpt.size());

    using S = Slot;
    using C = Content;
    // The rule behind expectNew: a committed table carries the change through, a staged one takes
    // it back, and with neither the table already in place decides. So in "undoing: commit taken
    // back" the memo file in place is new, yet the old one set aside must return.
    const LeftoverCase cases[] = {
        { "writing the new memo file",
            { { S::table, C::oldFile }, { S::memo, C::oldFile }, { S::memoNew, C::newHalf } }, false },
        { "writing the staged table",
            { { S::table, C::oldFile }, { S::memo, C::oldFile }, { S::memoNew, C::newFile },
                { S::tableStaged, C::newHalf } },
            false },
        { "before the commit",
            { { S::table, C::oldFile }, { S::memo, C::oldFile }, { S::memoNew, C::newFile },
                { S::tableStaged, C::newFile } },
            false },
        { "after the commit",
            { { S::table, C::oldFile }, { S::memo, C::oldFile }, { S::memoNew, C::newFile },
                { S::tableCommitted, C::newFile } },
            true },
        { "old memo file moved aside",
            { { S::table, C::oldFile }, { S::memoOld, C::oldFile }, { S::memoNew, C::newFile },
                { S::tableCommitted, C::newFile } },
            true },
        { "new memo file in place",
            { { S::table, C::oldFile }, { S::memoOld, C::oldFile }, { S::memo, C::newFile },
                { S::tableCommitted, C::newFile } },
            true },
        { "new table in place",
            { { S::table, C::newFile }, { S::memo, C::newFile }, { S::memoOld, C::oldFile } }, true },
        { "old memo file moved aside, names in lower case",
            { { S::table, C::oldFile }, { S::memoOld, C::oldFile }, { S::memoNew, C::newFile },
                { S::tableCommitted, C::newFile } },
            true, true },
        { "undoing, names in lower case",
            { { S::table, C::oldFile }, { S::memoOld, C::oldFile }, { S::memo, C::newFile },
                { S::tableStaged, C::newFile } },
            false, true },
        { "undoing: commit taken back",
            { { S::table, C::oldFile }, { S::memoOld, C::oldFile }, { S::memo, C::newFile },
                { S::tableStaged, C::newFile } },
            false },
        { "undoing: new memo file not yet in place",
            { { S::table, C::oldFile }, { S::memoOld, C::oldFile }, { S::memoNew, C::newFile },
                { S::tableStaged, C::newFile } },
            false },
        { "undoing: old memo file back",
            { { S::table, C::oldFile }, { S::memo, C::oldFile }, { S::tableStaged, C::newFile } }, false },
    };
    for (const LeftoverCase& c : cases) {
        kftest::TempFolder dir;
        // In name order, as the listing below returns it; the code also relies on index, table and
        // memo file being entries 0, 1 and 2.
        const QStringList clean = c.lowerCaseNames ? QStringList { "memos.cdx", "memos.dbf", "memos.fpt" }
                                                   : QStringList { "MEMOS.CDX", "MEMOS.DBF", "MEMOS.FPT" };
        const xbase::MemoCompressor::Files n = xbase::MemoCompressor::Files::of(
            dir.str() + clean[1].toStdString(), dir.str() + clean[2].toStdString());
        writeBytes(dir.str() + clean[0].toStdString(), index);
        for (const auto& [slot, content] : c.files) {
            const bool table = slot == S::table || slot == S::tableStaged || slot == S::tableCommitted;
            // newHalf counts as new here and is cut to half its length on the next line.
            const std::string& whole = table ? (content == C::oldFile ? oldDbf : newDbf)
                                             : (content == C::oldFile ? oldFpt : newFpt);
            const std::string bytes = content == C::newHalf ? whole.substr(0, whole.size() / 2) : whole;
            const std::string path = slot == S::table ? n.table
                : slot == S::tableStaged              ? n.tableStaged
                : slot == S::tableCommitted           ? n.tableCommitted
                : slot == S::memo                     ? n.memo
                : slot == S::memoNew                  ? n.memoNew
                                                      : n.memoOld;
            writeBytes(path, bytes);
        }
        m_log.entries.clear();
        // The name is given in upper case even when the files are in lower case, so the open has
        // to find them and their staged companions regardless.
        d = d4open(m_c4, dir.str() + "MEMOS");
        ASSERT_NE(d, nullptr) << c.moment << ": " << m_log.describe();
        EXPECT_TRUE(m_log.empty()) << c.moment << ": " << m_log.describe();
        // Listed while the table is still open, which shows that the open did the tidying and not
        // the close.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), clean) << c.moment;
        // A plain comparison keeps a failure from printing whole binary files.
        EXPECT_TRUE(readBytes(n.table) == (c.expectNew ? newDbf : oldDbf)) << c.moment << ": the table";
        EXPECT_TRUE(readBytes(n.memo) == (c.expectNew ? newFpt : oldFpt)) << c.moment << ": the memo file";
        expectMemos(d, c.moment);
        ASSERT_EQ(d4close(d), r4success);
    }
}

// A compression still running in another program holds its staged table
// locked: an open meanwhile leaves its files alone and reads the old ones.
TEST_F(MemoCompressTest, AnOpenLeavesTheFilesOfALiveCompressionAlone)
{
    ASSERT_NO_FATAL_FAILURE(makeTable());
    const xbase::MemoCompressor::Files n
        = xbase::MemoCompressor::Files::of(m_dir.str() + "MEMOS.DBF", m_dir.str() + "MEMOS.FPT");
    const std::string oldDbf = readBytes(n.table);
    const std::string oldFpt = readBytes(n.memo);
    // Both staged files hold copies of the old bytes, so the memos read the same before and after
    // the change is carried through; the list of files is what tells the two apart.
    writeBytes(n.memoNew, oldFpt);
    writeBytes(n.tableCommitted, oldDbf);
    const QStringList during = files();
    {
        // The inner block limits the life of this handle, and with it the lock, to the first open.
        xbase::BinaryFile held;
        ASSERT_EQ(held.open(n.tableCommitted, false, xbase::BinaryFile::Lock::exclusive),
            xbase::BinaryFile::OpenResult::ok);
        DATA4* d = d4open(m_c4, m_dir.str() + "MEMOS");
        ASSERT_NE(d, nullptr) << m_log.describe();
        expectMemos(d, "while the compression runs");
        d4close(d);
        // Checked after the close, so neither the open nor the close may have touched a staged
        // file.
        EXPECT_EQ(files(), during);
    }
    // Once its program is gone, the next open finishes it.
    DATA4* d = d4open(m_c4, m_dir.str() + "MEMOS");
    ASSERT_NE(d, nullptr) << m_log.describe();
    EXPECT_EQ(files(), QStringList({ "MEMOS.CDX", "MEMOS.DBF", "MEMOS.FPT" }));
    expectMemos(d, "after the compression was finished");
    d4close(d);
}

} // namespace
