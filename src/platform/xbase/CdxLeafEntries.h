#pragma once
// The packed entries of a leaf page as stored in a compound index: the
// entry layout of the page header, read and checked once, then each entry's
// record number, duplicate and trail counts and the place of its stored key
// bytes, checked as they are read.  Decoding a node, searching a page and
// stepping through a page all read a leaf this one way, so a damaged page
// is refused for the same reasons wherever it is met.

#include "platform/xbase/ByteOrder.h"
#include <bit>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace xbase::cdxpage {

using byteorder::get16;
using byteorder::get32;

inline std::uint64_t lowMask(int bits)
{
    return bits >= 64 ? ~0ull : ((1ull << bits) - 1);
}

class LeafEntries {
public:
    static constexpr std::size_t pageSize = 512;
    static constexpr std::size_t header = 24;

    struct Entry {
        std::uint32_t rec = 0;
        std::size_t dup = 0; // bytes shared with the key before
        std::size_t trail = 0; // fill bytes cut from the end
        std::size_t at = 0; // where the stored bytes begin in the page
        std::size_t stored = 0; // how many bytes are stored
    };

    // Reads the layout of a page of count entries with keys of keyLen bytes;
    // false, with the reason, when the layout cannot be a leaf's.
    bool open(const std::uint8_t* page, int count, std::size_t keyLen, std::string& error)
    {
        m_page = page;
        m_count = count;
        m_keyLen = keyLen;
        m_recBits = page[20];
        m_dupBits = page[21];
        const int trailBits = page[22];
        m_bpe = page[23];
        if (m_bpe < 1 || m_bpe > 8 || m_recBits > 32 || m_dupBits > 16 || trailBits > 16
            || m_recBits + m_dupBits + trailBits > m_bpe * 8) {
            error = "bad entry layout in a leaf node";
            return false;
        }
        m_areaStart = header + static_cast<std::size_t>(count) * static_cast<std::size_t>(m_bpe);
        if (m_areaStart > pageSize) {
            error = "bad key count in a leaf node";
            return false;
        }
        m_recMask = lowMask(m_recBits);
        m_dupMask = lowMask(m_dupBits);
        m_trailMask = lowMask(trailBits);
        m_entryMask = lowMask(m_bpe * 8);
        m_next = 0;
        m_keyEnd = pageSize;
        return true;
    }

    int count() const { return m_count; }
    int bytesPerEntry() const { return m_bpe; }

    // The next entry, in the order of the page (each one's key bytes lie
    // below the one before's); false, with the reason, for a bad entry.
    bool next(Entry& e, std::string& error)
    {
        const int i = m_next++;
        const std::size_t entryAt = header + static_cast<std::size_t>(i) * static_cast<std::size_t>(m_bpe);
        const std::uint8_t* p = m_page + entryAt;
        std::uint64_t v = 0;
        if (entryAt + 8 <= pageSize && std::endian::native == std::endian::little) {
            // One load; the bytes past the entry are masked off.
            std::memcpy(&v, p, 8);
            v &= m_entryMask;
        } else {
            for (int b = m_bpe - 1; b >= 0; --b)
                v = (v << 8) | p[b];
        }
        e.rec = static_cast<std::uint32_t>(v & m_recMask);
        e.dup = static_cast<std::size_t>((v >> m_recBits) & m_dupMask);
        e.trail = static_cast<std::size_t>((v >> (m_recBits + m_dupBits)) & m_trailMask);
        if (e.dup + e.trail > m_keyLen || (i == 0 && e.dup > 0)) {
            error = "bad compressed entry in a leaf node";
            return false;
        }
        e.stored = m_keyLen - e.dup - e.trail;
        if (m_keyEnd < m_areaStart + e.stored) {
            error = "key data overflows a leaf node";
            return false;
        }
        m_keyEnd -= e.stored;
        e.at = m_keyEnd;
        return true;
    }

private:
    const std::uint8_t* m_page = nullptr;
    int m_count = 0;
    std::size_t m_keyLen = 0;
    int m_recBits = 0;
    int m_dupBits = 0;
    int m_bpe = 0;
    std::size_t m_areaStart = 0;
    std::uint64_t m_recMask = 0;
    std::uint64_t m_dupMask = 0;
    std::uint64_t m_trailMask = 0;
    std::uint64_t m_entryMask = 0;
    int m_next = 0;
    std::size_t m_keyEnd = pageSize;
};

} // namespace xbase::cdxpage
