// Index files written by another engine: every tag of the fixture opens,
// walks in the manifest's order, seeks, and takes changes that the other
// engine's order rules (and Perl's reader) still accept.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "CdxTestUtil.h"
#include "TestSupport.h"
#include "platform/xbase/CdxIndex.h"
#include "platform/xbase/CdxKey.h"
#include "platform/xbase/Xbase.h"

using namespace cdxtest;
using xbase::CdxIndex;
using xbase::CdxTag;

namespace {

// Compares index files against a text manifest that lists, table by table, what each tag should
// hold. The manifest is parsed into one record per tag, and the expected record order is then
// checked against walks of the opened index. Every test works on its own temporary copy of the
// files, so the test that inserts and removes keys cannot disturb the others. Indexes are opened
// through one helper, which also sets the key type of each tag before a test uses it. The change
// test closes its index before reading the file again, both through a second index and through
// Perl.
struct ManifestTag {
    std::string table;
    std::string name;
    std::string expression;
    std::string filter;
    int keyLen = 0;
    std::vector<std::uint32_t> order;
};

// Reads the "tag NAME = EXPR for FILTER keylen N order: r r r" lines.
std::vector<ManifestTag> readManifest()
{
    // A file that cannot be opened gives no lines and so an empty list, which the manifest test
    // rejects before it compares anything.
    std::ifstream in((kftest::fixtureDir() + "/foxpro/MANIFEST.txt").toStdString());
    std::vector<ManifestTag> tags;
    std::string line;
    std::string table;
    while (std::getline(in, line)) {
        // A table line holds for all tag lines below it, until the next table line.
        if (line.rfind("table ", 0) == 0) {
            std::istringstream s(line.substr(6));
            s >> table;
            continue;
        }
        const auto tagAt = line.find("  tag ");
        if (tagAt != 0)
            continue;
        ManifestTag t;
        t.table = table;
        const std::string rest = line.substr(6);
        // The markers are located first and the fields cut out between them. Only " for " may be
        // absent; the other three must be present, as their offsets are used unchecked. Each
        // search takes the first match, so an expression must not contain marker text.
        const auto eq = rest.find(" = ");
        const auto forAt = rest.find(" for ");
        const auto keyAt = rest.find(" keylen ");
        const auto orderAt = rest.find(" order:");
        t.name = rest.substr(0, eq);
        // The expression ends at the filter if there is one, else at the key length. In "NAME =
        // KEY_NAME keylen 10 order: 3 1", eq is 4 and keyAt 15, so 8 characters are taken from
        // offset 7.
        t.expression = rest.substr(eq + 3, (forAt == std::string::npos ? keyAt : forAt) - eq - 3);
        if (forAt != std::string::npos)
            t.filter = rest.substr(forAt + 5, keyAt - forAt - 5);
        t.keyLen = std::stoi(rest.substr(keyAt + 8, orderAt - keyAt - 8));
        std::istringstream s(rest.substr(orderAt + 7));
        std::uint32_t r = 0;
        // Reading stops at the end of the line; a tag with no records keeps an empty order.
        while (s >> r)
            t.order.push_back(r);
        tags.push_back(t);
    }
    return tags;
}

// The fixture's numeric tags are those on a bare numeric field.
char keyTypeOf(const std::string& expression)
{
    // The whole expression must match, not the tag's name: a tag named after a numeric field but
    // built on a longer expression is still a character tag.
    return (expression == "PERSON_ID" || expression == "FAMILY_ID" || expression == "ID") ? 'N' : 'C';
}

class CdxFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.copyFixture(QStringLiteral("foxpro"))); }

    std::string cdx(const std::string& table) const { return m_dir.str() + table + ".cdx"; }

    // Returns the result of open. The loop tests rc as well, so after a failed open no tag is
    // touched.
    int openTable(CdxIndex& index, const std::string& table, bool readOnly)
    {
        const int rc = index.open(cdx(table), readOnly);
        for (std::size_t i = 0; rc == 0 && i < index.tagCount(); ++i)
            index.tag(i)->setKeyType(keyTypeOf(index.tag(i)->expression()));
        return rc;
    }

    kftest::TempFolder m_dir;
};

TEST_F(CdxFixture, EveryTagMatchesTheManifest)
{
    const auto manifest = readManifest();
    ASSERT_FALSE(manifest.empty());
    // Grouping lets each index be opened once. Tags stay in manifest order within their table,
    // which the comparison by position relies on.
    std::map<std::string, std::vector<ManifestTag>> byTable;
    for (const auto& t : manifest)
        byTable[t.table].push_back(t);
    for (const auto& [table, tags] : byTable) {
        SCOPED_TRACE(table);
        CdxIndex index;
        ASSERT_EQ(openTable(index, table, true), 0) << index.errorString();
        ASSERT_EQ(index.tagCount(), tags.size());
        for (std::size_t i = 0; i < tags.size(); ++i) {
            const ManifestTag& m = tags[i];
            SCOPED_TRACE(m.name);
            CdxTag* tag = index.tag(i); // creation order, as the manifest lists them
            ASSERT_NE(tag, nullptr);
            EXPECT_EQ(tag->name(), m.name);
            // Lookup by name must give the very object found by position, not an equal one.
            EXPECT_EQ(index.tag(m.name), tag);
            EXPECT_EQ(tag->expression(), m.expression);
            EXPECT_EQ(tag->filter(), m.filter);
            EXPECT_EQ(tag->keyLen(), m.keyLen);
            EXPECT_EQ(recNos(walk(*tag)), m.order);
            // The backward walk is reversed and held against the same list, so an entry lost or
            // repeated in one direction only still shows.
            auto back = recNos(walk(*tag, true));
            std::reverse(back.begin(), back.end());
            EXPECT_EQ(back, m.order);
        }
        EXPECT_FALSE(index.hasError()) << index.errorString();
    }
}

TEST_F(CdxFixture, KeysKeepTheOtherEnginesBytes)
{
    CdxIndex index;
    ASSERT_EQ(openTable(index, "SMITHP", true), 0) << index.errorString();
    CdxTag* name = index.tag("name");
    ASSERT_NE(name, nullptr);
    // The second entry belongs to record 6, as the order is 5, 6, 3, 4, 1, 2. Both key and record
    // number are needed to name an entry.
    ASSERT_EQ(name->locate(std::string(walk(*name)[1].first), 6), r4success);
    // Upper-casing left the bytes above 127 alone; blanks pad the key.
    std::string expected = "M\xFCLLER,REN\xE9         6";
    expected.resize(116, ' ');
    EXPECT_EQ(name->currentKey(), expected);
    CdxTag* id = index.tag("PERSON_ID");
    ASSERT_EQ(id->top(), r4success);
    EXPECT_EQ(xbase::CdxKey::toDouble(id->currentKey()), 1.0);
    ASSERT_EQ(id->bottom(), r4success);
    EXPECT_EQ(xbase::CdxKey::toDouble(id->currentKey()), 6.0);
}

// The text is a std::string because numeric keys are eight raw bytes that may include zeros, which
// would end a C string early.
struct SeekCase {
    const char* table;
    const char* tag;
    std::string text;
    int result;
    std::uint32_t recNo; // where the cursor stands (0: no entry)
};

TEST_F(CdxFixture, SeeksFindPrefixesAndTheNextKey)
{
    using xbase::CdxKey::fromDouble;
    // A text that begins some key gives r4success at the first such key. Otherwise the cursor goes
    // to the next higher key with r4after, or to no entry with r4eof. So 4.5 among the keys 1 to 6
    // lands on record 5, while 99 finds nothing.
    const SeekCase cases[] = {
        { "SMITHP", "NAME", "SMITH,J", r4success, 1 },
        { "SMITHP", "NAME", "SMITH,", r4success, 3 },
        { "SMITHP", "NAME", "M", r4success, 6 },
        { "SMITHP", "NAME", "N", r4after, 3 },
        { "SMITHP", "NAME", "ADAMS,JOANNA", r4success, 5 },
        { "SMITHP", "NAME", "", r4success, 5 },
        { "SMITHP", "NAME", "ZZZ", r4eof, 0 },
        { "SMITHP", "FAMILY_ID", "         1", r4success, 1 },
        { "SMITHP", "FAMILY_ID", "         1 3", r4success, 4 },
        { "SMITHP", "FAMILY_ID", "         2", r4success, 5 },
        { "SMITHP", "FAMILY_ID", "         3", r4eof, 0 },
        { "SMITHP", "PERSON_ID", fromDouble(4), r4success, 4 },
        { "SMITHP", "PERSON_ID", fromDouble(4.5), r4after, 5 },
        { "SMITHP", "PERSON_ID", fromDouble(-3), r4after, 1 },
        { "SMITHP", "PERSON_ID", fromDouble(99), r4eof, 0 },
        { "SMITHR", "NAME", "XB", r4after, 3 },
        { "SMITHR", "NAME", "DATES     ", r4success, 2 },
        { "SMITHF", "NAME", "SMITH,JOHN & MARY", r4success, 1 }, // longer than the key: cut
        { "SMITHM", "DATE", "T20270520", r4success, 6 },
        { "SMITHM", "CATEGORY", "I", r4success, 4 },
        { "SMITHT", "ASSIGNTYPE", "B", r4after, 1 },
    };
    for (const SeekCase& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.tag + " '" + c.text + "'");
        // A fresh index for each case keeps a seek from starting where the last one left the
        // cursor.
        CdxIndex index;
        ASSERT_EQ(openTable(index, c.table, true), 0) << index.errorString();
        CdxTag* tag = index.tag(c.tag);
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->seek(c.text), c.result);
        EXPECT_EQ(tag->currentRecNo(), c.recNo);
        EXPECT_EQ(tag->hasEntry(), c.recNo != 0);
    }
}

TEST_F(CdxFixture, ChangesAreKeptAndReadByPerl)
{
    int status = -1;
    // Perl reads the untouched file first, so that a later difference can only come from the
    // changes.
    EXPECT_EQ(perlOrder(cdx("SMITHP"), "NAME", &status), (std::vector<std::uint32_t> { 5, 6, 3, 4, 1, 2 }));
    ASSERT_EQ(status, 0);
    {
        CdxIndex index;
        ASSERT_EQ(openTable(index, "SMITHP", false), 0) << index.errorString();
        CdxTag* name = index.tag("NAME");
        // The entries are copied before any change, so the removed key's bytes are still at hand
        // for the second removal.
        const auto entries = walk(*name);
        std::string baker = "BAKER,ZOE";
        // The name is padded to 106 bytes and the record number takes 10, which makes the full key
        // of 116.
        baker.resize(106, ' ');
        baker += "         8";
        ASSERT_EQ(name->insert(baker, 8), 0);
        ASSERT_EQ(name->remove(entries[0].first, 5), 0); // ADAMS
        EXPECT_EQ(name->remove(entries[0].first, 5), r4entry); // already gone
        CdxTag* id = index.tag("PERSON_ID");
        ASSERT_EQ(id->insert(xbase::CdxKey::fromDouble(8), 8), 0);
        ASSERT_EQ(index.close(), 0) << index.errorString();
    }
    CdxIndex again;
    ASSERT_EQ(openTable(again, "SMITHP", true), 0) << again.errorString();
    EXPECT_EQ(recNos(walk(*again.tag("NAME"))), (std::vector<std::uint32_t> { 8, 6, 3, 4, 1, 2 }));
    EXPECT_EQ(recNos(walk(*again.tag("PERSON_ID"))), (std::vector<std::uint32_t> { 1, 2, 3, 4, 5, 6, 8 }));
    // Record 8 was never added to this tag, so its order must be unchanged although its neighbours
    // in the same file were rewritten.
    EXPECT_EQ(recNos(walk(*again.tag("FAMILY_ID"))), (std::vector<std::uint32_t> { 6, 1, 2, 4, 3, 5 }));
    EXPECT_EQ(perlOrder(cdx("SMITHP"), "NAME", &status), (std::vector<std::uint32_t> { 8, 6, 3, 4, 1, 2 }));
    EXPECT_EQ(status, 0);
}

TEST_F(CdxFixture, ReadOnlyOpenRefusesChanges)
{
    const std::string before = slurp(cdx("SMITHR"));
    {
        CdxIndex index;
        ASSERT_EQ(openTable(index, "SMITHR", true), 0);
        EXPECT_EQ(index.tag("NAME")->insert("ZZZ       ", 9), e4write);
        EXPECT_TRUE(index.hasError());
    }
    // Compared after the index is destroyed, so that anything written on closing would show too.
    EXPECT_EQ(slurp(cdx("SMITHR")), before);
}

} // namespace
