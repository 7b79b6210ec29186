#pragma once
// The page layer of a compound index file: the open file, a bounded cache of
// decoded nodes backed by a bounded cache of encoded pages (a node leaving
// the first is kept as its page in the second; changed pages reach the file
// on flush or when the page cache drops them), page allocation (free list,
// end of file) and the file's error state.  Once damage was found the pager
// refuses every write.

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/xbase/CdxFile.h"
#include "platform/xbase/CdxNode.h"
#include "platform/xbase/CdxPageCache.h"

namespace xbase {

class CdxPager {
public:
    // A pinned node: it stays in the cache while the reference lives.
    class Ref {
    public:
        Ref() = default;
        explicit Ref(CdxNode* node)
            : m_node(node)
        {
            if (m_node)
                ++m_node->pins;
        }
        ~Ref() { reset(); }
        Ref(const Ref&) = delete;
        Ref& operator=(const Ref&) = delete;
        Ref(Ref&& o) noexcept
            : m_node(o.m_node)
        {
            o.m_node = nullptr;
        }
        Ref& operator=(Ref&& o) noexcept
        {
            if (this != &o) {
                reset();
                m_node = o.m_node;
                o.m_node = nullptr;
            }
            return *this;
        }
        void reset()
        {
            if (m_node)
                --m_node->pins;
            m_node = nullptr;
        }
        CdxNode* operator->() const { return m_node; }
        CdxNode& operator*() const { return *m_node; }
        explicit operator bool() const { return m_node != nullptr; }
        CdxNode* get() const { return m_node; }

    private:
        CdxNode* m_node = nullptr;
    };

    // cacheBytes bounds the memory of the cached nodes and pages together:
    // a sixteenth for decoded nodes (the few on the paths in use), five for
    // encoded pages, which hold six times as many nodes or more in the same
    // room, and the other ten for entries waiting to go into the trees,
    // shared among the tags.  A tree too large for the cache is met again
    // mostly in pages that were dropped, so the room does more as waiting
    // entries: the more wait, the more of them share a leaf and the path to
    // it when they go in.  What of those ten the waiting entries do not hold
    // at the moment is lent to the pages, and taken back (pages written out
    // and dropped) before the entries grow into it.
    CdxPager(std::unique_ptr<CdxFile> file, std::size_t cacheBytes);
    ~CdxPager();
    CdxPager(const CdxPager&) = delete;
    CdxPager& operator=(const CdxPager&) = delete;

    CdxFile& file() { return *m_file; }
    // Bytes each tag may hold in entries waiting to go into its tree.
    std::size_t pendingBytes() const
    {
        return std::max<std::size_t>(m_pendingBytes / std::max<std::size_t>(m_pendingTags, 1), 4 * 1024);
    }
    // The number of tags sharing the room for waiting entries.
    void setPendingTags(std::size_t tags) { m_pendingTags = tags; }
    // A tag's waiting entries grew (delta > 0) or were let go (delta < 0) by
    // delta bytes.  The page cache gives room back before the entries take
    // it, a lent stretch at a time, and is lent it again once they are gone.
    void notePending(std::ptrdiff_t delta)
    {
        m_pendingHeld = static_cast<std::size_t>(
            std::max<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(m_pendingHeld) + delta, 0));
        if (m_pendingHeld > m_pendingKept || m_pendingHeld + 2 * m_lendStep < m_pendingKept)
            relend();
    }
    // The bytes the page cache may hold now.
    std::size_t pageRoom() const { return m_pages.slotCount() * CdxPageCache::pageSize; }
    bool readOnly() const { return m_file->readOnly(); }
    std::uint64_t end() const { return m_end; }

    // Reads a node of a tag with the given key length; an empty Ref and the
    // error set (e4index) when the offset or the node is invalid.
    Ref fetch(std::uint32_t offset, int keyLen, std::uint8_t fill, const std::string& owner);
    // For a search that changes nothing: the node when it is cached
    // (page nullptr), else an empty Ref and its stored page in page, read
    // into the page cache as fetch does (valid until the next call on the
    // pager).  Both empty, with the error set, when it cannot be read.
    Ref peek(std::uint32_t offset, int keyLen, std::uint8_t fill, const std::string& owner,
        const std::uint8_t*& page);
    // For a scan along the leaves: the node when it is cached, else an
    // empty Ref and its stored page copied into buf (from the page cache,
    // else from the file, kept in the page cache only while it has room or
    // when read ahead, so that a long scan leaves the caches to other
    // work); copied tells which.  Empty with copied false, and the error set, when it cannot be
    // read.
    Ref scan(std::uint32_t offset, int keyLen, std::uint8_t fill, const std::string& owner, std::uint8_t* buf,
        bool& copied);
    // A new empty node, from the free list or the end of the file.
    Ref allocate(int keyLen, std::uint8_t fill, bool leaf);
    // Returns a node's page to the free list.
    int release(std::uint32_t offset);
    // Reserves pages at the end of the file (tag headers); the offset.
    std::uint32_t reserve(std::size_t pages);
    // Writes a node past both caches (bulk builds, which make nodes in file
    // order): staged in a window of adjacent pages whose filled stretches
    // each reach the file in one write, before anything of the file is read,
    // when a node falls outside the window and on flush.
    int writeDirect(const CdxNode& node);

    std::uint32_t freeHead() const { return m_freeHead; }
    void setFreeHead(std::uint32_t head) { m_freeHead = head; }

    // Writes every changed node; e4write on failure.
    int flush();

    // The in-use mark: a byte of the first header that is set on disk before
    // the first change after an open or a flush reaches the file, and
    // cleared once a flush has written everything.  A file found with it set
    // was not closed cleanly and may lag its table.
    static constexpr std::uint64_t inUseOffset = 16;
    int markInUse();
    // Clears the mark after a complete flush; with sync the file reaches the
    // disk before and after the mark is cleared.
    int clearInUse(bool sync);
    bool inUse() const { return m_inUse; }
    // Sets the mark even in a damaged file (which is otherwise never
    // written), so that the next open rebuilds it.
    void markForRebuild();
    // Drops every node (after a flush); changed nodes are lost.
    void dropAll();
    // Header bytes: read (validated against the file size) and written.
    int readBytes(std::uint64_t offset, void* buf, std::size_t len);
    int writeBytes(std::uint64_t offset, const void* buf, std::size_t len);

    // Whether an offset may hold a node (aligned, past the first header,
    // within the file).
    bool validNodeOffset(std::uint32_t offset) const;

    int fail(int code, const std::string& text);
    bool damaged() const { return m_damaged; }
    int errorCode() const { return m_errorCode; }
    const std::string& errorString() const { return m_errorText; }
    void clearError();
    // Checks that a change may be made: 0, or the reason it may not.
    int checkWritable();

private:
    void evict(std::size_t target);
    // Sizes the page cache to its own share and what the waiting entries
    // leave of theirs.
    void relend();
    // A new node object, reusing one dropped from the cache when there is.
    std::unique_ptr<CdxNode> makeNode(std::uint32_t offset, int keyLen, std::uint8_t fill, bool leaf);
    void keep(std::unique_ptr<CdxNode> node, std::size_t estimate);
    // The use order: a node met moves to the front; eviction takes from the
    // back.
    void linkFront(CdxNode* node);
    void unlink(CdxNode* node);
    // Counts a node's present size (nodes grow while they are changed).
    void recount(CdxNode* node);
    // Drops a node from the cache (unlinked, forgotten, kept for reuse).
    void discard(std::unordered_map<std::uint32_t, std::unique_ptr<CdxNode>>::iterator it);
    int writeNode(CdxNode& node);
    // A page from the page cache or the file; false when it cannot be read.
    bool readPage(std::uint32_t offset, std::uint8_t* buf);
    // Reads a page missing from both caches into m_page and the page cache;
    // false when it cannot be read.
    bool readMissed(std::uint32_t offset);
    // A node already decoded (the most recent at its slot, or one kept).
    bool isDecoded(std::uint32_t offset) const;
    // False, with the owner's message, when offset names no node of the file.
    bool checkOffset(std::uint32_t offset, const std::string& owner);
    // Records that the node at offset could not be read.
    void failRead(std::uint32_t offset, const std::string& owner);
    // Whether a miss lies a few pages after the one before (pages are then
    // read ahead).
    bool missFollows(std::uint32_t offset) const
    {
        return m_lastMiss != noMiss && offset > m_lastMiss
            && offset - m_lastMiss <= nearPages * CdxNode::pageSize;
    }
    // Writes out and forgets cached pages overlapping a byte range that is
    // read or written directly; 0 or e4write.
    int settleRange(std::uint64_t offset, std::size_t len);
    bool writePages(std::uint32_t offset, const std::uint8_t* data, std::size_t len);
    // Writes the staged run of built pages; 0 or the error.
    int settleBuild();

    std::unique_ptr<CdxFile> m_file;
    CdxPageCache m_pages;
    std::size_t m_capacity; // bytes
    std::size_t m_pendingBytes; // for all tags
    std::size_t m_pendingTags = 1;
    // Pages and waiting entries share m_pagesAndPending bytes: the page cache
    // holds at most that less m_pendingKept, which stays at or above what the
    // entries hold (m_pendingHeld), a step ahead of it (a sixteenth of the
    // entries' room, 4 to 64 KiB, in whole pages).
    std::size_t m_pagesAndPending;
    std::size_t m_lendStep;
    std::size_t m_pendingHeld = 0;
    std::size_t m_pendingKept = 0;
    std::size_t m_cachedBytes = 0;
    std::unordered_map<std::uint32_t, std::unique_ptr<CdxNode>> m_nodes;
    // The last node seen per slot, before the map is asked (upper levels of
    // the trees are met on every descent).
    static constexpr std::size_t recentSlots = 256;
    std::array<CdxNode*, recentSlots> m_recent {};
    static std::size_t slotOf(std::uint32_t offset) { return (offset / 512) % recentSlots; }
    void forget(const CdxNode* node)
    {
        if (m_recent[slotOf(node->offset())] == node)
            m_recent[slotOf(node->offset())] = nullptr;
    }
    // Nodes dropped from the cache, kept for reuse (saves their allocations).
    static constexpr std::size_t maxSpareNodes = 64;
    std::vector<std::unique_ptr<CdxNode>> m_spare;
    CdxNode* m_newest = nullptr;
    CdxNode* m_oldest = nullptr;
    std::uint64_t m_end = 0;
    std::uint32_t m_freeHead = 0;
    bool m_damaged = false;
    bool m_inUse = false;
    int m_errorCode = 0;
    std::string m_errorText;
    std::vector<std::uint8_t> m_page;
    // Reading ahead after misses in file order (64 KiB at once).
    static constexpr std::size_t aheadPages = 128;
    static constexpr std::size_t nearPages = 16;
    static constexpr std::uint64_t noMiss = ~std::uint64_t { 0 };
    std::uint64_t m_lastMiss = noMiss;
    std::vector<std::uint8_t> m_ahead;
    // Built pages not yet written: the window of pages from m_buildStart on,
    // with the ones staged marked.
    static constexpr std::size_t buildPages = 128;
    std::vector<std::uint8_t> m_build;
    std::bitset<buildPages> m_buildFilled;
    std::uint32_t m_buildStart = 0;
};

} // namespace xbase
