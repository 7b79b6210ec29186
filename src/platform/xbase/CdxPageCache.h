#pragma once
// A bounded write-back cache of encoded 512-byte index pages, kept behind
// the cache of decoded nodes: a node dropped from there is kept here as its
// page, so taking it back costs a decode instead of a read, and writing it
// out waits for the next flush (or for its page to be dropped here).
// Memory is fixed-size slots in small chunks plus an open-addressing table,
// both grown as pages come and bounded by the budget; pages are replaced in
// clock (second chance) order.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace xbase {

class CdxPageCache {
public:
    static constexpr std::size_t pageSize = 512;
    // Writes pages (len a multiple of pageSize) at a file offset; false on
    // failure (the pages then stay cached and dirty).
    using Writer = std::function<bool(std::uint32_t offset, const std::uint8_t* data, std::size_t len)>;

    CdxPageCache(std::size_t capacityBytes, Writer writer);
    CdxPageCache(const CdxPageCache&) = delete;
    CdxPageCache& operator=(const CdxPageCache&) = delete;

    // The cached page at offset, or nullptr; valid until the next change.
    const std::uint8_t* find(std::uint32_t offset);
    // Whether a page is cached (without counting it as used).
    bool contains(std::uint32_t offset) const { return m_table[probe(offset)] != emptySlot; }
    // Stores a page (replacing a cached one); a dirty page is written on
    // flush or when it is replaced.  False when a replaced page could not
    // be written (nothing was stored then, unless the page was cached).
    bool put(std::uint32_t offset, const std::uint8_t* page, bool dirty);
    // Forgets a page without writing it.
    void erase(std::uint32_t offset);
    // Writes a dirty page now and forgets it; false when the write failed.
    bool evictPage(std::uint32_t offset);
    // Writes every dirty page, in file order, runs of adjacent pages at once.
    bool flush();
    // Forgets every page; dirty ones are lost.
    void clear();
    // Sets the number of bytes the cache may hold (at least 16 pages).  A
    // cache made smaller drops the pages of its last slots (writing the
    // changed ones first) and gives their memory back to the system; false
    // when a changed page could not be written (the cache then keeps it and
    // shrinks no further).
    bool setCapacity(std::size_t capacityBytes);

    std::size_t slotCount() const { return m_capacity; }
    std::size_t size() const { return m_used; }

private:
    static constexpr std::uint32_t emptySlot = 0xFFFFFFFFu;
    struct Slot {
        std::uint32_t offset = emptySlot;
        bool dirty = false;
        bool referenced = false;
    };

    // Page memory comes in chunks mapped from the system and given back to
    // it when the cache goes, so a closed index leaves no heap behind for
    // the next work to grow past.  A chunk's pages count only once touched.
    // The first few slots (enough for the paths of a small table's trees)
    // come from the heap instead: an index opened, read a little and closed
    // again then costs no mapping, page faults or unmapping.
    static constexpr std::size_t firstSlots = 16;
    static constexpr std::size_t chunkSlots = 128;
    class Chunk {
    public:
        Chunk();
        ~Chunk();
        Chunk(const Chunk&) = delete;
        Chunk& operator=(const Chunk&) = delete;
        Chunk(Chunk&& o) noexcept;
        Chunk& operator=(Chunk&& o) = delete;
        std::uint8_t* bytes() const { return m_bytes; }

    private:
        std::uint8_t* m_bytes; // the mapping, unmapped by the destructor
    };
    std::uint8_t* data(std::uint32_t slot)
    {
        if (slot < firstSlots)
            return m_first.get() + static_cast<std::size_t>(slot) * pageSize;
        const std::size_t at = slot - firstSlots;
        return m_chunks[at / chunkSlots].bytes() + (at % chunkSlots) * pageSize;
    }
    std::size_t bucketOf(std::uint32_t offset) const;
    // The table position holding offset, or the empty position it would take.
    std::size_t probe(std::uint32_t offset) const;
    void unlink(std::uint32_t offset);
    // Doubles the table and places every held page again.
    void grow();
    // A slot to fill: an unused one, else the clock's victim (written first
    // when dirty, with the dirty pages next to it); emptySlot when the
    // victim could not be written.
    std::uint32_t takeSlot();
    // The slot of a cached dirty page at offset, or emptySlot.
    std::uint32_t dirtySlotAt(std::uint64_t offset) const;
    // Writes a dirty page in one write with the cached dirty pages adjacent
    // to it (up to maxRunPages in all), which stay cached, clean.
    bool writeRun(std::uint32_t slot);
    static constexpr std::size_t maxRunPages = 64;

    std::size_t m_capacity; // slots
    Writer m_writer;
    std::unique_ptr<std::uint8_t[]> m_first; // the first slots' pages
    std::vector<Chunk> m_chunks; // grown as slots are first used
    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_table; // slot numbers, emptySlot when unused
    std::size_t m_mask;
    std::size_t m_used = 0;
    std::size_t m_hand = 0;
    std::vector<std::uint8_t> m_run; // staging for a run of adjacent pages
};

} // namespace xbase
