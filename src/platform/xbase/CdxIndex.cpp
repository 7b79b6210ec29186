#include "platform/xbase/CdxIndex.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>

#include "platform/xbase/BinaryFile.h"
#include "platform/xbase/CdxPager.h"
#include "platform/xbase/CdxSorter.h"
#include "platform/xbase/CdxTreeBuilder.h"
#include "platform/xbase/Xbase.h"

namespace xbase {

namespace {

constexpr std::size_t tagNameLen = 10;
constexpr std::uint64_t headerBytes = 1024;

std::string upper(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string trimName(std::string_view key)
{
    std::size_t n = key.size();
    while (n > 0 && (key[n - 1] == ' ' || key[n - 1] == '\0'))
        --n;
    return std::string(key.substr(0, n));
}

std::string paddedName(const std::string& name)
{
    std::string key = name.substr(0, tagNameLen);
    key.resize(tagNameLen, ' ');
    return key;
}

CdxTagSpec tagOfTagsSpec()
{
    CdxTagSpec spec;
    spec.keyLen = static_cast<int>(tagNameLen);
    spec.keyType = 'C';
    return spec;
}

} // namespace

CdxIndex::CdxIndex() = default;

CdxIndex::~CdxIndex()
{
    close();
}

bool CdxIndex::isOpen() const
{
    return m_pager != nullptr;
}

bool CdxIndex::readOnly() const
{
    return m_pager && m_pager->readOnly();
}

bool CdxIndex::hasError() const
{
    return errorCode() != 0;
}

int CdxIndex::errorCode() const
{
    if (m_errorCode != 0)
        return m_errorCode;
    return m_pager ? m_pager->errorCode() : 0;
}

const std::string& CdxIndex::errorString() const
{
    if (m_errorCode != 0 || !m_pager)
        return m_errorText;
    return m_pager->errorString();
}

void CdxIndex::clearError()
{
    m_errorCode = 0;
    m_errorText.clear();
    if (m_pager)
        m_pager->clearError();
}

int CdxIndex::setError(int code, const std::string& text)
{
    if (errorCode() == 0) {
        m_errorCode = code;
        m_errorText = m_path.empty() ? text : m_path + ": " + text;
    }
    return code;
}

int CdxIndex::dropFile(int rc)
{
    const int code = errorCode() != 0 ? errorCode() : rc;
    const std::string text = errorString();
    m_tags.clear();
    m_tagOfTags.reset();
    m_pager.reset();
    m_errorCode = 0;
    return setError(code, text);
}

CdxTag* CdxIndex::tag(std::size_t i) const
{
    return i < m_tags.size() ? m_tags[i].get() : nullptr;
}

CdxTag* CdxIndex::tag(std::string_view name) const
{
    const std::string wanted = upper(trimName(name));
    for (const auto& t : m_tags)
        if (t->name() == wanted)
            return t.get();
    return nullptr;
}

int CdxIndex::open(const std::string& path, bool readOnly)
{
    close();
    clearError();
    m_path = path;
    auto file = std::make_unique<CdxFile>();
    if (!file->open(path, readOnly))
        return setError(e4open, "cannot open the index file: " + file->errorText());
    if (file->size() < headerBytes + CdxNode::pageSize)
        return setError(e4index, "the index file is too short");
    m_pager = std::make_unique<CdxPager>(std::move(file), m_cacheBytes);
    std::uint8_t mark = 0;
    int rc = m_pager->readBytes(CdxPager::inUseOffset, &mark, 1);
    m_leftInUse = rc == 0 && mark != 0;
    if (rc == 0)
        rc = openTags();
    if (rc != 0)
        return dropFile(rc);
    return 0;
}

bool CdxIndex::foreignCollation() const
{
    return std::any_of(m_tags.begin(), m_tags.end(), [](const auto& t) { return !t->machineOrder(); });
}

void CdxIndex::markForRebuild()
{
    if (m_pager)
        m_pager->markForRebuild();
}

int CdxIndex::openTags()
{
    m_tagOfTags = std::make_unique<CdxTag>(*m_pager, 0, true);
    if (const int rc = m_tagOfTags->readHeader(); rc != 0)
        return rc;
    m_pager->setFreeHead(m_tagOfTags->headerFreeList());
    m_writtenFreeHead = m_pager->freeHead();
    const std::uint64_t size = m_pager->file().size();
    std::set<std::uint32_t> offsets;
    int rc = m_tagOfTags->top();
    while (rc == r4success) {
        const std::string name = trimName(m_tagOfTags->currentKey());
        const std::uint32_t offset = m_tagOfTags->currentRecNo();
        if (name.empty())
            return m_pager->fail(e4index, "a tag without a name");
        if (offset % CdxNode::pageSize != 0 || offset < CdxNode::pageSize || offset + headerBytes > size)
            return m_pager->fail(e4index,
                "tag " + name + ": header pointer " + std::to_string(offset) + " is outside the index file");
        if (!offsets.insert(offset).second || tag(name) != nullptr)
            return m_pager->fail(e4index, "tag " + name + " is listed twice");
        auto t = std::make_unique<CdxTag>(*m_pager, offset);
        t->setName(upper(name));
        if (const int hrc = t->readHeader(); hrc != 0)
            return hrc;
        m_tags.push_back(std::move(t));
        rc = m_tagOfTags->next();
    }
    if (rc < 0)
        return rc;
    std::sort(m_tags.begin(), m_tags.end(),
        [](const auto& a, const auto& b) { return a->headerOffset() < b->headerOffset(); });
    m_pager->setPendingTags(m_tags.size());
    return 0;
}

int CdxIndex::validateSpec(CdxTagSpec& spec)
{
    spec.name = upper(trimName(spec.name));
    if (spec.name.empty() || spec.name.size() > static_cast<std::size_t>(CdxTagSpec::maxNameLen)
        || spec.name.find_first_of(std::string(" \0", 2)) != std::string::npos)
        return setError(e4tagName, "bad tag name '" + spec.name + "'");
    if (spec.keyType != 'C' && spec.keyType != 'N' && spec.keyType != 'D')
        return setError(e4tagInfo, "tag " + spec.name + ": bad key type");
    if (spec.keyLen < 1 || spec.keyLen > CdxTagSpec::maxKeyLen || (spec.keyType != 'C' && spec.keyLen != 8))
        return setError(e4tagInfo, "tag " + spec.name + ": bad key length " + std::to_string(spec.keyLen));
    if (spec.expression.empty() || spec.expression.size() + spec.filter.size() + 2 > 512
        || spec.expression.find('\0') != std::string::npos || spec.filter.find('\0') != std::string::npos)
        return setError(e4tagInfo, "tag " + spec.name + ": bad expression");
    return 0;
}

int CdxIndex::writeNewTag(const CdxTagSpec& spec)
{
    const std::uint32_t header = m_pager->reserve(2);
    CdxPager::Ref root = m_pager->allocate(spec.keyLen, spec.keyType == 'C' ? 0x20 : 0x00, true);
    if (!root)
        return m_pager->errorCode();
    root->setRoot(true);
    auto t = std::make_unique<CdxTag>(*m_pager, header);
    t->initNew(spec, root->offset(), false);
    root.reset();
    if (const int rc = t->writeHeader(); rc != 0)
        return rc;
    if (const int rc = m_tagOfTags->insert(paddedName(spec.name), header); rc != 0)
        return rc;
    m_tags.push_back(std::move(t));
    m_pager->setPendingTags(m_tags.size());
    return 0;
}

int CdxIndex::create(const std::string& path, const std::vector<CdxTagSpec>& tags)
{
    close();
    clearError();
    m_path = path;
    std::vector<CdxTagSpec> specs = tags;
    std::set<std::string> names;
    for (CdxTagSpec& spec : specs) {
        if (const int rc = validateSpec(spec); rc != 0)
            return rc;
        if (!names.insert(spec.name).second)
            return setError(e4tagName, "tag " + spec.name + " is given twice");
    }
    auto file = std::make_unique<CdxFile>();
    if (!file->create(path))
        return setError(e4create, "cannot create the index file: " + file->errorText());
    m_pager = std::make_unique<CdxPager>(std::move(file), m_cacheBytes);
    int rc = 0;
    {
        const std::uint32_t header = m_pager->reserve(2);
        CdxPager::Ref root = m_pager->allocate(static_cast<int>(tagNameLen), 0x20, true);
        if (!root) {
            rc = m_pager->errorCode();
        } else {
            root->setRoot(true);
            m_tagOfTags = std::make_unique<CdxTag>(*m_pager, header, true);
            m_tagOfTags->initNew(tagOfTagsSpec(), root->offset(), true);
            root.reset();
            rc = m_tagOfTags->writeHeader();
        }
    }
    for (std::size_t i = 0; rc == 0 && i < specs.size(); ++i)
        rc = writeNewTag(specs[i]);
    if (rc == 0)
        rc = flush();
    if (rc != 0) {
        const int failed = dropFile(rc);
        std::error_code ec;
        std::filesystem::remove(path, ec);
        return failed;
    }
    return 0;
}

int CdxIndex::addTag(const CdxTagSpec& given)
{
    if (!m_pager)
        return setError(e4parm, "no index file is open");
    CdxTagSpec spec = given;
    if (const int rc = validateSpec(spec); rc != 0)
        return rc;
    if (tag(spec.name) != nullptr)
        return setError(e4tagName, "tag " + spec.name + " already exists");
    if (const int rc = m_pager->checkWritable(); rc != 0)
        return rc;
    return writeNewTag(spec);
}

int CdxIndex::flush(bool sync)
{
    if (!m_pager || m_pager->readOnly())
        return 0;
    if (m_pager->damaged())
        return e4index; // nothing more is written into a damaged file
    for (const auto& t : m_tags)
        if (const int rc = t->applyPending(); rc != 0)
            return rc;
    if (const int rc = m_pager->flush(); rc != 0)
        return rc;
    if (m_tagOfTags && m_pager->freeHead() != m_writtenFreeHead) {
        if (const int rc = m_tagOfTags->writeHeader(); rc != 0)
            return rc;
        m_writtenFreeHead = m_pager->freeHead();
    }
    // Everything is on file: the mark goes last.
    if (const int rc = m_pager->clearInUse(sync); rc != 0)
        return rc;
    if (sync && m_replaced) {
        if (!m_pager->file().syncAll())
            return m_pager->fail(
                e4write, "cannot flush the index file to disk: " + m_pager->file().errorText());
        syncFolderOf(m_path);
        m_replaced = false;
    }
    return 0;
}

int CdxIndex::beginUpdate()
{
    if (!m_pager)
        return setError(e4parm, "no index file is open");
    return m_pager->markInUse();
}

int CdxIndex::close(bool sync)
{
    if (!m_pager)
        return 0;
    const int rc = flush(sync);
    if (m_pager->errorCode() != 0 && m_errorCode == 0) {
        m_errorCode = m_pager->errorCode();
        m_errorText = m_pager->errorString();
    }
    m_tags.clear();
    m_tagOfTags.reset();
    m_pager.reset();
    return rc;
}

namespace {

// Hands each entry to the sorter of its tag.
class SorterSink : public CdxEntrySink {
public:
    SorterSink(std::vector<std::unique_ptr<CdxSorter>>& sorters, std::vector<int> keyLens, bool oneTag)
        : m_sorters(sorters)
        , m_keyLens(std::move(keyLens))
        , m_oneTag(oneTag)
    {
    }

    int add(std::size_t tag, std::string_view key, std::uint32_t recNo) override
    {
        if (m_oneTag)
            tag = 0;
        if (tag >= m_sorters.size() || key.size() != static_cast<std::size_t>(m_keyLens[tag]))
            return e4parm;
        return m_sorters[tag]->add(key, recNo);
    }

private:
    std::vector<std::unique_ptr<CdxSorter>>& m_sorters;
    std::vector<int> m_keyLens;
    bool m_oneTag;
};

} // namespace

int CdxIndex::fillTag(CdxTag& t, CdxSorter& sorter)
{
    if (const int rc = t.freeTree(); rc != 0)
        return rc;
    CdxTreeBuilder builder(*m_pager, t.keyLen(), t.fillByte(), t.unique());
    int rc = sorter.finish(
        [&builder](const std::uint8_t* key, std::uint32_t rec) { return builder.add(key, rec); });
    if (rc != 0)
        return errorCode() != 0 ? errorCode() : setError(rc, sorter.errorString());
    std::uint32_t root = 0;
    if (rc = builder.finish(root); rc != 0)
        return rc;
    t.replaceRoot(root);
    return t.writeHeader();
}

int CdxIndex::buildTag(CdxTag& t, const std::function<int(CdxEntrySink&)>& feed)
{
    if (!m_pager)
        return setError(e4parm, "no index file is open");
    if (const int rc = m_pager->checkWritable(); rc != 0)
        return rc;
    if (!t.isEmpty())
        return setError(e4parm, "tag " + t.name() + " is not empty");
    std::vector<std::unique_ptr<CdxSorter>> sorters;
    sorters.push_back(std::make_unique<CdxSorter>(t.keyLen(), m_path, m_sortMemory));
    SorterSink sink(sorters, { t.keyLen() }, true);
    if (const int rc = feed(sink); rc != 0)
        return errorCode() != 0
            ? errorCode()
            : setError(rc, "the entries could not be given: " + sorters[0]->errorString());
    if (const int rc = fillTag(t, *sorters[0]); rc != 0)
        return rc;
    return flush();
}

bool CdxIndex::markFileInUse(const std::string& path)
{
    CdxFile file;
    if (!file.open(path, false))
        return false;
    const std::uint8_t on = 1;
    return file.size() > CdxPager::inUseOffset && file.write(CdxPager::inUseOffset, &on, 1);
}

int CdxIndex::rebuild(const std::string& path, const std::vector<CdxTagSpec>& tags,
    const std::function<int(CdxEntrySink&)>& feed, const std::function<int()>& beforeReplace)
{
    close();
    clearError();
    const std::string temp = path + ".tmp";
    int rc = 0;
    {
        CdxIndex fresh;
        fresh.setCacheBytes(m_cacheBytes);
        rc = fresh.create(temp, tags);
        if (rc == 0) {
            std::vector<std::unique_ptr<CdxSorter>> sorters;
            std::vector<int> keyLens;
            const std::size_t share = m_sortMemory / std::max<std::size_t>(tags.size(), 1);
            for (const auto& t : fresh.m_tags) {
                sorters.push_back(std::make_unique<CdxSorter>(t->keyLen(), temp, share));
                keyLens.push_back(t->keyLen());
            }
            SorterSink sink(sorters, keyLens, false);
            rc = feed(sink);
            if (rc != 0 && fresh.errorCode() == 0) {
                std::string why = "the entries could not be given";
                for (const auto& s : sorters)
                    if (!s->errorString().empty())
                        why = s->errorString();
                fresh.setError(rc, why);
            }
            // Each sorter's memory goes as soon as its tag is built.
            for (std::size_t i = 0; rc == 0 && i < fresh.m_tags.size(); ++i) {
                rc = fresh.fillTag(*fresh.m_tags[i], *sorters[i]);
                sorters[i].reset();
            }
            if (rc == 0)
                rc = fresh.close(false); // reaches the disk with the table's next flush
        }
        if (rc != 0) {
            m_path = path;
            setError(fresh.errorCode() != 0 ? fresh.errorCode() : rc, fresh.errorString());
        }
    }
    std::error_code ec;
    if (rc == 0 && beforeReplace) {
        rc = beforeReplace();
        if (rc != 0) {
            m_path = path;
            setError(rc, "the index was not put in place");
        }
    }
    if (rc != 0) {
        std::filesystem::remove(temp, ec);
        return errorCode();
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0)
        ec = std::error_code(errno, std::generic_category());
    if (ec) {
        std::filesystem::remove(temp, ec);
        m_path = path;
        return setError(e4rename, "cannot replace the index file: " + ec.message());
    }
    const int orc = open(path, false);
    m_replaced = orc == 0;
    return orc;
}

} // namespace xbase
