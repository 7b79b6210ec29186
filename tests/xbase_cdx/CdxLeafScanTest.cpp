// Leaves read in their stored pages, and cursors stepping along the leaves'
// chain: they must give exactly what the decoded nodes and the tree give.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "CdxTestUtil.h"
#include "TestSupport.h"
#include "platform/xbase/CdxIndex.h"
#include "platform/xbase/CdxLeafScan.h"
#include "platform/xbase/CdxNode.h"
#include "platform/xbase/Xbase.h"

using namespace cdxtest;
using xbase::CdxIndex;
using xbase::CdxLeafScan;
using xbase::CdxNode;
using xbase::CdxTag;
using xbase::CdxTagSpec;

namespace {

// Checks two ways of reading leaves against a slower reference. The first tests encode a node into
// a scan's page buffer and expect the scan to give the same entries, or to refuse a damaged page
// with the same reason, as the decoded node. The later ones build a tag over many leaves in a
// temporary file, together with a sorted model of its entries. Cursor steps, changes and whole
// walks must then agree with that model, even when a neighbour pointer in the file is wrong.
const std::uint8_t* bytes(const std::string& s)
{
    return reinterpret_cast<const std::uint8_t*>(s.data());
}

// Reduces a comparison to -1, 0 or 1, since memcmp fixes only the sign of its result and not its
// size.
int sign(int v)
{
    return (v > 0) - (v < 0);
}

// Orders by key bytes, then by record number. The length comes from a, so b must be at least as
// long.
int compareEntries(const std::string& a, std::uint32_t ra, const std::string& b, std::uint32_t rb)
{
    if (const int c = std::memcmp(a.data(), b.data(), a.size()); c != 0)
        return sign(c);
    // Compared rather than subtracted: the numbers are unsigned, and 1 - 2 would wrap to a large
    // value.
    return ra < rb ? -1 : (ra > rb ? 1 : 0);
}

// Sorted entries that fill one leaf: shared prefixes, fill bytes at the
// end, bytes below and above the fill byte, repeated keys.
std::vector<Entry> leafEntries(int keyLen, std::uint8_t fill, unsigned seed)
{
    // A given seed yields the same entries on every run, so a failure can be repeated.
    std::mt19937 rng(seed);
    const char alphabet[] = { 'A', 'B', 'M', static_cast<char>(fill), static_cast<char>(fill - 1),
        static_cast<char>(fill + 1), '\xE9', '\0' };
    Model model;
    // Counts distinct pairs of key and record. With one-byte keys only a few keys exist, and it is
    // the wide range of record numbers that lets the loop reach 400.
    while (model.size() < 400) {
        std::string key(static_cast<std::size_t>(keyLen), static_cast<char>(fill));
        // Anything from no bytes to the whole key is overwritten; the rest stays fill, which gives
        // keys with long, short and no trailing fill.
        const std::size_t used = rng() % (static_cast<std::size_t>(keyLen) + 1);
        for (std::size_t i = 0; i < used; ++i)
            key[i] = alphabet[rng() % sizeof alphabet];
        model.emplace(key, 1 + rng() % 300000);
    }
    return { model.begin(), model.end() };
}

CdxNode fullLeaf(const std::vector<Entry>& entries, int keyLen, std::uint8_t fill)
{
    CdxNode node(1024, keyLen, fill, true);
    // Stops at the first refusal, so the node holds an unbroken run from the start of the sorted
    // entries, usually fewer than were offered.
    for (const auto& [key, rec] : entries)
        if (!node.tryAppendLeaf(bytes(key), rec))
            break;
    return node;
}

} // namespace

TEST(CdxLeafScanTest, StoredLeavesGiveTheEntriesOfTheDecodedNode)
{
    struct Case {
        int keyLen;
        std::uint8_t fill;
    };
    for (const Case c : { Case { 1, ' ' }, Case { 8, 0x00 }, Case { 10, ' ' }, Case { 116, ' ' },
             Case { 240, ' ' }, Case { 12, 0x00 } }) {
        for (unsigned seed = 1; seed <= 3; ++seed) {
            const auto entries = leafEntries(c.keyLen, c.fill, seed);
            const CdxNode node = fullLeaf(entries, c.keyLen, c.fill);
            ASSERT_GT(node.count(), 1);
            CdxLeafScan scan;
            // The page is written straight into the scan's own buffer, so this has to come before
            // open, which examines that buffer.
            ASSERT_TRUE(node.encode(scan.buffer()));
            std::string why;
            ASSERT_TRUE(scan.open(c.keyLen, c.fill, why)) << why;
            ASSERT_TRUE(scan.isLeaf());
            ASSERT_EQ(scan.count(), node.count());
            // Entry 0 is made whole from any key; each later one from the one before.
            std::string key(static_cast<std::size_t>(c.keyLen), '\x7F');
            std::uint32_t rec = 0;
            for (int i = 0; i < node.count(); ++i) {
                const std::string want(
                    reinterpret_cast<const char*>(node.key(i)), static_cast<std::size_t>(c.keyLen));
                // At this point key and rec still hold entry i - 1, so the comparison must run
                // before rebuild overwrites them.
                if (i > 0) {
                    ASSERT_EQ(sign(scan.compareWith(i, bytes(key), rec)),
                        compareEntries(want, node.rec(i), key, rec))
                        << c.keyLen << " entry " << i;
                }
                // Against a key that is not the one before: a higher and a lower probe.
                if (i == 0) {
                    for (const std::string& probe :
                        { std::string(key.size(), '\xFF'), std::string(key.size(), '\0') })
                        ASSERT_EQ(sign(scan.compareWith(0, bytes(probe), 5)),
                            compareEntries(want, node.rec(0), probe, 5));
                }
                // Works in place: the bytes that entry i shares with its predecessor are taken
                // from what key already holds, so entries cannot be skipped.
                scan.rebuild(i, reinterpret_cast<std::uint8_t*>(key.data()));
                rec = scan.rec(i);
                ASSERT_EQ(key, want) << c.keyLen << " entry " << i;
                ASSERT_EQ(rec, node.rec(i));
            }
            // The same entry compares equal to itself.
            EXPECT_EQ(scan.compareWith(node.count() - 1, bytes(key), rec), 0);
        }
    }
}

TEST(CdxLeafScanTest, DamagedPagesAreRefusedForTheReasonsDecodeGives)
{
    constexpr int keyLen = 10;
    const CdxNode node = fullLeaf(leafEntries(keyLen, ' ', 9), keyLen, ' ');
    std::array<std::uint8_t, CdxNode::pageSize> good {};
    ASSERT_TRUE(node.encode(good.data()));
    // Each case patches a good page in place. The lambdas capture nothing, which lets them be
    // stored as plain function pointers.
    struct Damage {
        const char* name;
        void (*apply)(std::uint8_t* page);
        const char* reason; // nullptr: still a valid node
    };
    const Damage damages[] = {
        { "attributes", [](std::uint8_t* p) { p[0] = 9; }, "bad node attributes" },
        { "bytesPerEntry", [](std::uint8_t* p) { p[23] = 0; }, "bad entry layout in a leaf node" },
        { "recordBits", [](std::uint8_t* p) { p[20] = 40; }, "bad entry layout in a leaf node" },
        { "bitsPastEntry", [](std::uint8_t* p) { p[21] = 16; }, "bad entry layout in a leaf node" },
        { "tooManyKeys", [](std::uint8_t* p) { p[2] = 0xFF; }, "bad key count in a leaf node" },
        { "firstEntryShares",
            [](std::uint8_t* p) {
                // The record number fills the lowest p[20] bits of an entry, and the shared count
                // comes next. Entry 0 has no predecessor to share with, so any count but zero is
                // invalid. With 20 record bits, the bit set is bit 4 of byte 26.
                const int bit = p[20]; // the lowest bit of entry 0's shared count
                p[24 + bit / 8] = static_cast<std::uint8_t>(p[24 + bit / 8] | (1 << (bit % 8)));
            },
            "bad compressed entry in a leaf node" },
        { "keyDataOverflows",
            [](std::uint8_t* p) {
                // Every entry keeps its whole key: the data no longer fits.
                const int bpe = p[23];
                const int n = p[2] | (p[3] << 8);
                for (int i = 0; i < n; ++i) {
                    std::uint64_t v = 0;
                    // Entries are stored low byte first, so the value is gathered from the highest
                    // byte down.
                    for (int b = bpe - 1; b >= 0; --b)
                        v = (v << 8) | p[24 + i * bpe + b];
                    // Keeps the record number and zeroes the shared and trailing counts above it,
                    // so each entry now claims all 10 bytes of its key.
                    v &= (1ull << p[20]) - 1;
                    for (int b = 0; b < bpe; ++b)
                        p[24 + i * bpe + b] = static_cast<std::uint8_t>(v >> (8 * b));
                }
            },
            "key data overflows a leaf node" },
        { "interiorCount",
            [](std::uint8_t* p) {
                // Clearing the attributes turns the leaf into an interior node. A count of zero is
                // refused there, while the next case shows that a count of one is accepted.
                p[0] = 0;
                p[2] = 0;
                p[3] = 0;
            },
            "bad key count in an interior node" },
        { "interiorValid",
            [](std::uint8_t* p) {
                p[0] = 0;
                p[2] = 1;
                p[3] = 0;
            },
            nullptr },
        { "untouched", [](std::uint8_t*) {}, nullptr },
    };
    for (const Damage& d : damages) {
        CdxLeafScan scan;
        std::memcpy(scan.buffer(), good.data(), good.size());
        d.apply(scan.buffer());
        CdxNode decoded(1024, keyLen, ' ', true);
        std::string decodeWhy;
        // The decoder sets the standard. Its own reason is checked first, so the scan is never
        // compared with an unexpected refusal.
        const bool decodes = decoded.decode(scan.buffer(), decodeWhy);
        ASSERT_EQ(decodeWhy, d.reason ? d.reason : "") << d.name;
        std::string scanWhy;
        EXPECT_EQ(scan.open(keyLen, ' ', scanWhy), decodes) << d.name;
        EXPECT_EQ(scanWhy, decodeWhy) << d.name;
        // After a refusal the kind of node means nothing, so it is compared only for accepted
        // pages.
        if (decodes) {
            EXPECT_EQ(scan.isLeaf(), decoded.isLeaf()) << d.name;
        }
    }
}

namespace {

CdxTagSpec nameSpec()
{
    CdxTagSpec s;
    s.name = "NAME";
    s.expression = "KEY_NAME";
    s.filter = ".NOT. DELETED()";
    s.keyLen = 116;
    s.keyType = 'C';
    return s;
}

// Spreads consecutive numbers over the key range so that inserts do not arrive in order: 1 gives
// 7919, and 13 gives 102947 % 100003 = 2944, which sorts before it. As 100003 is prime, the
// numbers below it all get different keys.
std::string nameKey(std::uint32_t v)
{
    std::string key = "SMITH,JOHN" + std::to_string(v * 7919 % 100003);
    key.resize(116, ' ');
    return key;
}

// Offsets of the tag's leaves, first to last, found from the root in the
// file's bytes.
std::vector<std::uint32_t> leafChain(const std::string& file, std::uint32_t root, int keyLen)
{
    // Child pointers are stored high byte first. Each char is made unsigned before widening, or a
    // byte above 127 would be sign-extended and spoil the upper bits.
    auto big32 = [&](std::size_t at) {
        return (static_cast<std::uint32_t>(static_cast<std::uint8_t>(file[at])) << 24)
            | (static_cast<std::uint32_t>(static_cast<std::uint8_t>(file[at + 1])) << 16)
            | (static_cast<std::uint32_t>(static_cast<std::uint8_t>(file[at + 2])) << 8)
            | static_cast<std::uint32_t>(static_cast<std::uint8_t>(file[at + 3]));
    };
    std::uint32_t at = root;
    // Bit 2 of the first byte marks a leaf. Until one is reached, this takes the first entry's
    // child pointer, which follows the key and a four-byte record number.
    while ((static_cast<std::uint8_t>(file[at]) & 2) == 0)
        at = big32(at + CdxNode::interiorHeader + static_cast<std::size_t>(keyLen) + 4);
    std::vector<std::uint32_t> chain;
    // The cap ends the loop should the pointers form a ring.
    for (; at != CdxNode::none && chain.size() < 100000; at = get32(file, at + 8))
        chain.push_back(at);
    return chain;
}

// Holds the file, the entries it should contain and the tag's root offset. The path is initialised
// from the folder, so the folder must be declared first.
class CdxLeafChainTest : public ::testing::Test {
protected:
    // A tag of long keys over many leaves, written and closed.
    void build(std::uint32_t entries)
    {
        CdxIndex index;
        ASSERT_EQ(index.create(m_path, { nameSpec() }), 0) << index.errorString();
        CdxTag& tag = *index.tag("NAME");
        for (std::uint32_t r = 1; r <= entries; ++r) {
            ASSERT_EQ(tag.insert(nameKey(r), r), 0) << index.errorString();
            m_model.emplace(nameKey(r), r);
        }
        // Read after the last insert, as leafChain has to start from the root of the finished
        // tree.
        m_root = tag.rootOffset();
        ASSERT_EQ(index.close(), 0) << index.errorString();
    }

    kftest::TempFolder m_dir;
    std::string m_path = m_dir.str() + "n.cdx";
    Model m_model;
    std::uint32_t m_root = 0;
};

} // namespace

// Steps forward and back mixed with changes before, at and after the
// cursor, in a cache too small to keep the tag: the cursor must move as
// through the model, whether its leaf was read in its page or decoded.
TEST_F(CdxLeafChainTest, StepsTurnsAndChangesMatchTheModel)
{
    build(3000);
    CdxIndex index;
    index.setCacheBytes(16 * 1024);
    ASSERT_EQ(index.open(m_path, false), 0) << index.errorString();
    CdxTag& tag = *index.tag("NAME");
    tag.setKeyType('C');
    std::mt19937 rng(3);
    ASSERT_EQ(tag.top(), r4success);
    // Where the cursor should stand. The entry may later be removed from the model, but its key
    // and record still mark the place from which the next step is reckoned.
    Entry at { std::string(tag.currentKey()), tag.currentRecNo() };
    ASSERT_EQ(at, *m_model.begin());
    // Above the 3000 records built, so an inserted pair is always new even when its key already
    // exists.
    std::uint32_t nextRec = 5000;
    int positions = 0;
    for (int i = 0; i < 20000; ++i) {
        // Out of 100 draws about 70 step forward, 15 step back, 7 insert, 6 remove and 2 check the
        // position.
        const unsigned op = rng() % 100;
        if (op < 70) {
            // Finds the first entry after the cursor's place whether or not the cursor's own entry
            // still exists.
            const auto it = m_model.upper_bound(at);
            const int rc = op % 2 == 0 ? tag.next() : tag.skip(1);
            if (it == m_model.end()) {
                ASSERT_EQ(rc, r4eof) << i;
                // The step ran off the end, so the cursor is put back on the last entry, and the
                // model's place with it.
                ASSERT_EQ(tag.bottom(), r4success);
                at = *m_model.rbegin();
                continue;
            }
            ASSERT_EQ(rc, r4success) << i << ": " << index.errorString();
            at = *it;
        } else if (op < 85) {
            // The first entry not below the cursor's place; the one before it is the expected
            // target, even if the cursor's own entry is gone.
            auto it = m_model.lower_bound(at);
            const int rc = tag.previous();
            if (it == m_model.begin()) {
                ASSERT_EQ(rc, r4bof) << i;
                ASSERT_EQ(tag.top(), r4success);
                at = *m_model.begin();
                continue;
            }
            ASSERT_EQ(rc, r4success) << i << ": " << index.errorString();
            at = *std::prev(it);
        } else if (op < 92) {
            const std::string key = nameKey(rng() % 6000);
            ASSERT_EQ(tag.insert(key, nextRec), 0);
            m_model.emplace(key, nextRec++);
            // The place is left as it was: an insert must not move the cursor, and the next step
            // shows whether it did.
            continue;
        } else if (op < 98 && m_model.size() > 1) {
            // Any entry, now and then the cursor's own.
            auto it = m_model.find(at);
            // Even draws pick a random entry. Odd ones take the cursor's own, unless it has been
            // removed already.
            if (op % 2 == 0 || it == m_model.end()) {
                it = m_model.begin();
                std::advance(it, static_cast<long>(rng() % m_model.size()));
            }
            // The tag goes first, because erasing from the model invalidates the iterator that
            // supplies the key.
            ASSERT_EQ(tag.remove(it->first, it->second), 0);
            m_model.erase(it);
            continue;
        } else if (m_model.count(at) == 1) {
            // Where the cursor stands needs the way down to its leaf: the
            // same as found by a search for its entry.
            const double p = tag.position();
            ASSERT_EQ(tag.locate(at.first, at.second), r4success) << i;
            ASSERT_EQ(tag.position(), p) << i;
            ++positions;
        } else {
            continue;
        }
        ASSERT_EQ(std::string(tag.currentKey()), at.first) << i;
        ASSERT_EQ(tag.currentRecNo(), at.second) << i;
    }
    // Makes sure the rare position branch really ran; about 400 draws out of 20000 are meant for
    // it.
    EXPECT_GT(positions, 50);
    ASSERT_EQ(walk(tag), std::vector<Entry>(m_model.begin(), m_model.end()));
    EXPECT_FALSE(index.hasError()) << index.errorString();
}

// A leaf whose pointer to its right neighbour is wrong (another leaf, none,
// outside the file, an interior node): the walk follows the tree, whole and
// in order.
TEST_F(CdxLeafChainTest, AWrongNeighbourPointerLeavesTheWalkWhole)
{
    build(1500);
    const std::string good = slurp(m_path);
    const std::vector<std::uint32_t> chain = leafChain(good, m_root, 116);
    // Leaves 1, 2 and 4 are used below, and the damaged one must have plenty of leaves after it
    // for a cut walk to show.
    ASSERT_GE(chain.size(), 8u);
    const std::uint32_t bad = chain[2];
    // In turn: a leaf further on, the left neighbour, the end marker, an offset past the file, the
    // root, and the leaf itself. The second and the last would send a walk that trusted them round
    // in circles.
    const std::uint32_t pointers[] = { chain[4], chain[1], CdxNode::none, 0x7FFFFE00u, m_root, bad };
    for (const std::uint32_t to : pointers) {
        // Starts from the good bytes each time, so just one pointer is wrong.
        std::string file = good;
        put32(file, bad + 8, to);
        spit(m_path, file);
        // Run with a cache too small for the tag and with a roomy one, since the walk must not
        // depend on which pages are still in memory.
        for (const std::size_t cache : { std::size_t { 16 * 1024 }, std::size_t { 8 * 1024 * 1024 } }) {
            CdxIndex index;
            index.setCacheBytes(cache);
            ASSERT_EQ(index.open(m_path, true), 0) << index.errorString();
            CdxTag& tag = *index.tag("NAME");
            tag.setKeyType('C');
            EXPECT_EQ(walk(tag), std::vector<Entry>(m_model.begin(), m_model.end()))
                << to << " cache " << cache;
            auto back = walk(tag, true);
            std::reverse(back.begin(), back.end());
            EXPECT_EQ(back, std::vector<Entry>(m_model.begin(), m_model.end())) << to;
            // The wrong pointer must not be reported as an error either.
            EXPECT_FALSE(index.hasError()) << index.errorString();
        }
    }
}
