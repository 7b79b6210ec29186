#include "platform/xbase/CdxTag.h"

// A tag's waiting entries: keys added to a tag that allows duplicates wait
// in memory and go into the tree together, in key order.

#include "platform/xbase/CdxLeafScan.h"
#include "platform/xbase/CdxPager.h"
#include "platform/xbase/CdxTagDetail.h"
#include "platform/xbase/Xbase.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace xbase {

using namespace cdxtag;

int CdxTag::insert(std::string_view key, std::uint32_t recNo)
{
    if (key.size() != static_cast<std::size_t>(m_spec.keyLen))
        return badKey(key);
    if (const int rc = m_pager.checkWritable(); rc != 0)
        return rc;
    const std::uint8_t* k = bytes(key);
    if (m_spec.unique || m_tagOfTags)
        return insertNow(k, recNo);
    std::size_t len = key.size();
    const std::uint8_t fill = fillByte();
    while (len > 0 && k[len - 1] == fill)
        --len;
    const std::size_t limit = m_pager.pendingBytes();
    if (!m_pending.empty() && m_pendingKeys.size() + len + (m_pending.size() + 1) * sizeof(Pending) > limit)
        if (const int rc = applyPending(); rc != 0)
            return rc;
    if (m_pending.empty()) {
        // Taken whole at once, so a buffer never holds two copies while it
        // grows (memory not yet used costs nothing).
        m_pendingKeys.reserve(limit);
        m_pending.reserve(limit / sizeof(Pending) + 1);
    }
    m_pending.push_back(
        Pending { static_cast<std::uint32_t>(m_pendingKeys.size()), recNo, static_cast<std::uint16_t>(len) });
    m_pendingKeys.insert(m_pendingKeys.end(), k, k + len);
    m_pager.notePending(static_cast<std::ptrdiff_t>(len + sizeof(Pending)));
    return 0;
}

int CdxTag::applyPending()
{
    if (m_pending.empty() || m_applying)
        return 0;
    m_applying = true;
    const std::uint8_t* base = m_pendingKeys.data();
    const std::uint8_t fill = fillByte();
    // Key order (the cut bytes were fill bytes), then record number, put in
    // from the last: each entry meets the tree in or beside the leaf of the
    // one before, and entries beyond the end split their leaves in the
    // middle as entries arriving one by one at the front would (the tree
    // stays even, so estimated positions hold).
    std::sort(m_pending.begin(), m_pending.end(), [base, fill](const Pending& a, const Pending& b) {
        const std::size_t common = std::min(a.len, b.len);
        if (const int c = std::memcmp(base + a.at, base + b.at, common); c != 0)
            return c < 0;
        const Pending& longer = a.len > b.len ? a : b;
        for (std::size_t i = common; i < longer.len; ++i) {
            const std::uint8_t byte = base[longer.at + i];
            if (byte != fill)
                return (byte > fill) == (&longer == &b);
        }
        return a.rec < b.rec;
    });
    m_pendingKey.assign(static_cast<std::size_t>(m_spec.keyLen), fill);
    const auto keyLen = static_cast<std::size_t>(m_spec.keyLen);
    int rc = 0;
    // While no leaf splits, the path of one entry still leads to its leaf,
    // and the next (lower) entry belongs there too when it lies above the
    // highest entry left of that leaf: it goes in without a descent.
    bool kept = false;
    bool bounded = false;
    for (std::size_t i = m_pending.size(); i-- > 0;) {
        const Pending& p = m_pending[i];
        std::memcpy(m_pendingKey.data(), base + p.at, p.len);
        std::memset(m_pendingKey.data() + p.len, fill, m_pendingKey.size() - p.len);
        m_applyAt = i;
        if (kept
            && (!bounded
                || compareEntry(m_pendingKey.data(), p.rec, m_boundKey.data(), m_boundRec, keyLen) > 0)) {
            rc = insertAt(m_pendingKey.data(), p.rec, -1);
        } else {
            rc = insertNow(m_pendingKey.data(), p.rec);
            if (rc == 0 && m_workKept)
                rc = leftBound(m_work, bounded);
        }
        if (rc != 0)
            break;
        kept = m_workKept;
    }
    m_applyAt = 0;
    // Nothing waits after a failure: the file is marked for a rebuild.
    const auto held = static_cast<std::ptrdiff_t>(m_pendingKeys.size() + m_pending.size() * sizeof(Pending));
    m_pending.clear();
    m_pendingKeys.clear();
    m_pending.shrink_to_fit();
    m_pendingKeys.shrink_to_fit();
    m_pager.notePending(-held);
    m_applying = false;
    return rc;
}

int CdxTag::leftBound(const Path& path, bool& bounded)
{
    // The highest entry left of the leaf: the separator before the leaf's
    // branch at the deepest level where that branch is not the first.
    bounded = false;
    for (std::size_t l = path.size() - 1; l-- > 0;) {
        if (path[l].index > 0) {
            CdxPager::Ref node = fetch(path[l].node);
            if (!node)
                return e4index;
            if (node->isLeaf() || path[l].index > node->count())
                return fail("bad interior node on the path");
            m_boundKey.assign(node->key(path[l].index - 1), node->key(path[l].index - 1) + m_spec.keyLen);
            m_boundRec = node->rec(path[l].index - 1);
            bounded = true;
            return 0;
        }
    }
    return 0;
}

int CdxTag::comparePending(std::size_t i, const std::uint8_t* key, std::uint32_t rec) const
{
    const Pending& p = m_pending[i];
    if (const int c = std::memcmp(m_pendingKeys.data() + p.at, key, p.len); c != 0)
        return c;
    const std::uint8_t fill = fillByte();
    for (auto k = static_cast<std::size_t>(p.len); k < static_cast<std::size_t>(m_spec.keyLen); ++k)
        if (key[k] != fill)
            return fill < key[k] ? -1 : 1;
    return p.rec < rec ? -1 : p.rec > rec ? 1 : 0;
}

std::size_t CdxTag::runInto(const Path& path, std::size_t limit)
{
    if (!m_applying || m_applyAt == 0)
        return 0;
    // The highest entry left of the leaf: the separator before the leaf's
    // branch at the deepest level where that branch is not the first.
    CdxPager::Ref bound;
    int boundAt = -1;
    for (std::size_t l = path.size() - 1; l-- > 0;) {
        if (path[l].index > 0) {
            bound = fetch(path[l].node);
            if (!bound)
                return 0;
            boundAt = path[l].index - 1;
            break;
        }
    }
    std::size_t k = 0;
    for (std::size_t i = m_applyAt; i-- > 0 && k < limit; ++k)
        if (bound && comparePending(i, bound->key(boundAt), bound->rec(boundAt)) <= 0)
            break;
    return k;
}

} // namespace xbase
