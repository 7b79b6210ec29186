// Tags built by this engine: random changes against a model, cursor moves,
// seeks and positions, bulk builds, rebuilds and other readers.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "CdxTestUtil.h"
#include "TestSupport.h"
#include "platform/xbase/CdxIndex.h"
#include "platform/xbase/CdxKey.h"
#include "platform/xbase/Xbase.h"

using namespace cdxtest;
using xbase::CdxIndex;
using xbase::CdxTag;
using xbase::CdxTagSpec;

namespace {

// Keys of a few shapes: long shared prefixes, trailing blanks, duplicates.
class KeyMaker {
public:
    KeyMaker(int keyLen, char type, int distinct, unsigned seed)
        : m_len(keyLen)
        , m_type(type)
        , m_distinct(distinct)
        , m_rng(seed)
    {
    }

    std::string make()
    {
        const int v = std::uniform_int_distribution<int>(0, m_distinct - 1)(m_rng);
        if (m_type != 'C')
            return xbase::CdxKey::fromDouble((v - m_distinct / 2) * 0.5);
        std::string key = "K" + std::to_string(v * 7919 % 100003);
        if (v % 3 == 0)
            key = "SMITH,JOHN" + key;
        if (v % 5 == 0)
            key += std::string(static_cast<std::size_t>(v % 11), '\xE9');
        key.resize(static_cast<std::size_t>(m_len), ' ');
        return key;
    }

private:
    int m_len;
    char m_type;
    int m_distinct;
    std::mt19937 m_rng;
};

CdxTagSpec spec(
    const std::string& name, int keyLen, char type = 'C', bool descending = false, bool unique = false)
{
    CdxTagSpec s;
    s.name = name;
    s.expression = "KEY_" + name;
    s.filter = ".NOT. DELETED()";
    s.keyLen = keyLen;
    s.keyType = type;
    s.descending = descending;
    s.unique = unique;
    return s;
}

std::vector<Entry> modelOrder(const Model& model, bool descending)
{
    std::vector<Entry> v(model.begin(), model.end());
    if (descending)
        std::reverse(v.begin(), v.end());
    return v;
}

// What a seek must give: the first entry (in tag order) whose key begins
// with the text, else the first after it.
std::pair<int, std::uint32_t> modelSeek(const Model& model, const std::string& text, bool descending)
{
    auto prefix = [&](const Entry& e) { return e.first.compare(0, text.size(), text); };
    const auto order = modelOrder(model, descending);
    for (const Entry& e : order) {
        const int c = prefix(e);
        if (c == 0)
            return { r4success, e.second };
        if (descending ? c < 0 : c > 0)
            return { r4after, e.second };
    }
    return { r4eof, 0 };
}

struct TreeCase {
    const char* name;
    int keyLen;
    char type;
    int distinct;
    int operations;
    bool descending;
};

class CdxTreeTest : public ::testing::TestWithParam<TreeCase> {
protected:
    kftest::TempFolder m_dir;
};

TEST_P(CdxTreeTest, RandomChangesMatchTheModel)
{
    const TreeCase c = GetParam();
    const std::string path = m_dir.str() + "t.cdx";
    KeyMaker keys(c.keyLen, c.type, c.distinct, 7);
    std::mt19937 rng(11);
    Model model;
    {
        CdxIndex index;
        index.setCacheBytes(64 * 1024); // small, so nodes are written back and read again
        ASSERT_EQ(index.create(path, { spec("T", c.keyLen, c.type, c.descending) }), 0)
            << index.errorString();
        CdxTag& tag = *index.tag("T");
        std::uint32_t nextRec = 1;
        for (int i = 0; i < c.operations; ++i) {
            if (!model.empty() && rng() % 3 == 0) {
                auto it = model.begin();
                std::advance(it, static_cast<long>(rng() % model.size()));
                ASSERT_EQ(tag.remove(it->first, it->second), 0) << index.errorString();
                model.erase(it);
            } else {
                const std::string key = keys.make();
                ASSERT_EQ(tag.insert(key, nextRec), 0) << index.errorString();
                model.emplace(key, nextRec++);
            }
        }
        const auto expected = modelOrder(model, c.descending);
        ASSERT_EQ(walk(tag), expected);
        auto back = walk(tag, true);
        std::reverse(back.begin(), back.end());
        ASSERT_EQ(back, expected);
        ASSERT_EQ(index.close(), 0) << index.errorString();
    }
    // Every page as written holds; the tree keeps its keys in ascending byte
    // order whichever way the tag reads.
    int status = -1;
    std::string output;
    EXPECT_EQ(checkedOrder(path, "T", &status, &output, c.type == 'C' ? "" : "T"),
        recNos(modelOrder(model, false)));
    EXPECT_EQ(status, 0) << output.substr(0, 4000);
    CdxIndex index;
    ASSERT_EQ(index.open(path, false), 0) << index.errorString();
    CdxTag& tag = *index.tag("T");
    tag.setKeyType(c.type);
    EXPECT_EQ(tag.descending(), c.descending);
    const auto expected = modelOrder(model, c.descending);
    ASSERT_EQ(walk(tag), expected);

    // Seeks of whole keys, prefixes and texts between keys.
    for (int i = 0; i < 300; ++i) {
        std::string text = keys.make();
        if (c.type == 'C')
            text.resize(rng() % (text.size() + 1));
        else if (i % 2 == 1)
            text = xbase::CdxKey::fromDouble(xbase::CdxKey::toDouble(text) + 0.25);
        const auto want = modelSeek(model, text, c.descending);
        ASSERT_EQ(tag.seek(text), want.first) << i;
        ASSERT_EQ(tag.currentRecNo(), want.second) << i;
    }
    // Locate every tenth entry; a missing one gives the entry that follows.
    for (std::size_t i = 0; i < expected.size(); i += 10) {
        ASSERT_EQ(tag.locate(expected[i].first, expected[i].second), r4success);
        ASSERT_EQ(tag.currentRecNo(), expected[i].second);
        // Past every record of that key: the first entry of the next key.
        std::size_t j = i;
        while (j < expected.size() && expected[j].first == expected[i].first)
            ++j;
        if (c.descending) { // the key's entries run from the highest record number down
            j = i;
            while (j > 0 && expected[j - 1].first == expected[i].first)
                --j;
        }
        ASSERT_EQ(tag.locate(expected[i].first, 0x7FFFFFFF), j < expected.size() ? r4after : r4eof);
        ASSERT_EQ(tag.currentRecNo(), j < expected.size() ? expected[j].second : 0u);
    }
    // Positions run from 0 to 1 and never go back.
    ASSERT_EQ(tag.top(), r4success);
    EXPECT_EQ(tag.position(), 0.0);
    double last = 0.0;
    for (std::size_t i = 0; i < expected.size(); i += 7) {
        ASSERT_EQ(tag.locate(expected[i].first, expected[i].second), r4success);
        const double p = tag.position();
        ASSERT_GE(p, last);
        last = p;
    }
    ASSERT_EQ(tag.bottom(), r4success);
    EXPECT_EQ(tag.position(), 1.0);
    for (double f : { 0.0, 0.25, 0.5, 0.75, 1.0 }) {
        ASSERT_EQ(tag.positionSet(f), r4success);
        EXPECT_NEAR(tag.position(), f, 0.2) << f;
    }
    ASSERT_EQ(tag.positionSet(0.0), r4success);
    EXPECT_EQ(tag.currentRecNo(), expected.front().second);
    ASSERT_EQ(tag.positionSet(1.0), r4success);
    EXPECT_EQ(tag.currentRecNo(), expected.back().second);
    EXPECT_FALSE(index.hasError()) << index.errorString();
}

INSTANTIATE_TEST_SUITE_P(Shapes, CdxTreeTest,
    ::testing::Values(TreeCase { "numeric", 8, 'N', 4000, 6000, false },
        TreeCase { "short", 10, 'C', 300, 5000, false },
        TreeCase { "name116", 116, 'C', 100000, 4000, false },
        TreeCase { "widest", 240, 'C', 100000, 1500, false }, TreeCase { "oneByte", 1, 'C', 40, 2000, false },
        TreeCase { "descending", 20, 'C', 3000, 4000, true }),
    [](const auto& p) { return std::string(p.param.name); });

class CdxTagTest : public ::testing::Test {
protected:
    std::string path(const char* name) const { return m_dir.str() + name; }
    kftest::TempFolder m_dir;
};

TEST_F(CdxTagTest, CursorSurvivesChangesAroundIt)
{
    CdxIndex index;
    ASSERT_EQ(index.create(path("c.cdx"), { spec("N", 8, 'N') }), 0);
    CdxTag& tag = *index.tag("N");
    for (std::uint32_t r = 1; r <= 2000; ++r)
        ASSERT_EQ(tag.insert(xbase::CdxKey::fromDouble(r * 2), r), 0);
    ASSERT_EQ(tag.seek(xbase::CdxKey::fromDouble(1000)), r4success);
    ASSERT_EQ(tag.currentRecNo(), 500u);
    // Entries before and after the cursor come and go, splitting nodes.
    for (std::uint32_t r = 1; r <= 600; ++r)
        ASSERT_EQ(tag.insert(xbase::CdxKey::fromDouble(999.5), 3000 + r), 0);
    ASSERT_EQ(tag.next(), r4success);
    EXPECT_EQ(tag.currentRecNo(), 501u);
    // The current entry itself goes: moving on gives its neighbours.
    ASSERT_EQ(tag.remove(tag.currentKey(), 501), 0);
    ASSERT_EQ(tag.next(), r4success);
    EXPECT_EQ(tag.currentRecNo(), 502u);
    ASSERT_EQ(tag.remove(tag.currentKey(), 502), 0);
    ASSERT_EQ(tag.previous(), r4success);
    EXPECT_EQ(tag.currentRecNo(), 500u);
    EXPECT_EQ(tag.skip(-600), r4success);
    EXPECT_EQ(tag.currentRecNo(), 3001u);
    EXPECT_EQ(tag.skip(-1000), r4bof);
    EXPECT_FALSE(tag.hasEntry());
    EXPECT_EQ(tag.bottom(), r4success);
    EXPECT_EQ(tag.next(), r4eof);
    EXPECT_EQ(tag.next(), r4eof);
}

// Entries of a tag that is not unique wait and go into the tree in key
// order: keys that end in blanks, or whose next byte lies just below or
// above a blank, must land exactly where one by one they would, whether a
// read, a full buffer or the close puts them in.
TEST_F(CdxTagTest, WaitingEntriesLandInKeyOrder)
{
    std::mt19937 rng(5);
    const char tails[] = { ' ', '\x1F', '!', 'A', '\0' };
    Model model;
    {
        CdxIndex index;
        index.setCacheBytes(64 * 1024); // a small buffer, filled many times
        ASSERT_EQ(index.create(path("w.cdx"), { spec("W", 12) }), 0) << index.errorString();
        CdxTag& tag = *index.tag("W");
        for (std::uint32_t r = 1; r <= 4000; ++r) {
            std::string key = "AB";
            for (std::size_t n = rng() % 6; n > 0; --n)
                key += tails[rng() % sizeof tails];
            key.resize(12, ' ');
            // Half the record numbers come backwards, so equal keys wait out
            // of record order.
            const std::uint32_t rec = r % 2 == 0 ? r : 100000 - r;
            ASSERT_EQ(tag.insert(key, rec), 0) << index.errorString();
            model.emplace(key, rec);
            if (r % 1500 == 0) { // a read in between puts the waiting ones in
                ASSERT_EQ(walk(tag), modelOrder(model, false)) << r;
            }
        }
        for (const char* text : { "AB!", "AB ", "AB\x1F", "ABA" }) {
            const auto want = modelSeek(model, text, false);
            ASSERT_EQ(tag.seek(text), want.first) << text;
            ASSERT_EQ(tag.currentRecNo(), want.second) << text;
        }
        // More waiting entries when the file closes.
        for (std::uint32_t r = 4001; r <= 4300; ++r) {
            std::string key = "AB" + std::string(1, tails[r % sizeof tails]);
            key.resize(12, ' ');
            ASSERT_EQ(tag.insert(key, r), 0);
            model.emplace(key, r);
        }
        ASSERT_EQ(index.close(), 0) << index.errorString();
    }
    CdxIndex index;
    ASSERT_EQ(index.open(path("w.cdx"), false), 0) << index.errorString();
    CdxTag& tag = *index.tag("W");
    tag.setKeyType('C');
    EXPECT_EQ(walk(tag), modelOrder(model, false));
    EXPECT_FALSE(index.leftInUse());
}

TEST_F(CdxTagTest, EmptyTagsAndEmptiedTags)
{
    CdxIndex index;
    ASSERT_EQ(index.create(path("e.cdx"), { spec("A", 10), spec("B", 8, 'N') }), 0);
    CdxTag& tag = *index.tag("A");
    EXPECT_TRUE(tag.isEmpty());
    EXPECT_EQ(tag.top(), r4eof);
    EXPECT_EQ(tag.bottom(), r4eof);
    EXPECT_EQ(tag.seek("X"), r4eof);
    EXPECT_EQ(tag.positionSet(0.5), r4eof);
    EXPECT_EQ(tag.remove("ABSENT    ", 1), r4entry);
    KeyMaker keys(10, 'C', 1000, 3);
    Model model;
    for (std::uint32_t r = 1; r <= 3000; ++r) {
        const std::string key = keys.make();
        ASSERT_EQ(tag.insert(key, r), 0);
        model.emplace(key, r);
    }
    for (const auto& e : model)
        ASSERT_EQ(tag.remove(e.first, e.second), 0) << index.errorString();
    EXPECT_TRUE(tag.isEmpty());
    EXPECT_EQ(tag.top(), r4eof);
    ASSERT_EQ(tag.insert("AGAIN     ", 1), 0);
    ASSERT_EQ(index.close(), 0);
    // Freed nodes are used again rather than growing the file.
    const auto size = std::filesystem::file_size(path("e.cdx"));
    ASSERT_EQ(index.open(path("e.cdx"), false), 0);
    for (const auto& e : model)
        ASSERT_EQ(index.tag("A")->insert(e.first, e.second), 0);
    ASSERT_EQ(index.close(), 0);
    EXPECT_LE(std::filesystem::file_size(path("e.cdx")), size + 4 * 512);
    ASSERT_EQ(index.open(path("e.cdx"), true), 0);
    EXPECT_EQ(walk(*index.tag("A")).size(), model.size() + 1);
}

TEST_F(CdxTagTest, UniqueTagsRefuseARepeatedKey)
{
    CdxIndex index;
    ASSERT_EQ(index.create(path("u.cdx"), { spec("U", 4, 'C', false, true) }), 0);
    CdxTag& tag = *index.tag("U");
    EXPECT_TRUE(tag.unique());
    ASSERT_EQ(tag.insert("ABCD", 1), 0);
    EXPECT_EQ(tag.insert("ABCD", 2), e4unique);
    EXPECT_EQ(tag.insert("ABC", 3), e4parm);
    EXPECT_EQ(recNos(walk(tag)), (std::vector<std::uint32_t> { 1 }));
}

TEST_F(CdxTagTest, BadTagListsAreRefused)
{
    struct Case {
        CdxTagSpec spec;
        int error;
    };
    const Case cases[] = {
        { spec("", 10), e4tagName },
        { spec("ELEVENCHARS", 10), e4tagName },
        { spec("A B", 10), e4tagName },
        { spec("T", 0), e4tagInfo },
        { spec("T", 241), e4tagInfo },
        { spec("T", 4, 'N'), e4tagInfo },
        { spec("T", 8, 'L'), e4tagInfo },
    };
    for (const Case& c : cases) {
        CdxIndex index;
        EXPECT_EQ(index.create(path("bad.cdx"), { c.spec }), c.error) << c.spec.name << " " << c.spec.keyLen;
        EXPECT_TRUE(index.hasError());
        EXPECT_FALSE(std::filesystem::exists(path("bad.cdx")));
    }
    CdxIndex index;
    EXPECT_EQ(index.create(path("twice.cdx"), { spec("A", 4), spec("a", 4) }), e4tagName);
}

TEST_F(CdxTagTest, TagsAddedLaterAreListedInOrder)
{
    CdxIndex index;
    ASSERT_EQ(index.create(path("tags.cdx"), { spec("ZED", 4), spec("ALPHA", 8, 'N') }), 0);
    ASSERT_EQ(index.tag("zed")->insert("ABCD", 1), 0);
    ASSERT_EQ(index.addTag(spec("MIDDLE", 6)), 0);
    EXPECT_EQ(index.addTag(spec("ALPHA", 6)), e4tagName);
    ASSERT_EQ(index.close(), 0);
    ASSERT_EQ(index.open(path("tags.cdx"), true), 0) << index.errorString();
    ASSERT_EQ(index.tagCount(), 3u);
    EXPECT_EQ(index.tag(std::size_t { 0 })->name(), "ZED");
    EXPECT_EQ(index.tag(std::size_t { 1 })->name(), "ALPHA");
    EXPECT_EQ(index.tag(std::size_t { 2 })->name(), "MIDDLE");
    EXPECT_EQ(index.tag("MIDDLE")->expression(), "KEY_MIDDLE");
    EXPECT_EQ(index.tag("MIDDLE")->filter(), ".NOT. DELETED()");
    EXPECT_EQ(index.tag("NONE"), nullptr);
}

// Entries with random keys in random record order.
std::vector<Entry> randomEntries(int keyLen, std::size_t n, unsigned seed)
{
    KeyMaker keys(keyLen, 'C', static_cast<int>(n), seed);
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < n; ++i)
        entries.emplace_back(keys.make(), static_cast<std::uint32_t>(i + 1));
    std::shuffle(entries.begin(), entries.end(), std::mt19937(seed));
    return entries;
}

TEST_F(CdxTagTest, BulkBuildEqualsInsertion)
{
    const auto entries = randomEntries(20, 200000, 5);
    CdxIndex index;
    index.setSortMemory(512 * 1024); // many runs spilled and merged
    ASSERT_EQ(index.create(path("bulk.cdx"), { spec("BUILT", 20), spec("INSERTED", 20) }), 0);
    ASSERT_EQ(index.buildTag(*index.tag("BUILT"),
                  [&](xbase::CdxEntrySink& sink) {
                      for (const auto& e : entries)
                          if (const int rc = sink.add(0, e.first, e.second); rc != 0)
                              return rc;
                      return 0;
                  }),
        0)
        << index.errorString();
    for (const auto& e : entries)
        ASSERT_EQ(index.tag("INSERTED")->insert(e.first, e.second), 0);
    const auto built = walk(*index.tag("BUILT"));
    ASSERT_EQ(built.size(), entries.size());
    EXPECT_TRUE(std::is_sorted(built.begin(), built.end()));
    EXPECT_EQ(built, walk(*index.tag("INSERTED")));
    ASSERT_EQ(index.close(), 0);
    // The sort runs were temporary.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& f : std::filesystem::directory_iterator(m_dir.str()))
        ++files;
    EXPECT_EQ(files, 1u);
    // Both trees hold page by page.
    int status = -1;
    std::string output;
    EXPECT_EQ(checkedOrder(path("bulk.cdx"), "BUILT", &status, &output), recNos(built));
    EXPECT_EQ(status, 0) << output.substr(0, 4000);
    ASSERT_EQ(index.open(path("bulk.cdx"), false), 0);
    EXPECT_EQ(walk(*index.tag("BUILT")), built);
    // A built tree takes further changes.
    ASSERT_EQ(index.tag("BUILT")->remove(built[1000].first, built[1000].second), 0);
    ASSERT_EQ(index.tag("BUILT")->insert(built[1000].first, 999999), 0);
    EXPECT_EQ(index.tag("BUILT")->locate(built[1000].first, 999999), r4success);
}

TEST_F(CdxTagTest, RebuildReplacesTheFileOnlyWhenComplete)
{
    const std::string file = path("r.cdx");
    const auto entries = randomEntries(30, 5000, 9);
    const std::vector<CdxTagSpec> specs
        = { spec("NAME", 30), spec("ID", 8, 'N'), spec("ONCE", 30, 'C', false, true) };
    auto feed = [&](xbase::CdxEntrySink& sink) {
        for (const auto& e : entries) {
            if (int rc = sink.add(0, e.first, e.second); rc != 0)
                return rc;
            if (int rc = sink.add(1, xbase::CdxKey::fromDouble(e.second), e.second); rc != 0)
                return rc;
            if (int rc = sink.add(2, e.first, e.second); rc != 0)
                return rc;
        }
        return 0;
    };
    CdxIndex index;
    ASSERT_EQ(index.create(file, { spec("OLD", 4) }), 0);
    ASSERT_EQ(index.rebuild(file, specs, feed), 0) << index.errorString();
    ASSERT_TRUE(index.isOpen());
    ASSERT_EQ(index.tagCount(), 3u);
    Model model(entries.begin(), entries.end());
    EXPECT_EQ(walk(*index.tag("NAME")), std::vector<Entry>(model.begin(), model.end()));
    index.tag("ID")->setKeyType('N');
    EXPECT_EQ(walk(*index.tag("ID")).size(), entries.size());
    // The unique tag keeps the lowest record number of each key.
    std::map<std::string, std::uint32_t> firsts;
    for (const auto& e : model)
        firsts.emplace(e.first, e.second);
    std::vector<Entry> once(firsts.begin(), firsts.end());
    EXPECT_EQ(walk(*index.tag("ONCE")), once);
    int status = -1;
    EXPECT_EQ(perlOrder(file, "NAME", &status), recNos(walk(*index.tag("NAME"))));
    EXPECT_EQ(status, 0);

    // A feed that fails leaves the previous file as it was.
    ASSERT_EQ(index.close(), 0);
    const std::string before = slurp(file);
    EXPECT_EQ(index.rebuild(file, { spec("NEW", 4) }, [](xbase::CdxEntrySink&) { return e4read; }), e4read);
    EXPECT_EQ(index.rebuild(
                  file, { spec("NEW", 4) }, [](xbase::CdxEntrySink& s) { return s.add(0, "TOO LONG", 1); }),
        e4parm);
    EXPECT_EQ(
        index.rebuild(file, { spec("NEW", 4) }, [](xbase::CdxEntrySink& s) { return s.add(5, "ABCD", 1); }),
        e4parm);
    EXPECT_EQ(slurp(file), before);
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
}

TEST_F(CdxTagTest, PerlReadsWrittenCharacterTags)
{
    struct Case {
        int keyLen;
        std::size_t count;
    };
    for (const Case c : { Case { 10, 50 }, Case { 40, 4000 }, Case { 116, 3000 } }) {
        SCOPED_TRACE(c.keyLen);
        const std::string file = path("p.cdx");
        const auto entries = randomEntries(c.keyLen, c.count, 21);
        {
            CdxIndex index;
            ASSERT_EQ(index.create(file, { spec("NAME", c.keyLen), spec("OTHER", 8, 'N') }), 0);
            for (const auto& e : entries)
                ASSERT_EQ(index.tag("NAME")->insert(e.first, e.second), 0);
        }
        CdxIndex index;
        ASSERT_EQ(index.open(file, true), 0);
        int status = -1;
        EXPECT_EQ(perlOrder(file, "NAME", &status), recNos(walk(*index.tag("NAME"))));
        EXPECT_EQ(status, 0);
    }
}

} // namespace

// A walk goes from leaf to leaf over the leaves' links; what it leaves
// behind (the positions, a walk on after changes, a walk back) must be as
// if it had gone through the levels above.
TEST_F(CdxTagTest, WalksAcrossLeavesKeepTheCursorSound)
{
    constexpr int keyLen = 116;
    KeyMaker keys(keyLen, 'C', 100000, 3);
    Model model;
    CdxIndex index;
    index.setCacheBytes(64 * 1024);
    ASSERT_EQ(index.create(path("l.cdx"), { spec("L", keyLen) }), 0) << index.errorString();
    CdxTag& tag = *index.tag("L");
    for (std::uint32_t r = 1; r <= 3000; ++r) {
        const std::string key = keys.make();
        ASSERT_EQ(tag.insert(key, r), 0) << index.errorString();
        model.emplace(key, r);
    }
    for (bool backwards : { false, true }) {
        std::vector<Entry> order(model.begin(), model.end());
        if (backwards)
            std::reverse(order.begin(), order.end());
        ASSERT_EQ(backwards ? tag.bottom() : tag.top(), r4success);
        for (std::size_t i = 1; i < order.size(); ++i) {
            ASSERT_EQ(backwards ? tag.previous() : tag.next(), r4success) << i;
            ASSERT_EQ(tag.currentRecNo(), order[i].second) << i;
            if (i % 97 != 0)
                continue;
            // The position after the walk is the one found from the root.
            const double walked = tag.position();
            ASSERT_EQ(tag.locate(order[i].first, order[i].second), r4success);
            EXPECT_EQ(tag.position(), walked) << i;
        }
        EXPECT_EQ(backwards ? tag.previous() : tag.next(), backwards ? r4bof : r4eof);
    }
    // Walked far from where it started, the cursor meets changes: entries
    // that split its leaf and the removal of its neighbours.
    ASSERT_EQ(tag.top(), r4success);
    for (int i = 0; i < 1500; ++i)
        ASSERT_EQ(tag.next(), r4success);
    const Entry here(std::string(tag.currentKey()), tag.currentRecNo());
    for (std::uint32_t r = 5001; r <= 5200; ++r) {
        const std::string key = here.first.substr(0, 20) + keys.make().substr(20);
        ASSERT_EQ(tag.insert(key, r), 0);
        model.emplace(key, r);
    }
    auto at = model.find(here);
    ASSERT_NE(at, model.end());
    for (int k = 0; k < 3; ++k) {
        auto after = std::next(at);
        ASSERT_NE(after, model.end());
        ASSERT_EQ(tag.remove(after->first, after->second), 0);
        model.erase(after);
    }
    for (auto it = std::next(at); it != model.end() && std::distance(at, it) < 300; ++it) {
        ASSERT_EQ(tag.next(), r4success);
        ASSERT_EQ(tag.currentRecNo(), it->second);
    }
    EXPECT_FALSE(index.hasError()) << index.errorString();
}

// Links that disagree (a damaged file) are not followed: the walk goes
// through the levels above and still meets every entry in order.
TEST_F(CdxTagTest, WalksDoNotFollowLinksThatDisagree)
{
    constexpr int keyLen = 40;
    KeyMaker keys(keyLen, 'C', 100000, 9);
    Model model;
    std::uint32_t root = 0;
    {
        CdxIndex index;
        ASSERT_EQ(index.create(path("d.cdx"), { spec("D", keyLen) }), 0) << index.errorString();
        CdxTag& tag = *index.tag("D");
        for (std::uint32_t r = 1; r <= 2000; ++r) {
            const std::string key = keys.make();
            ASSERT_EQ(tag.insert(key, r), 0);
            model.emplace(key, r);
        }
        ASSERT_EQ(tag.applyPending(), 0);
        root = tag.rootOffset();
        ASSERT_EQ(index.close(), 0) << index.errorString();
    }
    std::string file = slurp(path("d.cdx"));
    auto bigAt = [&file](std::size_t at) {
        return (static_cast<std::uint32_t>(static_cast<std::uint8_t>(file[at])) << 24)
            | (static_cast<std::uint32_t>(static_cast<std::uint8_t>(file[at + 1])) << 16)
            | (static_cast<std::uint32_t>(static_cast<std::uint8_t>(file[at + 2])) << 8)
            | static_cast<std::uint32_t>(static_cast<std::uint8_t>(file[at + 3]));
    };
    // Down the first children to the first leaf.
    std::uint32_t first = root;
    while ((static_cast<std::uint8_t>(file[first]) & 2) == 0)
        first = bigAt(first + 12 + keyLen + 4);
    const std::uint32_t second = get32(file, first + 8);
    ASSERT_NE(second, 0xFFFFFFFFu);
    const std::uint32_t third = get32(file, second + 8);
    ASSERT_NE(third, 0xFFFFFFFFu);
    const std::vector<Entry> expected(model.begin(), model.end());
    struct Damage {
        const char* what;
        std::uint32_t at;
        std::uint32_t link;
    };
    for (const Damage& d : { Damage { "the first leaf skips the second", first + 8, third },
             Damage { "the first leaf points at itself", first + 8, first },
             Damage { "the second leaf points back at the third", second + 4, third } }) {
        std::string damaged = file;
        put32(damaged, d.at, d.link);
        spit(path("d2.cdx"), damaged);
        CdxIndex index;
        ASSERT_EQ(index.open(path("d2.cdx"), false), 0) << index.errorString();
        CdxTag& tag = *index.tag("D");
        tag.setKeyType('C');
        EXPECT_EQ(walk(tag), expected) << d.what;
        auto back = walk(tag, true);
        std::reverse(back.begin(), back.end());
        EXPECT_EQ(back, expected) << d.what;
        EXPECT_FALSE(index.hasError()) << d.what << ": " << index.errorString();
    }
}
