/*
 * Keeps fixed-size file pages in memory slots, found by file offset through an open-addressed hash
 * table, and hands changed pages to a writer callback. The slots hold the offsets and marks, while
 * the table maps an offset to a slot number and can be rebuilt from them. Storing a new page takes
 * a fresh slot until the capacity is reached, then a clock hand picks a victim, which is written
 * out first if dirty. Dirty pages leave in runs of adjacent offsets to save writes. Erasing or
 * clearing drops pages unwritten, so changes that must last need a flush before.
 */
#include "platform/xbase/CdxPageCache.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <sys/mman.h>

namespace xbase {

CdxPageCache::Chunk::Chunk()
{
    void* p
        = ::mmap(nullptr, chunkSlots * pageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap reports failure with MAP_FAILED, not a null pointer.
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    m_bytes = static_cast<std::uint8_t*>(p);
}

CdxPageCache::Chunk::~Chunk()
{
    if (m_bytes != nullptr)
        ::munmap(m_bytes, chunkSlots * pageSize);
}

CdxPageCache::Chunk::Chunk(Chunk&& o) noexcept
    : m_bytes(o.m_bytes)
{
    // The source must give up its mapping, or its destructor would unmap memory the new owner
    // still uses.
    o.m_bytes = nullptr;
}

CdxPageCache::CdxPageCache(std::size_t capacityBytes, Writer writer)
    : m_capacity(std::max<std::size_t>(capacityBytes / pageSize, 16))
    , m_writer(std::move(writer))
{
    // The table starts small and grows with the pages held, so opening an
    // index costs little whatever the budget.
    m_table.assign(32, emptySlot);
    // Masking replaces a modulo and needs a power-of-two size: 32 here, and growth doubles it.
    m_mask = m_table.size() - 1;
}

// Rebuilds the table from the slots, as every home bucket changes with the mask. A slot must hold
// its offset before this runs, or its page would not be found.
void CdxPageCache::grow()
{
    std::vector<std::uint32_t> table(m_table.size() * 2, emptySlot);
    m_table.swap(table);
    m_mask = m_table.size() - 1;
    for (std::uint32_t slot = 0; slot < m_slots.size(); ++slot)
        if (m_slots[slot].offset != emptySlot)
            m_table[probe(m_slots[slot].offset)] = slot;
}

std::size_t CdxPageCache::bucketOf(std::uint32_t offset) const
{
    // Offsets are multiples of the page size; mix the page number.
    return static_cast<std::size_t>((offset / pageSize) * 0x9E3779B1u) & m_mask;
}

// Returns the bucket holding the offset, or the empty bucket where it would go. The loop ends
// because put keeps the table at most half full.
std::size_t CdxPageCache::probe(std::uint32_t offset) const
{
    std::size_t at = bucketOf(offset);
    while (m_table[at] != emptySlot && m_slots[m_table[at]].offset != offset)
        at = (at + 1) & m_mask;
    return at;
}

const std::uint8_t* CdxPageCache::find(std::uint32_t offset)
{
    const std::uint32_t slot = m_table[probe(offset)];
    if (slot == emptySlot)
        return nullptr;
    // Spares the page at the clock hand's next pass. The pointer returned goes into the slot
    // itself, so it holds that page just until the slot is reused or its memory released.
    m_slots[slot].referenced = true;
    return data(slot);
}

// Must run while the slots still hold their offsets, since both the probe and the home buckets are
// computed from them.
void CdxPageCache::unlink(std::uint32_t offset)
{
    std::size_t hole = probe(offset);
    if (m_table[hole] == emptySlot)
        return;
    m_table[hole] = emptySlot;
    // Linear probing without tombstones: move later entries of the run back
    // into the hole when their home bucket does not lie between.
    for (std::size_t at = (hole + 1) & m_mask; m_table[at] != emptySlot; at = (at + 1) & m_mask) {
        const std::size_t home = bucketOf(m_slots[m_table[at]].offset);
        // The second case handles a run that wraps past the table's end. With 32 buckets, hole 30
        // and an entry at 1, homes 31 and 0 stay, but home 30 moves, since a probe from 30 would
        // stop at the hole.
        const bool stays = hole <= at ? (home > hole && home <= at) : (home > hole || home <= at);
        if (!stays) {
            m_table[hole] = m_table[at];
            m_table[at] = emptySlot;
            hole = at;
        }
    }
}

std::uint32_t CdxPageCache::takeSlot()
{
    if (m_slots.size() < m_capacity) {
        const auto slot = static_cast<std::uint32_t>(m_slots.size());
        // The first firstSlots slots share one heap block; after that a chunk is mapped each time
        // a slot number begins a new one.
        if (slot == 0)
            m_first = std::make_unique_for_overwrite<std::uint8_t[]>(firstSlots * pageSize);
        else if (slot >= firstSlots && (slot - firstSlots) % chunkSlots == 0)
            m_chunks.emplace_back();
        m_slots.emplace_back();
        return slot;
    }
    // Clock: pass over referenced pages once, clearing the mark; a page in
    // use elsewhere is simply found again later.
    for (std::size_t turns = 0; turns < 2 * m_capacity + 1; ++turns) {
        const auto slot = static_cast<std::uint32_t>(m_hand);
        m_hand = (m_hand + 1) % m_capacity;
        Slot& s = m_slots[slot];
        if (s.offset == emptySlot)
            return slot;
        if (s.referenced) {
            s.referenced = false;
            continue;
        }
        // Written before it is unlinked: if the writer fails, the page stays cached and dirty and
        // no slot is given.
        if (s.dirty && !writeRun(slot))
            return emptySlot;
        unlink(s.offset);
        s.offset = emptySlot;
        --m_used;
        return slot;
    }
    return emptySlot;
}

std::uint32_t CdxPageCache::dirtySlotAt(std::uint64_t offset) const
{
    // The offset is 64-bit because a run may step past the 32-bit range; the cast below would
    // otherwise wrap to a page at the file's start.
    if (offset > 0xFFFFFFFFull - pageSize)
        return emptySlot;
    const std::uint32_t slot = m_table[probe(static_cast<std::uint32_t>(offset))];
    return slot != emptySlot && m_slots[slot].dirty ? slot : emptySlot;
}

bool CdxPageCache::writeRun(std::uint32_t slot)
{
    // The dirty pages held next to the victim go out with it in one write
    // (nodes made one after another at the end of the file mostly are).
    std::uint32_t first = m_slots[slot].offset;
    std::size_t before = 0;
    // Stops one short of maxRunPages so that the victim itself still fits in the run counted from
    // first.
    while (before + 1 < maxRunPages && first >= pageSize && dirtySlotAt(first - pageSize) != emptySlot) {
        first -= static_cast<std::uint32_t>(pageSize);
        ++before;
    }
    std::array<std::uint32_t, maxRunPages> run {};
    std::size_t count = 0;
    for (std::uint64_t at = first; count < maxRunPages; at += pageSize) {
        const std::uint32_t next = dirtySlotAt(at);
        if (next == emptySlot)
            break;
        run[count++] = next;
    }
    const std::uint8_t* bytes = data(slot);
    // Neighbours in the file can sit in any slots, so several pages are gathered in the staging
    // buffer; a single one is written straight from its slot.
    if (count > 1) {
        m_run.resize(count * pageSize);
        for (std::size_t k = 0; k < count; ++k)
            std::memcpy(m_run.data() + k * pageSize, data(run[k]), pageSize);
        bytes = m_run.data();
    }
    if (!m_writer(first, bytes, count * pageSize))
        return false;
    // The neighbours stay cached but clean, so evicting them later costs no write.
    for (std::size_t k = 0; k < count; ++k)
        m_slots[run[k]].dirty = false;
    return true;
}

bool CdxPageCache::put(std::uint32_t offset, const std::uint8_t* page, bool dirty)
{
    const std::size_t at = probe(offset);
    std::uint32_t slot = m_table[at];
    if (slot != emptySlot) {
        std::memcpy(data(slot), page, pageSize);
        // A clean copy put over a dirty page must not cancel the write still owed.
        m_slots[slot].dirty = m_slots[slot].dirty || dirty;
        m_slots[slot].referenced = true;
        return true;
    }
    slot = takeSlot();
    if (slot == emptySlot)
        return false;
    std::memcpy(data(slot), page, pageSize);
    m_slots[slot] = Slot { offset, dirty, true };
    ++m_used;
    // The 17th page in a 32-bucket table makes it grow to 64.
    if (m_used * 2 > m_table.size())
        grow(); // fills the table from the slots, this one included
    else
        m_table[probe(offset)] = slot; // the victim's removal may have moved entries
    return true;
}

// Drops the page without writing it, even when dirty; evictPage writes first.
void CdxPageCache::erase(std::uint32_t offset)
{
    const std::uint32_t slot = m_table[probe(offset)];
    if (slot == emptySlot)
        return;
    unlink(offset);
    m_slots[slot] = Slot {};
    --m_used;
}

bool CdxPageCache::evictPage(std::uint32_t offset)
{
    const std::uint32_t slot = m_table[probe(offset)];
    if (slot == emptySlot)
        return true;
    if (m_slots[slot].dirty) {
        if (!m_writer(offset, data(slot), pageSize))
            return false;
    }
    erase(offset);
    return true;
}

bool CdxPageCache::flush()
{
    std::vector<std::uint32_t> dirty;
    for (std::uint32_t slot = 0; slot < m_slots.size(); ++slot)
        if (m_slots[slot].offset != emptySlot && m_slots[slot].dirty)
            dirty.push_back(slot);
    // Sorting brings adjacent pages together: dirty pages numbered 0, 1, 2 and 5 go out as a write
    // of three and a write of one, if maxRunPages allows.
    std::sort(dirty.begin(), dirty.end(),
        [this](std::uint32_t a, std::uint32_t b) { return m_slots[a].offset < m_slots[b].offset; });
    // Adjacent pages go out in one write through the staging buffer.
    std::vector<std::uint8_t>& run = m_run;
    constexpr std::size_t runPages = maxRunPages;
    for (std::size_t i = 0; i < dirty.size();) {
        const std::uint32_t start = m_slots[dirty[i]].offset;
        std::size_t j = i;
        run.clear();
        while (j < dirty.size() && j - i < runPages
            && m_slots[dirty[j]].offset == start + static_cast<std::uint32_t>((j - i) * pageSize)) {
            const std::uint8_t* p = data(dirty[j]);
            run.insert(run.end(), p, p + pageSize);
            ++j;
        }
        if (!m_writer(start, run.data(), run.size()))
            return false;
        // Cleared run by run, so after a failure a repeated flush writes just what is left.
        for (std::size_t k = i; k < j; ++k)
            m_slots[dirty[k]].dirty = false;
        i = j;
    }
    return true;
}

// Raising the capacity allocates nothing here; takeSlot adds slots as pages arrive.
bool CdxPageCache::setCapacity(std::size_t capacityBytes)
{
    const std::size_t slots = std::max<std::size_t>(capacityBytes / pageSize, firstSlots);
    // Slots past the new end are emptied from the last one down, so that the
    // slots in use always start at slot 0 and whole chunks can be unmapped.
    while (m_slots.size() > slots) {
        const auto slot = static_cast<std::uint32_t>(m_slots.size() - 1);
        Slot& s = m_slots[slot];
        if (s.offset != emptySlot) {
            if (s.dirty && !writeRun(slot)) {
                // Settles on the slots still held, so the cache stays usable with the unwritten
                // page in it.
                m_capacity = m_slots.size();
                m_hand %= m_capacity;
                return false;
            }
            unlink(s.offset);
            --m_used;
        }
        m_slots.pop_back();
        // Mirrors takeSlot: the slot removed was the first of its chunk, so the chunk holds no
        // other.
        if (slot >= firstSlots && (slot - firstSlots) % chunkSlots == 0)
            m_chunks.pop_back();
    }
    m_capacity = slots;
    // The hand may point past the new end.
    m_hand %= m_capacity;
    return true;
}

// Forgets the pages, dirty ones included, but keeps the slots and their memory for reuse.
void CdxPageCache::clear()
{
    std::fill(m_table.begin(), m_table.end(), emptySlot);
    std::fill(m_slots.begin(), m_slots.end(), Slot {});
    m_used = 0;
    m_hand = 0;
}

} // namespace xbase
