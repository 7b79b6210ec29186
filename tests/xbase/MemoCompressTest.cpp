// Memo compression fails at each of its steps in turn: the table then reads
// all its old memos from its old files, unchanged; the run that is let
// through leaves a smaller memo file with the same texts.

#include "platform/xbase/MemoCompressor.h"

#include "XbaseTestUtil.h"

#include "TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using namespace xbtest;

class MemoCompressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        code4init(m_c4);
        m_log.attach(m_c4);
    }
    void TearDown() override { xbase::MemoCompressor::failAtStepForTesting(0); }

    void expectMemos(DATA4* d, const std::string& where)
    {
        for (std::size_t i = 0; i < m_memos.size(); ++i) {
            ASSERT_EQ(d4go(d, static_cast<long>(i + 1)), r4success) << where;
            EXPECT_EQ(f4memoStr(d4field(d, "NOTE")), m_memos[i]) << where << " record " << i + 1;
        }
    }

    QStringList files() const { return QDir(m_dir.path()).entryList(QDir::Files, QDir::Name); }

    kftest::TempFolder m_dir;
    Code4 m_c4;
    ErrorLog m_log;
    std::vector<std::string> m_memos;
};

TEST_F(MemoCompressTest, EveryFailurePointLeavesTheOldMemosInPlace)
{
    DATA4* d = d4create(m_c4, m_dir.str() + "MEMOS", { { "ID", 'N', 10, 0 }, { "NOTE", 'M', 10, 0 } },
        { { "ID", "ID", "" } });
    ASSERT_NE(d, nullptr) << m_log.describe();
    for (int i = 0; i < 12; ++i) {
        m_memos.push_back(i % 4 == 3 ? std::string() : std::string(static_cast<std::size_t>(100 + 300 * i), 'a' + i));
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
        m_memos[i] += std::string(700, 'z');
        ASSERT_EQ(d4go(d, static_cast<long>(i + 1)), r4success);
        ASSERT_EQ(f4memoAssign(d4field(d, "NOTE"), m_memos[i]), r4success);
    }
    ASSERT_EQ(d4close(d), r4success);
    const std::string dbf = m_dir.str() + "MEMOS.DBF";
    const std::string fpt = m_dir.str() + "MEMOS.FPT";
    const std::string dbfBefore = readBytes(dbf);
    const std::string fptBefore = readBytes(fpt);
    ASSERT_FALSE(fptBefore.empty());
    const QStringList filesBefore = files();

    int step = 1;
    for (; step < 100; ++step) {
        const std::string where = "failure at step " + std::to_string(step);
        d = d4open(m_c4, m_dir.str() + "MEMOS");
        ASSERT_NE(d, nullptr) << where << ": " << m_log.describe();
        m_log.entries.clear();
        xbase::MemoCompressor::failAtStepForTesting(step);
        const int rc = d4memoCompress(d);
        xbase::MemoCompressor::failAtStepForTesting(0);
        if (rc == r4success) {
            expectMemos(d, "after compression");
            ASSERT_EQ(d4close(d), r4success);
            break;
        }
        EXPECT_LT(rc, 0) << where;
        EXPECT_FALSE(m_log.empty()) << where;
        expectMemos(d, where + ", same handle");
        ASSERT_EQ(d4close(d), r4success);
        EXPECT_EQ(readBytes(fpt), fptBefore) << where;
        EXPECT_EQ(readBytes(dbf), dbfBefore) << where;
        EXPECT_EQ(files(), filesBefore) << where;
        d = d4open(m_c4, m_dir.str() + "MEMOS");
        ASSERT_NE(d, nullptr) << where;
        expectMemos(d, where + ", reopened");
        ASSERT_EQ(d4close(d), r4success);
        if (HasFailure())
            return;
    }
    // Copy, two renames, the open and one write for each moved pointer.
    EXPECT_GT(step, 8);
    EXPECT_LT(readBytes(fpt).size(), fptBefore.size());
    EXPECT_EQ(files(), filesBefore);
    d = d4open(m_c4, m_dir.str() + "MEMOS");
    ASSERT_NE(d, nullptr);
    expectMemos(d, "reopened after compression");
    d4close(d);
}

} // namespace
