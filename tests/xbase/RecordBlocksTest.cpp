// A small table held by one handle keeps the blocks of records it reads:
// every read afterwards must still give what the file holds, through
// changes, appends, a table that outgrows the limit, and never for a table
// that another handle may change.

#include "platform/xbase/DbfFile.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using xbase::BinaryFile;
using xbase::DbfFile;
using xbase::FieldDesc;
using xbase::RecordBlocks;

const std::vector<FieldDesc> kFields = { { "NAME", 'C', 40, 0, 0 }, { "NOTE", 'C', 59, 0, 0 } };
constexpr int kLen = 100; // the deletion mark and the two fields

std::string recordOf(long recNo, int version)
{
    char text[kLen + 1];
    std::snprintf(text, sizeof text, " record %08ld version %d", recNo, version);
    std::string r(text);
    r.resize(kLen, '.');
    return r;
}

class RecordBlocksTest : public ::testing::Test {
protected:
    std::string path() const { return m_dir.str() + "BLOCKS.DBF"; }

    // A table of count records, each of version 0.
    void create(DbfFile& dbf, long count, BinaryFile::Lock lock)
    {
        ASSERT_FALSE(dbf.create(path(), kFields, 3, true, lock));
        ASSERT_EQ(dbf.recordLen(), kLen);
        for (long r = 1; r <= count; ++r) {
            ASSERT_FALSE(dbf.append(recordOf(r, 0).data()));
            m_model[r] = recordOf(r, 0);
        }
    }

    void expectAll(DbfFile& dbf, std::mt19937& rng)
    {
        std::vector<long> order;
        for (long r = 1; r <= dbf.recCount(); ++r)
            order.push_back(r);
        std::shuffle(order.begin(), order.end(), rng);
        std::string buf(kLen, '\0');
        for (long r : order) {
            ASSERT_FALSE(dbf.read(r, buf.data())) << r;
            ASSERT_EQ(buf, m_model[r]) << r;
        }
    }

    kftest::TempFolder m_dir;
    std::map<long, std::string> m_model;
};

TEST_F(RecordBlocksTest, ReadsInAnyOrderFollowEveryChangeMadeThroughTheHandle)
{
    DbfFile dbf;
    create(dbf, 700, BinaryFile::Lock::exclusive);
    std::mt19937 rng(7);
    expectAll(dbf, rng); // every block read once, now held
    std::uniform_int_distribution<long> pick(1, 700);
    for (int i = 0; i < 200; ++i) {
        const long r = pick(rng);
        m_model[r] = recordOf(r, i + 1);
        ASSERT_FALSE(dbf.write(r, m_model[r].data()));
    }
    std::string many;
    for (long r = 300; r < 310; ++r) {
        m_model[r] = recordOf(r, 1000);
        many += m_model[r];
    }
    ASSERT_FALSE(dbf.writeMany(300, many.data(), 10));
    for (long r = 701; r <= 900; ++r) {
        m_model[r] = recordOf(r, 0);
        ASSERT_FALSE(dbf.append(m_model[r].data()));
    }
    expectAll(dbf, rng);
    // What was read from the blocks is what the file holds.
    ASSERT_FALSE(dbf.close());
    DbfFile again;
    ASSERT_FALSE(again.open(path(), true, BinaryFile::Lock::none));
    EXPECT_EQ(again.recCount(), 900);
    expectAll(again, rng);
}

TEST_F(RecordBlocksTest, ATableThatOutgrowsTheLimitReadsFromTheFile)
{
    const long small = static_cast<long>(RecordBlocks::maxBytes / kLen) - 50;
    DbfFile dbf;
    create(dbf, small, BinaryFile::Lock::exclusive);
    std::mt19937 rng(11);
    expectAll(dbf, rng);
    for (long r = small + 1; r <= small + 100; ++r) {
        m_model[r] = recordOf(r, 0);
        ASSERT_FALSE(dbf.append(m_model[r].data()));
    }
    ASSERT_FALSE(RecordBlocks::fits(dbf.recCount(), kLen));
    for (long r = 1; r <= dbf.recCount(); r += 97) {
        m_model[r] = recordOf(r, 5);
        ASSERT_FALSE(dbf.write(r, m_model[r].data()));
    }
    expectAll(dbf, rng);
}

TEST_F(RecordBlocksTest, ATableOtherHandlesMayChangeIsReadFromTheFileEachTime)
{
    DbfFile reader;
    create(reader, 50, BinaryFile::Lock::none);
    std::string buf(kLen, '\0');
    ASSERT_FALSE(reader.read(20, buf.data()));
    EXPECT_EQ(buf, recordOf(20, 0));
    {
        DbfFile writer;
        ASSERT_FALSE(writer.open(path(), false, BinaryFile::Lock::none));
        ASSERT_FALSE(writer.write(21, recordOf(21, 9).data()));
        ASSERT_FALSE(writer.write(20, recordOf(20, 9).data()));
    }
    ASSERT_FALSE(reader.read(21, buf.data()));
    EXPECT_EQ(buf, recordOf(21, 9));
    ASSERT_FALSE(reader.read(20, buf.data()));
    EXPECT_EQ(buf, recordOf(20, 9));
}

} // namespace
