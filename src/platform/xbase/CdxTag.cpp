#include "platform/xbase/CdxTag.h"
#include "platform/xbase/ByteOrder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/xbase/CdxLeafScan.h"
#include "platform/xbase/CdxPager.h"
#include "platform/xbase/Xbase.h"

namespace xbase {

namespace {

constexpr std::size_t headerSize = 1024;
constexpr std::size_t poolOffset = 512;
constexpr std::size_t poolSize = 512;
constexpr int maxDepth = 32;
constexpr std::uint8_t optUnique = 0x01;
constexpr std::uint8_t optFilter = 0x08;
constexpr std::uint8_t optCompact = 0x20;
constexpr std::uint8_t optCompound = 0x40;
constexpr std::uint8_t optTagOfTags = 0x80;

using byteorder::get16;
using byteorder::get32;
using byteorder::put16;
using byteorder::put32;

const std::uint8_t* bytes(std::string_view s)
{
    return reinterpret_cast<const std::uint8_t*>(s.data());
}

int compareEntry(
    const std::uint8_t* a, std::uint32_t ra, const std::uint8_t* b, std::uint32_t rb, std::size_t len)
{
    const int c = std::memcmp(a, b, len);
    if (c != 0)
        return c;
    return ra < rb ? -1 : (ra > rb ? 1 : 0);
}

} // namespace

CdxTag::CdxTag(CdxPager& pager, std::uint32_t headerOffset, bool tagOfTags)
    : m_pager(pager)
    , m_headerOffset(headerOffset)
    , m_tagOfTags(tagOfTags)
{
}

CdxTag::~CdxTag() = default;

int CdxTag::fail(const std::string& what)
{
    return m_pager.fail(
        e4index, (m_tagOfTags ? std::string("tag list") : "tag " + m_spec.name) + ": " + what);
}

CdxPager::Ref CdxTag::fetch(std::uint32_t offset)
{
    if (m_owner.empty())
        m_owner = m_tagOfTags ? std::string("tag list") : "tag " + m_spec.name;
    return m_pager.fetch(offset, m_spec.keyLen, fillByte(), m_owner);
}

CdxPager::Ref CdxTag::peek(std::uint32_t offset, const std::uint8_t*& page)
{
    if (m_owner.empty())
        m_owner = m_tagOfTags ? std::string("tag list") : "tag " + m_spec.name;
    return m_pager.peek(offset, m_spec.keyLen, fillByte(), m_owner, page);
}

int CdxTag::badKey(std::string_view key)
{
    return m_pager.fail(e4parm,
        "tag " + m_spec.name + ": key of " + std::to_string(key.size()) + " bytes, the tag's keys have "
            + std::to_string(m_spec.keyLen));
}

// --- header -----------------------------------------------------------------

namespace {

// Where other engines name the collating sequence of a tag's keys.
constexpr std::size_t collationOffset = 494;
constexpr std::size_t collationSize = 8;

std::string collationName(const std::uint8_t* h)
{
    const auto* name = reinterpret_cast<const char*>(h + collationOffset);
    std::string text(name, std::find(name, name + collationSize, '\0'));
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

} // namespace

int CdxTag::readHeader()
{
    m_header.assign(headerSize, 0);
    if (const int rc = m_pager.readBytes(m_headerOffset, m_header.data(), headerSize); rc != 0)
        return rc;
    const std::uint8_t* h = m_header.data();
    m_root = get32(h);
    m_freeList = get32(h + 4);
    const int keyLen = get16(h + 12);
    const std::uint8_t options = h[14];
    if ((options & optCompact) == 0)
        return fail("not a compact index tag");
    if (m_tagOfTags && (options & optCompound) == 0)
        return fail("not a compound index file");
    if (keyLen < 1 || keyLen > CdxTagSpec::maxKeyLen)
        return fail("bad key length " + std::to_string(keyLen));
    m_spec.keyLen = keyLen;
    m_collation = collationName(h);
    m_spec.unique = (options & optUnique) != 0;
    m_spec.descending = get16(h + 502) != 0;
    const auto* pool = reinterpret_cast<const char*>(h + poolOffset);
    const auto* poolEnd = pool + poolSize;
    const char* exprEnd = std::find(pool, poolEnd, '\0');
    if (exprEnd == poolEnd)
        return fail("key expression is not terminated");
    m_spec.expression.assign(pool, exprEnd);
    m_spec.filter.clear();
    if ((options & optFilter) != 0) {
        const char* filterEnd = std::find(exprEnd + 1, poolEnd, '\0');
        if (filterEnd == poolEnd)
            return fail("filter expression is not terminated");
        m_spec.filter.assign(exprEnd + 1, filterEnd);
    }
    if (!m_pager.validNodeOffset(m_root))
        return fail("root pointer " + std::to_string(m_root) + " is outside the index file");
    return 0;
}

void CdxTag::initNew(const CdxTagSpec& spec, std::uint32_t rootOffset, bool tagOfTags)
{
    m_spec = spec;
    m_owner.clear();
    m_root = rootOffset;
    m_freeList = 0;
    m_tagOfTags = tagOfTags;
    m_header.assign(headerSize, 0);
    // Header and page sizes, as other engines record them.
    put16(m_header.data() + 16, headerSize);
    put16(m_header.data() + 18, CdxNode::pageSize);
}

int CdxTag::writeHeader()
{
    if (m_header.size() != headerSize)
        m_header.assign(headerSize, 0);
    std::uint8_t* h = m_header.data();
    put32(h, m_root);
    put32(h + 4, m_tagOfTags ? m_pager.freeHead() : m_freeList);
    put16(h + 12, static_cast<std::size_t>(m_spec.keyLen));
    std::uint8_t options = optCompact | optCompound;
    if (m_tagOfTags)
        options |= optTagOfTags;
    if (m_spec.unique)
        options |= optUnique;
    if (!m_spec.filter.empty())
        options |= optFilter;
    h[14] = options;
    h[15] = 1;
    if (m_tagOfTags) {
        // The header is written while the file is in use: it keeps the mark.
        if (const int rc = m_pager.markInUse(); rc != 0)
            return rc;
        h[CdxPager::inUseOffset] = 1;
    }
    put16(h + 502, m_spec.descending ? 1 : 0);
    const std::size_t exprLen = m_spec.expression.size() + 1;
    const std::size_t filterLen = m_spec.filter.size() + 1;
    if (exprLen + filterLen > poolSize)
        return m_pager.fail(e4tagInfo, "tag " + m_spec.name + ": expressions too long");
    put16(h + 504, exprLen);
    put16(h + 506, filterLen);
    put16(h + 508, 0);
    put16(h + 510, exprLen);
    std::memset(h + poolOffset, 0, poolSize);
    std::memcpy(h + poolOffset, m_spec.expression.data(), m_spec.expression.size());
    std::memcpy(h + poolOffset + exprLen, m_spec.filter.data(), m_spec.filter.size());
    return m_pager.writeBytes(m_headerOffset, h, headerSize);
}

void CdxTag::setKeyType(char type)
{
    // Waiting keys were cut by the old fill byte.
    applyPending();
    const std::uint8_t before = fillByte();
    m_spec.keyType = type;
    if (fillByte() != before) {
        // Cached leaves were expanded with the old fill byte.
        m_pager.flush();
        m_pager.dropAll();
        invalidate();
        ++m_generation;
    }
}

void CdxTag::replaceRoot(std::uint32_t root)
{
    m_root = root;
    invalidate();
    ++m_generation;
}

// --- navigation ---------------------------------------------------------------

void CdxTag::invalidate()
{
    m_cursorValid = false;
    m_foundValid = false;
    m_pathStale = false;
    m_scanning = false;
    m_path.clear();
}

int CdxTag::descend(
    Find mode, const std::uint8_t* key, std::size_t len, std::uint32_t rec, Path& path, bool changing)
{
    path.clear();
    if (&path == &m_path)
        m_scanning = false;
    std::uint32_t at = m_root;
    for (int depth = 0;; ++depth) {
        if (depth >= maxDepth)
            return fail("the tree is too deep (a cycle of node pointers)");
        // A search for reading takes an interior node not decoded in its
        // stored page (the upper levels of a large tree would otherwise be
        // decoded again and again); one for a change decodes the path it
        // is about to change.
        const std::uint8_t* page = nullptr;
        CdxPager::Ref node = changing ? fetch(at) : peek(at, page);
        if (!node && page != nullptr && !CdxNode::pageIsLeaf(page)) {
            std::string why;
            if (!CdxNode::checkInterior(page, m_spec.keyLen, why))
                return fail(why + " at offset " + std::to_string(at));
            const int n = CdxNode::pageCount(page);
            int idx = mode == Find::entry
                ? CdxNode::interiorLowerBound(page, m_spec.keyLen, key, rec)
                : CdxNode::interiorPrefixBound(page, m_spec.keyLen, key, len, mode == Find::prefixUpper);
            if (idx >= n)
                idx = n - 1;
            path.push_back(Level { at, idx, n });
            at = CdxNode::interiorChild(page, m_spec.keyLen, idx);
            continue;
        }
        if (!node && page != nullptr) {
            // A leaf not decoded is searched in its page too; the entry
            // found waits for load.
            const auto leafMode = mode == Find::entry ? CdxNode::LeafFind::entry
                : mode == Find::prefix                ? CdxNode::LeafFind::prefix
                                                      : CdxNode::LeafFind::prefixUpper;
            m_foundKey.resize(static_cast<std::size_t>(m_spec.keyLen));
            int idx = 0;
            int n = 0;
            std::string why;
            if (!CdxNode::searchLeafPage(page, m_spec.keyLen, fillByte(), leafMode, key, len, rec, idx, n,
                    m_foundKey.data(), m_foundRec, why))
                return fail(why + " at offset " + std::to_string(at));
            path.push_back(Level { at, idx, n });
            m_foundValid = idx < n;
            m_foundAt = Level { at, idx, n };
            m_foundGeneration = m_generation;
            return 0;
        }
        if (!node)
            return m_pager.errorCode() != 0 ? m_pager.errorCode() : e4index;
        int idx = mode == Find::entry ? node->lowerBound(key, rec)
                                      : node->prefixBound(key, len, mode == Find::prefixUpper);
        if (node->isLeaf()) {
            path.push_back(Level { at, idx, node->count() });
            return 0;
        }
        if (idx >= node->count())
            idx = node->count() - 1;
        path.push_back(Level { at, idx, node->count() });
        at = node->child(idx);
    }
}

int CdxTag::descendEdge(bool last, Path& path, std::size_t from)
{
    if (&path == &m_path)
        m_scanning = false;
    path.resize(from);
    std::uint32_t at = m_root;
    if (from > 0) {
        CdxPager::Ref parent = fetch(path[from - 1].node);
        if (!parent)
            return e4index;
        if (parent->isLeaf() || path[from - 1].index >= parent->count())
            return fail("the tree changed under the cursor");
        at = parent->child(path[from - 1].index);
    }
    for (std::size_t depth = from;; ++depth) {
        if (depth >= static_cast<std::size_t>(maxDepth))
            return fail("the tree is too deep (a cycle of node pointers)");
        CdxPager::Ref node = fetch(at);
        if (!node)
            return e4index;
        const int n = node->count();
        const int idx = last ? std::max(n - 1, 0) : 0;
        path.push_back(Level { at, idx, n });
        if (node->isLeaf())
            return 0;
        at = node->child(idx);
    }
}

int CdxTag::advanceLeaf(Path& path, bool forward)
{
    // Empty leaves are skipped; a damaged file could chain them without end.
    const std::uint64_t limit = m_pager.end() / CdxNode::pageSize + 1;
    for (std::uint64_t guard = 0;; ++guard) {
        if (guard > limit)
            return fail("empty nodes without end");
        int k = static_cast<int>(path.size()) - 2;
        while (k >= 0
            && (forward
                    ? path[static_cast<std::size_t>(k)].index + 1 >= path[static_cast<std::size_t>(k)].count
                    : path[static_cast<std::size_t>(k)].index <= 0))
            --k;
        if (k < 0)
            return forward ? r4eof : r4bof;
        path[static_cast<std::size_t>(k)].index += forward ? 1 : -1;
        if (const int rc = descendEdge(!forward, path, static_cast<std::size_t>(k) + 1); rc < 0)
            return rc;
        if (path.back().count > 0)
            return r4success;
    }
}

int CdxTag::settle(Path& path)
{
    if (path.empty())
        return fail("no path");
    if (path.back().index < path.back().count)
        return r4success;
    const int rc = advanceLeaf(path, true);
    return rc;
}

int CdxTag::load(bool checkOrder, bool forward)
{
    const Level& leafLevel = m_path.back();
    const auto len = static_cast<std::size_t>(m_spec.keyLen);
    if (m_scanning) {
        // The key is rebuilt from the one before it (the cursor moves forward
        // one entry at a time in a leaf read from its page).
        if (leafLevel.index < 0 || leafLevel.index >= m_scan->count() || (!m_cursorValid && leafLevel.index > 0))
            return fail("cursor outside its node");
        if (!m_cursorValid || m_curKey.size() != len)
            m_curKey.assign(len, static_cast<char>(fillByte()));
        auto* key = reinterpret_cast<std::uint8_t*>(m_curKey.data());
        if (checkOrder && m_cursorValid) {
            const int c = m_scan->compareWith(leafLevel.index, key, m_curRec);
            if (forward ? c <= 0 : c >= 0) {
                invalidate();
                return fail("entries out of order (a damaged tree)");
            }
        }
        m_scan->rebuild(leafLevel.index, key);
        m_curRec = m_scan->rec(leafLevel.index);
        m_cursorValid = true;
        m_cursorGeneration = m_generation;
        return r4success;
    }
    CdxPager::Ref leaf;
    const std::uint8_t* key = nullptr;
    std::uint32_t rec = 0;
    if (m_foundValid && m_foundGeneration == m_generation && m_foundAt.node == leafLevel.node
        && m_foundAt.index == leafLevel.index && m_foundAt.count == leafLevel.count) {
        // The entry a search of the stored leaf found.
        key = m_foundKey.data();
        rec = m_foundRec;
    } else {
        leaf = fetch(leafLevel.node);
        if (!leaf)
            return e4index;
        if (leafLevel.index < 0 || leafLevel.index >= leaf->count())
            return fail("cursor outside its node");
        key = leaf->key(leafLevel.index);
        rec = leaf->rec(leafLevel.index);
    }
    m_foundValid = false;
    if (checkOrder && m_cursorValid) {
        const int c = compareEntry(key, rec, bytes(m_curKey), m_curRec, len);
        if (forward ? c <= 0 : c >= 0) {
            invalidate();
            return fail("entries out of order (a damaged tree)");
        }
    }
    m_curKey.assign(reinterpret_cast<const char*>(key), len);
    m_curRec = rec;
    m_cursorValid = true;
    m_cursorGeneration = m_generation;
    return r4success;
}

// Puts the cursor on the first (last false) or last entry of the tree,
// passing over empty leaves at that edge.
int CdxTag::treeEdge(bool last)
{
    invalidate();
    if (const int rc = descendEdge(last, m_path, 0); rc < 0)
        return rc;
    if (m_path.back().count == 0) {
        const int rc = advanceLeaf(m_path, !last);
        if (rc != r4success) {
            invalidate();
            return rc;
        }
    }
    return load(false, !last);
}

int CdxTag::treeNext()
{
    Level& leaf = m_path.back();
    if (leaf.index + 1 < leaf.count) {
        ++leaf.index;
        return load(true, true);
    }
    if (const int rc = followLink(true); rc != linkNotTaken)
        return rc < 0 ? rc : load(true, true);
    if (const int rc = repath(); rc < 0)
        return rc;
    const int rc = advanceLeaf(m_path, true);
    if (rc != r4success) {
        invalidate();
        return rc;
    }
    return load(true, true);
}

int CdxTag::treePrev()
{
    // Backwards, keys are read whole from the decoded leaf.
    m_scanning = false;
    Level& leaf = m_path.back();
    if (leaf.index > 0 && leaf.index <= leaf.count) {
        --leaf.index;
        return load(true, false);
    }
    if (const int rc = followLink(false); rc != linkNotTaken)
        return rc < 0 ? rc : load(true, false);
    if (const int rc = repath(); rc < 0)
        return rc;
    const int rc = advanceLeaf(m_path, false);
    if (rc != r4success) {
        invalidate();
        return rc;
    }
    return load(true, false);
}

int CdxTag::followLink(bool forward)
{
    // Only from the cursor's first or last entry of a leaf it stands in.
    const Level at = m_path.back();
    if (!m_cursorValid || at.count <= 0 || at.index != (forward ? at.count - 1 : 0))
        return linkNotTaken;
    std::uint32_t next = CdxNode::none;
    if (m_scanning) {
        next = forward ? m_scan->right() : m_scan->left();
    } else {
        CdxPager::Ref leaf = fetch(at.node);
        if (!leaf)
            return e4index;
        if (!leaf->isLeaf())
            return linkNotTaken;
        next = forward ? leaf->right() : leaf->left();
    }
    if (next == CdxNode::none || next == at.node || !m_pager.validNodeOffset(next))
        return linkNotTaken;
    if (forward)
        return scanLink(at.node, next);
    // The neighbour is taken when it is a leaf with entries whose link back
    // names this leaf; anything else goes the long way, through the path.
    const std::uint8_t* page = nullptr;
    CdxPager::Ref node = peek(next, page);
    if (!node && page == nullptr)
        return e4index;
    if (!node) {
        const std::uint32_t back = get32(page + (forward ? 4 : 8));
        if (!CdxNode::pageIsLeaf(page) || back != at.node || CdxNode::pageCount(page) == 0)
            return linkNotTaken;
        node = fetch(next);
        if (!node)
            return e4index;
    }
    if (!node->isLeaf() || node->count() == 0 || (forward ? node->left() : node->right()) != at.node)
        return linkNotTaken;
    // The levels above no longer lead to this leaf; repath mends them when
    // they are needed.
    m_pathStale = true;
    m_path.back() = Level { next, forward ? 0 : node->count() - 1, node->count() };
    return r4success;
}

int CdxTag::scanLink(std::uint32_t from, std::uint32_t next)
{
    if (!m_scan)
        m_scan = std::make_unique<CdxLeafScan>();
    if (m_owner.empty())
        m_owner = m_tagOfTags ? std::string("tag list") : "tag " + m_spec.name;
    // The page read replaces the one of the leaf the cursor is on.
    m_scanning = false;
    bool copied = false;
    CdxPager::Ref node = m_pager.scan(next, m_spec.keyLen, fillByte(), m_owner, m_scan->buffer(), copied);
    int count = 0;
    if (node) {
        if (!node->isLeaf() || node->count() == 0 || node->left() != from)
            return linkNotTaken;
        count = node->count();
    } else if (copied) {
        // A page that is no valid leaf goes the long way too (which finds
        // any damage as before).
        std::string why;
        if (!m_scan->open(m_spec.keyLen, fillByte(), why) || !m_scan->isLeaf() || m_scan->count() == 0
            || m_scan->left() != from)
            return linkNotTaken;
        count = m_scan->count();
        m_scanning = true;
    } else {
        return m_pager.errorCode() != 0 ? m_pager.errorCode() : e4index;
    }
    m_pathStale = true;
    m_path.back() = Level { next, 0, count };
    return r4success;
}

int CdxTag::repath()
{
    if (!m_pathStale)
        return 0;
    m_pathStale = false;
    const std::string key = m_curKey;
    const std::uint32_t rec = m_curRec;
    if (const int rc = descend(Find::entry, bytes(key), key.size(), rec, m_path); rc < 0) {
        invalidate();
        return rc;
    }
    const int rc = settle(m_path);
    if (rc < 0) {
        invalidate();
        return rc;
    }
    if (rc != r4success) {
        invalidate();
        return fail("the entry under the cursor is not found from the root");
    }
    CdxPager::Ref leaf = fetch(m_path.back().node);
    if (!leaf)
        return e4index;
    const int i = m_path.back().index;
    if (leaf->rec(i) != rec || std::memcmp(leaf->key(i), key.data(), key.size()) != 0) {
        invalidate();
        return fail("the entry under the cursor is not found from the root");
    }
    return 0;
}

int CdxTag::revalidate()
{
    if (!m_cursorValid)
        return r4eof;
    if (m_cursorGeneration == m_generation)
        return r4success;
    const std::string key = m_curKey;
    const std::uint32_t rec = m_curRec;
    m_pathStale = false;
    if (const int rc = descend(Find::entry, bytes(key), key.size(), rec, m_path); rc < 0) {
        invalidate();
        return rc;
    }
    const int rc = settle(m_path);
    if (rc != r4success) {
        invalidate();
        return rc < 0 ? rc : r4eof;
    }
    m_cursorValid = false;
    if (const int lrc = load(false, true); lrc < 0)
        return lrc;
    return (m_curKey == key && m_curRec == rec) ? r4success : r4after;
}

int CdxTag::step(bool forward)
{
    if (!m_pending.empty())
        if (const int rc = applyPending(); rc != 0)
            return rc;
    const int endCode = forward ? r4eof : r4bof;
    if (!m_cursorValid)
        return endCode;
    const bool treeForward = forward != m_spec.descending;
    const int rv = m_cursorGeneration == m_generation ? r4success : revalidate();
    if (rv < 0)
        return rv;
    int rc = 0;
    if (treeForward) {
        if (rv == r4after)
            return r4success; // the entry left; its successor is the next one
        if (rv == r4eof) {
            invalidate();
            return endCode;
        }
        rc = treeNext();
    } else {
        rc = rv == r4eof ? treeLast() : treePrev();
    }
    if (rc < 0)
        return rc;
    if (rc != r4success) {
        invalidate();
        return endCode;
    }
    return r4success;
}

int CdxTag::top()
{
    if (const int rc = applyPending(); rc != 0)
        return rc;
    const int rc = m_spec.descending ? treeLast() : treeFirst();
    return rc == r4bof ? r4eof : rc;
}

int CdxTag::bottom()
{
    if (const int rc = applyPending(); rc != 0)
        return rc;
    const int rc = m_spec.descending ? treeFirst() : treeLast();
    return rc == r4bof ? r4eof : rc;
}

int CdxTag::next()
{
    return step(true);
}

int CdxTag::previous()
{
    return step(false);
}

int CdxTag::skip(long n)
{
    // A walk's step inside a leaf read in its page, when nothing waits and
    // nothing changed: as step would do it, without its checks.
    if (n == 1 && m_scanning && !m_spec.descending && m_cursorValid && m_cursorGeneration == m_generation
        && m_pending.empty()) {
        Level& leaf = m_path.back();
        if (leaf.index + 1 < leaf.count) {
            ++leaf.index;
            return load(true, true); // r4success or the error
        }
    }
    const bool forward = n >= 0;
    for (long i = 0; i < (forward ? n : -n); ++i) {
        const int rc = step(forward);
        if (rc != r4success)
            return rc;
    }
    return m_cursorValid ? r4success : (forward ? r4eof : r4bof);
}

int CdxTag::seek(std::string_view text)
{
    if (const int rc = applyPending(); rc != 0)
        return rc;
    const std::size_t len = std::min(text.size(), static_cast<std::size_t>(m_spec.keyLen));
    invalidate();
    int rc = 0;
    if (!m_spec.descending) {
        if (rc = descend(Find::prefix, bytes(text), len, 0, m_path); rc < 0)
            return rc;
        rc = settle(m_path);
        if (rc != r4success) {
            invalidate();
            return rc < 0 ? rc : r4eof;
        }
        if (rc = load(false, true); rc < 0)
            return rc;
    } else {
        if (rc = descend(Find::prefixUpper, bytes(text), len, 0, m_path); rc < 0)
            return rc;
        rc = settle(m_path);
        if (rc < 0)
            return rc;
        if (rc == r4success) {
            if (rc = load(false, true); rc < 0)
                return rc;
            rc = treePrev();
        } else {
            rc = treeLast();
        }
        if (rc != r4success) {
            invalidate();
            return rc < 0 ? rc : r4eof;
        }
    }
    return std::memcmp(m_curKey.data(), text.data(), len) == 0 ? r4success : r4after;
}

int CdxTag::locate(std::string_view key, std::uint32_t recNo)
{
    if (const int rc = applyPending(); rc != 0)
        return rc;
    if (key.size() != static_cast<std::size_t>(m_spec.keyLen))
        return badKey(key);
    invalidate();
    int rc = descend(Find::entry, bytes(key), key.size(), recNo, m_path);
    if (rc < 0)
        return rc;
    rc = settle(m_path);
    if (rc < 0)
        return rc;
    if (rc == r4success) {
        if (rc = load(false, true); rc < 0)
            return rc;
        if (m_curRec == recNo && m_curKey == key)
            return r4success;
        if (!m_spec.descending)
            return r4after;
        rc = treePrev();
    } else {
        if (!m_spec.descending) {
            invalidate();
            return r4eof;
        }
        rc = treeLast();
    }
    if (rc != r4success) {
        invalidate();
        return rc < 0 ? rc : r4eof;
    }
    return r4after;
}

std::string_view CdxTag::currentKey() const
{
    return m_cursorValid ? std::string_view(m_curKey) : std::string_view();
}

bool CdxTag::isEmpty()
{
    if (const int rc = applyPending(); rc != 0)
        return true;
    CdxPager::Ref root = fetch(m_root);
    return !root || (root->isLeaf() && root->count() == 0);
}

double CdxTag::rawPosition(const Path& path)
{
    double r = 0.0;
    double scale = 1.0;
    for (const Level& l : path) {
        if (l.count <= 0)
            break;
        r += scale * l.index / l.count;
        scale /= l.count;
    }
    return r;
}

double CdxTag::lastRaw()
{
    Path path;
    if (descendEdge(true, path, 0) < 0)
        return 0.0;
    return rawPosition(path);
}

double CdxTag::position()
{
    if (const int rc = applyPending(); rc != 0)
        return 0.0;
    if (revalidate() < 0 || !m_cursorValid || repath() < 0)
        return 0.0;
    const double last = lastRaw();
    double p = last > 0.0 ? rawPosition(m_path) / last : 0.0;
    p = std::clamp(p, 0.0, 1.0);
    return m_spec.descending ? 1.0 - p : p;
}

int CdxTag::positionSet(double fraction)
{
    if (const int rc = applyPending(); rc != 0)
        return rc;
    if (std::isnan(fraction))
        fraction = 0.0;
    fraction = std::clamp(fraction, 0.0, 1.0);
    if (m_spec.descending)
        fraction = 1.0 - fraction;
    int rc = 0;
    if (fraction <= 0.0) {
        rc = treeFirst();
    } else if (fraction >= 1.0) {
        rc = treeLast();
    } else {
        double target = fraction * lastRaw();
        invalidate();
        std::uint32_t at = m_root;
        for (int depth = 0;; ++depth) {
            if (depth >= maxDepth)
                return fail("the tree is too deep (a cycle of node pointers)");
            CdxPager::Ref node = fetch(at);
            if (!node)
                return e4index;
            const int n = node->count();
            const double x = target * n;
            int idx = static_cast<int>(std::floor(x));
            idx = std::clamp(idx, 0, std::max(n - 1, 0));
            target = std::clamp(x - idx, 0.0, 1.0);
            m_path.push_back(Level { at, idx, n });
            if (node->isLeaf())
                break;
            at = node->child(idx);
        }
        rc = settle(m_path);
        if (rc == r4success)
            rc = load(false, true);
        else if (rc == r4eof)
            rc = treeLast();
    }
    if (rc < 0)
        return rc;
    if (rc != r4success) {
        invalidate();
        return r4eof;
    }
    return r4success;
}

// --- changes ------------------------------------------------------------------

int CdxTag::updateMaxUpward(const Path& path, int level, const std::uint8_t* key, std::uint32_t rec)
{
    for (int l = level; l >= 0; --l) {
        const Level& at = path[static_cast<std::size_t>(l)];
        CdxPager::Ref node = fetch(at.node);
        if (!node)
            return e4index;
        if (node->isLeaf() || at.index >= node->count())
            return fail("bad interior node on the path");
        node->setInteriorEntry(at.index, key, rec);
        node->dirty = true;
        if (at.index != node->count() - 1)
            break;
    }
    return 0;
}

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
    m_pending.push_back(Pending { static_cast<std::uint32_t>(m_pendingKeys.size()), recNo,
        static_cast<std::uint16_t>(len) });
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
            && (!bounded || compareEntry(m_pendingKey.data(), p.rec, m_boundKey.data(), m_boundRec, keyLen) > 0)) {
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

int CdxTag::insertNow(const std::uint8_t* k, std::uint32_t recNo)
{
    const auto len = static_cast<std::size_t>(m_spec.keyLen);
    Path& path = m_work;
    if (m_spec.unique) {
        if (const int rc = descend(Find::prefix, k, len, 0, path, true); rc < 0)
            return rc;
        const int rc = settle(path);
        if (rc < 0)
            return rc;
        if (rc == r4success) {
            CdxPager::Ref leaf = fetch(path.back().node);
            if (!leaf)
                return e4index;
            if (std::memcmp(leaf->key(path.back().index), k, len) == 0)
                return m_pager.fail(e4unique, "tag " + m_spec.name + ": the key is already present");
        }
    }
    if (const int rc = descend(Find::entry, k, len, recNo, path, true); rc < 0)
        return rc;
    return insertAt(k, recNo, path.back().index);
}

int CdxTag::insertAt(const std::uint8_t* k, std::uint32_t recNo, int pos)
{
    const auto len = static_cast<std::size_t>(m_spec.keyLen);
    Path& path = m_work;
    m_workKept = false;
    {
        CdxPager::Ref leaf = fetch(path.back().node);
        if (!leaf)
            return e4index;
        if (pos < 0)
            pos = leaf->lowerBound(k, recNo);
        if (pos < leaf->count() && leaf->rec(pos) == recNo && std::memcmp(leaf->key(pos), k, len) == 0) {
            m_workKept = true;
            return 0; // already present
        }
        const bool fits = leaf->insertLeaf(pos, k, recNo);
        leaf->dirty = true;
        if (fits) {
            ++m_generation;
            m_workKept = true;
            path.back().index = pos;
            path.back().count = leaf->count();
            if (pos == leaf->count() - 1 && path.size() > 1)
                return updateMaxUpward(path, static_cast<int>(path.size()) - 2, k, recNo);
            return 0;
        }
    }
    ++m_generation;
    return splitLeaf(path, pos);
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

int CdxTag::splitLeaf(Path& path, int pos)
{
    m_runSplit = false;
    const auto level = static_cast<int>(path.size()) - 1;
    CdxPager::Ref leaf = fetch(path.back().node);
    if (!leaf)
        return e4index;
    const int n = leaf->count(); // includes the new entry
    int split = 0;
    if (pos == n - 1 && leaf->right() == CdxNode::none) {
        split = n - 1; // appending at the end: keep the full node, start a new one
    } else {
        std::uint32_t maxRec = 0;
        for (int i = 0; i < n; ++i)
            maxRec = std::max(maxRec, leaf->rec(i));
        const auto bpe = static_cast<std::size_t>(leaf->entryBytes(maxRec));
        m_sizes.assign(static_cast<std::size_t>(n) + 1, 0);
        for (int i = 0; i < n; ++i)
            m_sizes[static_cast<std::size_t>(i) + 1] = m_sizes[static_cast<std::size_t>(i)] + bpe
                + leaf->storedAt(i);
        const std::size_t total = m_sizes.back();
        auto fits = [&](int s) {
            const std::size_t left = m_sizes[static_cast<std::size_t>(s)];
            const std::size_t right = total - left - leaf->storedAt(s) + leaf->storedAlone(s);
            return left <= CdxNode::leafSpace && right <= CdxNode::leafSpace;
        };
        int best = 1;
        while (best < n - 1 && m_sizes[static_cast<std::size_t>(best)] * 2 < total)
            ++best;
        // Waiting entries go in from the highest key down: when at least
        // half a leaf of them still comes into this leaf, below the new
        // one, the entries from the new one up go right whole (a full
        // node) and the left part keeps filling.
        m_runSplit = runInto(path, static_cast<std::size_t>(n + 1) / 2) * 2 >= static_cast<std::size_t>(n);
        if (m_runSplit && pos < best)
            best = std::max(pos, 1);
        split = 0;
        for (int d = 0; d < n && split == 0; ++d) {
            if (best - d >= 1 && fits(best - d))
                split = best - d;
            else if (best + d <= n - 1 && fits(best + d))
                split = best + d;
        }
        if (split == 0)
            return m_pager.fail(e4info, "tag " + m_spec.name + ": an index node cannot be split");
    }
    CdxPager::Ref right = m_pager.allocate(m_spec.keyLen, fillByte(), true);
    if (!right)
        return m_pager.errorCode();
    if (const int rc = moveTailToNewSibling(*leaf, split, *right); rc != 0)
        return rc;
    const std::uint32_t leftOff = leaf->offset();
    const std::uint32_t rightOff = right->offset();
    leaf.reset();
    right.reset();
    return insertIntoParent(path, level - 1, leftOff, rightOff);
}

// Moves the entries from index split on of node into the freshly allocated
// sibling and links the sibling in on node's right, at the same level.
int CdxTag::moveTailToNewSibling(CdxNode& node, int split, CdxNode& sibling)
{
    node.moveTailTo(split, sibling);
    sibling.setRight(node.right());
    sibling.setLeft(node.offset());
    if (node.right() != CdxNode::none) {
        CdxPager::Ref after = fetch(node.right());
        if (!after)
            return e4index;
        after->setLeft(sibling.offset());
        after->dirty = true;
    }
    node.setRight(sibling.offset());
    sibling.dirty = true;
    return 0;
}

int CdxTag::insertIntoParent(Path& path, int level, std::uint32_t leftNode, std::uint32_t rightNode)
{
    CdxPager::Ref left = fetch(leftNode);
    CdxPager::Ref right = left ? fetch(rightNode) : CdxPager::Ref();
    if (!left || !right)
        return e4index;
    const int leftLast = left->count() - 1;
    const int rightLast = right->count() - 1;
    if (leftLast < 0 || rightLast < 0)
        return m_pager.fail(e4info, "tag " + m_spec.name + ": an empty node after a split");
    if (level < 0) {
        CdxPager::Ref root = m_pager.allocate(m_spec.keyLen, fillByte(), false);
        if (!root)
            return m_pager.errorCode();
        root->append(left->key(leftLast), left->rec(leftLast), leftNode);
        root->append(right->key(rightLast), right->rec(rightLast), rightNode);
        root->setRoot(true);
        root->dirty = true;
        left->setRoot(false);
        left->dirty = true;
        m_root = root->offset();
        return writeHeader();
    }
    const Level at = path[static_cast<std::size_t>(level)];
    CdxPager::Ref parent = fetch(at.node);
    if (!parent)
        return e4index;
    if (parent->isLeaf() || at.index >= parent->count() || parent->child(at.index) != leftNode)
        return fail("bad interior node on the path");
    parent->setInteriorEntry(at.index, left->key(leftLast), left->rec(leftLast));
    parent->insertInterior(at.index + 1, right->key(rightLast), right->rec(rightLast), rightNode);
    parent->dirty = true;
    const int n = parent->count();
    if (static_cast<std::size_t>(n) <= parent->interiorCapacity()) {
        if (at.index + 1 == n - 1 && level > 0)
            return updateMaxUpward(path, level - 1, right->key(rightLast), right->rec(rightLast));
        return 0;
    }
    left.reset();
    right.reset();
    const bool appending = at.index + 1 == n - 1 && parent->right() == CdxNode::none;
    const int split = appending ? n - 1 : n / 2;
    CdxPager::Ref sibling = m_pager.allocate(m_spec.keyLen, fillByte(), false);
    if (!sibling)
        return m_pager.errorCode();
    if (const int rc = moveTailToNewSibling(*parent, split, *sibling); rc != 0)
        return rc;
    const std::uint32_t parentOff = parent->offset();
    const std::uint32_t siblingOff = sibling->offset();
    parent.reset();
    sibling.reset();
    return insertIntoParent(path, level - 1, parentOff, siblingOff);
}

int CdxTag::remove(std::string_view key, std::uint32_t recNo)
{
    if (const int rc = applyPending(); rc != 0)
        return rc;
    if (key.size() != static_cast<std::size_t>(m_spec.keyLen))
        return badKey(key);
    if (const int rc = m_pager.checkWritable(); rc != 0)
        return rc;
    const std::uint8_t* k = bytes(key);
    Path& path = m_work;
    if (const int rc = descend(Find::entry, k, key.size(), recNo, path, true); rc < 0)
        return rc;
    const int found = settle(path);
    if (found < 0)
        return found;
    if (found != r4success)
        return r4entry;
    const int level = static_cast<int>(path.size()) - 1;
    const int idx = path.back().index;
    int left = 0;
    {
        CdxPager::Ref leaf = fetch(path.back().node);
        if (!leaf)
            return e4index;
        if (leaf->rec(idx) != recNo || std::memcmp(leaf->key(idx), k, key.size()) != 0)
            return r4entry;
        leaf->removeAt(idx);
        leaf->dirty = true;
        left = leaf->count();
        ++m_generation;
        if (left > 0 && idx == left && level > 0)
            return updateMaxUpward(path, level - 1, leaf->key(left - 1), leaf->rec(left - 1));
    }
    if (left == 0 && level > 0) {
        if (const int rc = removeNode(path, level); rc != 0)
            return rc;
        return collapseRoot();
    }
    return 0;
}

int CdxTag::removeNode(Path& path, int level)
{
    const Level at = path[static_cast<std::size_t>(level)];
    {
        CdxPager::Ref node = fetch(at.node);
        if (!node)
            return e4index;
        const std::uint32_t before = node->left();
        const std::uint32_t after = node->right();
        node.reset();
        if (before != CdxNode::none) {
            CdxPager::Ref b = fetch(before);
            if (!b)
                return e4index;
            b->setRight(after);
            b->dirty = true;
        }
        if (after != CdxNode::none) {
            CdxPager::Ref a = fetch(after);
            if (!a)
                return e4index;
            a->setLeft(before);
            a->dirty = true;
        }
    }
    if (const int rc = m_pager.release(at.node); rc != 0)
        return rc;
    const Level up = path[static_cast<std::size_t>(level) - 1];
    CdxPager::Ref parent = fetch(up.node);
    if (!parent)
        return e4index;
    if (parent->isLeaf() || up.index >= parent->count() || parent->child(up.index) != at.node)
        return fail("bad interior node on the path");
    parent->removeAt(up.index);
    parent->dirty = true;
    const int n = parent->count();
    if (n == 0) {
        if (level - 1 > 0) {
            parent.reset();
            return removeNode(path, level - 1);
        }
        // The root lost its last child: it becomes an empty leaf.
        parent.reset();
        if (const int rc = m_pager.release(up.node); rc != 0)
            return rc;
        CdxPager::Ref root = m_pager.allocate(m_spec.keyLen, fillByte(), true);
        if (!root)
            return m_pager.errorCode();
        root->setRoot(true);
        m_root = root->offset();
        return writeHeader();
    }
    if (up.index == n && level - 1 > 0)
        return updateMaxUpward(path, level - 2, parent->key(n - 1), parent->rec(n - 1));
    return 0;
}

int CdxTag::collapseRoot()
{
    for (int depth = 0; depth < maxDepth; ++depth) {
        CdxPager::Ref root = fetch(m_root);
        if (!root)
            return e4index;
        if (root->isLeaf() || root->count() != 1)
            return 0;
        const std::uint32_t child = root->child(0);
        const std::uint32_t old = m_root;
        root.reset();
        CdxPager::Ref c = fetch(child);
        if (!c)
            return e4index;
        c->setRoot(true);
        c->setLeft(CdxNode::none);
        c->setRight(CdxNode::none);
        c->dirty = true;
        c.reset();
        if (const int rc = m_pager.release(old); rc != 0)
            return rc;
        m_root = child;
        if (const int rc = writeHeader(); rc != 0)
            return rc;
    }
    return 0;
}

int CdxTag::freeSubtree(std::uint32_t at, int depth)
{
    if (depth >= maxDepth)
        return fail("the tree is too deep (a cycle of node pointers)");
    std::vector<std::uint32_t> children;
    {
        CdxPager::Ref node = fetch(at);
        if (!node)
            return e4index;
        if (!node->isLeaf())
            for (int i = 0; i < node->count(); ++i)
                children.push_back(node->child(i));
    }
    for (std::uint32_t c : children)
        if (const int rc = freeSubtree(c, depth + 1); rc != 0)
            return rc;
    return m_pager.release(at);
}

int CdxTag::freeTree()
{
    if (const int rc = applyPending(); rc != 0)
        return rc;
    if (const int rc = m_pager.checkWritable(); rc != 0)
        return rc;
    const int rc = freeSubtree(m_root, 0);
    invalidate();
    ++m_generation;
    return rc;
}

} // namespace xbase
