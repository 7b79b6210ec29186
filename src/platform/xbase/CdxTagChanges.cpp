/*
 * Puts entries, a key with its record number, into a tree of pages and takes them out again; an
 * interior entry repeats the last key and record of its child. A descent leaves its path in
 * m_work, the leaf is changed first, and the path is then followed upward to correct last keys,
 * link in a split-off node or drop an emptied one. Splits can climb until a new root is made, and
 * removals can shrink the tree down to a single leaf. Changing entries raises m_generation, which
 * tells the cursor that its path is out of date.
 */
#include "platform/xbase/CdxTag.h"

// Changes to a compound index tag's tree: keys put in and taken out at
// once, pages split, joined and freed.

#include "platform/xbase/CdxLeafScan.h"
#include "platform/xbase/CdxPager.h"
#include "platform/xbase/CdxTagDetail.h"
#include "platform/xbase/Xbase.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

namespace xbase {

using namespace cdxtag;

// Writes a child's new last key and record into its parent entry, and goes on toward the root
// while that entry is the last of its node. A change at index 4 of 5 also changes the node's own
// maximum, so the level above needs it; at index 2 of 5 the loop stops.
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

// A unique tag is searched twice: by key alone, to refuse the key under whatever record number,
// then by key and record for the place to insert. Adding the same key and record again is
// therefore e4unique in a unique tag and a quiet success in others.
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
    // Cleared first, so that an early error or a split, after which m_work may no longer lead to
    // the entry's leaf, leaves it false.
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
        // The entry is in the leaf even when it does not fit, so the leaf is dirty in both cases
        // and splitLeaf counts the entry in n.
        const bool fits = leaf->insertLeaf(pos, k, recNo);
        leaf->dirty = true;
        if (fits) {
            ++m_generation;
            m_workKept = true;
            path.back().index = pos;
            path.back().count = leaf->count();
            // A new last entry raises the leaf's maximum, which the parent repeats. A root leaf
            // has no parent to tell.
            if (pos == leaf->count() - 1 && path.size() > 1)
                return updateMaxUpward(path, static_cast<int>(path.size()) - 2, k, recNo);
            return 0;
        }
    }
    ++m_generation;
    return splitLeaf(path, pos);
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
    // With 51 entries counting the new one, 50 stay and one moves, so keys arriving in rising
    // order leave full leaves behind, not half-full ones.
    if (pos == n - 1 && leaf->right() == CdxNode::none) {
        split = n - 1; // appending at the end: keep the full node, start a new one
    } else {
        std::uint32_t maxRec = 0;
        for (int i = 0; i < n; ++i)
            maxRec = std::max(maxRec, leaf->rec(i));
        const auto bpe = static_cast<std::size_t>(leaf->entryBytes(maxRec));
        // m_sizes[i] is the space taken by the first i entries, so a split at s leaves m_sizes[s]
        // bytes on the left. Four entries of 10 bytes give 0, 10, 20, 30, 40, and the search for
        // the middle below stops at 2.
        m_sizes.assign(static_cast<std::size_t>(n) + 1, 0);
        for (int i = 0; i < n; ++i)
            m_sizes[static_cast<std::size_t>(i) + 1]
                = m_sizes[static_cast<std::size_t>(i)] + bpe + leaf->storedAt(i);
        const std::size_t total = m_sizes.back();
        // The first entry on the right loses the neighbour it was stored against, so its size is
        // swapped for the one it has alone. Otherwise a right part could be taken to fit and then
        // overflow.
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
        // Not below 1, since a split at 0 would leave the left node empty.
        if (m_runSplit && pos < best)
            best = std::max(pos, 1);
        // Tries best first, then moves outward, lower side before higher: from 5 with n = 8 the
        // order is 5, 4, 6, 3, 7, 2, 1. Zero can stand for "none found" because it is no valid
        // split.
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
    return splitOff(path, level, std::move(leaf), split, true);
}

// Works together with insertIntoParent, which calls back here when the parent overflows in turn.
// The level passed up falls by one each time, and a negative one means that the node just split
// was the root.
int CdxTag::splitOff(Path& path, int level, CdxPager::Ref node, int split, bool leaf)
{
    CdxPager::Ref sibling = m_pager.allocate(m_spec.keyLen, fillByte(), leaf);
    if (!sibling)
        return m_pager.errorCode();
    if (const int rc = moveTailToNewSibling(*node, split, *sibling); rc != 0)
        return rc;
    const std::uint32_t nodeOff = node->offset();
    const std::uint32_t siblingOff = sibling->offset();
    // insertIntoParent fetches both nodes again by offset. Giving them up here keeps a split that
    // climbs several levels from holding a pair of nodes for each.
    node.reset();
    sibling.reset();
    return insertIntoParent(path, level - 1, nodeOff, siblingOff);
}

// Moves the entries from index split on of node into the freshly allocated
// sibling and links the sibling in on node's right, at the same level.
int CdxTag::moveTailToNewSibling(CdxNode& node, int split, CdxNode& sibling)
{
    node.moveTailTo(split, sibling);
    // Copied before node's own right link is overwritten below; in the other order the sibling
    // would link to itself.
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

// Turns one parent entry into two. When a child holding 10 to 40 is split after 20, its entry
// changes from 40 to 20, and a new entry, 40 for the right node, goes in after it.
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
        // As the parent's last child, the right node sets the parent's maximum too. If the parent
        // must split instead, the next insertIntoParent writes the maxima of both halves.
        if (at.index + 1 == n - 1 && level > 0)
            return updateMaxUpward(path, level - 1, right->key(rightLast), right->rec(rightLast));
        return 0;
    }
    left.reset();
    right.reset();
    // At the right edge of a level 11 entries split into 10 and 1, elsewhere into 5 and 6.
    const bool appending = at.index + 1 == n - 1 && parent->right() == CdxNode::none;
    const int split = appending ? n - 1 : n / 2;
    return splitOff(path, level, std::move(parent), split, false);
}

// Returns r4entry when the key is not present with this record number. Partly filled neighbours
// are not merged; a node is given up once it is empty.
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
        // When the last of 5 entries goes, idx is 4 and so is the new count. The parent then needs
        // the lower maximum, which is read while the leaf is still held.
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

// Needs a level of at least 1, since it edits the parent. The neighbours are linked to each other
// before the page is released, so that they do not lead to a freed page, and a parent left without
// children is removed the same way.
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

// While the root has a single child, that child takes its place: a root over one interior node
// over one leaf shrinks to the leaf in two rounds.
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
    // Child offsets are copied out so that the node is let go before the recursion, which releases
    // children ahead of their parent.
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
    // The cursor is dropped and the generation raised even when freeing stopped halfway, because
    // some pages may already be gone. m_root keeps its old value.
    const int rc = freeSubtree(m_root, 0);
    invalidate();
    ++m_generation;
    return rc;
}

} // namespace xbase
