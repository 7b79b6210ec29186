// The bounded sort of index entries: in memory and through runs merged
// from temporary files, entries come out in key order, then record order.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "platform/xbase/CdxSorter.h"

using xbase::CdxSorter;

TEST(CdxSorterTest, EntriesComeOutInKeyThenRecordOrder)
{
    kftest::TempFolder dir;
    struct Case {
        const char* what;
        int keyLen;
        std::size_t memory;
        int count;
        int distinct; // few: many equal keys
        int sharedBytes; // keys alike up to here, differing after
    };
    const std::vector<Case> cases {
        { "in memory", 12, 1 << 20, 3000, 3000, 0 },
        { "one byte keys, many runs", 1, 4096, 5000, 3, 0 },
        { "keys of four, many runs", 4, 4096, 5000, 50, 0 },
        { "alike past the first eight bytes", 20, 8192, 6000, 400, 10 },
        { "long keys, few distinct", 116, 64 * 1024, 4000, 7, 60 },
    };
    for (const Case& c : cases) {
        std::mt19937 rng(static_cast<unsigned>(c.keyLen * 31 + c.count));
        CdxSorter sorter(c.keyLen, dir.str(), c.memory);
        std::vector<std::pair<std::string, std::uint32_t>> want;
        for (int i = 0; i < c.count; ++i) {
            std::string key(static_cast<std::size_t>(c.sharedBytes), 'S');
            const int v = static_cast<int>(rng() % static_cast<unsigned>(c.distinct));
            for (int b = 0; b < 3; ++b)
                key.push_back(static_cast<char>((v >> (8 * b)) & 0xFF ? (v >> (8 * b)) & 0xFF : 0xE9));
            key.resize(static_cast<std::size_t>(c.keyLen), ' ');
            // Record numbers out of order, some above 2^24 (bytes above 0x7F).
            const auto rec
                = static_cast<std::uint32_t>(rng() % 2 == 0 ? i + 1 : 0x90000000u - static_cast<unsigned>(i));
            ASSERT_EQ(sorter.add(key, rec), 0) << c.what;
            want.emplace_back(key, rec);
        }
        std::sort(want.begin(), want.end(), [](const auto& a, const auto& b) {
            const int k = std::string_view(a.first).compare(b.first);
            // Byte order: compare as unsigned.
            const auto ua = reinterpret_cast<const unsigned char*>(a.first.data());
            const auto ub = reinterpret_cast<const unsigned char*>(b.first.data());
            if (k != 0)
                return std::lexicographical_compare(ua, ua + a.first.size(), ub, ub + b.first.size());
            return a.second < b.second;
        });
        std::vector<std::pair<std::string, std::uint32_t>> got;
        const int rc = sorter.finish([&](const std::uint8_t* key, std::uint32_t rec) {
            got.emplace_back(
                std::string(reinterpret_cast<const char*>(key), static_cast<std::size_t>(c.keyLen)), rec);
            return 0;
        });
        ASSERT_EQ(rc, 0) << c.what << ": " << sorter.errorString();
        EXPECT_TRUE(got == want) << c.what;
        EXPECT_EQ(got.size(), want.size()) << c.what;
    }
}

TEST(CdxSorterTest, TheOutputCanStopTheMerge)
{
    kftest::TempFolder dir;
    CdxSorter sorter(6, dir.str(), 4096);
    for (std::uint32_t r = 1; r <= 2000; ++r)
        ASSERT_EQ(sorter.add(std::to_string(r * 7919 % 2000), r), 0);
    ASSERT_GT(sorter.runCount(), 1u);
    int seen = 0;
    EXPECT_EQ(
        sorter.finish([&seen](const std::uint8_t*, std::uint32_t) { return ++seen == 100 ? -77 : 0; }), -77);
    EXPECT_EQ(seen, 100);
}
