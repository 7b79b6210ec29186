// Unusual field layouts written by other programs or by hand: wide memo
// pointers, dates narrower than eight bytes, numbers beyond 32 bits.

#include "XbaseTestUtil.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace xbtest;

// A DBF file starts with 32 fixed bytes, followed by one 32-byte descriptor per field that holds
// the field's width in its byte 16.
constexpr std::size_t kHeader = 32;
constexpr std::size_t kDescriptor = 32;

// The tests create a table with the engine, close it, patch its header bytes where they need an
// odd layout, and open it again.
class HostileFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        code4init(m_c4);
        m_log.attach(m_c4);
    }

    // Creates a table without tags and returns the path of its DBF file.
    std::string create(const std::string& name, const std::vector<FIELD4INFO>& fields)
    {
        DATA4* d = d4create(m_c4, m_dir.str() + name, fields, {});
        EXPECT_NE(d, nullptr) << m_log.describe();
        if (!d)
            return {};
        // The path is copied out before d4close, and the table is closed so that a test can
        // rewrite the file while the engine does not have it open.
        const std::string dbf = d4fileName(d);
        d4close(d);
        return dbf;
    }

    // Rewrites the width byte of field j (0-based) in the header.
    static void setWidth(std::string& bytes, std::size_t j, unsigned char width)
    {
        // For field 1 this is byte 32 + 32 + 16 = 80. The record length in the header is left
        // alone, so the caller's new widths must add up to the old sum.
        bytes[kHeader + kDescriptor * j + 16] = static_cast<char>(width);
    }

    kftest::TempFolder m_dir;
    Code4 m_c4;
    ErrorLog m_log;
};

TEST_F(HostileFileTest, MemoFieldWiderThanTenKeepsItsBlockNumber)
{
    // NOTE M10 + X C10, rewritten as a single memo field 20 bytes wide.
    const std::string dbf = create("WIDEMEMO", { { "NOTE", 'M', 10, 0 }, { "X", 'C', 10, 0 } });
    ASSERT_FALSE(dbf.empty());
    std::string bytes = readBytes(dbf);
    setWidth(bytes, 0, 20);
    // 0x0D ends the descriptor list; here it overwrites the first byte of X's descriptor. NOTE
    // takes over the bytes of X, 10 + 10 = 20, so the record length still fits.
    bytes[kHeader + kDescriptor] = '\x0d';
    writeBytes(dbf, bytes);

    const std::vector<std::string> memos = { "first memo", std::string(1500, 'm'), "third" };
    DATA4* d = d4open(m_c4, dbf);
    ASSERT_NE(d, nullptr) << m_log.describe();
    ASSERT_EQ(f4len(d4field(d, "NOTE")), 20);
    for (const std::string& memo : memos) {
        ASSERT_EQ(d4appendStart(d, 0), r4success);
        d4blank(d);
        ASSERT_EQ(f4memoAssign(d4field(d, "NOTE"), memo), r4success);
        ASSERT_EQ(d4append(d), r4success);
    }
    ASSERT_EQ(d4close(d), r4success);

    // Each pointer is blanks and digits only, right-aligned in 20 bytes.
    const std::string after = readBytes(dbf);
    // Bytes 8 and 9 hold the header length, low byte first. The casts to unsigned char keep a byte
    // above 127 from turning negative.
    const std::size_t headerLen
        = static_cast<unsigned char>(after[8]) | (static_cast<unsigned char>(after[9]) << 8);
    for (std::size_t i = 0; i < memos.size(); ++i) {
        // A record is 21 bytes, a deletion flag and the 20-byte field, so the pointer of the third
        // record (i = 2) starts 43 bytes past the header.
        const std::string field = after.substr(headerLen + 21 * i + 1, 20);
        EXPECT_EQ(field.find_first_not_of(" 0123456789"), std::string::npos) << "record " << i + 1;
        EXPECT_NE(field.back(), ' ') << "record " << i + 1;
    }
    d = d4open(m_c4, dbf);
    ASSERT_NE(d, nullptr) << m_log.describe();
    for (std::size_t i = 0; i < memos.size(); ++i) {
        ASSERT_EQ(d4go(d, static_cast<long>(i + 1)), r4success);
        EXPECT_EQ(f4memoStr(d4field(d, "NOTE")), memos[i]) << "record " << i + 1;
    }
    d4close(d);
    EXPECT_TRUE(m_log.empty()) << m_log.describe();
}

TEST_F(HostileFileTest, DateFieldNarrowerThanEightBytesIsRefused)
{
    struct Case {
        const char* what;
        std::vector<FIELD4INFO> fields;
        std::vector<unsigned char> widths; // new widths, same record length
    };
    // Each pair of new widths keeps the old sum (8 + 4 = 4 + 8, 8 + 2 = 9 + 1), so the record
    // length stays right and the date's width is what the engine has to refuse.
    const Case cases[] = {
        { "date of 4 bytes before a text", { { "BORN", 'D', 8, 0 }, { "X", 'C', 4, 0 } }, { 4, 8 } },
        { "date of 4 bytes at the record's end", { { "X", 'C', 8, 0 }, { "BORN", 'D', 8, 0 } }, { 12, 4 } },
        { "date of 1 byte", { { "BORN", 'D', 8, 0 }, { "X", 'C', 1, 0 } }, { 1, 8 } },
        { "date of 9 bytes", { { "BORN", 'D', 8, 0 }, { "X", 'C', 2, 0 } }, { 9, 1 } },
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string dbf = create("NARROW" + std::to_string(++n), c.fields);
        ASSERT_FALSE(dbf.empty());
        std::string bytes = readBytes(dbf);
        for (std::size_t j = 0; j < c.widths.size(); ++j)
            setWidth(bytes, j, c.widths[j]);
        writeBytes(dbf, bytes);
        // Cleared so that the code and message checked below come from this case's open.
        m_log.entries.clear();
        DATA4* d = d4open(m_c4, dbf);
        EXPECT_EQ(d, nullptr) << c.what;
        if (d)
            d4close(d);
        EXPECT_EQ(m_log.firstCode(), e4data) << c.what << ": " << m_log.describe();
        EXPECT_NE(m_log.describe().find("BORN"), std::string::npos) << c.what << ": " << m_log.describe();
        EXPECT_EQ(readBytes(dbf), bytes) << c.what;
    }
}

TEST_F(HostileFileTest, NumbersBeyondThirtyTwoBitsReadWhole)
{
    const std::string dbf = create("BIGNUM", { { "N10", 'N', 10, 0 }, { "N20", 'N', 20, 0 } });
    ASSERT_FALSE(dbf.empty());
    DATA4* d = d4open(m_c4, dbf);
    ASSERT_NE(d, nullptr);
    // 9999999999 and -999999999 fill the ten columns of N10, 2147483648 is one past the signed
    // 32-bit range, and 4294967296 would read as 0 if cut to 32 bits. The largest product,
    // 9999999999000000, still fits a 64-bit long.
    const long values[] = { 9999999999L, 2147483648L, -999999999L, 4294967296L, 1L };
    for (long v : values) {
        ASSERT_EQ(d4appendStart(d, 0), r4success);
        d4blank(d);
        f4assignLong(d4field(d, "N10"), v);
        f4assignLong(d4field(d, "N20"), v * 1000000L);
        ASSERT_EQ(d4append(d), r4success);
    }
    ASSERT_EQ(d4close(d), r4success);
    d = d4open(m_c4, dbf);
    ASSERT_NE(d, nullptr);
    for (std::size_t i = 0; i < std::size(values); ++i) {
        ASSERT_EQ(d4go(d, static_cast<long>(i + 1)), r4success);
        EXPECT_EQ(f4long(d4field(d, "N10")), values[i]);
        EXPECT_EQ(f4long(d4field(d, "N20")), values[i] * 1000000L);
    }
    // Checked here because the reads below raise errors on purpose.
    EXPECT_TRUE(m_log.empty()) << m_log.describe();

    // Twenty nines do not fit a long: reported, and not read as 0.
    ASSERT_EQ(d4go(d, 1), r4success);
    f4assign(d4field(d, "N20"), "99999999999999999999");
    // The result is held at the limit of long and the error is logged; the negative number below
    // ends at LONG_MIN in the same way.
    EXPECT_EQ(f4long(d4field(d, "N20")), LONG_MAX);
    EXPECT_EQ(m_log.firstCode(), e4data) << m_log.describe();
    m_log.entries.clear();
    f4assign(d4field(d, "N20"), "-9999999999999999999");
    EXPECT_EQ(f4long(d4field(d, "N20")), LONG_MIN);
    EXPECT_EQ(m_log.firstCode(), e4data) << m_log.describe();
    d4close(d);
}

} // namespace
