// Damaged, foreign and half-written files: each gives its error through the
// handler, never a crash or a write into the damaged file; a table whose
// program was killed while writing opens with every complete record and its
// tags are restored by rebuilding them.

#include "XbaseTestUtil.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>

namespace {

using namespace xbtest;

const std::vector<FIELD4INFO> kFields
    = { { "ID", 'N', 10, 0 }, { "NAME", 'C', 20, 0 }, { "NOTE", 'M', 10, 0 } };
const std::vector<TAG4INFO> kTags
    = { { "ID", "ID", ".NOT. DELETED()" }, { "NAME", "UPPER(NAME)", ".NOT. DELETED()" } };

class BrokenInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        code4init(m_c4);
        m_log.attach(m_c4);
    }

    // A good table of n records at dir + name.
    void makeTable(const std::string& name, long n)
    {
        m_log.entries.clear();
        DATA4* d = d4create(m_c4, m_dir.str() + name, kFields, kTags);
        ASSERT_NE(d, nullptr) << m_log.describe();
        for (long i = 1; i <= n; ++i) {
            d4appendStart(d, 0);
            d4blank(d);
            f4assignLong(d4field(d, "ID"), i);
            f4assign(d4field(d, "NAME"), "name " + std::to_string((i * 37) % 101));
            f4memoAssign(d4field(d, "NOTE"), "memo of " + std::to_string(i));
            ASSERT_EQ(d4append(d), r4success);
        }
        ASSERT_EQ(d4close(d), r4success);
        ASSERT_TRUE(m_log.empty()) << m_log.describe();
    }

    std::string path(const std::string& name, const char* ext) const { return m_dir.str() + name + ext; }

    kftest::TempFolder m_dir;
    Code4 m_c4;
    ErrorLog m_log;
};

void patch(const std::string& file, std::size_t offset, const std::string& bytes)
{
    std::string s = readBytes(file);
    s.replace(offset, bytes.size(), bytes);
    writeBytes(file, s);
}

void cut(const std::string& file, std::size_t size)
{
    std::string s = readBytes(file);
    s.resize(size);
    writeBytes(file, s);
}

struct BrokenCase {
    const char* what;
    const char* ext;
    std::function<void(const std::string& file)> damage;
    int code;
};

TEST_F(BrokenInputTest, DamagedFilesGiveTheirErrorAndStayUntouched)
{
    const BrokenCase cases[] = {
        { "data file too short", ".DBF", [](const std::string& f) { cut(f, 10); }, e4data },
        { "foreign version byte", ".DBF", [](const std::string& f) { patch(f, 0, "\x8B"); }, e4data },
        { "header length past the end", ".DBF", [](const std::string& f) { patch(f, 8, "\xFF\xFF"); },
            e4data },
        { "record length does not match", ".DBF", [](const std::string& f) { patch(f, 10, "\x30"); },
            e4data },
        { "unknown field type", ".DBF", [](const std::string& f) { patch(f, 32 + 11, "X"); }, e4data },
        { "empty field name", ".DBF", [](const std::string& f) { patch(f, 32, std::string(1, '\0')); },
            e4data },
        { "no end of field list", ".DBF", [](const std::string& f) { patch(f, 32 + 3 * 32, " "); }, e4data },
        { "memo file missing", ".FPT", [](const std::string& f) { std::remove(f.c_str()); }, e4open },
        { "memo file too short", ".FPT", [](const std::string& f) { cut(f, 100); }, e4memo },
        { "memo block size zero", ".FPT", [](const std::string& f) { patch(f, 6, std::string(2, '\0')); },
            e4memo },
        { "index missing", ".CDX", [](const std::string& f) { std::remove(f.c_str()); }, e4open },
        { "index empty", ".CDX", [](const std::string& f) { cut(f, 0); }, e4index },
        { "index truncated", ".CDX", [](const std::string& f) { cut(f, 700); }, e4index },
        { "index header garbage", ".CDX",
            [](const std::string& f) { patch(f, 0, std::string(1024, '\xFF')); }, e4index },
    };
    int n = 0;
    for (const BrokenCase& c : cases) {
        const std::string name = "BROKEN" + std::to_string(++n);
        makeTable(name, 5);
        c.damage(path(name, c.ext));
        const std::string dbf = readBytes(path(name, ".DBF"));
        const std::string fpt = readBytes(path(name, ".FPT"));
        const std::string cdx = readBytes(path(name, ".CDX"));
        m_log.entries.clear();
        EXPECT_EQ(d4open(m_c4, m_dir.str() + name), nullptr) << c.what;
        EXPECT_EQ(m_log.firstCode(), c.code) << c.what << ": " << m_log.describe();
        EXPECT_EQ(m_log.entries.size(), 1u) << c.what << ": " << m_log.describe();
        EXPECT_EQ(m_c4.errorCode, c.code) << c.what;
        EXPECT_EQ(readBytes(path(name, ".DBF")), dbf) << c.what;
        EXPECT_EQ(readBytes(path(name, ".FPT")), fpt) << c.what;
        EXPECT_EQ(readBytes(path(name, ".CDX")), cdx) << c.what;
    }
}

TEST_F(BrokenInputTest, DamagedMemosReadEmptyWithAnError)
{
    makeTable("MEMO", 2);
    const std::string dbf = path("MEMO", ".DBF");
    const std::string bytes = readBytes(dbf);
    const std::size_t header
        = static_cast<unsigned char>(bytes[8]) | (static_cast<unsigned char>(bytes[9]) << 8);
    const std::size_t recLen
        = static_cast<unsigned char>(bytes[10]) | (static_cast<unsigned char>(bytes[11]) << 8);
    patch(dbf, header + 1 + 10 + 20, "    999999"); // record 1 points past the memo file
    // Record 2's memo claims a length far past the end of the file.
    const std::string rec2 = readBytes(dbf).substr(header + recLen + 31, 10);
    const long block2 = std::stol(rec2);
    patch(path("MEMO", ".FPT"), static_cast<std::size_t>(block2) * 512 + 4, "\x7F\xFF\xFF\xFF");
    const std::string before = readBytes(dbf) + readBytes(path("MEMO", ".FPT"));

    DATA4* d = d4open(m_c4, m_dir.str() + "MEMO");
    ASSERT_NE(d, nullptr) << m_log.describe();
    for (long rec : { 1L, 2L }) {
        m_log.entries.clear();
        ASSERT_EQ(d4go(d, rec), r4success);
        EXPECT_EQ(f4memoStr(d4field(d, "NOTE")), "");
        EXPECT_EQ(m_log.firstCode(), e4memo) << rec;
    }
    d4close(d);
    EXPECT_EQ(readBytes(dbf) + readBytes(path("MEMO", ".FPT")), before);
}

TEST_F(BrokenInputTest, BadNamesAndDescriptionsAreRefused)
{
    makeTable("NAMES", 1);
    DATA4* d = d4open(m_c4, m_dir.str() + "NAMES");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d4field(d, "NOPE"), nullptr);
    EXPECT_EQ(m_log.firstCode(), e4fieldName);
    m_log.entries.clear();
    EXPECT_EQ(d4tag(d, "NOPE"), nullptr);
    EXPECT_EQ(m_log.firstCode(), e4tagName);
    EXPECT_NE(d4field(d, "name"), nullptr); // names match without regard to case
    EXPECT_NE(d4tag(d, "name"), nullptr);

    // A bad tag list leaves the index as it was.
    m_log.entries.clear();
    EXPECT_EQ(i4create(d, "", { { "X", "UPPER(NAME", "" } }), e4expr);
    EXPECT_EQ(d4numTags(d), 2);
    EXPECT_EQ(engineTagOrder(d, "ID"), (std::vector<long> { 1 }));
    d4close(d);

    struct CreateCase {
        const char* what;
        std::vector<FIELD4INFO> fields;
        std::vector<TAG4INFO> tags;
        int code;
    };
    const CreateCase cases[] = {
        { "field name starting with a digit", { { "1AB", 'C', 5, 0 } }, {}, e4fieldName },
        { "repeated field name", { { "A", 'C', 5, 0 }, { "a", 'C', 5, 0 } }, {}, e4fieldName },
        { "field name too long", { { "ABCDEFGHIJK", 'C', 5, 0 } }, {}, e4fieldName },
        { "unknown field type", { { "A", 'X', 5, 0 } }, {}, e4fieldType },
        { "character field too wide", { { "A", 'C', 300, 0 } }, {}, e4fieldType },
        { "numeric decimals too many", { { "A", 'N', 3, 3 } }, {}, e4fieldType },
        { "no fields", {}, {}, e4create },
        { "bad tag expression", { { "A", 'C', 5, 0 } }, { { "A", "UPPER(A", "" } }, e4expr },
        { "tag names an unknown field", { { "A", 'C', 5, 0 } }, { { "A", "B", "" } }, e4fieldExpr },
        { "filter is not logical", { { "A", 'C', 5, 0 } }, { { "A", "A", "A" } }, e4expr },
        { "key longer than 240 bytes", { { "A", 'C', 200, 0 }, { "B", 'C', 200, 0 } },
            { { "AB", "A+B", "" } }, e4tagInfo },
        { "repeated tag name", { { "A", 'C', 5, 0 } }, { { "A", "A", "" }, { "a", "A", "" } }, e4tagName },
    };
    int n = 0;
    for (const CreateCase& c : cases) {
        m_log.entries.clear();
        const std::string name = "BAD" + std::to_string(++n);
        EXPECT_EQ(d4create(m_c4, m_dir.str() + name, c.fields, c.tags), nullptr) << c.what;
        EXPECT_EQ(m_log.firstCode(), c.code) << c.what << ": " << m_log.describe();
        EXPECT_TRUE(readBytes(path(name, ".DBF")).empty()) << c.what;
        EXPECT_TRUE(readBytes(path(name, ".CDX")).empty()) << c.what;
    }
}

struct KilledCase {
    const char* what;
    std::function<void(std::string& bytes, std::size_t header, std::size_t recLen)> damage;
    long records;
};

TEST_F(BrokenInputTest, TableKilledWhileWritingOpensWithEveryCompleteRecord)
{
    auto setCount = [](std::string& b, std::uint32_t n) {
        for (int i = 0; i < 4; ++i)
            b[4 + static_cast<std::size_t>(i)] = static_cast<char>((n >> (8 * i)) & 0xFF);
    };
    const KilledCase cases[] = {
        { "count not updated after three appends",
            [&](std::string& b, std::size_t, std::size_t) { setCount(b, 47); }, 50 },
        { "last record half written",
            [&](std::string& b, std::size_t h, std::size_t r) { b.resize(h + 49 * r + r / 2); }, 49 },
        { "count ahead of the records",
            [&](std::string& b, std::size_t h, std::size_t r) {
                b.resize(h + 48 * r);
                setCount(b, 50);
            },
            48 },
        { "zeros after the records",
            [&](std::string& b, std::size_t, std::size_t r) { b.append(3 * r, '\0'); }, 50 },
    };
    int n = 0;
    for (const KilledCase& c : cases) {
        const std::string name = "KILLED" + std::to_string(++n);
        makeTable(name, 50);
        std::string bytes = readBytes(path(name, ".DBF"));
        const std::size_t header
            = static_cast<unsigned char>(bytes[8]) | (static_cast<unsigned char>(bytes[9]) << 8);
        const std::size_t recLen
            = static_cast<unsigned char>(bytes[10]) | (static_cast<unsigned char>(bytes[11]) << 8);
        bytes.pop_back(); // the end mark goes with the program that was killed
        c.damage(bytes, header, recLen);
        writeBytes(path(name, ".DBF"), bytes);
        cut(path(name, ".CDX"), 600); // the index was being written too

        // Opened as usual, the damaged index stops the open and nothing is written.
        EXPECT_EQ(d4open(m_c4, m_dir.str() + name), nullptr) << c.what;
        EXPECT_EQ(m_log.firstCode(), e4index) << c.what << ": " << m_log.describe();
        EXPECT_EQ(readBytes(path(name, ".DBF")), bytes) << c.what;
        m_log.entries.clear();

        // As the index rebuild opens tables: no production index, no open errors.
        m_c4.autoOpen = false;
        m_c4.errOpen = false;
        DATA4* d = d4open(m_c4, m_dir.str() + name);
        m_c4.autoOpen = true;
        m_c4.errOpen = true;
        ASSERT_NE(d, nullptr) << c.what << ": " << m_log.describe();
        EXPECT_EQ(d4recCount(d), c.records) << c.what;
        ASSERT_EQ(i4create(d, "", kTags), r4success) << c.what << ": " << m_log.describe();
        ASSERT_EQ(d4close(d), r4success);

        d = d4open(m_c4, m_dir.str() + name);
        ASSERT_NE(d, nullptr) << c.what << ": " << m_log.describe();
        std::vector<long> expected;
        for (long i = 1; i <= c.records; ++i)
            expected.push_back(i);
        EXPECT_EQ(engineTagOrder(d, "ID"), expected) << c.what;
        EXPECT_EQ(engineTagOrder(d, "NAME").size(), static_cast<std::size_t>(c.records)) << c.what;
        // Appending goes on after the last complete record.
        d4appendStart(d, 0);
        d4blank(d);
        f4assignLong(d4field(d, "ID"), 99);
        f4memoAssign(d4field(d, "NOTE"), "after the crash");
        ASSERT_EQ(d4append(d), r4success);
        EXPECT_EQ(d4recNo(d), c.records + 1);
        d4close(d);
        EXPECT_TRUE(m_log.empty()) << c.what << ": " << m_log.describe();
        const std::string dump = readerDump("dbfread", path(name, ".DBF"));
        EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), c.records + 1) << c.what;
        EXPECT_NE(dump.find("after the crash"), std::string::npos) << c.what;
    }
}

TEST_F(BrokenInputTest, OpenTablesAreLockedAndFoundInAnyCase)
{
    ASSERT_TRUE(m_dir.copyFixture(QStringLiteral("foxpro")));
    DATA4* d = d4open(m_c4, m_dir.str() + "smithp"); // the files are SMITHP.dbf, .cdx, .fpt
    ASSERT_NE(d, nullptr) << m_log.describe();
    EXPECT_EQ(d4open(m_c4, m_dir.str() + "SmithP.DBF"), nullptr);
    EXPECT_EQ(m_log.firstCode(), e4instance);

    // Another program (here: another context) cannot open it while it is open.
    Code4 other;
    code4init(other);
    ErrorLog otherLog;
    otherLog.attach(other);
    EXPECT_EQ(d4open(other, m_dir.str() + "SMITHP"), nullptr);
    EXPECT_EQ(otherLog.firstCode(), e4lock);
    d4close(d);
    otherLog.entries.clear();
    DATA4* again = d4open(other, m_dir.str() + "SMITHP");
    EXPECT_NE(again, nullptr) << otherLog.describe();
    EXPECT_EQ(code4initUndo(other), r4success);

    // With open-error reports off a missing table only sets the error code.
    m_log.entries.clear();
    m_c4.errOpen = false;
    EXPECT_EQ(d4open(m_c4, m_dir.str() + "NOSUCH"), nullptr);
    EXPECT_TRUE(m_log.empty());
    EXPECT_EQ(m_c4.errorCode, e4open);
    m_c4.errOpen = true;
}

TEST_F(BrokenInputTest, RandomlyDamagedFilesNeverCrashOrHang)
{
    makeTable("SEED", 40);
    const char* const exts[] = { ".DBF", ".FPT", ".CDX" };
    std::string good[3];
    for (int i = 0; i < 3; ++i)
        good[i] = readBytes(path("SEED", exts[i]));
    // KF_FUZZ_SEED picks another sequence for longer runs by hand.
    std::mt19937 rng(
        std::getenv("KF_FUZZ_SEED") ? static_cast<unsigned>(std::atoi(std::getenv("KF_FUZZ_SEED"))) : 4711u);
    int opened = 0;
    for (int round = 0; round < 300; ++round) {
        const std::string name = "FUZZ" + std::to_string(round % 7);
        const int victim = static_cast<int>(rng() % 3);
        for (int i = 0; i < 3; ++i) {
            std::string bytes = good[i];
            if (i == victim) {
                if (rng() % 4 == 0) {
                    bytes.resize(rng() % bytes.size());
                } else {
                    const int flips = 1 + static_cast<int>(rng() % 8);
                    for (int k = 0; k < flips; ++k)
                        bytes[rng() % bytes.size()] = static_cast<char>(rng() & 0xFF);
                }
            }
            writeBytes(path(name, exts[i]), bytes);
        }
        m_log.entries.clear();
        DATA4* d = d4open(m_c4, m_dir.str() + name);
        if (!d) {
            EXPECT_FALSE(m_log.empty()) << "round " << round << ": a failed open must say why";
            continue;
        }
        ++opened;
        const long limit = 4 * (d4recCount(d) + 2);
        for (int t = 0; t <= d4numTags(d); ++t) {
            d4tagSelect(d, t == 0 ? nullptr : d4tagJ(d, t));
            long steps = 0;
            for (int rc = d4top(d); rc == r4success && steps <= limit; rc = d4skip(d, 1), ++steps) {
                for (int j = 1; j <= d4numFields(d); ++j)
                    (void)(f4type(d4fieldJ(d, j)) == 'M' ? f4memoStr(d4fieldJ(d, j)) : f4str(d4fieldJ(d, j)));
            }
            EXPECT_LE(steps, limit) << "round " << round << ": the walk did not end";
            steps = 0;
            for (int rc = d4bottom(d); rc == r4success && steps <= limit; rc = d4skip(d, -1), ++steps) { }
            EXPECT_LE(steps, limit) << "round " << round << ": the walk back did not end";
            d4seek(d, "name 5");
            d4positionSet(d, 0.5);
            (void)d4position(d);
        }
        d4close(d);
    }
    EXPECT_GT(opened, 0);
}

TEST(ErrorSeverity, SevereErrorsAreTheOnesThatEndTheProgram)
{
    for (int code : { e4info, e4memory, e4parm, e4parmNull, e4demo, e4result, e4struct })
        EXPECT_TRUE(error4severe(code)) << code;
    for (int code :
        { e4open, e4instance, e4lock, e4data, e4index, e4memo, e4expr, e4fieldName, e4tagName, 0 })
        EXPECT_FALSE(error4severe(code)) << code;
}

} // namespace
