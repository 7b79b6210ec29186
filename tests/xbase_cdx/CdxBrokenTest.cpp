// Damaged and foreign index files: each gives e4index with a reason, never a
// crash or a hang, and the damaged file is not written.

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "CdxTestUtil.h"
#include "TestSupport.h"
#include "platform/xbase/CdxIndex.h"
#include "platform/xbase/Xbase.h"

using namespace cdxtest;
using xbase::CdxIndex;
using xbase::CdxTag;
using xbase::CdxTagSpec;

namespace {

// Offsets in a file made by makeTree: the tag list at 0, its root at 1024,
// the tag's header at 1536.
constexpr std::size_t tagHeader = 1536;

// A file with one character tag deep enough to have interior nodes.
std::string makeTree(const std::string& path)
{
    CdxIndex index;
    CdxTagSpec spec;
    spec.name = "NAME";
    spec.expression = "NAME";
    spec.keyLen = 20;
    EXPECT_EQ(index.create(path, { spec }), 0);
    for (std::uint32_t r = 1; r <= 3000; ++r) {
        std::string key = "KEY" + std::to_string(r * 7919 % 3001);
        key.resize(20, ' ');
        EXPECT_EQ(index.tag("NAME")->insert(key, r), 0);
    }
    EXPECT_EQ(index.close(), 0);
    return slurp(path);
}

std::size_t rootOf(const std::string& file)
{
    return get32(file, tagHeader);
}

// Opens the file, walks and seeks every tag both ways and tries a change;
// the first error code met (0 when none).
int useAll(const std::string& path, std::string& message)
{
    CdxIndex index;
    int rc = index.open(path, false);
    if (rc == 0) {
        for (std::size_t i = 0; i < index.tagCount(); ++i) {
            CdxTag& tag = *index.tag(i);
            walk(tag);
            walk(tag, true);
            tag.seek("KEY1");
            tag.positionSet(0.5);
            tag.position();
            tag.insert(std::string(static_cast<std::size_t>(tag.keyLen()), 'A'), 1);
        }
        rc = index.errorCode();
    }
    message = index.errorString();
    index.close();
    return rc;
}

struct BrokenCase {
    const char* name;
    std::function<void(std::string&)> damage;
};

class CdxBrokenTest : public ::testing::TestWithParam<BrokenCase> { };

TEST_P(CdxBrokenTest, GivesAnIndexErrorAndLeavesTheFileAlone)
{
    kftest::TempFolder dir;
    const std::string path = dir.str() + "broken.cdx";
    std::string bytes = makeTree(path);
    ASSERT_GT(bytes.size(), 8192u);
    GetParam().damage(bytes);
    spit(path, bytes);
    std::string message;
    const int rc = useAll(path, message);
    EXPECT_TRUE(rc == e4index) << rc;
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(slurp(path), bytes);
}

const BrokenCase brokenCases[] = {
    { "Empty", [](std::string& b) { b.clear(); } },
    { "TruncatedHeader", [](std::string& b) { b.resize(700); } },
    { "TruncatedNodes", [](std::string& b) { b.resize(tagHeader + 1024 + 512 * 3); } },
    { "NotCompact", [](std::string& b) { b[14] = 0; } },
    { "NotCompound", [](std::string& b) { b[14] = 0x20; } },
    { "TagListRootPastEnd", [](std::string& b) { put32(b, 0, 0x00100000); } },
    { "TagRootPastEnd", [](std::string& b) { put32(b, tagHeader, 0x7FFFFE00); } },
    { "TagRootUnaligned",
        [](std::string& b) { put32(b, tagHeader, static_cast<std::uint32_t>(rootOf(b) + 3)); } },
    { "TagRootIsHeader", [](std::string& b) { put32(b, tagHeader, 0); } },
    { "TagHeaderPastEnd",
        [](std::string& b) {
            b[1024 + 24] = 0;
            b[1024 + 25] = static_cast<char>(0x7F);
        } },
    { "KeyLengthZero",
        [](std::string& b) {
            b[tagHeader + 12] = 0;
            b[tagHeader + 13] = 0;
        } },
    { "KeyLengthHuge",
        [](std::string& b) {
            b[tagHeader + 12] = static_cast<char>(0xF4);
            b[tagHeader + 13] = 1;
        } },
    { "ExpressionUnterminated",
        [](std::string& b) { std::fill(b.begin() + tagHeader + 512, b.begin() + tagHeader + 1024, 'X'); } },
    { "RootPointsToItself",
        [](std::string& b) {
            const std::size_t root = rootOf(b);
            putBig32(b, root + 12 + 20 + 4, static_cast<std::uint32_t>(root));
        } },
    { "ChildPastEnd", [](std::string& b) { putBig32(b, rootOf(b) + 12 + 20 + 4, 0x01000000); } },
    { "ChildrenShared",
        [](std::string& b) {
            // Two entries of the root lead to the same subtree: a walk meets
            // its entries twice, out of order.
            const std::size_t root = rootOf(b);
            const std::uint32_t first
                = static_cast<std::uint32_t>((static_cast<unsigned char>(b[root + 12 + 24]) << 24)
                    | (static_cast<unsigned char>(b[root + 12 + 25]) << 16)
                    | (static_cast<unsigned char>(b[root + 12 + 26]) << 8)
                    | static_cast<unsigned char>(b[root + 12 + 27]));
            putBig32(b, root + 12 + 28 + 24, first);
        } },
    { "BadAttributes", [](std::string& b) { b[rootOf(b)] = 0x55; } },
    { "InteriorWithoutKeys",
        [](std::string& b) {
            b[rootOf(b) + 2] = 0;
            b[rootOf(b) + 3] = 0;
        } },
    { "InteriorTooManyKeys", [](std::string& b) { b[rootOf(b) + 2] = 0x7F; } },
    { "LeafTooManyKeys",
        [](std::string& b) {
            b[1024 + 2] = static_cast<char>(0xFF);
            b[1024 + 3] = 0x7F;
        } },
    { "LeafBadLayout", [](std::string& b) { b[1024 + 23] = 0; } },
    { "LeafBadCounts", [](std::string& b) { b[1024 + 24 + 2] = static_cast<char>(0xFF); } },
    { "LeafKeyOverflow",
        [](std::string& b) {
            b[1024 + 20] = 0;
            b[1024 + 21] = 0;
            b[1024 + 22] = 0;
            b[1024 + 2] = 100;
        } },
};

INSTANTIATE_TEST_SUITE_P(Files, CdxBrokenTest, ::testing::ValuesIn(brokenCases),
    [](const auto& p) { return std::string(p.param.name); });

TEST(CdxBroken, MissingFileIsAnOpenError)
{
    kftest::TempFolder dir;
    CdxIndex index;
    EXPECT_EQ(index.open(dir.str() + "none.cdx", true), e4open);
    EXPECT_TRUE(index.hasError());
    EXPECT_FALSE(index.isOpen());
}

TEST(CdxBroken, SoundTagsStayReadableBesideADamagedOne)
{
    kftest::TempFolder dir;
    ASSERT_TRUE(dir.copyFixture(QStringLiteral("foxpro")));
    const std::string path = dir.str() + "SMITHA.cdx";
    std::string bytes = slurp(path);
    // Tag NAME's root leaf: give its first entry an impossible count.
    CdxIndex probe;
    ASSERT_EQ(probe.open(path, true), 0);
    const std::uint32_t header = probe.tag("NAME")->headerOffset();
    probe.close();
    const std::uint32_t root = get32(bytes, header);
    bytes[root + 24 + 2] = static_cast<char>(0xFF);
    spit(path, bytes);
    CdxIndex index;
    ASSERT_EQ(index.open(path, false), 0);
    index.tag("ID")->setKeyType('N');
    EXPECT_EQ(index.tag("NAME")->top(), e4index);
    EXPECT_NE(index.errorString().find("NAME"), std::string::npos) << index.errorString();
    EXPECT_EQ(recNos(walk(*index.tag("ID"))), (std::vector<std::uint32_t> { 1, 2, 3, 4 }));
    EXPECT_EQ(index.tag("ID")->insert(std::string(8, 'A'), 9), e4index);
    index.close();
    EXPECT_EQ(slurp(path), bytes);
}

} // namespace

namespace {

// Random damage anywhere in a sound file: whatever happens, no crash or
// hang, and a file found damaged is left as it was.
TEST(CdxBroken, RandomDamageIsSurvived)
{
    kftest::TempFolder dir;
    const std::string path = dir.str() + "fuzz.cdx";
    const std::string sound = makeTree(path);
    std::mt19937 rng(1234);
    for (int round = 0; round < 150; ++round) {
        std::string bytes = sound;
        const int flips = 1 + static_cast<int>(rng() % 8);
        // In the headers, the tag's root node or anywhere.
        for (int i = 0; i < flips; ++i) {
            const unsigned where = rng() % 3;
            const std::size_t at = where == 0 ? rng() % 4096
                : where == 1                  ? rootOf(sound) + rng() % 512
                                              : rng() % sound.size();
            bytes[at] = static_cast<char>(rng());
        }
        spit(path, bytes);
        std::string message;
        const int rc = useAll(path, message);
        if (rc == e4index) {
            EXPECT_EQ(slurp(path), bytes) << "round " << round << ": " << message;
        } else {
            EXPECT_TRUE(rc == 0 || rc == e4unique || rc == e4tagInfo)
                << "round " << round << ": " << rc << " " << message;
        }
    }
}

} // namespace
