#pragma once
// One tag of a compound index file: a B-tree of (key, record number) entries
// ordered by key bytes (unsigned compare), then by record number, with one
// cursor.
//
// Positioning operations return the codes of Xbase.h: r4success when the
// cursor is on an entry, r4after (seek and locate: on the first entry after
// the one asked for), r4eof and r4bof when the cursor left the tag at that
// end (the cursor then has no entry); a negative e4 code when the index is
// damaged or an argument is bad (the owning CdxIndex then holds the error).
//
// Keys are passed as raw bytes of exactly keyLen() bytes; numeric and date
// keys are the 8-byte forms made by CdxKey.  A descending tag returns its
// entries in reverse order; seek then finds the first entry, in that order,
// whose key begins with the text or else is below it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/CdxPager.h"
#include "platform/xbase/CdxTagSpec.h"

namespace xbase {

class CdxLeafScan;

class CdxTag {
public:
    CdxTag(CdxPager& pager, std::uint32_t headerOffset, bool tagOfTags = false);
    ~CdxTag();
    CdxTag(const CdxTag&) = delete;
    CdxTag& operator=(const CdxTag&) = delete;

    const std::string& name() const { return m_spec.name; }
    const std::string& expression() const { return m_spec.expression; }
    const std::string& filter() const { return m_spec.filter; }
    int keyLen() const { return m_spec.keyLen; }
    char keyType() const { return m_spec.keyType; }
    bool unique() const { return m_spec.unique; }
    bool descending() const { return m_spec.descending; }
    const CdxTagSpec& spec() const { return m_spec; }
    // The collating sequence the tag header names (bytes 494-501, a name
    // such as "GENERAL" padded with zero bytes), as read; empty when none.
    const std::string& collation() const { return m_collation; }
    // True when the keys are in machine (byte) order, the only order this
    // engine writes: no name, or "MACHINE".
    bool machineOrder() const { return m_collation.empty() || m_collation == "MACHINE"; }
    std::uint32_t headerOffset() const { return m_headerOffset; }

    // Sets the key type found by evaluating the expression ('C', 'N', 'D');
    // it decides the fill byte of compressed trailing bytes (blank for
    // character keys, 0x00 for the others).  Call before the tag is used.
    void setKeyType(char type);

    // Adds an entry.  0 on success; e4unique when the tag is unique and the
    // key is already present (nothing is added); e4parm when the key does
    // not have keyLen() bytes; e4index, e4write when the file failed.
    // Entries of a tag that is not unique wait in a bounded buffer and go
    // into the tree in key order, before anything reads or changes the tree
    // and on flush (the file may lag its table until then, as the in-use
    // mark says); a failure to put them in is reported by the operation
    // that does it.
    int insert(std::string_view key, std::uint32_t recNo);
    // Puts the waiting entries into the tree; 0 or the error.
    int applyPending();
    bool hasPending() const { return !m_pending.empty(); }
    // Removes an entry.  0 on success; r4entry when no such entry exists.
    int remove(std::string_view key, std::uint32_t recNo);

    int top();
    int bottom();
    int next(); // r4success or r4eof
    int previous(); // r4success or r4bof
    // Moves n entries forward (n < 0: backward); r4eof / r4bof when the end
    // was passed (the cursor then has no entry).
    int skip(long n);
    // Seeks a text of up to keyLen() bytes: r4success on the first entry
    // whose key begins with it, r4after on the first entry above it, r4eof
    // when none follows.
    int seek(std::string_view text);
    // Places the cursor on the entry (key, recNo): r4success when present,
    // else r4after on the entry that follows it, or r4eof.
    int locate(std::string_view key, std::uint32_t recNo);

    bool hasEntry() const { return m_cursorValid; }
    // The current entry (empty / 0 when the cursor has none).
    std::string_view currentKey() const;
    std::uint32_t currentRecNo() const { return m_cursorValid ? m_curRec : 0; }

    // Where the cursor stands in tag order: 0.0 on the first entry, 1.0 on
    // the last, monotonic between (an estimate from node positions).
    double position();
    // Places the cursor near a fraction of the tag: r4success, or r4eof
    // when the tag is empty.
    int positionSet(double fraction);

    // True when the tag holds no entry.
    bool isEmpty();

    // For CdxIndex and the bulk builder.
    int readHeader();
    int writeHeader();
    void initNew(const CdxTagSpec& spec, std::uint32_t rootOffset, bool tagOfTags);
    void setName(const std::string& name)
    {
        m_spec.name = name;
        m_owner.clear();
    }
    std::uint32_t rootOffset() const { return m_root; }
    void replaceRoot(std::uint32_t root);
    bool isTagOfTags() const { return m_tagOfTags; }
    std::uint32_t headerFreeList() const { return m_freeList; }
    std::uint8_t fillByte() const { return m_spec.keyType == 'C' ? 0x20 : 0x00; }
    // Frees every node of the tree (for replacing it); the tag has no root
    // until replaceRoot.
    int freeTree();

private:
    struct Level {
        std::uint32_t node;
        int index;
        int count;
    };
    enum class Find { entry, prefix, prefixUpper };
    using Path = std::vector<Level>;

    int fail(const std::string& what);
    int insertNow(const std::uint8_t* key, std::uint32_t recNo);
    // Puts an entry into the leaf at the end of m_work, at pos (-1: where
    // it belongs there); m_workKept tells whether m_work still leads to
    // that leaf, the levels above unchanged (no split).
    int insertAt(const std::uint8_t* key, std::uint32_t recNo, int pos);
    // The highest entry left of the leaf at the end of path into
    // m_boundKey and m_boundRec (bounded false: the leaf is the first).
    int leftBound(const Path& path, bool& bounded);
    CdxPager::Ref fetch(std::uint32_t offset);
    // The node when cached, else its stored page (CdxPager::peek).
    CdxPager::Ref peek(std::uint32_t offset, const std::uint8_t*& page);
    int badKey(std::string_view key);
    // Finds the leaf entry for a key (mode), root to leaf into path;
    // changing when the caller changes the tree along the path.
    int descend(Find mode, const std::uint8_t* key, std::size_t len, std::uint32_t rec, Path& path,
        bool changing = false);
    int descendEdge(bool last, Path& path, std::size_t from);
    // Walks down from the node at, depth levels below the root, to a leaf,
    // taking at each node the entry take(count) names and recording each
    // step in path; 0, or the failure.
    template <class Take>
    int descendTaking(Path& path, std::uint32_t at, std::size_t depth, const Take& take);
    int advanceLeaf(Path& path, bool forward);
    int settle(Path& path);
    int treeEdge(bool last);
    int treeFirst() { return treeEdge(false); }
    int treeLast() { return treeEdge(true); }
    int treeNext();
    int treePrev();
    // From the edge of its leaf into the neighbouring leaf (forward: the
    // next), over the leaves' links or else along a fresh path.
    int leaveLeaf(bool forward);
    // The outcome of a move: an error as it stands, r4success, or any other
    // code (the cursor ran off the tag) as endCode with the cursor invalid.
    int endMove(int rc, int endCode);
    // Settles the cursor path and, when it stands on an entry, loads that
    // entry: r4success, a negative code, or settle's code when there is no
    // entry there.
    int settleAndLoad();
    // A seek that did not end on an entry: the cursor is invalid; an error
    // as it stands, any other outcome r4eof.
    int offTag(int rc);
    int step(bool forward);
    int revalidate();
    // Moves the cursor from the end of its leaf to the neighbouring leaf
    // (forward: the next) over the leaves' links, leaving the levels above
    // stale: r4success, a negative code, or linkNotTaken when the links do
    // not agree or lead nowhere (the path is then taken).
    static constexpr int linkNotTaken = 1;
    int followLink(bool forward);
    // followLink forward into a leaf read in its page when not cached.
    int scanLink(std::uint32_t from, std::uint32_t next);
    // Makes a stale cursor path whole again (a descent to its entry).
    int repath();
    int load(bool checkOrder, bool forward);
    void invalidate();
    int insertIntoParent(Path& path, int level, std::uint32_t leftNode, std::uint32_t rightNode);
    int moveTailToNewSibling(CdxNode& node, int split, CdxNode& sibling);
    // Moves the entries from index split on of node, at level of the path,
    // into a new sibling page (a leaf when leaf is set), lets go of both
    // and enters the pair one level up (in a new root above level 0).
    int splitOff(Path& path, int level, CdxPager::Ref node, int split, bool leaf);
    int updateMaxUpward(const Path& path, int level, const std::uint8_t* key, std::uint32_t rec);
    int removeNode(Path& path, int level);
    int collapseRoot();
    int splitLeaf(Path& path, int pos);
    // The waiting entry i against a whole key: <0, 0, >0.
    int comparePending(std::size_t i, const std::uint8_t* key, std::uint32_t rec) const;
    // How many of the waiting entries still to go in land in the leaf at
    // the end of path (counted up to limit).
    std::size_t runInto(const Path& path, std::size_t limit);
    double lastRaw();
    static double rawPosition(const Path& path);
    int freeSubtree(std::uint32_t node, int depth);

    CdxPager& m_pager;
    std::uint32_t m_headerOffset;
    CdxTagSpec m_spec;
    std::string m_collation;
    std::string m_owner; // names the tag in error messages
    std::uint32_t m_root = 0;
    std::uint32_t m_freeList = 0;
    std::vector<std::uint8_t> m_header; // the 1024 header bytes as read
    bool m_tagOfTags = false;

    Path m_path; // the cursor, root to leaf
    Path m_work; // scratch path for changes
    bool m_cursorValid = false;
    bool m_pathStale = false; // only the leaf level of m_path is sound
    // The entry the last search of a stored leaf found (at), for load.
    bool m_foundValid = false;
    Level m_foundAt {};
    std::vector<std::uint8_t> m_foundKey;
    std::uint32_t m_foundRec = 0;
    std::uint64_t m_foundGeneration = 0;
    // A leaf reached forward over the links that was not cached decoded is
    // read in its stored page (m_scan) instead; dropped whenever the leaf
    // level of m_path is made again.
    bool m_scanning = false;
    std::unique_ptr<CdxLeafScan> m_scan;
    std::string m_curKey;
    std::string m_prevKey;
    std::uint32_t m_curRec = 0;
    std::uint64_t m_cursorGeneration = 0;
    std::uint64_t m_generation = 0;
    std::vector<std::size_t> m_sizes; // scratch for splits

    // Entries waiting to go into the tree: each key without its trailing
    // fill bytes in m_pendingKeys.
    struct Pending {
        std::uint32_t at; // in m_pendingKeys
        std::uint32_t rec;
        std::uint16_t len;
    };
    std::vector<Pending> m_pending;
    std::vector<std::uint8_t> m_pendingKeys;
    std::vector<std::uint8_t> m_pendingKey; // one key made whole again
    std::vector<std::uint8_t> m_boundKey;
    std::uint32_t m_boundRec = 0;
    bool m_workKept = false;
    std::size_t m_applyAt = 0; // the waiting entry going in (those below follow)
    bool m_runSplit = false; // the last leaf split was made for a downward run
    bool m_applying = false;
};

} // namespace xbase
