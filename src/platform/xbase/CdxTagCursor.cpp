/*
 * Moves a cursor through the tree's entries in key order, finds keys, and converts between an
 * entry and its fraction of the tag. m_path holds the way from the root to the current leaf, while
 * m_curKey and m_curRec hold a copy of the entry, so its place can be searched again after the
 * tree changes. Seeks and steps have waiting changes applied first, then set m_path, and load
 * turns the end of the path into the current entry. Steps between leaves follow sibling links
 * where they can and leave the upper levels stale until repath renews them. A descending tag uses
 * the same tree with the directions swapped.
 */
#include "platform/xbase/CdxTag.h"

// A compound index tag's cursor: moving through the tree of pages, seeking
// a key, and the cursor's position as a fraction of the tag.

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

// m_curKey and m_curRec keep their old values; m_cursorValid decides whether they count.
void CdxTag::invalidate()
{
    m_cursorValid = false;
    m_foundValid = false;
    m_pathStale = false;
    m_scanning = false;
    m_path.clear();
}

// Records one Level for each node down to a leaf. The index in the leaf may equal its count, which
// means that the bound lies past its end, so callers that want to read the entry go through settle
// first.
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
            // The page has not been decoded, so it is checked here before a child offset from it
            // is followed.
            if (!CdxNode::checkInterior(page, m_spec.keyLen, why))
                return fail(why + " at offset " + std::to_string(at));
            const int n = CdxNode::pageCount(page);
            int idx = mode == Find::entry
                ? CdxNode::interiorLowerBound(page, m_spec.keyLen, key, rec)
                : CdxNode::interiorPrefixBound(page, m_spec.keyLen, key, len, mode == Find::prefixUpper);
            // A key above the node's last entry still belongs under the last child: in a node of
            // 4, a bound of 4 becomes 3.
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
            // Kept with its place and generation, so that load can take the entry without decoding
            // the leaf and can tell when it belongs to some other place.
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

// Appends a level for each node from at downward, with take choosing the index from the node's
// entry count. The calls to take run from the top down, once per node; positionSet relies on this,
// as its take carries a remainder from level to level.
template <class Take>
int CdxTag::descendTaking(Path& path, std::uint32_t at, std::size_t depth, const Take& take)
{
    for (;; ++depth) {
        if (depth >= static_cast<std::size_t>(maxDepth))
            return fail("the tree is too deep (a cycle of node pointers)");
        CdxPager::Ref node = fetch(at);
        if (!node)
            return e4index;
        const int n = node->count();
        const int idx = take(n);
        path.push_back(Level { at, idx, n });
        if (node->isLeaf())
            return 0;
        at = node->child(idx);
    }
}

// The first from levels of path are kept and the rest rebuilt along one edge. With 0 the descent
// starts at the root, with 2 at the child that path[1] points to.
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
    return descendTaking(path, at, from, [last](int n) { return last ? std::max(n - 1, 0) : 0; });
}

// Climbs to the nearest level with room to move, steps there and comes down the near edge. With
// index 1 of 3 above index 4 of 5, a forward move finds the lower level at its end, raises the
// upper index to 2 and takes the first entries below it. It trusts the indexes and counts in path,
// so the upper levels must not be stale.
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

// Turns a bound past the end of its leaf into the first entry of the next filled leaf, or r4eof
// when there is none.
int CdxTag::settle(Path& path)
{
    if (path.empty())
        return fail("no path");
    if (path.back().index < path.back().count)
        return r4success;
    const int rc = advanceLeaf(path, true);
    return rc;
}

// checkOrder is meant for steps from a neighbouring entry; after a jump the old entry says nothing
// about the new one. A step must move strictly in its direction, so meeting the same key and
// record again is an error too, which also ends a walk around a circle of sibling links.
int CdxTag::load(bool checkOrder, bool forward)
{
    const Level& leafLevel = m_path.back();
    const auto len = static_cast<std::size_t>(m_spec.keyLen);
    if (m_scanning) {
        // The key is rebuilt from the one before it (the cursor moves forward
        // one entry at a time in a leaf read from its page).
        if (leafLevel.index < 0 || leafLevel.index >= m_scan->count()
            || (!m_cursorValid && leafLevel.index > 0))
            return fail("cursor outside its node");
        if (!m_cursorValid || m_curKey.size() != len)
            m_curKey.assign(len, static_cast<char>(fillByte()));
        auto* key = reinterpret_cast<std::uint8_t*>(m_curKey.data());
        // The comparison has to come before rebuild, which overwrites the previous key in place.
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
    // Declared outside the branch because key points into the leaf until it is copied to m_curKey.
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
    // The leaf at the edge is empty, so the search turns inward: forward from the first leaf,
    // backward from the last. A tree without entries gives r4eof or r4bof accordingly.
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
    return leaveLeaf(true);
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
    return leaveLeaf(false);
}

// The sibling link is tried first because it needs no upper levels. Otherwise repath must make the
// path whole before advanceLeaf can climb it.
int CdxTag::leaveLeaf(bool forward)
{
    if (const int rc = followLink(forward); rc != linkNotTaken)
        return rc < 0 ? rc : load(true, forward);
    if (const int rc = repath(); rc < 0)
        return rc;
    const int rc = advanceLeaf(m_path, forward);
    if (rc != r4success) {
        invalidate();
        return rc;
    }
    return load(true, forward);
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
        // Testing the stored page first avoids decoding a neighbour that would be turned down. The
        // same tests follow below for a node that peek returned already decoded.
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

// The next leaf comes either as a decoded node, which load then reads as usual, or as a page
// copied into m_scan's buffer, from which load rebuilds one key after another. Only the second
// case turns m_scanning on.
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

// Searches for the current entry from the root to renew the levels that link steps left behind.
// The entry was reached through the leaf chain, so if the root does not lead to the same one, the
// two ways through the tree disagree and the cursor is dropped.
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

// Finds the cursor's place again after changes. The result is r4success for the same entry,
// r4after when it is gone and its successor in the tree has been loaded, and r4eof when nothing
// follows or there was no current entry.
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
    // If load fails, the cursor stays invalid and does not pair the old entry with the new path.
    m_cursorValid = false;
    if (const int lrc = load(false, true); lrc < 0)
        return lrc;
    return (m_curKey == key && m_curRec == rec) ? r4success : r4after;
}

// Take keys 10, 20, 30 in an ascending tag with the cursor on 20, which is then removed.
// revalidate loads 30, so a forward step is already done and a backward one goes on to 10. Had 30
// been current and removed, nothing would follow it, and a backward step takes the last entry, 20.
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
    return endMove(rc, endCode);
}

// Drops the cursor when a move runs off the tree and reports the caller's endCode, since in a
// descending tag the tree's end is the tag's beginning.
int CdxTag::endMove(int rc, int endCode)
{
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
    // An empty tree entered from its last edge reports r4bof; callers get r4eof whichever edge was
    // tried.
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

// Stops at the first step that does not succeed: skip(5) with two entries ahead returns r4eof and
// leaves no current entry. skip(0) moves nothing and reports whether there is a current entry.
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

int CdxTag::settleAndLoad()
{
    const int rc = settle(m_path);
    return rc == r4success ? load(false, true) : rc;
}

int CdxTag::offTag(int rc)
{
    invalidate();
    return rc < 0 ? rc : r4eof;
}

// Text shorter than the key is matched as a prefix, and longer text is cut to the key length.
// r4after means that nothing matched and the cursor stands on the next entry in tag order.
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
        if (rc != r4success)
            return offTag(rc);
        if (rc = load(false, true); rc < 0)
            return rc;
    } else {
        // In descending order the highest match comes first. With AA, AB and B, a search for A
        // lands on B, the first entry past the prefix, and steps back to AB. When nothing lies
        // past the prefix, the tree's last entry is taken.
        if (rc = descend(Find::prefixUpper, bytes(text), len, 0, m_path); rc < 0)
            return rc;
        rc = settleAndLoad();
        if (rc < 0)
            return rc;
        rc = rc == r4success ? treePrev() : treeLast();
        if (rc != r4success)
            return offTag(rc);
    }
    // With empty text no bytes are compared, so whatever entry was reached counts as found.
    return std::memcmp(m_curKey.data(), text.data(), len) == 0 ? r4success : r4after;
}

// Looks for one exact key and record, and otherwise leaves the cursor on the entry that would
// follow it in tag order. In a descending tag with 10, 20, 30, a search for 25 lands on 30 and
// steps back to 20.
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
    rc = settleAndLoad();
    if (rc < 0)
        return rc;
    if (rc == r4success) {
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
    if (rc != r4success)
        return offTag(rc);
    return r4after;
}

// The view points into m_curKey, so it must not be kept across a move of the cursor.
std::string_view CdxTag::currentKey() const
{
    return m_cursorValid ? std::string_view(m_curKey) : std::string_view();
}

// Also true when waiting changes cannot be applied or the root cannot be read, so true does not
// prove that there are no entries.
bool CdxTag::isEmpty()
{
    if (const int rc = applyPending(); rc != 0)
        return true;
    CdxPager::Ref root = fetch(m_root);
    return !root || (root->isLeaf() && root->count() == 0);
}

// Reads the path as nested fractions, where a level divides the share left by the level above.
// Index 1 of 2 over index 3 of 4 gives 0.5 + 0.5 * 0.75 = 0.875.
double CdxTag::rawPosition(const Path& path)
{
    double r = 0.0;
    double scale = 1.0;
    for (const Level& l : path) {
        if (l.count <= 0)
            break;
        // Multiplying by scale first keeps the division in floating point; index / count on its
        // own would be a whole-number division.
        r += scale * l.index / l.count;
        scale /= l.count;
    }
    return r;
}

// The last entry's raw value stays below 1, such as 0.875 for the last of 4 entries under the last
// of 2 children, so positions are scaled by it. The separate path leaves the cursor untouched.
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
    // The upper levels count toward the fraction, so a stale path is renewed first. If the current
    // entry has been removed, its successor's position is given; without a current entry the
    // result is 0.0, even in a descending tag.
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
    // NaN has to be replaced before the clamp, which would let it through.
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
        // Reverses rawPosition: the whole part of target * n picks the index, and the remainder is
        // the target one level down. With a target of 0.4375, 2 children give 0.875, so index 0
        // with 0.875 left; 4 entries then give 3.5, so index 3.
        if (const int down = descendTaking(m_path, m_root, 0,
                [&target](int n) {
                    const double x = target * n;
                    const int idx = std::clamp(static_cast<int>(std::floor(x)), 0, std::max(n - 1, 0));
                    target = std::clamp(x - idx, 0.0, 1.0);
                    return idx;
                });
            down != 0)
            return down;
        // The chosen leaf may be empty; if no filled leaf follows it, the last entry is taken.
        rc = settle(m_path);
        if (rc == r4success)
            rc = load(false, true);
        else if (rc == r4eof)
            rc = treeLast();
    }
    return endMove(rc, r4eof);
}

} // namespace xbase
