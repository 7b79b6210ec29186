/*
 * Translates between a tag's header page and the fields the tag works with, and passes page
 * requests to the shared CdxPager. An existing tag is filled by readHeader, a new one by initNew,
 * and writeHeader stores either. The raw page stays in m_header between these calls. Changes that
 * make cached positions worthless, a new fill byte or a new root, invalidate the cursor and raise
 * m_generation.
 */
#include "platform/xbase/CdxTag.h"

// A compound index tag: its header page and the checked access to its pages.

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
    // The label is built on first use and then kept, so page access does not assemble a string
    // each time. Whatever changes the name has to clear m_owner, as initNew and setName do.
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

namespace {

// Where other engines name the collating sequence of a tag's keys.
constexpr std::size_t collationOffset = 494;
constexpr std::size_t collationSize = 8;

// A name filling all eight bytes has no terminator, so the search stops at collationSize. A field
// of blanks comes out empty, which machineOrder takes as byte order.
std::string collationName(const std::uint8_t* h)
{
    const auto* name = reinterpret_cast<const char*>(h + collationOffset);
    std::string text(name, std::find(name, name + collationSize, '\0'));
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

} // namespace

// Fills m_spec except for the name and key type, which this page does not supply. Fields are set
// as the checks proceed, so after a failure the tag is only partly filled.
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
    // The pool holds the expression, a zero byte, then the filter and its zero byte. Both ends are
    // found by searching within the pool; the lengths stored at 504 to 510 are not consulted.
    const auto* pool = reinterpret_cast<const char*>(h + poolOffset);
    const auto* poolEnd = pool + poolSize;
    const char* exprEnd = std::find(pool, poolEnd, '\0');
    if (exprEnd == poolEnd)
        return fail("key expression is not terminated");
    m_spec.expression.assign(pool, exprEnd);
    m_spec.filter.clear();
    if ((options & optFilter) != 0) {
        // If the expression's zero is the pool's last byte, this search is empty and returns
        // poolEnd, which is reported as an unterminated filter.
        const char* filterEnd = std::find(exprEnd + 1, poolEnd, '\0');
        if (filterEnd == poolEnd)
            return fail("filter expression is not terminated");
        m_spec.filter.assign(exprEnd + 1, filterEnd);
    }
    if (!m_pager.validNodeOffset(m_root))
        return fail("root pointer " + std::to_string(m_root) + " is outside the index file");
    return 0;
}

// Changes memory only; the file sees the new header when writeHeader runs.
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
    // A header read earlier is reused, so bytes not set below, such as the collation name, go back
    // unchanged.
    if (m_header.size() != headerSize)
        m_header.assign(headerSize, 0);
    std::uint8_t* h = m_header.data();
    put32(h, m_root);
    // The tag list's header carries the pager's current free list head; other tags write back the
    // value they hold.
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
    // Both lengths include the terminating zero. "UPPER(NAME)" without a filter gives 12 and 1, so
    // 504 gets 12, 506 gets 1, 508 gets 0 and 510, where the filter starts, gets 12.
    if (exprLen + filterLen > poolSize)
        return m_pager.fail(e4tagInfo, "tag " + m_spec.name + ": expressions too long");
    put16(h + 504, exprLen);
    put16(h + 506, filterLen);
    put16(h + 508, 0);
    put16(h + 510, exprLen);
    // Clears remains of longer earlier texts and supplies the zero bytes that the copies below
    // leave out.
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
    // Changing between 'N' and 'D' keeps the fill byte 0x00, so the cache and cursor stay.
    if (fillByte() != before) {
        // Cached leaves were expanded with the old fill byte.
        m_pager.flush();
        m_pager.dropAll();
        invalidate();
        ++m_generation;
    }
}

// Sets the root in memory only; writeHeader has to follow for the file to name it.
void CdxTag::replaceRoot(std::uint32_t root)
{
    m_root = root;
    invalidate();
    ++m_generation;
}

} // namespace xbase
