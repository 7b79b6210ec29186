#include "platform/xbase/CdxLeafScan.h"
#include "platform/xbase/CdxLeafEntries.h"

#include <bit>
#include <cstring>

namespace xbase {

using cdxpage::get16;
using cdxpage::get32;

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
    cdxpage::LeafEntries entries;
    if (!entries.open(page, n, len, error))
        return false;
    m_entries.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        cdxpage::LeafEntries::Entry e;
        if (!entries.next(e, error)) {
            m_entries.clear();
            return false;
        }
        Entry& entry = m_entries[static_cast<std::size_t>(i)];
        entry.rec = e.rec;
        entry.at = static_cast<std::uint16_t>(e.at);
        entry.dup = static_cast<std::uint8_t>(e.dup);
        entry.trail = static_cast<std::uint8_t>(e.trail);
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
