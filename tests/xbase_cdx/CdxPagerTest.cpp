// The page layer's staging of nodes written by bulk builds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "CdxTestUtil.h"
#include "TestSupport.h"
#include "platform/xbase/CdxFile.h"
#include "platform/xbase/CdxNode.h"
#include "platform/xbase/CdxPager.h"

using xbase::CdxFile;
using xbase::CdxNode;
using xbase::CdxPager;

namespace {

constexpr std::uint32_t kPage = static_cast<std::uint32_t>(CdxNode::pageSize);
constexpr int kKeyLen = 8;

// A leaf at page n holding one key that names the page.
std::unique_ptr<CdxNode> leafAt(std::uint32_t n, int version)
{
    auto node = std::make_unique<CdxNode>(n * kPage, kKeyLen, ' ', true);
    const std::string key
        = std::to_string(100000 + n).substr(1) + "-" + std::to_string(100 + version % 100).substr(1);
    node->append(reinterpret_cast<const std::uint8_t*>(key.data()), n);
    return node;
}

std::string keyOf(const CdxNode& node)
{
    return std::string(reinterpret_cast<const char*>(node.key(0)), kKeyLen);
}

} // namespace

TEST(CdxPagerTest, BuiltNodesReachTheFileInAnyOrderAndHolesStayUntouched)
{
    // Nodes written out of file order, backwards, twice, far apart and
    // with pages between them never written: after a flush each page holds
    // its last version, and the pages never written hold what they held.
    kftest::TempFolder dir;
    const std::string path = dir.str() + "b.cdx";
    constexpr std::uint32_t pages = 400;
    {
        CdxFile seed;
        ASSERT_TRUE(seed.create(path));
        const std::string marked(kPage, '\x5A');
        for (std::uint32_t n = 0; n < pages; ++n)
            ASSERT_TRUE(seed.write(static_cast<std::uint64_t>(n) * kPage, marked.data(), kPage));
    }
    std::vector<std::uint32_t> order;
    for (std::uint32_t n = 1; n < pages; ++n)
        if (n % 7 != 3) // holes
            order.push_back(n);
    std::mt19937 rng(3);
    // Mostly ascending with local disorder (parents written after their
    // children), plus jumps back and pages written again.
    for (std::size_t i = 0; i + 4 < order.size(); i += 5)
        std::shuffle(order.begin() + static_cast<long>(i), order.begin() + static_cast<long>(i + 5), rng);
    for (std::uint32_t again : { 2u, 150u, 151u, 399u, 1u })
        order.push_back(again);
    std::vector<int> version(pages, -1);
    {
        auto file = std::make_unique<CdxFile>();
        ASSERT_TRUE(file->open(path, false));
        CdxPager pager(std::move(file), 64 * 1024);
        for (std::size_t i = 0; i < order.size(); ++i) {
            const std::uint32_t n = order[i];
            version[n] = static_cast<int>(i);
            ASSERT_EQ(pager.writeDirect(*leafAt(n, version[n])), 0) << n;
            // A read sees what was staged before it.
            if (i % 97 == 0) {
                CdxPager::Ref back = pager.fetch(n * kPage, kKeyLen, ' ', "test");
                ASSERT_TRUE(back) << pager.errorString();
                EXPECT_EQ(keyOf(*back), keyOf(*leafAt(n, version[n]))) << n;
            }
        }
        ASSERT_EQ(pager.flush(), 0);
        ASSERT_EQ(pager.clearInUse(false), 0);
    }
    const std::string bytes = cdxtest::slurp(path);
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(pages) * kPage);
    for (std::uint32_t n = 1; n < pages; ++n) {
        const std::uint8_t* page = reinterpret_cast<const std::uint8_t*>(bytes.data()) + n * kPage;
        if (version[n] < 0) {
            EXPECT_TRUE(std::all_of(page, page + kPage, [](std::uint8_t b) { return b == 0x5A; })) << n;
            continue;
        }
        CdxNode read(n * kPage, kKeyLen, ' ', true);
        std::string why;
        ASSERT_TRUE(read.decode(page, why)) << n << ": " << why;
        ASSERT_EQ(read.count(), 1) << n;
        EXPECT_EQ(keyOf(read), keyOf(*leafAt(n, version[n]))) << n;
        EXPECT_EQ(read.rec(0), n);
    }
}

namespace {

constexpr int kWideKey = 100;

// The i-th key of page n in a given version: wide and unlike its
// neighbours, so four fill a leaf and few nodes fit a small cache.
std::string wideKey(std::uint32_t n, int i, int version)
{
    std::string key(kWideKey, ' ');
    for (int k = 0; k < kWideKey; ++k)
        key[static_cast<std::size_t>(k)]
            = static_cast<char>('A' + (n * 7 + static_cast<unsigned>(k * (i + 3))) % 26);
    const std::string tag = std::to_string(100000 + n).substr(1) + "-" + std::to_string(i) + "-"
        + std::to_string(100 + version).substr(1);
    key.replace(0, tag.size(), tag);
    return key;
}

const std::uint8_t* bytesOf(const std::string& s)
{
    return reinterpret_cast<const std::uint8_t*>(s.data());
}

} // namespace

TEST(CdxPagerTest, ReadingAheadInFileOrderNeverHidesAChange)
{
    // Leaves in file order, changed pass after pass through a cache far
    // smaller than they are: misses in file order read the pages after
    // them at once, while newer versions of those pages sit as decoded
    // nodes, as changed pages or already in the file.  Each pass must see
    // the version the one before it left, and the file the last.
    kftest::TempFolder dir;
    const std::string path = dir.str() + "w.cdx";
    constexpr std::uint32_t pages = 64;
    constexpr int keysPerLeaf = 4;
    {
        auto file = std::make_unique<CdxFile>();
        ASSERT_TRUE(file->create(path));
        CdxPager pager(std::move(file), 64 * 1024);
        ASSERT_EQ(pager.reserve(pages), 0u);
        for (std::uint32_t n = 1; n < pages; ++n) {
            CdxNode leaf(n * kPage, kWideKey, ' ', true);
            for (int i = 0; i < keysPerLeaf; ++i)
                leaf.append(bytesOf(wideKey(n, i, 0)), n);
            ASSERT_EQ(pager.writeDirect(leaf), 0) << n;
        }
        ASSERT_EQ(pager.flush(), 0);
    }
    constexpr int passes = 4;
    {
        auto file = std::make_unique<CdxFile>();
        ASSERT_TRUE(file->open(path, false));
        CdxPager pager(std::move(file), 64 * 1024);
        for (int pass = 1; pass <= passes; ++pass) {
            for (std::uint32_t n = 1; n < pages; ++n) {
                // Every third page keeps its version this pass.
                CdxPager::Ref node = pager.fetch(n * kPage, kWideKey, ' ', "test");
                ASSERT_TRUE(node) << pager.errorString();
                ASSERT_EQ(node->count(), keysPerLeaf) << n;
                const int have = (n % 3 == 0) ? 0 : pass - 1;
                for (int i = 0; i < keysPerLeaf; ++i)
                    ASSERT_EQ(std::memcmp(node->key(i), wideKey(n, i, have).data(), kWideKey), 0)
                        << "pass " << pass << " page " << n << " key " << i;
                if (n % 3 == 0)
                    continue;
                for (int i = 0; i < keysPerLeaf; ++i) {
                    node->removeAt(i);
                    ASSERT_TRUE(node->insertLeaf(i, bytesOf(wideKey(n, i, pass)), n));
                }
                node->dirty = true;
            }
        }
        ASSERT_EQ(pager.flush(), 0);
        ASSERT_EQ(pager.clearInUse(false), 0);
    }
    const std::string bytes = cdxtest::slurp(path);
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(pages) * kPage);
    for (std::uint32_t n = 1; n < pages; ++n) {
        CdxNode read(n * kPage, kWideKey, ' ', true);
        std::string why;
        ASSERT_TRUE(read.decode(reinterpret_cast<const std::uint8_t*>(bytes.data()) + n * kPage, why)) << why;
        ASSERT_EQ(read.count(), keysPerLeaf);
        const int want = (n % 3 == 0) ? 0 : passes;
        for (int i = 0; i < keysPerLeaf; ++i)
            EXPECT_EQ(std::memcmp(read.key(i), wideKey(n, i, want).data(), kWideKey), 0) << n << " key " << i;
    }
}

TEST(CdxPagerTest, RoomLentToPagesIsTakenBackWithoutLosingAChange)
{
    // The page cache holds its own share plus what waiting entries leave
    // of theirs.  Leaves are changed pass after pass while the entries grow
    // and are let go: taking the room back drops changed pages, which must
    // reach the file, and every pass sees the version the one before left.
    kftest::TempFolder dir;
    const std::string path = dir.str() + "l.cdx";
    constexpr std::size_t budget = 256 * 1024;
    constexpr std::size_t whole = budget / 16 * 15; // pages and entries
    constexpr std::size_t own = budget / 16 * 5; // pages alone
    constexpr std::uint32_t pages = 400; // more than the own share holds
    constexpr int keysPerLeaf = 4;
    {
        auto file = std::make_unique<CdxFile>();
        ASSERT_TRUE(file->create(path));
        CdxPager pager(std::move(file), budget);
        ASSERT_EQ(pager.reserve(pages), 0u);
        for (std::uint32_t n = 1; n < pages; ++n) {
            CdxNode leaf(n * kPage, kWideKey, ' ', true);
            for (int i = 0; i < keysPerLeaf; ++i)
                leaf.append(bytesOf(wideKey(n, i, 0)), n);
            ASSERT_EQ(pager.writeDirect(leaf), 0) << n;
        }
        ASSERT_EQ(pager.flush(), 0);
    }
    constexpr int passes = 6;
    {
        auto file = std::make_unique<CdxFile>();
        ASSERT_TRUE(file->open(path, false));
        CdxPager pager(std::move(file), budget);
        EXPECT_EQ(pager.pageRoom(), whole);
        // Growing entries take the room back ahead of them; once let go it
        // is lent again; entries past their share leave the pages theirs.
        pager.notePending(100 * 1024);
        EXPECT_LE(pager.pageRoom(), whole - 100 * 1024);
        EXPECT_GE(pager.pageRoom(), own);
        // (but for a step kept ahead of the entries, a sixteenth of theirs)
        constexpr std::size_t step = (whole - own) / 16;
        pager.notePending(-100 * 1024);
        EXPECT_GE(pager.pageRoom(), whole - step);
        pager.notePending(1024 * 1024);
        EXPECT_EQ(pager.pageRoom(), own);
        pager.notePending(-1024 * 1024);
        EXPECT_GE(pager.pageRoom(), whole - step);

        std::mt19937 rng(7);
        std::ptrdiff_t held = 0;
        for (int pass = 1; pass <= passes; ++pass) {
            for (std::uint32_t n = 1; n < pages; ++n) {
                CdxPager::Ref node = pager.fetch(n * kPage, kWideKey, ' ', "test");
                ASSERT_TRUE(node) << pager.errorString();
                ASSERT_EQ(node->count(), keysPerLeaf) << n;
                for (int i = 0; i < keysPerLeaf; ++i)
                    ASSERT_EQ(std::memcmp(node->key(i), wideKey(n, i, pass - 1).data(), kWideKey), 0)
                        << "pass " << pass << " page " << n << " key " << i;
                for (int i = 0; i < keysPerLeaf; ++i) {
                    node->removeAt(i);
                    ASSERT_TRUE(node->insertLeaf(i, bytesOf(wideKey(n, i, pass)), n));
                }
                node->dirty = true;
                node.reset();
                // Entries grow in small steps and are let go all at once.
                if (rng() % 8 == 0) {
                    pager.notePending(-held);
                    held = 0;
                } else {
                    const std::ptrdiff_t more = 512 + static_cast<std::ptrdiff_t>(rng() % 8192);
                    pager.notePending(more);
                    held += more;
                }
                ASSERT_LE(
                    pager.pageRoom() + std::min<std::size_t>(static_cast<std::size_t>(held), whole - own),
                    whole);
            }
        }
        ASSERT_EQ(pager.errorCode(), 0) << pager.errorString();
        ASSERT_EQ(pager.flush(), 0);
        ASSERT_EQ(pager.clearInUse(false), 0);
    }
    const std::string bytes = cdxtest::slurp(path);
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(pages) * kPage);
    for (std::uint32_t n = 1; n < pages; ++n) {
        CdxNode read(n * kPage, kWideKey, ' ', true);
        std::string why;
        ASSERT_TRUE(read.decode(reinterpret_cast<const std::uint8_t*>(bytes.data()) + n * kPage, why)) << why;
        ASSERT_EQ(read.count(), keysPerLeaf);
        for (int i = 0; i < keysPerLeaf; ++i)
            EXPECT_EQ(std::memcmp(read.key(i), wideKey(n, i, passes).data(), kWideKey), 0)
                << n << " key " << i;
    }
}
