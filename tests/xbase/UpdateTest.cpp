// Changing a file written by another engine: appends, changes, deletes,
// recalls, pack, memo compression and index rebuilds, checked by the engine
// and by the independent readers.

#include "XbaseTestUtil.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace xbtest;

class UpdateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.copyFixture(QStringLiteral("foxpro")));
        code4init(m_c4);
        m_log.attach(m_c4);
    }

    DATA4* open(const std::string& name)
    {
        DATA4* d = d4open(m_c4, m_dir.str() + name);
        EXPECT_NE(d, nullptr) << name << ": " << m_log.describe();
        return d;
    }

    // Both readers and Perl's tag reader agree with the engine on the table.
    void expectReadersAgree(const std::string& name, const std::vector<std::string>& charTags)
    {
        DATA4* d = open(name);
        ASSERT_NE(d, nullptr);
        const std::string path = d4fileName(d);
        const std::string ordered = engineDump(d, false);
        const std::string liveFirst = engineDump(d, true);
        std::map<std::string, std::vector<long>> orders;
        for (const std::string& t : charTags)
            orders[t] = engineTagOrder(d, t);
        d4close(d);
        EXPECT_EQ(readerDump("dbfread", path), liveFirst) << name;
        EXPECT_EQ(readerDump("dbf", path), ordered) << name;
        const std::string cdx = path.substr(0, path.size() - 3) + "cdx";
        for (const auto& [tag, order] : orders)
            EXPECT_EQ(perlTagOrder(cdx, tag), order) << name << " " << tag;
        // Every page of the index, as the engine left it, holds.
        const CdxCheck check = checkCdx(cdx);
        EXPECT_EQ(check.status, 0) << name << "\n" << check.output;
        for (const auto& [tag, order] : orders)
            EXPECT_EQ(check.order.count(tag) ? check.order.at(tag) : std::vector<long>(), order)
                << name << " " << tag;
    }

    kftest::TempFolder m_dir;
    Code4 m_c4;
    ErrorLog m_log;
};

void setPerson(DATA4* d, long id, long family, const char* surname, const char* given)
{
    f4assignLong(d4field(d, "PERSON_ID"), id);
    f4assignLong(d4field(d, "FAMILY_ID"), family);
    f4assign(d4field(d, "SURNAME"), surname);
    f4assign(d4field(d, "GIVEN"), given);
}

TEST_F(UpdateTest, AppendChangeDeleteAndRecallMoveRecordsInEveryTag)
{
    DATA4* d = open("SMITHP");
    ASSERT_NE(d, nullptr);
    d4tagSelect(d, d4tag(d, "NAME"));

    ASSERT_EQ(d4appendStart(d, 0), r4success);
    d4blank(d);
    setPerson(d, 8, 3, "Baker", "Tom");
    f4assign(d4field(d, "BIRTHDAY"), "19991231");
    ASSERT_EQ(f4memoAssign(d4field(d, "NOTE"), std::string(300, 'x') + "\r\nend"), r4success);
    ASSERT_EQ(d4append(d), r4success);
    EXPECT_EQ(d4recNo(d), 8);

    ASSERT_EQ(d4go(d, 3), r4success);
    f4assign(d4field(d, "SURNAME"), "Aaron");
    f4memoAssign(d4field(d, "NOTE"), "Moved to the front.");
    ASSERT_EQ(d4go(d, 1), r4success); // writes record 3
    d4delete(d);
    ASSERT_EQ(d4go(d, 7), r4success);
    d4recall(d);
    ASSERT_EQ(d4close(d), r4success);

    d = open("SMITHP");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d4recCount(d), 8);
    EXPECT_EQ(engineTagOrder(d, "NAME"), (std::vector<long> { 3, 5, 7, 8, 6, 4, 2 }));
    EXPECT_EQ(engineTagOrder(d, "PERSON_ID"), (std::vector<long> { 2, 3, 4, 5, 6, 7, 8 }));
    EXPECT_EQ(engineTagOrder(d, "FAMILY_ID"), (std::vector<long> { 6, 2, 4, 3, 7, 5, 8 }));
    d4tagSelect(d, d4tag(d, "PERSON_ID"));
    ASSERT_EQ(d4seek(d, "         8"), r4success);
    EXPECT_EQ(f4memoStr(d4field(d, "NOTE")), std::string(300, 'x') + "\r\nend");
    EXPECT_EQ(f4str(d4field(d, "BIRTHDAY")), "19991231");
    ASSERT_EQ(d4seek(d, "3"), r4success);
    EXPECT_EQ(f4memoStr(d4field(d, "NOTE")), "Moved to the front.");
    d4close(d);
    EXPECT_TRUE(m_log.empty()) << m_log.describe();
    expectReadersAgree("SMITHP", { "NAME", "FAMILY_ID" });
}

TEST_F(UpdateTest, SkipFromARecordThatLeftTheTagMovesToTheNextKey)
{
    DATA4* d = open("SMITHP");
    ASSERT_NE(d, nullptr);
    d4tagSelect(d, d4tag(d, "NAME")); // 5 6 3 4 1 2
    ASSERT_EQ(d4seek(d, "SMITH,DANIEL"), r4success);
    d4delete(d);
    EXPECT_EQ(d4skip(d, 1), r4success);
    EXPECT_EQ(d4recNo(d), 1);
    ASSERT_EQ(d4go(d, 1), r4success);
    d4delete(d);
    EXPECT_EQ(d4skip(d, -1), r4success);
    EXPECT_EQ(d4recNo(d), 3);
    EXPECT_EQ(engineTagOrder(d, "NAME"), (std::vector<long> { 5, 6, 3, 2 }));
    // A changed key moves the record: the skip goes on from its new place.
    ASSERT_EQ(d4seek(d, "ADAMS"), r4success);
    f4assign(d4field(d, "SURNAME"), "Smith");
    EXPECT_EQ(d4skip(d, 1), r4success);
    EXPECT_EQ(d4recNo(d), 2);
    // A record deleted while its table shows record order stays visible there.
    d4tagSelect(d, nullptr);
    ASSERT_EQ(d4top(d), r4success);
    EXPECT_TRUE(d4deleted(d));
    d4close(d);
    EXPECT_TRUE(m_log.empty()) << m_log.describe();
}

TEST_F(UpdateTest, PackCompressAndRebuildKeepEveryLiveRecord)
{
    DATA4* d = open("SMITHP");
    ASSERT_NE(d, nullptr);
    const std::int64_t memoBefore = static_cast<std::int64_t>(readBytes(m_dir.str() + "SMITHP.fpt").size());
    // Several rewrites of one memo leave dead blocks behind.
    ASSERT_EQ(d4go(d, 2), r4success);
    for (int i = 1; i <= 5; ++i) {
        f4memoAssign(
            d4field(d, "NOTE"), std::string(static_cast<std::size_t>(i * 100), static_cast<char>('a' + i)));
        ASSERT_EQ(d4flush(d), r4success);
    }
    ASSERT_EQ(d4go(d, 4), r4success);
    d4delete(d);
    TAG4* held = d4tag(d, "NAME");
    ASSERT_EQ(d4pack(d), r4success);
    EXPECT_EQ(d4tag(d, "NAME"), held); // tag handles stay valid over a rebuild
    EXPECT_EQ(d4recCount(d), 5);
    ASSERT_EQ(d4memoCompress(d), r4success);
    // The header and the one live memo (500 bytes in 64-byte blocks) remain.
    EXPECT_GT(memoBefore, 0);
    EXPECT_EQ(readBytes(m_dir.str() + "SMITHP.fpt").size(), 512u + 512u);
    ASSERT_EQ(d4go(d, 2), r4success);
    EXPECT_EQ(f4memoStr(d4field(d, "NOTE")), std::string(500, 'f'));
    EXPECT_EQ(engineTagOrder(d, "NAME"), (std::vector<long> { 4, 5, 3, 1, 2 }));
    EXPECT_EQ(engineTagOrder(d, "PERSON_ID"), (std::vector<long> { 1, 2, 3, 4, 5 }));
    d4close(d);
    EXPECT_TRUE(m_log.empty()) << m_log.describe();
    expectReadersAgree("SMITHP", { "NAME", "FAMILY_ID" });

    // Rebuilding from the tag list sizes keys from the expressions: the NAME
    // tag of table F, stored with 11-byte keys, gets its full 116 bytes.
    d = open("SMITHF");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(t4keyLen(d4tag(d, "NAME")), 11);
    const std::string nameExpr = "UPPER(TRIM(SURNAME))+','+UPPER(TRIM(GIVEN))+STR(RECNO(),10,0)";
    ASSERT_EQ(
        i4create(d, "",
            { { "FAMILY_ID", "FAMILY_ID", ".NOT. DELETED()" }, { "NAME", nameExpr, ".NOT. DELETED()" } }),
        r4success);
    EXPECT_EQ(t4keyLen(d4tag(d, "NAME")), 116);
    d4tagSelect(d, d4tag(d, "NAME"));
    ASSERT_EQ(d4seek(d, "SMITH,JOHN & MARY"), r4success);
    EXPECT_EQ(d4recNo(d), 1);
    d4close(d);
    EXPECT_TRUE(m_log.empty()) << m_log.describe();
    expectReadersAgree("SMITHF", { "NAME" });
}

// A folded tag (case and accents ignored) is described by its expression
// alone: after reopening, appends and a reindex keep the same order, and
// seeks compare the folded text.
TEST_F(UpdateTest, FoldedTagsKeepTheirOrderOverReopenAndReindex)
{
    const std::string path = m_dir.str() + "FOLDED";
    const char* names[] = { "zoe", "\xc9lise", "Zoe", "elise", "Andersen", "\xc5ngstr\xf6m" };
    DATA4* d
        = d4create(m_c4, path, { { "NAME", 'C', 20, 0 } }, { { "NAME", "FOLD(NAME)", ".NOT. DELETED()" } });
    ASSERT_NE(d, nullptr) << m_log.describe();
    auto add = [](DATA4* t, const char* name) {
        ASSERT_EQ(d4appendStart(t, 0), r4success);
        d4blank(t);
        f4assign(d4field(t, "NAME"), name);
        ASSERT_EQ(d4append(t), r4success);
    };
    for (int i = 0; i < 4; ++i)
        add(d, names[i]);
    d4close(d);
    d = open("FOLDED");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(t4keyLen(d4tag(d, "NAME")), 40);
    for (int i = 4; i < 6; ++i)
        add(d, names[i]);
    // Andersen, Ångström, elise, Élise, Zoe, zoe
    const std::vector<long> order { 5, 6, 4, 2, 3, 1 };
    EXPECT_EQ(engineTagOrder(d, "NAME"), order);
    ASSERT_EQ(d4reindex(d), r4success);
    EXPECT_EQ(engineTagOrder(d, "NAME"), order);
    d4tagSelect(d, d4tag(d, "NAME"));
    EXPECT_EQ(d4seek(d, "\xe9L"), r4success);
    EXPECT_EQ(d4recNo(d), 4);
    EXPECT_EQ(d4seek(d, "ANG"), r4success);
    EXPECT_EQ(d4recNo(d), 6);
    EXPECT_EQ(d4seek(d, "B"), r4after);
    EXPECT_EQ(d4recNo(d), 4);
    d4close(d);
    EXPECT_TRUE(m_log.empty()) << m_log.describe();
}

// A tag header may name the collating sequence its keys were built in
// (bytes 494-501, after other engines).  Keys in any order but machine order
// are not the bytes this engine compares, so such an index is rebuilt once,
// with a notice, and from then on names none; machine order is left alone.
TEST_F(UpdateTest, AnIndexInAnotherCollationIsRebuiltOnceBeforeItIsWritten)
{
    struct Case {
        std::string name; // the eight bytes at 494
        int rebuilds;
    };
    const Case cases[] = {
        { std::string("GENERAL\0", 8), 1 },
        { std::string("GERMAN\0\0", 8), 1 },
        { std::string("MACHINE\0", 8), 0 },
        { std::string(8, '\0'), 0 },
    };
    int rebuilds = 0;
    m_c4.indexRebuilt = [&rebuilds](const std::string&) { ++rebuilds; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.c_str());
        kftest::TempFolder dir;
        ASSERT_TRUE(dir.copyFixture(QStringLiteral("foxpro")));
        // The second tag's header: its key expression starts a page.
        const std::string cdx = dir.str() + "SMITHT.cdx";
        std::string bytes = readBytes(cdx);
        std::size_t pool = 0;
        for (std::size_t at = bytes.find("ASSIGNTYPE"); at != std::string::npos;
             at = bytes.find("ASSIGNTYPE", at + 1))
            if (at % 512 == 0 && at >= 1024)
                pool = at;
        ASSERT_NE(pool, 0u);
        bytes.replace(pool - 512 + 494, 8, c.name);
        writeBytes(cdx, bytes);

        rebuilds = 0;
        DATA4* d = d4open(m_c4, dir.str() + "SMITHT");
        ASSERT_NE(d, nullptr) << m_log.describe();
        EXPECT_EQ(rebuilds, c.rebuilds);
        // Written through in machine order, and readable as such.
        d4tagSelect(d, d4tag(d, "ASSIGNTYPE"));
        ASSERT_EQ(d4seek(d, "C"), r4success);
        EXPECT_EQ(f4str(d4field(d, "ASSIGNTYPE")), "C");
        ASSERT_EQ(d4go(d, 2), r4success);
        f4assign(d4field(d, "ASSIGNTYPE"), "D");
        ASSERT_EQ(d4flush(d), r4success);
        const std::vector<long> order { 3, 1, 2 };
        EXPECT_EQ(engineTagOrder(d, "ASSIGNTYPE"), order);
        d4close(d);
        EXPECT_EQ(perlTagOrder(cdx, "ASSIGNTYPE"), order);

        // The rebuilt file names no collation: a second open keeps it.
        rebuilds = 0;
        d = d4open(m_c4, dir.str() + "SMITHT");
        ASSERT_NE(d, nullptr) << m_log.describe();
        EXPECT_EQ(rebuilds, 0);
        EXPECT_EQ(engineTagOrder(d, "ASSIGNTYPE"), order);
        d4close(d);
    }
    EXPECT_TRUE(m_log.empty()) << m_log.describe();
}

TEST_F(UpdateTest, MarkTableFindsDeletedRecordsAndRecallsThem)
{
    // A temporary mark table: one numeric field, an unfiltered tag, created
    // over an old one with the safety switch off.
    const std::string path = m_dir.str() + "QLWMARK";
    for (int round = 0; round < 2; ++round) {
        m_c4.safety = false;
        DATA4* d
            = d4create(m_c4, path, { { "FAMILY_ID", 'N', 10, 0 } }, { { "FAMILY_ID", "FAMILY_ID", "" } });
        m_c4.safety = true;
        ASSERT_NE(d, nullptr) << m_log.describe();
        d4tagSelect(d, d4tag(d, "FAMILY_ID"));
        auto isMarked
            = [d](long id) { return d4seekDouble(d, static_cast<double>(id)) == r4success && !d4deleted(d); };
        auto setMark = [d](long id, bool on) {
            const bool found = d4seekDouble(d, static_cast<double>(id)) == r4success;
            if (on && !found) {
                d4appendStart(d, 0);
                d4blank(d);
                f4assignLong(d4field(d, "FAMILY_ID"), id);
                d4append(d);
            } else if (found) {
                on ? d4recall(d) : d4delete(d);
            }
        };
        EXPECT_FALSE(isMarked(1));
        setMark(1, true);
        setMark(2, true);
        setMark(1, false);
        EXPECT_FALSE(isMarked(1));
        EXPECT_TRUE(isMarked(2));
        setMark(1, true);
        EXPECT_TRUE(isMarked(1));
        EXPECT_EQ(d4recCount(d), 2);
        ASSERT_EQ(d4close(d), r4success);
    }
    EXPECT_FALSE(readBytes(path + ".DBF").empty());
    EXPECT_FALSE(readBytes(path + ".CDX").empty());
    EXPECT_TRUE(m_log.empty()) << m_log.describe();
}

} // namespace
