// The index files the engine writes, judged page by page by an independent
// structural checker (cdx_check.py): headers, node layout, packed leaf
// fields, key order, interior keys, sibling links, depth, page use and the
// free list. The tables stress the trees: long keys that split every level,
// random, ascending and descending runs, key changes, deletes under a filter,
// pack, reindex, reopen, and a page cache too small to hold the trees.

#include "XbaseTestUtil.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <sstream>

namespace {

using namespace xbtest;

const char* const kNotDeletedFilter = ".NOT. DELETED()";

std::string cdxOf(DATA4* d)
{
    const std::string dbf = d4fileName(d);
    return dbf.substr(0, dbf.size() - 3) + (dbf.back() == 'F' ? "CDX" : "cdx");
}

// n in decimal, zero-padded to width digits when width is given.
std::string digits(long n, int width = 0)
{
    std::string s = std::to_string(n);
    if (static_cast<int>(s.size()) < width)
        s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
    return s;
}

// --- the checker on files another engine wrote, and on broken ones ----------

TEST(CdxStructureTest, CheckerPassesEveryFixtureIndexAndReadsItsOrders)
{
    kftest::TempFolder dir;
    ASSERT_TRUE(dir.copyFixture(QStringLiteral("foxpro")));
    const auto manifest = readManifest(kftest::fixtureDir().toStdString() + "/foxpro/MANIFEST.txt");
    ASSERT_EQ(manifest.size(), 6u);
    for (const auto& [name, table] : manifest) {
        const std::string lower = dir.str() + name;
        std::string cdx = lower + ".CDX";
        if (readBytes(cdx).empty())
            cdx = lower + ".cdx";
        const CdxCheck r = checkCdx(cdx);
        EXPECT_EQ(r.status, 0) << name << "\n" << r.output;
        ASSERT_EQ(r.keys.size(), table.tags.size()) << name << "\n" << r.output;
        for (const ManifestTag& tag : table.tags) {
            EXPECT_EQ(r.order.count(tag.name), 1u) << name << " " << tag.name;
            if (r.order.count(tag.name)) {
                EXPECT_EQ(r.order.at(tag.name), tag.order) << name << " " << tag.name;
            }
        }
    }
}

// Tables written by another engine, grown by ours to trees of several levels:
// our pages go into files whose leaf layout, free list and key lengths
// another engine chose (SMITHF's NAME keys are cut to 11 bytes).
TEST(CdxStructureTest, FixtureTablesGrownByTheEngineKeepSoundIndexes)
{
    kftest::TempFolder dir;
    ASSERT_TRUE(dir.copyFixture(QStringLiteral("foxpro")));
    const auto manifest = readManifest(kftest::fixtureDir().toStdString() + "/foxpro/MANIFEST.txt");
    Code4 c4;
    code4init(c4);
    c4.memSizeIndexCache = 32u << 10;
    ErrorLog log;
    log.attach(c4);
    std::mt19937 rng(77u);
    const auto text = [&rng](int len) {
        static const std::string letters = "abcdeXYZ ,'-\xfc\xe9";
        std::string s;
        const int n = static_cast<int>(rng() % static_cast<unsigned>(len + 1));
        for (int i = 0; i < n; ++i)
            s += letters[rng() % letters.size()];
        return s;
    };
    for (const auto& [name, table] : manifest) {
        DATA4* d = d4open(c4, dir.str() + name);
        ASSERT_NE(d, nullptr) << name << ": " << log.describe();
        const std::string cdx = cdxOf(d);
        const auto randomize = [&]() {
            for (int j = 1; j <= d4numFields(d); ++j) {
                FIELD4* f = d4fieldJ(d, j);
                switch (f4type(f)) {
                case 'C':
                    f4assign(f, text(f4len(f)));
                    break;
                case 'N':
                    f4assignLong(f, static_cast<long>(rng() % 3000));
                    break;
                case 'D':
                    f4assign(f,
                        rng() % 5 ? "19" + digits(static_cast<long>(rng() % 100), 2) + "0"
                                + digits(1 + static_cast<long>(rng() % 9))
                                + digits(10 + static_cast<long>(rng() % 18))
                                  : std::string(8, ' '));
                    break;
                case 'L':
                    f4assign(f, rng() % 2 ? "T" : "F");
                    break;
                default:
                    break;
                }
            }
        };
        for (int i = 0; i < 2500; ++i) {
            ASSERT_EQ(d4appendStart(d, 0), r4success);
            d4blank(d);
            randomize();
            ASSERT_EQ(d4append(d), r4success) << name << ": " << log.describe();
        }
        for (int i = 0; i < 600; ++i) {
            ASSERT_EQ(
                d4go(d, 1 + static_cast<long>(rng() % static_cast<unsigned long>(d4recCount(d)))), r4success);
            if (i % 3)
                randomize();
            else
                d4delete(d);
        }
        for (int round = 0; round < 2; ++round) {
            const std::string where = name + (round ? " after the pack" : " after the changes");
            long live = 0;
            for (long rec = 1; rec <= d4recCount(d); ++rec) {
                ASSERT_EQ(d4go(d, rec), r4success);
                live += d4deleted(d) ? 0 : 1;
            }
            std::map<std::string, std::vector<long>> orders;
            for (const ManifestTag& tag : table.tags)
                orders[tag.name] = engineTagOrder(d, tag.name);
            ASSERT_EQ(d4close(d), r4success) << where;
            ASSERT_TRUE(log.empty()) << where << ": " << log.describe();
            const CdxCheck r = checkCdx(cdx);
            EXPECT_EQ(r.status, 0) << where << "\n" << r.output.substr(0, 4000);
            for (const ManifestTag& tag : table.tags) {
                ASSERT_EQ(r.keys.count(tag.name), 1u) << where << " " << tag.name;
                EXPECT_EQ(r.keys.at(tag.name), live) << where << " " << tag.name;
                EXPECT_EQ(r.order.at(tag.name), orders[tag.name]) << where << " " << tag.name;
            }
            EXPECT_GE(r.depth.at(table.tags.front().name), 2) << where;
            d = d4open(c4, dir.str() + name);
            ASSERT_NE(d, nullptr) << where << ": " << log.describe();
            if (round == 0) {
                ASSERT_EQ(d4pack(d), r4success) << where << ": " << log.describe();
            }
        }
        d4close(d);
    }
}

// Keys at the edges of their shapes: 240 bytes (two entries to an interior
// node, so every insert near a full path splits it up to the root), long
// shared prefixes, all-blank keys cut to nothing, one-byte keys with long runs
// of equal keys, and binary keys of signed numbers and dates padded with NULs.
TEST(CdxStructureTest, KeysAtTheEdgesOfTheirShapesKeepSoundTrees)
{
    kftest::TempFolder dir;
    Code4 c4;
    code4init(c4);
    c4.memSizeIndexCache = 8u << 10;
    ErrorLog log;
    log.attach(c4);
    const std::string path = dir.str() + "SHAPES";
    DATA4* d = d4create(c4, path,
        { { "WIDE", 'C', 240, 0 }, { "AMOUNT", 'N', 12, 2 }, { "BORN", 'D', 8, 0 }, { "FLAG", 'C', 1, 0 } },
        { { "WIDE", "WIDE", "" }, { "AMOUNT", "AMOUNT", kNotDeletedFilter }, { "BORN", "BORN", "" },
            { "FLAG", "FLAG", kNotDeletedFilter } });
    ASSERT_NE(d, nullptr) << log.describe();
    const std::string cdx = cdxOf(d);
    std::mt19937 rng(4242u);
    const auto randomize = [&]() {
        const unsigned shape = rng() % 10;
        std::string wide;
        if (shape >= 3)
            wide = std::string(static_cast<std::size_t>(rng() % 230), shape % 2 ? 'Q' : ' ')
                + digits(rng() % 97);
        f4assign(d4field(d, "WIDE"), wide);
        f4assignDouble(d4field(d, "AMOUNT"),
            shape == 0 ? 0.0 : (static_cast<double>(rng() % 2000001) - 1000000.0) / 100.0);
        f4assign(d4field(d, "BORN"),
            shape < 2 ? std::string(8, ' ')
                      : "19" + digits(rng() % 100, 2) + "0" + digits(1 + rng() % 9) + "15");
        f4assign(d4field(d, "FLAG"), std::string(1, "AB C"[rng() % 4]));
    };
    const auto judge = [&](const std::string& where) {
        long live = 0;
        for (long rec = 1; rec <= d4recCount(d); ++rec) {
            ASSERT_EQ(d4go(d, rec), r4success);
            live += d4deleted(d) ? 0 : 1;
        }
        std::map<std::string, std::vector<long>> orders;
        for (const char* tag : { "WIDE", "AMOUNT", "BORN", "FLAG" })
            orders[tag] = engineTagOrder(d, tag);
        ASSERT_EQ(d4flush(d), r4success) << where;
        ASSERT_TRUE(log.empty()) << where << ": " << log.describe();
        CdxCheck r = checkCdx(cdx);
        EXPECT_EQ(r.status, 0) << where << "\n" << r.output.substr(0, 4000);
        EXPECT_EQ(r.keys["WIDE"], d4recCount(d)) << where;
        EXPECT_EQ(r.keys["BORN"], d4recCount(d)) << where;
        EXPECT_EQ(r.keys["AMOUNT"], live) << where;
        EXPECT_EQ(r.keys["FLAG"], live) << where;
        for (const auto& [tag, order] : orders)
            EXPECT_EQ(r.order[tag], order) << where << " " << tag;
        EXPECT_GE(r.depth["WIDE"], 5) << where;
    };
    for (int i = 0; i < 1500; ++i) {
        ASSERT_EQ(d4appendStart(d, 0), r4success);
        d4blank(d);
        randomize();
        ASSERT_EQ(d4append(d), r4success) << log.describe();
    }
    judge("after the appends");
    for (int i = 0; i < 1500; ++i) {
        ASSERT_EQ(d4go(d, 1 + static_cast<long>(rng() % 1500)), r4success);
        if (i % 4 == 0)
            d4delete(d);
        else
            randomize();
    }
    judge("after the changes and deletes");
    ASSERT_EQ(d4pack(d), r4success) << log.describe();
    judge("after the pack");
    d4close(d);
}

// A table with long keys and an index of several levels, for the broken copies.
class CdxDamageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        code4init(m_c4);
        m_log.attach(m_c4);
        const std::string path = m_dir.str() + "DAMAGE";
        DATA4* d = d4create(
            m_c4, path, { { "ID", 'N', 10, 0 }, { "NAME", 'C', 100, 0 } }, { { "NAME", "NAME", "" } });
        ASSERT_NE(d, nullptr) << m_log.describe();
        for (long i = 0; i < 600; ++i) {
            ASSERT_EQ(d4appendStart(d, 0), r4success);
            d4blank(d);
            f4assignLong(d4field(d, "ID"), i);
            f4assign(d4field(d, "NAME"), "N" + digits((i * 104729) % 600, 5) + std::string(40, 'x'));
            ASSERT_EQ(d4append(d), r4success);
        }
        m_cdx = cdxOf(d);
        ASSERT_EQ(d4close(d), r4success);
        ASSERT_TRUE(m_log.empty()) << m_log.describe();
        m_bytes = readBytes(m_cdx);
        ASSERT_GT(m_bytes.size(), 4096u);
    }

    static std::uint32_t get32(const std::string& b, std::size_t at)
    {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at]))
            | static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8
            | static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16
            | static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
    }
    static void put32(std::string& b, std::size_t at, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
    }
    // The first node after the headers with the given attributes.
    std::size_t findNode(int attr) const
    {
        for (std::size_t at = 1024; at + 512 <= m_bytes.size(); at += 512)
            if (static_cast<unsigned char>(m_bytes[at]) == attr && m_bytes[at + 1] == 0
                && m_bytes[at + 2] != 0 && get32(m_bytes, at + 8) != 0xFFFFFFFFu
                && get32(m_bytes, at + 4) == 0xFFFFFFFFu)
                return at;
        return 0;
    }

    kftest::TempFolder m_dir;
    Code4 m_c4;
    ErrorLog m_log;
    std::string m_cdx;
    std::string m_bytes;
};

TEST_F(CdxDamageTest, CheckerFindsEveryKindOfFault)
{
    const CdxCheck clean = checkCdx(m_cdx);
    ASSERT_EQ(clean.status, 0) << clean.output;
    ASSERT_GE(clean.depth.at("NAME"), 3) << clean.output;
    const std::size_t leaf = findNode(2); // leftmost leaf with a right neighbour
    const std::size_t interior = findNode(0); // leftmost interior node below the root
    ASSERT_NE(leaf, 0u);
    ASSERT_NE(interior, 0u);

    struct Damage {
        const char* what;
        std::function<void(std::string&)> apply;
        std::vector<std::string> options;
        const char* expected;
    };
    const std::vector<Damage> damages = {
        { "a right link", [&](std::string& b) { put32(b, leaf + 8, 0xFFFFFFFFu); }, {}, "right link" },
        { "a left link", [&](std::string& b) { put32(b, leaf + 4, static_cast<std::uint32_t>(leaf)); }, {},
            "left link" },
        { "the free space", [&](std::string& b) { b[leaf + 12] = static_cast<char>(b[leaf + 12] + 1); }, {},
            "free space" },
        { "a record mask", [&](std::string& b) { b[leaf + 14] = static_cast<char>(b[leaf + 14] ^ 0x10); }, {},
            "record mask" },
        { "a bit count", [&](std::string& b) { b[leaf + 21] = static_cast<char>(b[leaf + 21] + 1); }, {},
            "bit counts" },
        { "the root mark", [&](std::string& b) { b[leaf] = 3; }, {}, "root mark" },
        // The first key's 46 bytes (its blanks are cut) end the page.
        { "a key's bytes", [&](std::string& b) { b[leaf + 512 - 46] = 'Z'; }, {}, "is not above" },
        { "a trail count",
            [&](std::string& b) {
                // The first entry's trail field at its largest value.
                const int shift
                    = static_cast<unsigned char>(b[leaf + 20]) + static_cast<unsigned char>(b[leaf + 21]);
                const int width = static_cast<unsigned char>(b[leaf + 23]);
                for (int bit = shift; bit < 8 * width; ++bit)
                    b[leaf + 24 + static_cast<std::size_t>(bit / 8)] = static_cast<char>(
                        static_cast<unsigned char>(b[leaf + 24 + static_cast<std::size_t>(bit / 8)])
                        | (1u << (bit % 8)));
            },
            {}, "exceed the key length" },
        { "an interior key", [&](std::string& b) { b[interior + 12 + 5] = '~'; }, {},
            "is not the last entry" },
        { "a child pointer shared",
            [&](std::string& b) {
                // The second entry points to the first entry's child too.
                const int keyLen = 100;
                for (int i = 0; i < 4; ++i)
                    b[interior + 12 + (keyLen + 8) + keyLen + 4 + i] = b[interior + 12 + keyLen + 4 + i];
            },
            {}, "already used" },
        { "the free list onto a node", [&](std::string& b) { put32(b, 4, static_cast<std::uint32_t>(leaf)); },
            {}, "in use" },
        { "the file length", [&](std::string& b) { b += '\0'; }, {}, "multiple of 512" },
        { "a lost page", [&](std::string& b) { b += std::string(512, '\0'); }, {}, "LEAK" },
        { "the record count", [](std::string&) {}, { "--records", "599" }, "record number 600" },
    };
    for (const Damage& d : damages) {
        std::string bytes = m_bytes;
        d.apply(bytes);
        writeBytes(m_cdx, bytes);
        const CdxCheck r = checkCdx(m_cdx, d.options);
        EXPECT_EQ(r.status, 1) << d.what << "\n" << r.output;
        EXPECT_NE(r.output.find(d.expected), std::string::npos) << d.what << "\n" << r.output;
    }
}

// --- the engine's own files under stress -------------------------------------

enum class Pattern { random, ascending, descending };

struct StressCase {
    const char* name;
    Pattern run;
    long records;
    std::size_t cache; // memSizeIndexCache
};

std::ostream& operator<<(std::ostream& os, const StressCase& c)
{
    return os << c.name;
}

constexpr int kSurnameLen = 50;
constexpr int kGivenLen = 55;

class CdxStressTest : public ::testing::TestWithParam<StressCase> {
protected:
    void SetUp() override
    {
        code4init(m_c4);
        m_log.attach(m_c4);
        m_c4.memSizeIndexCache = GetParam().cache;
        m_path = m_dir.str() + "STRESS";
        m_d = d4create(m_c4, m_path,
            { { "ID", 'N', 10, 0 }, { "SURNAME", 'C', kSurnameLen, 0 }, { "GIVEN", 'C', kGivenLen, 0 } },
            tagList());
        ASSERT_NE(m_d, nullptr) << m_log.describe();
        m_cdx = cdxOf(m_d);
    }

    void TearDown() override
    {
        if (m_d)
            d4close(m_d);
    }

    static std::vector<TAG4INFO> tagList()
    {
        return { { "NAME", "UPPER(TRIM(SURNAME))+','+UPPER(TRIM(GIVEN))+STR(RECNO(),10,0)",
                     kNotDeletedFilter },
            { "ID", "ID", "" }, { "SURNAME", "UPPER(SURNAME)", kNotDeletedFilter } };
    }

    std::string surname()
    {
        static const char* const names[] = { "Smith", "Adams", "baker", "Miller", "O'Neil", "van Dyke", "Lee",
            "M\xfcller", "Zimmermann-Schwarzenegger", "Ng" };
        std::string s = names[m_rng() % 10];
        if (m_rng() % 3 == 0)
            s += digits(static_cast<long>(m_rng() % 5000));
        return s;
    }
    std::string given() { return "Given" + digits(static_cast<long>(m_rng() % 100000)); }

    void put(long id, const std::string& sur, const std::string& giv)
    {
        f4assignLong(d4field(m_d, "ID"), id);
        f4assign(d4field(m_d, "SURNAME"), sur);
        f4assign(d4field(m_d, "GIVEN"), giv);
    }

    void append(long count, Pattern run)
    {
        const long base = d4recCount(m_d);
        for (long i = 0; i < count; ++i) {
            ASSERT_EQ(d4appendStart(m_d, 0), r4success);
            d4blank(m_d);
            const long n = run == Pattern::ascending ? base + i
                : run == Pattern::descending         ? 1000000 - base - i
                                                     : -1;
            if (n < 0)
                put(static_cast<long>(m_rng() % 1000000), surname(), given());
            else
                put(n, "S" + digits(n, 7), "G");
            ASSERT_EQ(d4append(m_d), r4success) << m_log.describe();
        }
    }

    long pick() { return 1 + static_cast<long>(m_rng() % static_cast<unsigned long>(d4recCount(m_d))); }

    long liveCount()
    {
        long live = 0;
        for (long rec = 1; rec <= d4recCount(m_d); ++rec) {
            EXPECT_EQ(d4go(m_d, rec), r4success);
            live += d4deleted(m_d) ? 0 : 1;
        }
        return live;
    }

    // Writes the index out (closing the table when asked) and judges it.
    void check(const std::string& where, bool close)
    {
        ASSERT_NE(m_d, nullptr) << where;
        ASSERT_TRUE(m_log.empty()) << where << ": " << m_log.describe();
        const long total = d4recCount(m_d);
        const long live = liveCount();
        const std::vector<long> byName = engineTagOrder(m_d, "NAME");
        if (close) {
            ASSERT_EQ(d4close(m_d), r4success) << where;
            m_d = nullptr;
        } else {
            ASSERT_EQ(d4flush(m_d), r4success) << where;
        }
        ASSERT_TRUE(m_log.empty()) << where << ": " << m_log.describe();
        CdxCheck r = checkCdx(m_cdx);
        EXPECT_EQ(r.status, 0) << where << "\n" << r.output.substr(0, 4000);
        EXPECT_EQ(r.keys["NAME"], live) << where;
        EXPECT_EQ(r.keys["SURNAME"], live) << where;
        EXPECT_EQ(r.keys["ID"], total) << where;
        EXPECT_EQ(r.order["NAME"], byName) << where;
        m_depth = std::max(m_depth, r.depth["NAME"]);
        m_freePages = std::max(m_freePages, r.freePages);
        if (close) {
            m_d = d4open(m_c4, m_path);
            ASSERT_NE(m_d, nullptr) << where << ": " << m_log.describe();
        }
    }

    kftest::TempFolder m_dir;
    Code4 m_c4;
    ErrorLog m_log;
    std::string m_path;
    std::string m_cdx;
    DATA4* m_d = nullptr;
    std::mt19937 m_rng { 20261218u };
    int m_depth = 0;
    long m_freePages = 0;
};

TEST_P(CdxStressTest, EveryIndexPageHoldsAfterEachPhase)
{
    const StressCase& c = GetParam();
    append(c.records, c.run);
    check("after the appends", false);
    if (HasFailure())
        return;

    // Key changes: every tag's entry moves.
    for (long i = 0; i < c.records / 3; ++i) {
        ASSERT_EQ(d4go(m_d, pick()), r4success);
        if (m_rng() % 2)
            put(static_cast<long>(m_rng() % 1000000), surname(), given());
        else
            f4assign(d4field(m_d, "SURNAME"), surname());
    }
    check("after the key changes", false);
    if (HasFailure())
        return;

    // Deletes leave the filtered tags; a few come back. The Smiths and a run
    // of records go as a whole, emptying the nodes that held their keys.
    for (long i = 0; i < c.records / 3; ++i) {
        ASSERT_EQ(d4go(m_d, pick()), r4success);
        d4delete(m_d);
    }
    for (long rec = 1; rec <= d4recCount(m_d); ++rec) {
        ASSERT_EQ(d4go(m_d, rec), r4success);
        if (f4str(d4field(m_d, "SURNAME")).rfind("Smith", 0) == 0
            || (rec > c.records / 2 && rec <= c.records / 2 + c.records / 10))
            d4delete(m_d);
    }
    for (long i = 0; i < c.records / 20; ++i) {
        ASSERT_EQ(d4go(m_d, pick()), r4success);
        d4recall(m_d);
    }
    check("after the deletes, closed", true);
    if (HasFailure())
        return;

    // More keys into the reopened trees, in the other direction.
    append(c.records / 4, c.run == Pattern::ascending ? Pattern::descending : Pattern::ascending);
    append(c.records / 4, Pattern::random);
    check("after appends to the reopened table", false);
    if (HasFailure())
        return;

    ASSERT_EQ(d4pack(m_d), r4success) << m_log.describe();
    check("after the pack", false);
    if (HasFailure())
        return;

    for (long i = 0; i < c.records / 10; ++i) {
        ASSERT_EQ(d4go(m_d, pick()), r4success);
        d4delete(m_d);
    }
    ASSERT_EQ(d4reindex(m_d), r4success) << m_log.describe();
    check("after the reindex, closed", true);
    if (HasFailure())
        return;

    // An index left as not closed cleanly is rebuilt at the open.
    ASSERT_EQ(d4close(m_d), r4success);
    m_d = nullptr;
    ASSERT_TRUE(i4markStale(m_cdx));
    int rebuilt = 0;
    m_c4.knownTags = [](const std::string&, std::vector<TAG4INFO>& tags) {
        tags = tagList();
        return true;
    };
    m_c4.indexRebuilt = [&rebuilt](const std::string&) { ++rebuilt; };
    m_d = d4open(m_c4, m_path);
    ASSERT_NE(m_d, nullptr) << m_log.describe();
    EXPECT_EQ(rebuilt, 1);
    check("after the rebuild at the open, closed", true);
    EXPECT_GE(m_depth, 4) << "the trees should have interior levels";
    EXPECT_GT(m_freePages, 0) << "emptied nodes should have gone to the free list";
}

INSTANTIATE_TEST_SUITE_P(Runs, CdxStressTest,
    ::testing::Values(StressCase { "RandomSmallCache", Pattern::random, 12000, 16u << 10 },
        StressCase { "RandomLargeCache", Pattern::random, 8000, 8u << 20 },
        StressCase { "RandomTinyCache", Pattern::random, 6000, 2u << 10 },
        StressCase { "AscendingSmallCache", Pattern::ascending, 6000, 16u << 10 },
        StressCase { "DescendingSmallCache", Pattern::descending, 6000, 16u << 10 }),
    [](const ::testing::TestParamInfo<StressCase>& p) { return std::string(p.param.name); });

} // namespace
