#include "platform/xbase/CdxPager.h"

#include <algorithm>
#include <cstring>
#include <malloc.h>

#include "platform/xbase/ByteOrder.h"
#include "platform/xbase/Xbase.h"

namespace xbase {

namespace {

constexpr std::uint32_t pageSize = static_cast<std::uint32_t>(CdxNode::pageSize);

} // namespace

CdxPager::CdxPager(std::unique_ptr<CdxFile> file, std::size_t cacheBytes)
    : m_file(std::move(file))
    , m_pages(cacheBytes / 16 * 5,
          [this](std::uint32_t offset, const std::uint8_t* data, std::size_t len) {
              return writePages(offset, data, len);
          })
    , m_capacity(std::max<std::size_t>(cacheBytes / 16, 16 * 1024))
    , m_pendingBytes(cacheBytes / 16 * 10)
    , m_pagesAndPending(cacheBytes / 16 * 15)
    , m_lendStep(std::clamp<std::size_t>(m_pendingBytes / 16 / pageSize * pageSize, 4 * 1024, 64 * 1024))
    , m_page(CdxNode::pageSize)
{
    // Nothing waits yet: the page cache may grow into the whole room.
    m_pages.setCapacity(m_pagesAndPending);
    m_end = (m_file->size() + pageSize - 1) / pageSize * pageSize;
}

CdxPager::~CdxPager() = default;

bool CdxPager::validNodeOffset(std::uint32_t offset) const
{
    return offset % pageSize == 0 && offset >= pageSize
        && static_cast<std::uint64_t>(offset) + pageSize <= m_end;
}

bool CdxPager::writePages(std::uint32_t offset, const std::uint8_t* data, std::size_t len)
{
    // Nothing more reaches a damaged file; its changed pages are dropped.
    if (m_damaged)
        return true;
    if (markInUse() != 0)
        return false;
    if (!m_file->write(offset, data, len)) {
        fail(e4write, "cannot write the index file: " + m_file->errorText());
        return false;
    }
    return true;
}

bool CdxPager::readPage(std::uint32_t offset, std::uint8_t* buf)
{
    if (const std::uint8_t* cached = m_pages.find(offset)) {
        std::memcpy(buf, cached, pageSize);
        return true;
    }
    return settleBuild() == 0 && m_file->read(offset, buf, pageSize);
}

bool CdxPager::readMissed(std::uint32_t offset)
{
    // A miss just after the one before (a walk over a tree built in file
    // order, where parents lie between runs of leaves, or a batch of entries
    // meeting the nodes earlier batches placed one after another at the end
    // of the file) reads the pages that follow too; they are kept only where
    // nothing of theirs is cached.  The first miss after an open is never
    // taken for one.
    const bool onward = missFollows(offset);
    m_lastMiss = offset;
    std::size_t pages = 1;
    if (onward) {
        const std::uint64_t end = std::min<std::uint64_t>(m_file->size(), m_end);
        if (static_cast<std::uint64_t>(offset) + pageSize <= end)
            pages = static_cast<std::size_t>(std::min<std::uint64_t>(aheadPages, (end - offset) / pageSize));
    }
    if (pages <= 1) {
        if (!m_file->read(offset, m_page.data(), m_page.size()))
            return false;
        // Kept as read: a clean page costs no write when it is dropped.  A
        // failed write of another page is recorded by the page cache.
        m_pages.put(offset, m_page.data(), false);
        return true;
    }
    m_ahead.resize(aheadPages * pageSize);
    if (!m_file->read(offset, m_ahead.data(), pages * pageSize))
        return false;
    // Only pages held nowhere else now are as read: putting pages in may
    // write out a changed one of the same stretch, newer than its copy here.
    std::bitset<aheadPages> fresh;
    for (std::size_t k = 1; k < pages; ++k) {
        const std::uint32_t at = offset + static_cast<std::uint32_t>(k * pageSize);
        fresh[k] = !m_pages.contains(at) && m_nodes.find(at) == m_nodes.end();
    }
    std::memcpy(m_page.data(), m_ahead.data(), pageSize);
    m_pages.put(offset, m_page.data(), false);
    for (std::size_t k = 1; k < pages; ++k)
        if (fresh[k])
            m_pages.put(
                offset + static_cast<std::uint32_t>(k * pageSize), m_ahead.data() + k * pageSize, false);
    return true;
}

int CdxPager::settleBuild()
{
    if (m_buildFilled.none())
        return 0;
    // Each stretch of filled pages in one write; pages not filled (reserved
    // for nodes written later) are left as they are in the file.
    bool ok = true;
    for (std::size_t first = 0; ok && first < buildPages;) {
        if (!m_buildFilled[first]) {
            ++first;
            continue;
        }
        std::size_t end = first + 1;
        while (end < buildPages && m_buildFilled[end])
            ++end;
        ok = writePages(m_buildStart + static_cast<std::uint32_t>(first * pageSize),
            m_build.data() + first * pageSize, (end - first) * pageSize);
        first = end;
    }
    m_buildFilled.reset();
    return ok ? 0 : (m_errorCode != 0 ? m_errorCode : e4write);
}

int CdxPager::settleRange(std::uint64_t offset, std::size_t len)
{
    if (len == 0)
        return 0;
    const std::uint64_t last = offset + len - 1;
    for (std::uint64_t at = offset / pageSize * pageSize; at <= last && at <= 0xFFFFFFFFull; at += pageSize)
        if (!m_pages.evictPage(static_cast<std::uint32_t>(at)))
            return e4write;
    return 0;
}

int CdxPager::fail(int code, const std::string& text)
{
    if (code == e4index)
        m_damaged = true;
    if (m_errorCode == 0) {
        m_errorCode = code;
        m_errorText = text;
    }
    return code;
}

void CdxPager::clearError()
{
    m_errorCode = 0;
    m_errorText.clear();
}

int CdxPager::checkWritable()
{
    if (m_damaged)
        return fail(e4index, "the index file is damaged and is not changed");
    if (m_file->readOnly())
        return fail(e4write, "the index file is open read-only");
    return 0;
}

bool CdxPager::isDecoded(std::uint32_t offset) const
{
    const CdxNode* hit = m_recent[slotOf(offset)];
    return (hit != nullptr && hit->offset() == offset) || m_nodes.find(offset) != m_nodes.end();
}

bool CdxPager::checkOffset(std::uint32_t offset, const std::string& owner)
{
    if (validNodeOffset(offset))
        return true;
    fail(e4index, owner + ": node pointer " + std::to_string(offset) + " is outside the index file");
    return false;
}

void CdxPager::failRead(std::uint32_t offset, const std::string& owner)
{
    fail(e4index, owner + ": cannot read the node at " + std::to_string(offset) + ": " + m_file->errorText());
}

CdxPager::Ref CdxPager::fetch(std::uint32_t offset, int keyLen, std::uint8_t fill, const std::string& owner)
{
    CdxNode* hit = m_recent[slotOf(offset)];
    if (hit == nullptr || hit->offset() != offset) {
        const auto it = m_nodes.find(offset);
        hit = it != m_nodes.end() ? it->second.get() : nullptr;
        if (hit != nullptr)
            m_recent[slotOf(offset)] = hit;
    }
    if (hit != nullptr) {
        CdxNode& node = *hit;
        if (node.keyLen() != keyLen) {
            fail(e4index, owner + ": a node is shared between tags");
            return Ref();
        }
        if (m_newest != &node) {
            unlink(&node);
            linkFront(&node);
        }
        recount(&node);
        return Ref(&node);
    }
    if (!checkOffset(offset, owner))
        return Ref();
    const std::uint8_t* page = m_pages.find(offset);
    if (page == nullptr) {
        if (settleBuild() != 0)
            return Ref();
        if (!readMissed(offset)) {
            failRead(offset, owner);
            return Ref();
        }
        page = m_page.data();
    }
    auto node = makeNode(offset, keyLen, fill, true);
    std::string why;
    if (!node->decode(page, why)) {
        fail(e4index, owner + ": " + why + " at offset " + std::to_string(offset));
        return Ref();
    }
    CdxNode* raw = node.get();
    keep(std::move(node), raw->memoryBytes());
    return Ref(raw);
}

CdxPager::Ref CdxPager::peek(
    std::uint32_t offset, int keyLen, std::uint8_t fill, const std::string& owner, const std::uint8_t*& page)
{
    page = nullptr;
    if (isDecoded(offset))
        return fetch(offset, keyLen, fill, owner);
    if (!checkOffset(offset, owner))
        return Ref();
    page = m_pages.find(offset);
    if (page != nullptr)
        return Ref();
    if (settleBuild() != 0)
        return Ref();
    // A search goes down one path at random: the page alone is read (pages
    // read ahead of it would only push out the cached levels above).
    m_lastMiss = offset;
    if (!m_file->read(offset, m_page.data(), m_page.size())) {
        page = nullptr;
        failRead(offset, owner);
        return Ref();
    }
    m_pages.put(offset, m_page.data(), false);
    page = m_page.data();
    return Ref();
}

CdxPager::Ref CdxPager::scan(std::uint32_t offset, int keyLen, std::uint8_t fill, const std::string& owner,
    std::uint8_t* buf, bool& copied)
{
    copied = false;
    if (isDecoded(offset))
        return fetch(offset, keyLen, fill, owner);
    if (!checkOffset(offset, owner))
        return Ref();
    if (const std::uint8_t* cached = m_pages.find(offset)) {
        std::memcpy(buf, cached, pageSize);
        copied = true;
        return Ref();
    }
    if (settleBuild() != 0)
        return Ref();
    // A page read alone goes into the page cache only while that has room
    // (a small tag is then read once); pages read ahead (a walk in file
    // order) go in as for any read.
    bool read = false;
    if (m_pages.size() < m_pages.slotCount() || missFollows(offset)) {
        read = readMissed(offset);
        if (read)
            std::memcpy(buf, m_page.data(), pageSize);
    } else {
        m_lastMiss = offset;
        read = m_file->read(offset, buf, pageSize);
    }
    if (!read) {
        failRead(offset, owner);
        return Ref();
    }
    copied = true;
    return Ref();
}

void CdxPager::keep(std::unique_ptr<CdxNode> node, std::size_t estimate)
{
    if (m_cachedBytes + estimate > m_capacity)
        evict(m_capacity - std::min(m_capacity, estimate));
    node->counted = estimate;
    m_cachedBytes += estimate;
    linkFront(node.get());
    const std::uint32_t offset = node->offset();
    m_recent[slotOf(offset)] = node.get();
    m_nodes.emplace(offset, std::move(node));
}

CdxPager::Ref CdxPager::allocate(int keyLen, std::uint8_t fill, bool leaf)
{
    if (checkWritable() != 0)
        return Ref();
    std::uint32_t offset = 0;
    if (m_freeHead != 0 && m_freeHead != CdxNode::none && validNodeOffset(m_freeHead)
        && m_nodes.find(m_freeHead) == m_nodes.end()) {
        offset = m_freeHead;
        // A free page holds the next free page's offset and zeros; a list
        // kept in another form is not followed.
        std::uint32_t next = 0;
        if (static_cast<std::uint64_t>(offset) + pageSize <= m_file->size() && readPage(offset, m_page.data())
            && std::all_of(m_page.begin() + 4, m_page.end(), [](std::uint8_t b) { return b == 0; }))
            next = byteorder::get32(m_page.data());
        m_freeHead = validNodeOffset(next) ? next : 0;
    } else {
        m_freeHead = 0;
        if (m_end + pageSize > 0xFFFFFFFFull) {
            fail(e4write, "the index file is full");
            return Ref();
        }
        offset = static_cast<std::uint32_t>(m_end);
        m_end += pageSize;
    }
    auto node = makeNode(offset, keyLen, fill, leaf);
    node->dirty = true;
    CdxNode* raw = node.get();
    // A new node fills up later; count it as a typical full one.
    keep(std::move(node), raw->memoryBytes() + 32 * static_cast<std::size_t>(keyLen));
    return Ref(raw);
}

int CdxPager::release(std::uint32_t offset)
{
    if (const int rc = checkWritable(); rc != 0)
        return rc;
    if (const int rc = settleBuild(); rc != 0)
        return rc;
    const auto it = m_nodes.find(offset);
    if (it != m_nodes.end()) {
        if (it->second->pins > 0)
            return fail(e4info, "a node in use was freed");
        CdxNode* node = it->second.get();
        m_cachedBytes -= std::min(m_cachedBytes, node->counted);
        unlink(node);
        forget(node);
        m_nodes.erase(it);
    }
    m_pages.erase(offset);
    std::fill(m_page.begin(), m_page.end(), std::uint8_t { 0 });
    for (int i = 0; i < 4; ++i)
        m_page[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(m_freeHead >> (8 * i));
    if (const int rc = markInUse(); rc != 0)
        return rc;
    if (!m_file->write(offset, m_page.data(), m_page.size()))
        return fail(e4write, "cannot write the index file: " + m_file->errorText());
    m_freeHead = offset;
    return 0;
}

std::uint32_t CdxPager::reserve(std::size_t pages)
{
    const auto offset = static_cast<std::uint32_t>(m_end);
    m_end += pages * pageSize;
    return offset;
}

int CdxPager::writeNode(CdxNode& node)
{
    if (!node.encode(m_page.data()))
        return fail(e4info, "an index node overflowed its page");
    // Into the page cache; straight to the file when no page could be freed.
    if (!m_pages.put(node.offset(), m_page.data(), true)
        && !m_file->write(node.offset(), m_page.data(), m_page.size()))
        return fail(e4write, "cannot write the index file: " + m_file->errorText());
    node.dirty = false;
    return 0;
}

int CdxPager::writeDirect(const CdxNode& node)
{
    if (const int rc = checkWritable(); rc != 0)
        return rc;
    const std::uint32_t offset = node.offset();
    // A window of pages from the first one staged on: a builder writes its
    // leaves in file order and the parents it reserved between them once
    // they are full, so both mostly fall in the same window.
    if (m_buildFilled.any() && (offset < m_buildStart || offset - m_buildStart >= buildPages * pageSize))
        if (const int rc = settleBuild(); rc != 0)
            return rc;
    if (m_buildFilled.none())
        m_buildStart = offset;
    // A page of that place still cached would be older than this one.
    m_pages.erase(offset);
    m_build.resize(buildPages * pageSize);
    const std::size_t at = (offset - m_buildStart) / pageSize;
    if (!node.encode(m_build.data() + at * pageSize)) {
        m_buildFilled[at] = false;
        return fail(e4info, "an index node overflowed its page");
    }
    m_buildFilled[at] = true;
    return 0;
}

std::unique_ptr<CdxNode> CdxPager::makeNode(std::uint32_t offset, int keyLen, std::uint8_t fill, bool leaf)
{
    if (m_spare.empty())
        return std::make_unique<CdxNode>(offset, keyLen, fill, leaf);
    std::unique_ptr<CdxNode> node = std::move(m_spare.back());
    m_spare.pop_back();
    node->reset(offset, keyLen, fill, leaf);
    return node;
}

void CdxPager::linkFront(CdxNode* node)
{
    node->older = m_newest;
    node->newer = nullptr;
    if (m_newest != nullptr)
        m_newest->newer = node;
    m_newest = node;
    if (m_oldest == nullptr)
        m_oldest = node;
}

void CdxPager::unlink(CdxNode* node)
{
    if (node->newer != nullptr)
        node->newer->older = node->older;
    else if (m_newest == node)
        m_newest = node->older;
    if (node->older != nullptr)
        node->older->newer = node->newer;
    else if (m_oldest == node)
        m_oldest = node->newer;
    node->newer = nullptr;
    node->older = nullptr;
}

void CdxPager::recount(CdxNode* node)
{
    const std::size_t now = node->memoryBytes();
    m_cachedBytes = m_cachedBytes - std::min(m_cachedBytes, node->counted) + now;
    node->counted = now;
}

void CdxPager::discard(std::unordered_map<std::uint32_t, std::unique_ptr<CdxNode>>::iterator it)
{
    CdxNode* node = it->second.get();
    m_cachedBytes -= std::min(m_cachedBytes, node->counted);
    unlink(node);
    forget(node);
    if (m_spare.size() < maxSpareNodes)
        m_spare.push_back(std::move(it->second));
    m_nodes.erase(it);
}

void CdxPager::relend()
{
    // Kept a step above what is held, rounded to whole steps, and never
    // below the page cache's own share.
    const std::size_t kept = std::min((m_pendingHeld / m_lendStep + 1) * m_lendStep, m_pendingBytes);
    const std::size_t pages = m_pagesAndPending - std::min(m_pagesAndPending, std::max(kept, m_pendingHeld));
    // Entries let go were freed to the heap, which may keep their memory for
    // later allocations: it goes back to the system before pages take it
    // (when it is enough to matter; a trim costs system calls).
    constexpr std::size_t trimAtLeast = 128 * 1024;
    if (kept + trimAtLeast <= m_pendingKept)
        ::malloc_trim(0);
    // A failed write is recorded by the pager (the page cache then stays
    // larger until a later call succeeds).
    if (m_pages.setCapacity(std::max(pages, m_pagesAndPending - std::min(m_pagesAndPending, m_pendingBytes))))
        m_pendingKept = kept;
}

void CdxPager::evict(std::size_t target)
{
    // Drops the least recently used nodes until the cache holds no more than
    // target bytes (room for the node to come: the one dropped is reused for
    // it); nodes in use stay, changed ones are written to the page cache
    // first.  Each is measured again as it is met (it may have grown since
    // it was counted).
    for (CdxNode* node = m_oldest; node != nullptr && m_cachedBytes > target;) {
        CdxNode* next = node->newer;
        recount(node);
        if (node->pins == 0 && (!node->dirty || m_damaged || writeNode(*node) == 0))
            discard(m_nodes.find(node->offset()));
        node = next;
    }
}

int CdxPager::flush()
{
    if (m_damaged || m_file->readOnly())
        return 0;
    if (const int rc = settleBuild(); rc != 0)
        return rc;
    std::vector<CdxNode*> dirty;
    for (auto& [offset, node] : m_nodes)
        if (node->dirty)
            dirty.push_back(node.get());
    std::sort(dirty.begin(), dirty.end(),
        [](const CdxNode* a, const CdxNode* b) { return a->offset() < b->offset(); });
    for (CdxNode* node : dirty)
        if (const int rc = writeNode(*node); rc != 0)
            return rc;
    if (!m_pages.flush())
        return m_errorCode != 0 ? m_errorCode : e4write;
    return 0;
}

void CdxPager::dropAll()
{
    m_pages.clear();
    m_buildFilled.reset();
    m_recent.fill(nullptr);
    for (auto it = m_nodes.begin(); it != m_nodes.end();) {
        if (it->second->pins == 0) {
            unlink(it->second.get());
            it = m_nodes.erase(it);
        } else {
            ++it;
        }
    }
    m_cachedBytes = 0;
    for (const auto& [offset, node] : m_nodes) {
        node->counted = node->memoryBytes();
        m_cachedBytes += node->counted;
    }
}

int CdxPager::readBytes(std::uint64_t offset, void* buf, std::size_t len)
{
    if (const int rc = settleBuild(); rc != 0)
        return rc;
    if (offset > m_file->size() || len > m_file->size() - offset)
        return fail(e4index, "index header at " + std::to_string(offset) + " is past the end of the file");
    if (settleRange(offset, len) != 0)
        return m_errorCode != 0 ? m_errorCode : e4write;
    if (!m_file->read(offset, buf, len))
        return fail(e4index, "cannot read the index file: " + m_file->errorText());
    return 0;
}

int CdxPager::markInUse()
{
    if (m_inUse)
        return 0;
    if (const int rc = checkWritable(); rc != 0)
        return rc;
    const std::uint8_t on = 1;
    if (!m_file->write(inUseOffset, &on, 1))
        return fail(e4write, "cannot write the index file: " + m_file->errorText());
    m_inUse = true;
    return 0;
}

void CdxPager::markForRebuild()
{
    if (m_file->readOnly())
        return;
    const std::uint8_t on = 1;
    if (m_file->write(inUseOffset, &on, 1))
        m_inUse = true;
}

int CdxPager::clearInUse(bool sync)
{
    if (!m_inUse || m_damaged || m_file->readOnly())
        return 0;
    if (sync && !m_file->sync())
        return fail(e4write, "cannot flush the index file to disk: " + m_file->errorText());
    const std::uint8_t off = 0;
    if (!m_file->write(inUseOffset, &off, 1))
        return fail(e4write, "cannot write the index file: " + m_file->errorText());
    m_inUse = false;
    if (sync && !m_file->sync())
        return fail(e4write, "cannot flush the index file to disk: " + m_file->errorText());
    return 0;
}

int CdxPager::writeBytes(std::uint64_t offset, const void* buf, std::size_t len)
{
    if (const int rc = checkWritable(); rc != 0)
        return rc;
    if (const int rc = markInUse(); rc != 0)
        return rc;
    if (settleBuild() != 0 || settleRange(offset, len) != 0)
        return m_errorCode != 0 ? m_errorCode : e4write;
    if (!m_file->write(offset, buf, len))
        return fail(e4write, "cannot write the index file: " + m_file->errorText());
    return 0;
}

} // namespace xbase
