/*
 * Packs ordered index entries into a tree from the leaves up, holding one unfinished node per
 * level in m_levels. An entry given to add is checked for order and goes to addAt at level 0. When
 * a node is full it is linked to a new right neighbour and written, and its last entry climbs one
 * level, which may fill that level in turn. finish has to follow the last add, since it writes the
 * nodes still open and makes the topmost one the root.
 */
#include "platform/xbase/CdxTreeBuilder.h"

#include <cstring>

#include "platform/xbase/CdxPager.h"
#include "platform/xbase/Xbase.h"

namespace xbase {

CdxTreeBuilder::CdxTreeBuilder(CdxPager& pager, int keyLen, std::uint8_t fill, bool unique)
    : m_pager(pager)
    , m_keyLen(keyLen)
    , m_fill(fill)
    , m_unique(unique)
    , m_lastKey(static_cast<std::size_t>(keyLen))
{
}

CdxTreeBuilder::~CdxTreeBuilder() = default;

std::unique_ptr<CdxNode> CdxTreeBuilder::newNode(std::size_t level, std::uint32_t left)
{
    auto node = std::make_unique<CdxNode>(m_pager.reserve(1), m_keyLen, m_fill, level == 0);
    node->setLeft(left);
    return node;
}

int CdxTreeBuilder::add(const std::uint8_t* key, std::uint32_t recNo)
{
    const auto len = static_cast<std::size_t>(m_keyLen);
    if (m_haveLast) {
        const int c = std::memcmp(key, m_lastKey.data(), len);
        if (c < 0 || (c == 0 && recNo <= m_lastRec))
            return m_pager.fail(e4info, "index entries out of order in a build");
        // A skipped duplicate leaves m_lastRec alone, so the next one is compared with the record
        // number of the entry that was kept.
        if (c == 0 && m_unique)
            return 0;
    }
    std::memcpy(m_lastKey.data(), key, len);
    m_lastRec = recNo;
    m_haveLast = true;
    return addAt(0, key, recNo, 0);
}

int CdxTreeBuilder::addAt(
    std::size_t level, const std::uint8_t* key, std::uint32_t recNo, std::uint32_t child)
{
    if (level >= m_levels.size()) {
        m_levels.push_back(Level { newNode(level, CdxNode::none), 0 });
    }
    CdxNode* node = m_levels[level].node.get();
    // A leaf entry is measured once: appended here when it fits.
    if (level == 0 && node->tryAppendLeaf(key, recNo))
        return 0;
    const bool full = level == 0 || !node->canInsertInterior();
    if (full && node->count() > 0) {
        // The next node is reserved before this one is written, because its offset goes into this
        // node's right link.
        auto next = newNode(level, node->offset());
        node->setRight(next->offset());
        if (const int rc = m_pager.writeDirect(*node); rc != 0)
            return rc;
        const int last = node->count() - 1;
        // The finished node stays alive until its entry went up.
        std::unique_ptr<CdxNode> done = std::move(m_levels[level].node);
        m_levels[level].node = std::move(next);
        ++m_levels[level].finished;
        if (const int rc = addAt(level + 1, done->key(last), done->rec(last), done->offset()); rc != 0)
            return rc;
        // Passing the entry up may have added a level and moved the elements of m_levels, so the
        // node is looked up again.
        node = m_levels[level].node.get();
    }
    node->append(key, recNo, child);
    return 0;
}

int CdxTreeBuilder::finish(std::uint32_t& root)
{
    if (m_levels.empty())
        m_levels.push_back(Level { newNode(0, CdxNode::none), 0 });
    // The size is read on each pass because addAt can add a level. With two leaves, the first went
    // up during add; here the second is written and goes up, and level 1 becomes the root. With no
    // entries, one empty leaf is the root.
    for (std::size_t level = 0; level < m_levels.size(); ++level) {
        CdxNode* node = m_levels[level].node.get();
        if (level + 1 == m_levels.size() && m_levels[level].finished == 0) {
            node->setRoot(true);
            if (const int rc = m_pager.writeDirect(*node); rc != 0)
                return rc;
            root = node->offset();
            return 0;
        }
        if (const int rc = m_pager.writeDirect(*node); rc != 0)
            return rc;
        const int last = node->count() - 1;
        if (last < 0)
            return m_pager.fail(e4info, "an empty node in a build");
        if (const int rc = addAt(level + 1, node->key(last), node->rec(last), node->offset()); rc != 0)
            return rc;
    }
    return m_pager.fail(e4info, "a build ended without a root");
}

} // namespace xbase
