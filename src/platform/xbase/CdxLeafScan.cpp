#include "platform/xbase/CdxLeafScan.h"

#include <bit>
#include <cstring>

namespace xbase {

namespace {

std::uint16_t get16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t get32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8)
        | (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint64_t lowMask(int bits)
{
    return bits >= 64 ? ~0ull : ((1ull << bits) - 1);
}

} // namespace

bool CdxLeafScan::open(int keyLen, std::uint8_t fill, std::string& error)
{
    m_entries.clear();
    m_keyLen = keyLen;
    m_fill = fill;
    const std::uint8_t* page = m_page.data();
    const std::uint16_t attr = get16(page);
    const int n = get16(page + 2);
    if (attr > 3) {
        error = "bad node attributes";
        return false;
    }
    m_leaf = (attr & 2) != 0;
    m_left = get32(page + 4);
    m_right = get32(page + 8);
    const auto len = static_cast<std::size_t>(keyLen);
    if (!m_leaf) {
        if (n < 1 || CdxNode::interiorHeader + static_cast<std::size_t>(n) * (len + 8) > CdxNode::pageSize) {
            error = "bad key count in an interior node";
            return false;
        }
        return true;
    }
    const int recBits = page[20];
    const int dupBits = page[21];
    const int trailBits = page[22];
    const int bpe = page[23];
    if (bpe < 1 || bpe > 8 || recBits > 32 || dupBits > 16 || trailBits > 16
        || recBits + dupBits + trailBits > bpe * 8) {
        error = "bad entry layout in a leaf node";
        return false;
    }
    const std::size_t areaStart = CdxNode::leafHeader + static_cast<std::size_t>(n) * static_cast<std::size_t>(bpe);
    if (areaStart > CdxNode::pageSize) {
        error = "bad key count in a leaf node";
        return false;
    }
    m_entries.resize(static_cast<std::size_t>(n));
    const std::uint64_t recMask = lowMask(recBits);
    const std::uint64_t dupMask = lowMask(dupBits);
    const std::uint64_t trailMask = lowMask(trailBits);
    std::size_t keyEnd = CdxNode::pageSize;
    const std::uint64_t entryMask = lowMask(bpe * 8);
    const std::uint8_t* e = page + CdxNode::leafHeader;
    for (int i = 0; i < n; ++i, e += bpe) {
        std::uint64_t v = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&v, e, sizeof v); // the page is followed by spare bytes
            v &= entryMask;
        } else {
            for (int b = bpe - 1; b >= 0; --b)
                v = (v << 8) | e[b];
        }
        const auto dup = static_cast<std::size_t>((v >> recBits) & dupMask);
        const auto trail = static_cast<std::size_t>((v >> (recBits + dupBits)) & trailMask);
        if (dup + trail > len || (i == 0 && dup > 0)) {
            error = "bad compressed entry in a leaf node";
            m_entries.clear();
            return false;
        }
        const std::size_t stored = len - dup - trail;
        if (keyEnd < areaStart + stored) {
            error = "key data overflows a leaf node";
            m_entries.clear();
            return false;
        }
        keyEnd -= stored;
        Entry& entry = m_entries[static_cast<std::size_t>(i)];
        entry.rec = static_cast<std::uint32_t>(v & recMask);
        entry.at = static_cast<std::uint16_t>(keyEnd);
        entry.dup = static_cast<std::uint8_t>(dup);
        entry.trail = static_cast<std::uint8_t>(trail);
    }
    return true;
}

int CdxLeafScan::compareWith(int i, const std::uint8_t* prevKey, std::uint32_t prevRec) const
{
    // Both keys share the first dup bytes; the rest decides.
    const Entry& e = m_entries[static_cast<std::size_t>(i)];
    const auto len = static_cast<std::size_t>(m_keyLen);
    const std::size_t cut = len - e.trail;
    const std::uint8_t* own = m_page.data() + e.at;
    // Usually the first byte not shared already differs.
    if (cut > e.dup && own[0] != prevKey[e.dup])
        return own[0] < prevKey[e.dup] ? -1 : 1;
    int c = std::memcmp(own, prevKey + e.dup, cut - e.dup);
    for (std::size_t j = cut; c == 0 && j < len; ++j)
        if (prevKey[j] != m_fill)
            c = m_fill < prevKey[j] ? -1 : 1;
    if (c != 0)
        return c;
    return e.rec < prevRec ? -1 : (e.rec > prevRec ? 1 : 0);
}

void CdxLeafScan::rebuild(int i, std::uint8_t* key) const
{
    const Entry& e = m_entries[static_cast<std::size_t>(i)];
    const auto len = static_cast<std::size_t>(m_keyLen);
    const std::size_t cut = len - e.trail;
    std::memcpy(key + e.dup, m_page.data() + e.at, cut - e.dup);
    // The key before already ends in its own fill bytes.
    const std::size_t filled = i > 0 ? len - m_entries[static_cast<std::size_t>(i) - 1].trail : len;
    if (filled > cut)
        std::memset(key + cut, m_fill, filled - cut);
}

} // namespace xbase
