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
        m_data = std::vector<char>();
        m_have = std::vector<long>();
        m_len = 0;
    }

    // The record if its block was read, else nullptr.
    const char* find(long recNo) const
    {
        if (m_len == 0 || recNo < 1)
            return nullptr;
        const auto [block, slot] = place(recNo);
        if (block >= m_have.size() || slot >= m_have[block])
            return nullptr;
        return m_data.data() + offsetOf(recNo);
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
        const auto [block, slot] = place(recNo);
        (void)slot;
        first = static_cast<long>(block) * m_perBlock + 1;
        count = std::min(m_perBlock, diskCount - first + 1);
        const std::size_t end = offsetOf(first + count);
        if (m_data.size() < end)
            m_data.resize(end);
        if (m_have.size() <= block)
            m_have.resize(block + 1, 0);
        return m_data.data() + offsetOf(first);
    }

    void loaded(long first, long count) { m_have[place(first).first] = count; }

    // A record written through the handle.
    void written(long recNo, const char* buf)
    {
        if (find(recNo) != nullptr)
            std::memcpy(m_data.data() + offsetOf(recNo), buf, static_cast<std::size_t>(m_len));
    }

    // A record appended through the handle: it joins its block when the
    // block was read up to it.
    void appended(long recNo, const char* buf)
    {
        if (m_len == 0)
            return;
        const auto [block, slot] = place(recNo);
        if (block >= m_have.size() || slot != m_have[block])
            return;
        const std::size_t end = offsetOf(recNo + 1);
        if (m_data.size() < end)
            m_data.resize(end);
        std::memcpy(m_data.data() + offsetOf(recNo), buf, static_cast<std::size_t>(m_len));
        ++m_have[block];
    }

private:
    std::pair<std::size_t, long> place(long recNo) const
    {
        return { static_cast<std::size_t>((recNo - 1) / m_perBlock), (recNo - 1) % m_perBlock };
    }
    std::size_t offsetOf(long recNo) const
    {
        return static_cast<std::size_t>(recNo - 1) * static_cast<std::size_t>(m_len);
    }

    std::vector<char> m_data; // records from the first, as far as a block was read
    std::vector<long> m_have; // records read in each block
    int m_len = 0;
    long m_perBlock = 1;
};

} // namespace xbase
