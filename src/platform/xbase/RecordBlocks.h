#pragma once
// The records of a small table, kept block by block as they are first read:
// a walk in any order (a tag's order is not the record order) then reads
// each block of the file once instead of each record.  Only for a table that
// this handle alone holds open, so nothing else changes the file under it;
// writes through the handle are copied in.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace xbase {

class RecordBlocks {
public:
    // Tables whose records take up to this much are kept.
    static constexpr std::size_t maxBytes = 2u << 20;
    static constexpr std::size_t blockBytes = 16 * 1024;

    // Whether a table of count records of len bytes is small enough.
    static bool fits(long count, int len)
    {
        return count >= 0 && len > 0
            && static_cast<std::uint64_t>(count) * static_cast<std::uint64_t>(len) <= maxBytes;
    }

    void forget()
    {
        m_blocks = std::vector<Block>();
        m_len = 0;
    }

    // The record if its block was read, else nullptr.
    const char* find(long recNo) const
    {
        if (m_len == 0 || recNo < 1)
            return nullptr;
        const auto [block, slot] = place(recNo);
        if (block >= m_blocks.size() || slot >= m_blocks[block].have)
            return nullptr;
        return m_blocks[block].data.get() + slotOffset(slot);
    }

    // Where the block holding recNo goes, for the records first..first+count-1
    // of a table of diskCount records of len bytes; the block is counted as
    // read by loaded().
    char* blockFor(long recNo, long diskCount, int len, long& first, long& count)
    {
        if (m_len != len) {
            forget();
            m_len = len;
            m_perBlock = std::max<long>(1, static_cast<long>(blockBytes / static_cast<std::size_t>(len)));
        }
        const std::size_t block = place(recNo).first;
        first = static_cast<long>(block) * m_perBlock + 1;
        count = std::min(m_perBlock, diskCount - first + 1);
        if (m_blocks.size() <= block)
            m_blocks.resize(block + 1);
        Block& b = m_blocks[block];
        // Each block its own memory, taken when it is first read: only the
        // blocks a walk reaches cost memory, and nothing is copied as more
        // are read.
        if (!b.data)
            b.data = std::make_unique_for_overwrite<char[]>(slotOffset(m_perBlock));
        b.have = 0;
        return b.data.get();
    }

    void loaded(long first, long count) { m_blocks[place(first).first].have = count; }

    // A record written through the handle.
    void written(long recNo, const char* buf)
    {
        if (find(recNo) != nullptr) {
            const auto [block, slot] = place(recNo);
            std::memcpy(m_blocks[block].data.get() + slotOffset(slot), buf, static_cast<std::size_t>(m_len));
        }
    }

    // A record appended through the handle: it joins its block when the
    // block was read up to it.
    void appended(long recNo, const char* buf)
    {
        if (m_len == 0)
            return;
        const auto [block, slot] = place(recNo);
        if (block >= m_blocks.size() || !m_blocks[block].data || slot != m_blocks[block].have)
            return;
        std::memcpy(m_blocks[block].data.get() + slotOffset(slot), buf, static_cast<std::size_t>(m_len));
        ++m_blocks[block].have;
    }

private:
    struct Block {
        std::unique_ptr<char[]> data;
        long have = 0; // records read into it
    };

    std::pair<std::size_t, long> place(long recNo) const
    {
        return { static_cast<std::size_t>((recNo - 1) / m_perBlock), (recNo - 1) % m_perBlock };
    }
    std::size_t slotOffset(long slot) const
    {
        return static_cast<std::size_t>(slot) * static_cast<std::size_t>(m_len);
    }

    std::vector<Block> m_blocks;
    int m_len = 0;
    long m_perBlock = 1;
};

} // namespace xbase
