// The cache of encoded index pages and the node measures the caches rely on.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/xbase/CdxNode.h"
#include "platform/xbase/CdxPageCache.h"

using xbase::CdxNode;
using xbase::CdxPageCache;

namespace {

constexpr std::size_t kPage = CdxPageCache::pageSize;

using Page = std::array<std::uint8_t, kPage>;

Page pageOf(std::uint32_t offset, std::uint8_t version)
{
    Page p {};
    for (std::size_t i = 0; i < kPage; ++i)
        p[i] = static_cast<std::uint8_t>(offset / kPage + i + version);
    return p;
}

// A file of pages the cache writes into; writes can be made to fail.
struct FakeFile {
    std::map<std::uint32_t, Page> pages;
    std::vector<std::pair<std::uint32_t, std::size_t>> writes; // offset, bytes
    bool failing = false;

    CdxPageCache::Writer writer()
    {
        return [this](std::uint32_t offset, const std::uint8_t* data, std::size_t len) {
            if (failing)
                return false;
            writes.emplace_back(offset, len);
            for (std::size_t at = 0; at < len; at += kPage)
                std::memcpy(pages[offset + static_cast<std::uint32_t>(at)].data(), data + at, kPage);
            return true;
        };
    }
};

bool holds(CdxPageCache& cache, std::uint32_t offset, const Page& want)
{
    const std::uint8_t* p = cache.find(offset);
    return p != nullptr && std::memcmp(p, want.data(), kPage) == 0;
}

} // namespace

TEST(CdxPageCacheTest, RandomUseMatchesAModelAndLosesNoChange)
{
    // Far more pages than slots: replacement, re-insertion and removal from
    // the hash table's probe runs all happen many times; the larger cache
    // keeps its pages in several blocks of memory.
    struct Case {
        std::size_t slots;
        unsigned pages;
    };
    for (const Case cs : { Case { 16, 300 }, Case { 400, 3000 } }) {
        SCOPED_TRACE(cs.slots);
        FakeFile file;
        CdxPageCache cache(cs.slots * kPage, file.writer());
        ASSERT_EQ(cache.slotCount(), cs.slots);
        std::map<std::uint32_t, Page> latest; // what the file must hold after a flush
        std::mt19937 rng(5);
        for (int i = 0; i < 20000; ++i) {
            const auto offset = static_cast<std::uint32_t>((1 + rng() % cs.pages) * kPage);
            switch (rng() % 5) {
            case 0:
            case 1: {
                const Page p = pageOf(offset, static_cast<std::uint8_t>(i));
                ASSERT_TRUE(cache.put(offset, p.data(), true));
                latest[offset] = p;
                ASSERT_TRUE(holds(cache, offset, p));
                break;
            }
            case 2:
                if (const std::uint8_t* p = cache.find(offset)) {
                    ASSERT_TRUE(latest.count(offset));
                    ASSERT_EQ(std::memcmp(p, latest[offset].data(), kPage), 0) << offset;
                }
                break;
            case 3:
                ASSERT_TRUE(cache.evictPage(offset));
                ASSERT_EQ(cache.find(offset), nullptr);
                break;
            default:
                // A clean page (as read from the file) is dropped without a write.
                if (latest.count(offset) && cache.find(offset) == nullptr) {
                    ASSERT_TRUE(cache.put(offset, file.pages[offset].data(), false));
                    const std::size_t writes = file.writes.size();
                    ASSERT_TRUE(cache.evictPage(offset));
                    ASSERT_EQ(file.writes.size(), writes);
                }
                break;
            }
            ASSERT_LE(cache.size(), cache.slotCount());
        }
        ASSERT_TRUE(cache.flush());
        ASSERT_EQ(file.pages.size(), latest.size());
        for (const auto& [offset, page] : latest)
            EXPECT_EQ(file.pages[offset], page) << offset;
        // Nothing is left to write.
        const std::size_t writes = file.writes.size();
        ASSERT_TRUE(cache.flush());
        EXPECT_EQ(file.writes.size(), writes);
    }
}

TEST(CdxPageCacheTest, FlushWritesAdjacentPagesTogetherInFileOrder)
{
    FakeFile file;
    CdxPageCache cache(64 * kPage, file.writer());
    for (std::uint32_t page : { 7u, 3u, 4u, 5u, 9u, 10u })
        ASSERT_TRUE(cache.put(page * kPage, pageOf(page * kPage, 1).data(), true));
    ASSERT_TRUE(cache.put(6 * kPage, pageOf(6 * kPage, 1).data(), false)); // clean: not written
    ASSERT_TRUE(cache.flush());
    const std::vector<std::pair<std::uint32_t, std::size_t>> want { { 3 * kPage, 3 * kPage },
        { 7 * kPage, kPage }, { 9 * kPage, 2 * kPage } };
    EXPECT_EQ(file.writes, want);
}

TEST(CdxPageCacheTest, AReplacedChangedPageGoesOutWithItsChangedNeighbours)
{
    // 16 slots: the 17th page replaces one of the first sixteen, which is
    // written in one piece with the changed pages next to it in the file
    // (clean pages and gaps end the run); the pages written stay cached.
    struct Case {
        const char* what;
        std::vector<std::uint32_t> clean; // pages put as read, of 1..16
        std::vector<std::vector<std::uint32_t>> runs; // the write is one of these
    };
    const std::vector<Case> cases {
        { "all changed", {}, { { 1, 16 } } },
        { "a clean page between", { 9 }, { { 1, 8 }, { 10, 16 } } },
        { "clean pages around", { 1, 2, 7, 16 }, { { 3, 6 }, { 8, 15 } } },
    };
    for (const Case& cs : cases) {
        FakeFile file;
        CdxPageCache cache(16 * kPage, file.writer());
        for (std::uint32_t page = 1; page <= 16; ++page) {
            const bool clean = std::find(cs.clean.begin(), cs.clean.end(), page) != cs.clean.end();
            ASSERT_TRUE(cache.put(page * kPage, pageOf(page * kPage, 4).data(), !clean)) << cs.what;
        }
        // The clean pages go first; keep putting until a changed one goes.
        std::uint32_t next = 17;
        while (file.writes.empty() && next < 40) {
            ASSERT_TRUE(cache.put(next * kPage, pageOf(next * kPage, 4).data(), false)) << cs.what;
            ++next;
        }
        ASSERT_EQ(file.writes.size(), 1u) << cs.what;
        const auto [offset, len] = file.writes[0];
        const bool known
            = std::any_of(cs.runs.begin(), cs.runs.end(), [&](const std::vector<std::uint32_t>& r) {
                  return offset == r[0] * kPage && len == (r[1] - r[0] + 1) * kPage;
              });
        EXPECT_TRUE(known) << cs.what << ": wrote " << len / kPage << " pages from page " << offset / kPage;
        for (std::uint32_t at = 0; at < len; at += kPage)
            EXPECT_EQ(file.pages[offset + at], pageOf(offset + at, 4)) << cs.what;
        // Each change reaches the file once: the flush writes only the rest.
        ASSERT_TRUE(cache.flush()) << cs.what;
        std::size_t written = 0;
        for (const auto& w : file.writes)
            written += w.second / kPage;
        EXPECT_EQ(written, 16 - cs.clean.size()) << cs.what;
        for (std::uint32_t page = 1; page <= 16; ++page) {
            if (std::find(cs.clean.begin(), cs.clean.end(), page) == cs.clean.end()) {
                EXPECT_EQ(file.pages[page * kPage], pageOf(page * kPage, 4)) << cs.what << " page " << page;
            }
        }
    }
}

TEST(CdxPageCacheTest, ResizingWhileInUseLosesNoChange)
{
    // The cache is made smaller and larger again between random puts and
    // finds, across the heap slots and several mapped blocks: a shrink
    // writes the changed pages it drops (and only those), a page still held
    // is the latest, and the file ends up with every change.
    FakeFile file;
    CdxPageCache cache(600 * kPage, file.writer());
    std::map<std::uint32_t, Page> latest;
    std::mt19937 rng(11);
    const std::size_t sizes[] = { 16, 17, 143, 144, 145, 300, 600, 20, 1000 };
    for (int i = 0; i < 30000; ++i) {
        const auto offset = static_cast<std::uint32_t>((1 + rng() % 1500) * kPage);
        if (i % 500 == 499) {
            const std::size_t slots = sizes[rng() % std::size(sizes)];
            const std::size_t before = cache.size();
            ASSERT_TRUE(cache.setCapacity(slots * kPage));
            ASSERT_EQ(cache.slotCount(), slots);
            ASSERT_LE(cache.size(), std::min(before, slots));
        } else if (rng() % 2 == 0) {
            const Page p = pageOf(offset, static_cast<std::uint8_t>(i));
            ASSERT_TRUE(cache.put(offset, p.data(), true));
            latest[offset] = p;
        } else if (const std::uint8_t* p = cache.find(offset)) {
            ASSERT_TRUE(latest.count(offset));
            ASSERT_EQ(std::memcmp(p, latest[offset].data(), kPage), 0) << offset;
        }
        ASSERT_LE(cache.size(), cache.slotCount());
    }
    // A page dropped by a shrink is in the file already.
    for (const auto& [offset, page] : latest) {
        if (cache.find(offset) == nullptr) {
            ASSERT_EQ(file.pages[offset], page) << offset;
        }
    }
    ASSERT_TRUE(cache.flush());
    for (const auto& [offset, page] : latest)
        EXPECT_EQ(file.pages[offset], page) << offset;

    // A shrink that cannot write a changed page keeps it (and its slot) and
    // succeeds once the writes do.
    cache.clear(); // nothing changed is lost: just flushed
    ASSERT_TRUE(cache.setCapacity(200 * kPage));
    for (std::uint32_t page = 1; page <= 200; ++page)
        ASSERT_TRUE(cache.put(page * kPage, pageOf(page * kPage, 9).data(), true));
    file.failing = true;
    EXPECT_FALSE(cache.setCapacity(16 * kPage));
    EXPECT_EQ(cache.size(), 200u);
    for (std::uint32_t page = 1; page <= 200; ++page)
        ASSERT_TRUE(holds(cache, page * kPage, pageOf(page * kPage, 9))) << page;
    file.failing = false;
    ASSERT_TRUE(cache.setCapacity(16 * kPage));
    EXPECT_LE(cache.size(), 16u);
    ASSERT_TRUE(cache.flush());
    for (std::uint32_t page = 1; page <= 200; ++page)
        EXPECT_EQ(file.pages[page * kPage], pageOf(page * kPage, 9)) << page;
}

TEST(CdxPageCacheTest, AFailedWriteKeepsThePageAndItsChange)
{
    FakeFile file;
    CdxPageCache cache(16 * kPage, file.writer());
    for (std::uint32_t i = 1; i <= 16; ++i)
        ASSERT_TRUE(cache.put(i * kPage, pageOf(i * kPage, 2).data(), true));
    file.failing = true;
    // Full of changed pages that cannot be written: nothing is replaced.
    EXPECT_FALSE(cache.put(17 * kPage, pageOf(17 * kPage, 2).data(), true));
    EXPECT_EQ(cache.find(17 * kPage), nullptr);
    EXPECT_FALSE(cache.evictPage(1 * kPage));
    EXPECT_FALSE(cache.flush());
    for (std::uint32_t i = 1; i <= 16; ++i)
        ASSERT_TRUE(holds(cache, i * kPage, pageOf(i * kPage, 2))) << i;
    file.failing = false;
    ASSERT_TRUE(cache.flush());
    for (std::uint32_t i = 1; i <= 16; ++i)
        EXPECT_EQ(file.pages[i * kPage], pageOf(i * kPage, 2)) << i;
    // clear() forgets without writing.
    ASSERT_TRUE(cache.put(2 * kPage, pageOf(2 * kPage, 3).data(), true));
    cache.clear();
    EXPECT_EQ(cache.find(2 * kPage), nullptr);
    ASSERT_TRUE(cache.flush());
    EXPECT_EQ(file.pages[2 * kPage], pageOf(2 * kPage, 2));
}

namespace {

// Packs a leaf page by hand with the counts given per entry (dup, trail),
// which need not be the shortest form.
struct HandEntry {
    std::string key;
    std::uint32_t rec;
    int dup;
    int trail;
};

Page packLeaf(int keyLen, const std::vector<HandEntry>& entries)
{
    Page p {};
    p[0] = 2; // leaf
    p[2] = static_cast<std::uint8_t>(entries.size());
    std::memset(p.data() + 4, 0xFF, 8); // no neighbours
    const int recBits = 12;
    const int dupBits = 6;
    const int trailBits = 6;
    const int bpe = 3;
    p[20] = recBits;
    p[21] = dupBits;
    p[22] = trailBits;
    p[23] = bpe;
    std::size_t keyEnd = kPage;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const HandEntry& e = entries[i];
        const std::uint32_t v = e.rec | (static_cast<std::uint32_t>(e.dup) << recBits)
            | (static_cast<std::uint32_t>(e.trail) << (recBits + dupBits));
        for (int b = 0; b < bpe; ++b)
            p[24 + i * bpe + static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(v >> (8 * b));
        const std::size_t stored = static_cast<std::size_t>(keyLen - e.dup - e.trail);
        keyEnd -= stored;
        std::memcpy(p.data() + keyEnd, e.key.data() + e.dup, stored);
    }
    return p;
}

} // namespace

TEST(CdxNodeMeasureTest, DecodedLeavesAreMeasuredInTheirShortestForm)
{
    // Pages from another writer may share fewer bytes or cut fewer blanks
    // than they could; a decoded leaf counts the bytes it will take when
    // written again, like the same entries added one by one.
    constexpr int keyLen = 12;
    const std::string a = "SMITH,ANN   ";
    const std::string b = "SMITH,ANNE  ";
    const std::string c = "SMITH,ANNE  ";
    const std::string d = "SMYTHE      ";
    const std::string blank(keyLen, ' ');
    struct Case {
        const char* what;
        std::vector<HandEntry> entries;
    };
    const std::vector<Case> cases {
        { "shortest", { { a, 1, 0, 3 }, { b, 2, 9, 2 }, { c, 3, 10, 2 }, { d, 4, 2, 6 } } },
        { "fewer blanks cut", { { a, 1, 0, 1 }, { b, 2, 9, 0 }, { c, 3, 10, 1 }, { d, 4, 2, 2 } } },
        { "less shared", { { a, 1, 0, 3 }, { b, 2, 2, 2 }, { c, 3, 0, 2 }, { d, 4, 1, 6 } } },
        { "repeat kept whole", { { a, 1, 0, 3 }, { b, 2, 9, 2 }, { c, 3, 0, 0 }, { d, 4, 0, 0 } } },
        { "blank keys", { { blank, 1, 0, 0 }, { blank, 2, 0, 5 }, { blank, 3, 0, 12 }, { a, 4, 0, 3 } } },
    };
    for (const Case& cs : cases) {
        const Page page = packLeaf(keyLen, cs.entries);
        CdxNode read(512, keyLen, ' ', true);
        std::string why;
        ASSERT_TRUE(read.decode(page.data(), why)) << cs.what << ": " << why;
        CdxNode built(512, keyLen, ' ', true);
        for (const HandEntry& e : cs.entries)
            built.append(reinterpret_cast<const std::uint8_t*>(e.key.data()), e.rec);
        ASSERT_EQ(read.count(), built.count()) << cs.what;
        for (int i = 0; i < read.count(); ++i) {
            ASSERT_EQ(std::memcmp(read.key(i), built.key(i), keyLen), 0) << cs.what << " entry " << i;
            ASSERT_EQ(read.rec(i), built.rec(i)) << cs.what;
        }
        EXPECT_EQ(read.leafBytes(), built.leafBytes()) << cs.what;
        // Written again, both give the same page.
        Page again {};
        Page fromBuilt {};
        ASSERT_TRUE(read.encode(again.data()));
        ASSERT_TRUE(built.encode(fromBuilt.data()));
        EXPECT_EQ(again, fromBuilt) << cs.what;
    }
}
