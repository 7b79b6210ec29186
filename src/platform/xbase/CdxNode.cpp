#include "platform/xbase/CdxNode.h"
#include "platform/xbase/ByteOrder.h"
#include "platform/xbase/CdxLeafEntries.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace xbase {

namespace {

using cdxpage::get16;
using cdxpage::get32;
using cdxpage::lowMask;

using byteorder::getBig32;
using byteorder::put16;
using byteorder::put32;
using byteorder::putBig32;

// The first of count entries in order that before(i) does not place before
// what is sought (count when every one lies before it).
template <class Before> int firstNotBefore(int count, const Before& before)
{
    int lo = 0;
    int hi = count;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (before(mid))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// Whether a key whose first len bytes compare as c with the text sought lies
// before it: below it, or with upper also at it.
bool beforePrefix(int c, bool upper)
{
    return c < 0 || (upper && c == 0);
}

} // namespace

CdxNode::CdxNode(std::uint32_t offset, int keyLen, std::uint8_t fill, bool leaf)
    : m_offset(offset)
    , m_keyLen(keyLen)
    , m_fill(fill)
    , m_leaf(leaf)
{
}

void CdxNode::reset(std::uint32_t offset, int keyLen, std::uint8_t fill, bool leaf)
{
    clear();
    m_offset = offset;
    m_keyLen = keyLen;
    m_fill = fill;
    m_leaf = leaf;
    m_root = false;
    m_left = none;
    m_right = none;
    dirty = false;
    pins = 0;
    newer = nullptr;
    older = nullptr;
    counted = 0;
}

int CdxNode::bitsFor(std::uint64_t value)
{
    int bits = 0;
    while (value != 0) {
        ++bits;
        value >>= 1;
    }
    return bits;
}

int CdxNode::entryBytes(std::uint32_t maxRec) const
{
    const int bits = bitsFor(maxRec) + 2 * bitsFor(static_cast<std::uint64_t>(m_keyLen));
    return std::max(3, (bits + 7) / 8);
}

std::size_t CdxNode::trailOf(const std::uint8_t* key) const
{
    // Compares eight bytes at a time: keys are often long and blank-padded.
    const auto len = static_cast<std::size_t>(m_keyLen);
    std::uint64_t fillWord = 0;
    std::memset(&fillWord, m_fill, sizeof fillWord);
    std::size_t trail = 0;
    while (trail + 32 <= len) {
        std::uint64_t w[4];
        std::memcpy(w, key + len - trail - 32, 32);
        if (((w[0] ^ fillWord) | (w[1] ^ fillWord) | (w[2] ^ fillWord) | (w[3] ^ fillWord)) != 0)
            break;
        trail += 32;
    }
    while (trail + 8 <= len) {
        std::uint64_t w = 0;
        std::memcpy(&w, key + len - trail - 8, 8);
        if (w != fillWord)
            break;
        trail += 8;
    }
    while (trail < len && key[len - 1 - trail] == m_fill)
        ++trail;
    return trail;
}

std::size_t CdxNode::sharedOf(const std::uint8_t* prev, const std::uint8_t* key, std::size_t limit)
{
    std::size_t dup = 0;
    while (dup + 8 <= limit) {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        std::memcpy(&a, prev + dup, 8);
        std::memcpy(&b, key + dup, 8);
        if (a != b) {
            if constexpr (std::endian::native == std::endian::little)
                return dup + static_cast<std::size_t>(std::countr_zero(a ^ b) / 8);
            break;
        }
        dup += 8;
    }
    while (dup < limit && prev[dup] == key[dup])
        ++dup;
    return dup;
}

void CdxNode::compression(
    const std::uint8_t* prev, const std::uint8_t* key, std::size_t& dup, std::size_t& trail) const
{
    trail = trailOf(key);
    dup = prev != nullptr ? sharedOf(prev, key, static_cast<std::size_t>(m_keyLen) - trail) : 0;
}

void CdxNode::measureShared(int i)
{
    const auto at = static_cast<std::size_t>(i);
    const std::size_t limit = static_cast<std::size_t>(m_keyLen) - m_trail[at];
    m_dup[at] = static_cast<std::uint8_t>(i > 0 ? sharedOf(key(i - 1), key(i), limit) : 0);
}

std::size_t CdxNode::storedLen(const std::uint8_t* prev, const std::uint8_t* key) const
{
    std::size_t dup = 0;
    std::size_t trail = 0;
    compression(prev, key, dup, trail);
    return static_cast<std::size_t>(m_keyLen) - dup - trail;
}

void CdxNode::clear()
{
    m_keys.clear();
    m_recs.clear();
    m_children.clear();
    m_dup.clear();
    m_trail.clear();
    m_stored = 0;
    m_maxRec = 0;
}

void CdxNode::recomputeLeaf()
{
    m_stored = 0;
    m_maxRec = 0;
    if (!m_leaf)
        return;
    const int n = count();
    m_dup.resize(static_cast<std::size_t>(n));
    m_trail.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        m_trail[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(trailOf(key(i)));
        measureShared(i);
        m_stored += storedAt(i);
        m_maxRec = std::max(m_maxRec, rec(i));
    }
}

std::size_t CdxNode::leafBytes() const
{
    return static_cast<std::size_t>(count()) * static_cast<std::size_t>(entryBytes(m_maxRec)) + m_stored;
}

bool CdxNode::decode(const std::uint8_t* page, std::string& error)
{
    clear();
    const std::uint16_t attr = get16(page);
    const int n = get16(page + 2);
    if (attr > 3) {
        error = "bad node attributes";
        return false;
    }
    const bool leaf = (attr & 2) != 0;
    if (leaf != m_leaf) {
        m_leaf = leaf;
    }
    m_root = (attr & 1) != 0;
    m_left = get32(page + 4);
    m_right = get32(page + 8);
    const auto keyLen = static_cast<std::size_t>(m_keyLen);
    if (!leaf) {
        if (n < 1 || interiorHeader + static_cast<std::size_t>(n) * (keyLen + 8) > pageSize) {
            error = "bad key count in an interior node";
            return false;
        }
        m_keys.resize(static_cast<std::size_t>(n) * keyLen);
        m_recs.resize(static_cast<std::size_t>(n));
        m_children.resize(static_cast<std::size_t>(n));
        const std::uint8_t* p = page + interiorHeader;
        for (int i = 0; i < n; ++i) {
            std::memcpy(m_keys.data() + static_cast<std::size_t>(i) * keyLen, p, keyLen);
            m_recs[static_cast<std::size_t>(i)] = getBig32(p + keyLen);
            m_children[static_cast<std::size_t>(i)] = getBig32(p + keyLen + 4);
            p += keyLen + 8;
        }
        return true;
    }
    cdxpage::LeafEntries entries;
    if (!entries.open(page, n, keyLen, error))
        return false;
    // Filled at once: the bytes cut from each key's end are fill bytes.
    m_keys.assign(static_cast<std::size_t>(n) * keyLen, m_fill);
    m_recs.resize(static_cast<std::size_t>(n));
    m_dup.resize(static_cast<std::size_t>(n));
    m_trail.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        cdxpage::LeafEntries::Entry e;
        if (!entries.next(e, error))
            return false;
        const std::uint32_t recNo = e.rec;
        const std::size_t dup = e.dup;
        const std::size_t trail = e.trail;
        std::uint8_t* k = m_keys.data() + static_cast<std::size_t>(i) * keyLen;
        if (dup > 0)
            std::memcpy(k, m_keys.data() + static_cast<std::size_t>(i - 1) * keyLen, dup);
        std::memcpy(k + dup, page + e.at, e.stored);
        m_recs[static_cast<std::size_t>(i)] = recNo;
        m_maxRec = std::max(m_maxRec, recNo);
        // The counts of the page are the shortest form when the byte before
        // the cut is not a fill byte and the shared part stops at a
        // difference; else the entry is measured as it will be written.
        const bool trailShortest = trail == keyLen || k[keyLen - trail - 1] != m_fill;
        const std::uint8_t* prev = i > 0 ? k - keyLen : nullptr;
        const bool dupShortest = prev == nullptr || dup + trail == keyLen || k[dup] != prev[dup];
        if (trailShortest && dupShortest) {
            m_dup[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(dup);
            m_trail[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(trail);
        } else {
            m_trail[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(trailOf(k));
            measureShared(i);
        }
        m_stored += storedAt(i);
    }
    return true;
}

bool CdxNode::searchLeafPage(const std::uint8_t* page, int keyLenIn, std::uint8_t fill, LeafFind mode,
    const std::uint8_t* key, std::size_t len, std::uint32_t rec, int& index, int& count, std::uint8_t* found,
    std::uint32_t& foundRec, std::string& error)
{
    const std::uint16_t attr = get16(page);
    const int n = get16(page + 2);
    if (attr > 3) {
        error = "bad node attributes";
        return false;
    }
    const auto keyLen = static_cast<std::size_t>(keyLenIn);
    cdxpage::LeafEntries entries;
    if (!entries.open(page, n, keyLen, error))
        return false;
    std::array<std::uint8_t, 256> current {};
    if (keyLen > current.size()) {
        error = "bad key length";
        return false;
    }
    len = std::min(len, keyLen);
    // The keys are made whole one after the other in one buffer: each
    // shares its first bytes with the one before.
    count = n;
    index = n;
    for (int i = 0; i < n; ++i) {
        cdxpage::LeafEntries::Entry e;
        if (!entries.next(e, error))
            return false;
        const std::uint32_t recNo = e.rec;
        if (index < n)
            continue; // found: the rest is only checked
        std::memcpy(current.data() + e.dup, page + e.at, e.stored);
        std::memset(current.data() + keyLen - e.trail, fill, e.trail);
        bool below = false;
        if (mode == LeafFind::entry) {
            const int c = std::memcmp(current.data(), key, keyLen);
            below = c < 0 || (c == 0 && recNo < rec);
        } else {
            const int c = len == 0 ? 0 : std::memcmp(current.data(), key, len);
            below = c < 0 || (mode == LeafFind::prefixUpper && c == 0);
        }
        if (!below) {
            index = i;
            std::memcpy(found, current.data(), keyLen);
            foundRec = recNo;
        }
    }
    return true;
}

bool CdxNode::encode(std::uint8_t* page) const
{
    std::memset(page, 0, pageSize);
    const int n = count();
    const auto keyLen = static_cast<std::size_t>(m_keyLen);
    put16(page, (m_leaf ? 2u : 0u) | (m_root ? 1u : 0u));
    put16(page + 2, static_cast<std::uint32_t>(n));
    put32(page + 4, m_left);
    put32(page + 8, m_right);
    if (!m_leaf) {
        if (interiorHeader + static_cast<std::size_t>(n) * (keyLen + 8) > pageSize)
            return false;
        std::uint8_t* p = page + interiorHeader;
        for (int i = 0; i < n; ++i) {
            std::memcpy(p, key(i), keyLen);
            putBig32(p + keyLen, rec(i));
            putBig32(p + keyLen + 4, child(i));
            p += keyLen + 8;
        }
        return true;
    }
    // Each entry's shared and cut byte counts, worked out once.  A leaf has
    // at most one entry per byte of its space.
    std::array<std::uint16_t, leafSpace> dups {};
    std::array<std::uint16_t, leafSpace> trails {};
    if (static_cast<std::size_t>(n) > leafSpace)
        return false;
    std::uint32_t maxRec = 0;
    std::size_t stored = 0;
    for (int i = 0; i < n; ++i) {
        maxRec = std::max(maxRec, rec(i));
        dups[static_cast<std::size_t>(i)] = m_dup[static_cast<std::size_t>(i)];
        trails[static_cast<std::size_t>(i)] = m_trail[static_cast<std::size_t>(i)];
        stored += storedAt(i);
    }
    // Entries of at least three bytes, as other engines write them; a leaf
    // read from elsewhere that only fits with fewer gets as few as its
    // numbers need.
    int bpe = entryBytes(maxRec);
    if (static_cast<std::size_t>(n) * static_cast<std::size_t>(bpe) + stored > leafSpace)
        bpe = (bitsFor(maxRec) + 2 * bitsFor(keyLen) + 7) / 8;
    int dupBits = bitsFor(keyLen);
    int trailBits = dupBits;
    int recBits = bpe * 8 - dupBits - trailBits;
    while (recBits > 32 && dupBits < 8) {
        ++dupBits;
        --recBits;
    }
    while (recBits > 32 && trailBits < 8) {
        ++trailBits;
        --recBits;
    }
    const std::size_t used = static_cast<std::size_t>(n) * static_cast<std::size_t>(bpe) + stored;
    if (used > leafSpace)
        return false;
    const std::size_t areaStart = leafHeader + static_cast<std::size_t>(n) * static_cast<std::size_t>(bpe);
    put16(page + 12, static_cast<std::uint32_t>(leafSpace - used));
    put32(page + 14, static_cast<std::uint32_t>(lowMask(recBits)));
    page[18] = static_cast<std::uint8_t>(lowMask(dupBits));
    page[19] = static_cast<std::uint8_t>(lowMask(trailBits));
    page[20] = static_cast<std::uint8_t>(recBits);
    page[21] = static_cast<std::uint8_t>(dupBits);
    page[22] = static_cast<std::uint8_t>(trailBits);
    page[23] = static_cast<std::uint8_t>(bpe);
    std::size_t keyEnd = pageSize;
    for (int i = 0; i < n; ++i) {
        const std::uint8_t* k = key(i);
        const std::size_t dup = dups[static_cast<std::size_t>(i)];
        const std::size_t trail = trails[static_cast<std::size_t>(i)];
        const std::size_t len = keyLen - dup - trail;
        const std::uint64_t v = static_cast<std::uint64_t>(rec(i))
            | (static_cast<std::uint64_t>(dup) << recBits)
            | (static_cast<std::uint64_t>(trail) << (recBits + dupBits));
        const std::size_t entryAt = leafHeader + static_cast<std::size_t>(i) * static_cast<std::size_t>(bpe);
        std::uint8_t* e = page + entryAt;
        if (entryAt + 8 <= areaStart && std::endian::native == std::endian::little) {
            // One store; the bytes past the entry are those of the entries
            // that follow, written next.
            std::memcpy(e, &v, 8);
        } else {
            for (int b = 0; b < bpe; ++b)
                e[b] = static_cast<std::uint8_t>(v >> (8 * b));
        }
        keyEnd -= len;
        std::memcpy(page + keyEnd, k + dup, len);
    }
    return true;
}

int CdxNode::lowerBound(const std::uint8_t* k, std::uint32_t r) const
{
    const auto keyLen = static_cast<std::size_t>(m_keyLen);
    return firstNotBefore(count(), [&](int i) {
        const int c = std::memcmp(key(i), k, keyLen);
        return c < 0 || (c == 0 && rec(i) < r);
    });
}

int CdxNode::prefixBound(const std::uint8_t* text, std::size_t len, bool upper) const
{
    len = std::min(len, static_cast<std::size_t>(m_keyLen));
    return firstNotBefore(
        count(), [&](int i) { return beforePrefix(len == 0 ? 0 : std::memcmp(key(i), text, len), upper); });
}

bool CdxNode::checkInterior(const std::uint8_t* page, int keyLen, std::string& error)
{
    const std::uint16_t attr = get16(page);
    const auto n = static_cast<std::size_t>(get16(page + 2));
    if (attr > 3) {
        error = "bad node attributes";
        return false;
    }
    if (n < 1 || interiorHeader + n * (static_cast<std::size_t>(keyLen) + 8) > pageSize) {
        error = "bad key count in an interior node";
        return false;
    }
    return true;
}

std::uint32_t CdxNode::interiorChild(const std::uint8_t* page, int keyLen, int i)
{
    const auto stride = static_cast<std::size_t>(keyLen) + 8;
    return getBig32(
        page + interiorHeader + static_cast<std::size_t>(i) * stride + static_cast<std::size_t>(keyLen) + 4);
}

int CdxNode::interiorLowerBound(const std::uint8_t* page, int keyLen, const std::uint8_t* k, std::uint32_t r)
{
    const auto len = static_cast<std::size_t>(keyLen);
    const std::size_t stride = len + 8;
    const std::uint8_t* entries = page + interiorHeader;
    return firstNotBefore(pageCount(page), [&](int i) {
        const std::uint8_t* e = entries + static_cast<std::size_t>(i) * stride;
        const int c = std::memcmp(e, k, len);
        return c < 0 || (c == 0 && getBig32(e + len) < r);
    });
}

int CdxNode::interiorPrefixBound(
    const std::uint8_t* page, int keyLen, const std::uint8_t* text, std::size_t len, bool upper)
{
    const std::size_t stride = static_cast<std::size_t>(keyLen) + 8;
    const std::uint8_t* entries = page + interiorHeader;
    len = std::min(len, static_cast<std::size_t>(keyLen));
    return firstNotBefore(pageCount(page), [&](int i) {
        return beforePrefix(
            len == 0 ? 0 : std::memcmp(entries + static_cast<std::size_t>(i) * stride, text, len), upper);
    });
}

bool CdxNode::insertLeaf(int pos, const std::uint8_t* k, std::uint32_t r)
{
    const int n = count();
    const auto keyLen = static_cast<std::size_t>(m_keyLen);
    if (pos < n)
        m_stored -= storedAt(pos);
    m_keys.insert(
        m_keys.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(pos) * keyLen), k, k + keyLen);
    m_recs.insert(m_recs.begin() + pos, r);
    m_trail.insert(m_trail.begin() + pos, static_cast<std::uint8_t>(trailOf(k)));
    m_dup.insert(m_dup.begin() + pos, std::uint8_t { 0 });
    measureShared(pos);
    m_stored += storedAt(pos);
    if (pos < n) {
        measureShared(pos + 1);
        m_stored += storedAt(pos + 1);
    }
    m_maxRec = std::max(m_maxRec, r);
    return leafFits();
}

bool CdxNode::canAppendLeaf(const std::uint8_t* k, std::uint32_t r) const
{
    const int n = count();
    const std::size_t stored = m_stored + storedLen(n > 0 ? key(n - 1) : nullptr, k);
    const std::uint32_t maxRec = std::max(m_maxRec, r);
    return static_cast<std::size_t>(n + 1) * static_cast<std::size_t>(entryBytes(maxRec)) + stored
        <= leafSpace;
}

bool CdxNode::tryAppendLeaf(const std::uint8_t* k, std::uint32_t r)
{
    const int n = count();
    const std::size_t trail = trailOf(k);
    const std::size_t dup = n > 0 ? sharedOf(key(n - 1), k, static_cast<std::size_t>(m_keyLen) - trail) : 0;
    const std::size_t stored = m_stored + static_cast<std::size_t>(m_keyLen) - dup - trail;
    const std::uint32_t maxRec = std::max(m_maxRec, r);
    if (static_cast<std::size_t>(n + 1) * static_cast<std::size_t>(entryBytes(maxRec)) + stored > leafSpace)
        return false;
    m_keys.insert(m_keys.end(), k, k + m_keyLen);
    m_recs.push_back(r);
    m_dup.push_back(static_cast<std::uint8_t>(dup));
    m_trail.push_back(static_cast<std::uint8_t>(trail));
    m_stored = stored;
    m_maxRec = maxRec;
    return true;
}

std::size_t CdxNode::memoryBytes() const
{
    return sizeof(CdxNode) + m_keys.capacity() + 4 * (m_recs.capacity() + m_children.capacity())
        + m_dup.capacity() + m_trail.capacity();
}

void CdxNode::removeAt(int pos)
{
    const int n = count();
    const auto keyLen = static_cast<std::size_t>(m_keyLen);
    if (m_leaf) {
        m_stored -= storedAt(pos);
        if (pos + 1 < n)
            m_stored -= storedAt(pos + 1);
        m_dup.erase(m_dup.begin() + pos);
        m_trail.erase(m_trail.begin() + pos);
    } else {
        m_children.erase(m_children.begin() + pos);
    }
    const auto at = m_keys.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(pos) * keyLen);
    m_keys.erase(at, at + static_cast<std::ptrdiff_t>(keyLen));
    m_recs.erase(m_recs.begin() + pos);
    if (m_leaf && pos + 1 < n) {
        measureShared(pos);
        m_stored += storedAt(pos);
    }
}

bool CdxNode::canInsertInterior() const
{
    return static_cast<std::size_t>(count()) + 1 <= interiorCapacity();
}

void CdxNode::insertInterior(int pos, const std::uint8_t* k, std::uint32_t r, std::uint32_t c)
{
    const auto keyLen = static_cast<std::size_t>(m_keyLen);
    m_keys.insert(
        m_keys.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(pos) * keyLen), k, k + keyLen);
    m_recs.insert(m_recs.begin() + pos, r);
    m_children.insert(m_children.begin() + pos, c);
}

void CdxNode::setInteriorEntry(int pos, const std::uint8_t* k, std::uint32_t r)
{
    std::memcpy(m_keys.data() + static_cast<std::size_t>(pos) * static_cast<std::size_t>(m_keyLen), k,
        static_cast<std::size_t>(m_keyLen));
    m_recs[static_cast<std::size_t>(pos)] = r;
}

void CdxNode::moveTailTo(int from, CdxNode& to)
{
    const auto keyLen = static_cast<std::size_t>(m_keyLen);
    const auto cut = static_cast<std::ptrdiff_t>(static_cast<std::size_t>(from) * keyLen);
    to.m_keys.insert(to.m_keys.end(), m_keys.begin() + cut, m_keys.end());
    to.m_recs.insert(to.m_recs.end(), m_recs.begin() + from, m_recs.end());
    m_keys.erase(m_keys.begin() + cut, m_keys.end());
    m_recs.erase(m_recs.begin() + from, m_recs.end());
    if (!m_leaf) {
        to.m_children.insert(to.m_children.end(), m_children.begin() + from, m_children.end());
        m_children.erase(m_children.begin() + from, m_children.end());
    }
    recomputeLeaf();
    to.recomputeLeaf();
}

void CdxNode::append(const std::uint8_t* k, std::uint32_t r, std::uint32_t c)
{
    m_keys.insert(m_keys.end(), k, k + m_keyLen);
    m_recs.push_back(r);
    if (m_leaf) {
        m_trail.push_back(static_cast<std::uint8_t>(trailOf(k)));
        m_dup.push_back(0);
        measureShared(count() - 1);
        m_stored += storedAt(count() - 1);
        m_maxRec = std::max(m_maxRec, r);
    } else {
        m_children.push_back(c);
    }
}

} // namespace xbase
