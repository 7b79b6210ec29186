#pragma once
// One 512-byte node of a compact index B-tree, decoded: the keys in full
// (count x keyLen bytes), their record numbers and, for interior nodes, the
// child node offsets.  Interior entries hold the last (largest) key and
// record number of their child.  Leaves are stored compressed: per entry a
// bit-packed record number, duplicate count (bytes shared with the previous
// key) and trailing count (fill bytes cut from the end), the remaining key
// bytes packed from the end of the node towards the front.

#include <cstdint>
#include <string>
#include <vector>

namespace xbase {

class CdxNode {
public:
    static constexpr std::size_t pageSize = 512;
    static constexpr std::size_t leafHeader = 24;
    static constexpr std::size_t interiorHeader = 12;
    static constexpr std::size_t leafSpace = pageSize - leafHeader;
    static constexpr std::size_t interiorSpace = pageSize - interiorHeader;
    static constexpr std::uint32_t none = 0xFFFFFFFFu;

    CdxNode(std::uint32_t offset, int keyLen, std::uint8_t fill, bool leaf);
    // Makes this an empty node anew, keeping the memory of its entries.
    void reset(std::uint32_t offset, int keyLen, std::uint8_t fill, bool leaf);

    std::uint32_t offset() const { return m_offset; }
    int keyLen() const { return m_keyLen; }
    std::uint8_t fill() const { return m_fill; }
    bool isLeaf() const { return m_leaf; }
    bool isRoot() const { return m_root; }
    void setRoot(bool root) { m_root = root; }
    int count() const { return static_cast<int>(m_recs.size()); }
    std::uint32_t left() const { return m_left; }
    std::uint32_t right() const { return m_right; }
    void setLeft(std::uint32_t n) { m_left = n; }
    void setRight(std::uint32_t n) { m_right = n; }

    const std::uint8_t* key(int i) const { return m_keys.data() + static_cast<std::size_t>(i) * m_keyLen; }
    std::uint32_t rec(int i) const { return m_recs[static_cast<std::size_t>(i)]; }
    std::uint32_t child(int i) const { return m_children[static_cast<std::size_t>(i)]; }

    // Reads a page; false with a reason when it is not a valid node.
    bool decode(const std::uint8_t* page, std::string& error);
    // Writes the node into a page (zero-filled first); false when the
    // entries do not fit.
    bool encode(std::uint8_t* page) const;

    // First entry not below the given one; count() when all are below.
    int lowerBound(const std::uint8_t* key, std::uint32_t rec) const;
    // First entry whose key's first len bytes are >= text (upper: > text).
    int prefixBound(const std::uint8_t* text, std::size_t len, bool upper) const;

    // Leaf changes.  insertLeaf always inserts and tells whether the leaf
    // still fits its page (else it must be split).
    bool insertLeaf(int pos, const std::uint8_t* key, std::uint32_t rec);
    bool canAppendLeaf(const std::uint8_t* key, std::uint32_t rec) const;
    // Appends a leaf entry when it fits the page, measuring it once; false
    // (node unchanged) when it does not.
    bool tryAppendLeaf(const std::uint8_t* key, std::uint32_t rec);
    void removeAt(int pos);
    // Interior changes.
    bool canInsertInterior() const;
    void insertInterior(int pos, const std::uint8_t* key, std::uint32_t rec, std::uint32_t child);
    void setInteriorEntry(int pos, const std::uint8_t* key, std::uint32_t rec);
    void setChild(int pos, std::uint32_t child) { m_children[static_cast<std::size_t>(pos)] = child; }

    // Moves entries [from, count) to the end of an empty node of the same kind.
    void moveTailTo(int from, CdxNode& to);
    // Appends an entry at the end (leaf or interior; no capacity check).
    void append(const std::uint8_t* key, std::uint32_t rec, std::uint32_t child = 0);
    // Bytes the leaf needs in the page, entries plus key data.
    std::size_t leafBytes() const;
    // Whether the leaf fits its page.
    bool leafFits() const { return leafBytes() <= leafSpace; }
    std::size_t interiorCapacity() const { return interiorSpace / (static_cast<std::size_t>(m_keyLen) + 8); }
    void clear();
    // Bytes of memory the decoded node holds.
    std::size_t memoryBytes() const;

    // Bytes of key data stored for key after prev (prev nullptr: first entry).
    std::size_t storedLen(const std::uint8_t* prev, const std::uint8_t* key) const;
    // The bytes key shares with prev (dup; 0 without prev) and the fill
    // bytes that end it (trail).
    void compression(
        const std::uint8_t* prev, const std::uint8_t* key, std::size_t& dup, std::size_t& trail) const;
    // Leaf: the key bytes entry i stores after the one before it, and those
    // it would store as the first entry of a node (kept as entries change).
    std::size_t storedAt(int i) const
    {
        return static_cast<std::size_t>(m_keyLen) - m_dup[static_cast<std::size_t>(i)]
            - m_trail[static_cast<std::size_t>(i)];
    }
    std::size_t storedAlone(int i) const
    {
        return static_cast<std::size_t>(m_keyLen) - m_trail[static_cast<std::size_t>(i)];
    }
    static int bitsFor(std::uint64_t value);
    // Bytes per leaf entry for a largest record number (at least three).
    int entryBytes(std::uint32_t maxRec) const;

    // Searches of a stored interior page, as lowerBound and prefixBound on
    // the decoded node (a descent reads the upper levels of a tree without
    // decoding them).  checkInterior tells whether a page is an interior
    // node decode would take, with the same reasons when not.
    static bool pageIsLeaf(const std::uint8_t* page) { return (page[0] & 2) != 0; }
    static bool checkInterior(const std::uint8_t* page, int keyLen, std::string& error);
    // The entry count of a stored page (leaf or interior).
    static int pageCount(const std::uint8_t* page) { return page[2] | (page[3] << 8); }
    static std::uint32_t interiorChild(const std::uint8_t* page, int keyLen, int i);
    static int interiorLowerBound(
        const std::uint8_t* page, int keyLen, const std::uint8_t* key, std::uint32_t rec);
    static int interiorPrefixBound(
        const std::uint8_t* page, int keyLen, const std::uint8_t* text, std::size_t len, bool upper);

    // Searches a stored leaf page without decoding it, as lowerBound
    // (upper: prefixBound with upper; prefix: prefixBound) would on the
    // decoded node, reading the entries in order and checking the whole
    // page as decode does.  index receives the entry found (count when
    // none), count the entries; the entry's key (keyLen bytes) goes to
    // found and its record number to foundRec.  False with the reason when
    // the page is not a valid leaf.
    enum class LeafFind { entry, prefix, prefixUpper };
    static bool searchLeafPage(const std::uint8_t* page, int keyLen, std::uint8_t fill, LeafFind mode,
        const std::uint8_t* key, std::size_t len, std::uint32_t rec, int& index, int& count,
        std::uint8_t* found, std::uint32_t& foundRec, std::string& error);

    // Cache bookkeeping (CdxPager).
    bool dirty = false;
    int pins = 0;
    // Neighbours in the pager's use order (most recent first) and the bytes
    // the pager counts for the node.
    CdxNode* newer = nullptr;
    CdxNode* older = nullptr;
    std::size_t counted = 0;

private:
    void recomputeLeaf();
    // The fill bytes that end a key.
    std::size_t trailOf(const std::uint8_t* key) const;
    // The leading bytes key shares with prev, up to limit.
    static std::size_t sharedOf(const std::uint8_t* prev, const std::uint8_t* key, std::size_t limit);
    // Measures leaf entry i against entry i - 1 (its cut count is known).
    void measureShared(int i);

    std::uint32_t m_offset;
    int m_keyLen;
    std::uint8_t m_fill;
    bool m_leaf;
    bool m_root = false;
    std::uint32_t m_left = none;
    std::uint32_t m_right = none;
    std::vector<std::uint8_t> m_keys;
    std::vector<std::uint32_t> m_recs;
    std::vector<std::uint32_t> m_children;
    // Leaf: per entry the bytes shared with the entry before and the fill
    // bytes cut from its end, as the page stores them.
    std::vector<std::uint8_t> m_dup;
    std::vector<std::uint8_t> m_trail;
    std::size_t m_stored = 0; // leaf: key bytes stored
    std::uint32_t m_maxRec = 0; // leaf: not below the largest record number
};

} // namespace xbase
