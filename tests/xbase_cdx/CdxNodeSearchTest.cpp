// Searches of stored pages: what a descent reads without decoding a node
// must agree with the decoded node.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "platform/xbase/CdxNode.h"

using xbase::CdxNode;

namespace {

using Page = std::array<std::uint8_t, CdxNode::pageSize>;

// Gives a borrowed view of the string's own buffer, so the string must outlive the call that uses
// the pointer. No length travels with it: callers pass full-width keys or state the length
// separately.
const std::uint8_t* bytes(const std::string& s)
{
    return reinterpret_cast<const std::uint8_t*>(s.data());
}

} // namespace

TEST(CdxNodeSearchTest, StoredInteriorPagesAreSearchedLikeDecodedNodes)
{
    // Repeated keys with rising record numbers, keys that are prefixes of
    // others, bytes above 0x7F (unsigned order).
    constexpr int keyLen = 8;
    // Listed in ascending order of key bytes, then record number, because the loop below appends
    // them as they stand and the searches rely on that order. 70000 and 70001 do not fit in 16
    // bits, so a record number cut short on the page would show.
    const std::vector<std::pair<std::string, std::uint32_t>> entries {
        { "ANN     ", 3 },
        { "ANN     ", 9 },
        { "ANNE    ", 2 },
        { "BOB     ", 70000 },
        { "BOB     ", 70001 },
        { "BOBBY   ", 1 },
        { "Z\xE9     ", 5 },
        { "\xE9\xE9      ", 4 },
    };
    // Each pass stores the first n entries, so the same probes meet nodes of different sizes. It
    // starts at 1 because an interior page without entries is refused.
    for (int n = 1; n <= static_cast<int>(entries.size()); ++n) {
        // Children get the distinct offsets 1536, 2048 and so on, none equal to the node's own
        // 1024, so a child read from the wrong entry cannot pass for the right one.
        CdxNode node(1024, keyLen, ' ', false);
        for (int i = 0; i < n; ++i)
            node.append(bytes(entries[static_cast<std::size_t>(i)].first),
                entries[static_cast<std::size_t>(i)].second, 512u * static_cast<std::uint32_t>(i + 3));
        Page page {};
        ASSERT_TRUE(node.encode(page.data()));
        std::string why;
        ASSERT_TRUE(CdxNode::checkInterior(page.data(), keyLen, why)) << why;
        ASSERT_FALSE(CdxNode::pageIsLeaf(page.data()));
        ASSERT_EQ(CdxNode::pageCount(page.data()), n);
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(CdxNode::interiorChild(page.data(), keyLen, i), node.child(i));
        // Probes fall before, on, between and after the stored entries. For example, ANN with
        // record 4 lies between the stored records 3 and 9, and ANN with 10 lies after both but
        // before ANNE.
        const std::vector<std::pair<std::string, std::uint32_t>> probes {
            { "        ", 0 },
            { "ANN     ", 0 },
            { "ANN     ", 3 },
            { "ANN     ", 4 },
            { "ANN     ", 9 },
            { "ANN     ", 10 },
            { "ANNE    ", 2 },
            { "BOB     ", 70000 },
            { "BOB     ", 70002 },
            { "BOBBY   ", 0 },
            { "C       ", 0 },
            { "Z\xE9     ", 5 },
            { "\xE9\xE9      ", 5 },
            { "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 0xFFFFFFFFu },
        };
        for (const auto& [key, rec] : probes) {
            EXPECT_EQ(CdxNode::interiorLowerBound(page.data(), keyLen, bytes(key), rec),
                node.lowerBound(bytes(key), rec))
                << n << " entries, key '" << key << "' rec " << rec;
            // With all eight entries stored, the 3-byte prefix "ANN" covers ANN twice and ANNE,
            // while the 4-byte "ANN " leaves ANNE out. Length 0 fits any key, and 12 is longer
            // than the key, where both searches must still agree.
            for (std::size_t len : { std::size_t { 0 }, std::size_t { 1 }, std::size_t { 3 },
                     std::size_t { 4 }, std::size_t { 8 }, std::size_t { 12 } })
                for (bool upper : { false, true })
                    EXPECT_EQ(CdxNode::interiorPrefixBound(page.data(), keyLen, bytes(key), len, upper),
                        node.prefixBound(bytes(key), len, upper))
                        << n << " entries, prefix '" << key.substr(0, len) << "' upper " << upper;
        }
    }
}

TEST(CdxNodeSearchTest, DamagedInteriorPagesAreRefusedLikeDecode)
{
    constexpr int keyLen = 100; // four entries fit a page
    struct Case {
        const char* what;
        std::uint16_t attr;
        std::uint16_t count;
        bool valid;
    };
    // The counts sit on both sides of each limit: 1 and 4 are accepted, 0 and 5 refused.
    const std::vector<Case> cases {
        { "one entry", 0, 1, true },
        { "a full root", 1, 4, true },
        { "no entry", 0, 0, false },
        { "more entries than fit", 0, 5, false },
        { "unknown attributes", 4, 1, false },
    };
    for (const Case& c : cases) {
        // Entries stay all zero in each case, so the verdict depends on the two header words
        // alone, both stored low byte first.
        Page page {};
        page[0] = static_cast<std::uint8_t>(c.attr);
        page[1] = static_cast<std::uint8_t>(c.attr >> 8);
        page[2] = static_cast<std::uint8_t>(c.count);
        page[3] = static_cast<std::uint8_t>(c.count >> 8);
        std::string pageWhy;
        const bool pageOk = CdxNode::checkInterior(page.data(), keyLen, pageWhy);
        CdxNode node(512, keyLen, ' ', false);
        std::string nodeWhy;
        const bool nodeOk = node.decode(page.data(), nodeWhy);
        EXPECT_EQ(pageOk, c.valid) << c.what;
        EXPECT_EQ(nodeOk, c.valid) << c.what;
        // The reason is compared for accepted pages too, so neither check may leave a message the
        // other does not.
        EXPECT_EQ(pageWhy, nodeWhy) << c.what;
    }
}

TEST(CdxNodeSearchTest, StoredLeafPagesAreSearchedLikeDecodedNodes)
{
    // Shared leading bytes, blank tails, repeated keys, bytes above 0x7F,
    // a blank key and a key with no blank at all.
    constexpr int keyLen = 10;
    // Ascending again, and chosen for how leaves shorten keys: after ABC, the key ABCDEFGHIJ
    // shares three bytes and stores seven; ABD then shares two and stores just its D. A search has
    // to rebuild the full key from such pieces.
    const std::vector<std::pair<std::string, std::uint32_t>> entries {
        { "          ", 8 },
        { "AB        ", 1 },
        { "AB        ", 5 },
        { "ABC       ", 2 },
        { "ABCDEFGHIJ", 3 },
        { "ABD       ", 40000 },
        { "B         ", 7 },
        { "B\xE9        ", 6 },
        { "\xE9\xE9\xE9       ", 9 },
    };
    using Find = CdxNode::LeafFind;
    // Starts at 0, since an empty leaf, unlike an empty interior page, is valid and must be
    // searchable.
    for (int n = 0; n <= static_cast<int>(entries.size()); ++n) {
        CdxNode node(512, keyLen, ' ', true);
        for (int i = 0; i < n; ++i)
            node.append(bytes(entries[static_cast<std::size_t>(i)].first),
                entries[static_cast<std::size_t>(i)].second);
        Page page {};
        ASSERT_TRUE(node.encode(page.data()));
        const std::vector<std::pair<std::string, std::uint32_t>> probes {
            { "          ", 0 },
            { "          ", 9 },
            { "AB        ", 3 },
            { "AB        ", 5 },
            { "AB        ", 6 },
            { "ABCDEFGHIJ", 3 },
            { "ABCDEFGHIZ", 0 },
            { "ABD       ", 0 },
            { "B\xE9        ", 6 },
            { "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 0xFFFFFFFFu },
        };
        for (const auto& [key, rec] : probes) {
            // The entry mode must ignore len and the prefix modes must ignore rec: the expected
            // index is computed without them, yet both are passed each time.
            for (std::size_t len : { std::size_t { 0 }, std::size_t { 1 }, std::size_t { 2 },
                     std::size_t { 3 }, std::size_t { 10 }, std::size_t { 14 } }) {
                for (Find mode : { Find::entry, Find::prefix, Find::prefixUpper }) {
                    const int want = mode == Find::entry
                        ? node.lowerBound(bytes(key), rec)
                        : node.prefixBound(bytes(key), len, mode == Find::prefixUpper);
                    // These starting values match no correct result: no index or count is
                    // negative, no key holds '?', and no stored record number is 0. An output left
                    // unset therefore fails the checks below.
                    int index = -1;
                    int count = -1;
                    std::string found(keyLen, '?');
                    std::uint32_t foundRec = 0;
                    std::string why;
                    // The return value tells whether the page is well formed, not whether
                    // something matched; a search of the empty leaf also returns true.
                    ASSERT_TRUE(CdxNode::searchLeafPage(page.data(), keyLen, ' ', mode, bytes(key), len, rec,
                        index, count, reinterpret_cast<std::uint8_t*>(found.data()), foundRec, why))
                        << why;
                    const std::string where = std::to_string(n) + " entries, '" + key + "' rec "
                        + std::to_string(rec) + " len " + std::to_string(len) + " mode "
                        + std::to_string(static_cast<int>(mode));
                    ASSERT_EQ(index, want) << where;
                    ASSERT_EQ(count, n) << where;
                    // An index equal to n means that no entry qualifies, so there is no key or
                    // record number to compare.
                    if (index < n) {
                        EXPECT_EQ(found, std::string(reinterpret_cast<const char*>(node.key(index)), keyLen))
                            << where;
                        EXPECT_EQ(foundRec, node.rec(index)) << where;
                    }
                }
            }
        }
    }
}

TEST(CdxNodeSearchTest, DamagedLeafPagesAreRefusedLikeDecode)
{
    constexpr int keyLen = 10;
    CdxNode node(512, keyLen, ' ', true);
    // The count is taken before the entry is added, which numbers the records 1 to 4.
    for (const char* k : { "AAA       ", "AAB       ", "ABBBBBB   ", "B         " })
        node.append(bytes(k), 1 + static_cast<std::uint32_t>(node.count()));
    Page sound {};
    ASSERT_TRUE(node.encode(sound.data()));
    struct Case {
        const char* what;
        std::size_t at;
        std::uint8_t value;
    };
    // Each case overwrites one byte. Byte 3 is the high half of the count, so setting it to 1
    // turns 4 entries into 260. Entries begin at byte 24, so byte 26 belongs to the first one,
    // which has no earlier key to share bytes with.
    const std::vector<Case> cases {
        { "unknown attributes", 0, 6 },
        { "entries wider than eight bytes", 23, 9 },
        { "counts wider than the entries", 21, 16 },
        { "more entries than the page holds", 3, 1 },
        { "the first entry shares bytes", static_cast<std::size_t>(24 + 2), 0xFF },
        { "keys that run into the entries", 2, 120 },
    };
    for (const Case& c : cases) {
        // A fresh copy keeps the damage of one case out of the next.
        Page page = sound;
        page[c.at] = c.value;
        CdxNode decoded(512, keyLen, ' ', true);
        std::string decodeWhy;
        const bool decodeOk = decoded.decode(page.data(), decodeWhy);
        int index = 0;
        int count = 0;
        std::uint8_t found[keyLen];
        std::uint32_t foundRec = 0;
        std::string searchWhy;
        // On the undamaged page the prefix "A" is met by the very first entry, so finding an early
        // answer must not spare the search from refusing a page that is damaged further on.
        const bool searchOk = CdxNode::searchLeafPage(page.data(), keyLen, ' ', CdxNode::LeafFind::prefix,
            bytes("A"), 1, 0, index, count, found, foundRec, searchWhy);
        EXPECT_FALSE(decodeOk) << c.what;
        EXPECT_EQ(searchOk, decodeOk) << c.what;
        EXPECT_EQ(searchWhy, decodeWhy) << c.what;
    }
}
