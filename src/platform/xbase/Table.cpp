#include "platform/xbase/Table.h"

#include "platform/xbase/CdxKey.h"
#include "platform/xbase/Code4Impl.h"
#include "platform/xbase/FileName.h"
#include "platform/xbase/IndexFeed.h"
#include "platform/xbase/MemoCompressor.h"
#include "platform/xbase/MemoPointer.h"
#include "platform/xbase/NameRules.h"
#include "platform/xbase/TagCompiler.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <set>

namespace xbase {

Table::Table(Code4& c4)
    : m_c4(c4)
{
}

Table::~Table()
{
    // The context closes its tables explicitly; this only guards early exits.
    m_tags.clear();
    m_index.reset();
    m_memo.reset();
}

int Table::report(const Error& err) const
{
    if (!err)
        return 0;
    return report(err.code, err.location, err.text);
}

int Table::report(int code, long location, const std::string& text) const
{
    m_c4.impl()->report(code, location, text);
    return code;
}

BinaryFile::Lock Table::lockMode() const
{
    switch (m_c4.accessMode) {
    case Access4::denyRW:
        return BinaryFile::Lock::exclusive;
    case Access4::denyWrite:
        return BinaryFile::Lock::shared;
    case Access4::denyNone:
        break;
    }
    return BinaryFile::Lock::none;
}

std::string Table::indexPath() const
{
    return FileName::resolve(m_stem, "CDX");
}

std::unique_ptr<CdxIndex> Table::newIndex() const
{
    auto index = std::make_unique<CdxIndex>();
    index->setCacheBytes(m_c4.memSizeIndexCache);
    index->setSortMemory(m_c4.memSizeSort);
    return index;
}

int Table::cdxError(long location) const
{
    if (!m_index || !m_index->hasError())
        return report(e4index, location, "Index operation failed: " + m_stem);
    const int code = m_index->errorCode();
    const std::string text = m_index->errorString();
    m_index->clearError();
    // A damaged index is rebuilt at the next open instead of failing it.
    if (code == e4index)
        m_index->markForRebuild();
    return report(code, location, text);
}

int Table::open(const std::string& path)
{
    std::optional<std::string> found;
    if (!FileName::extension(path).empty())
        found = FileName::findNoCase(path);
    if (!found)
        found = FileName::findNoCase(path + ".DBF");
    if (!found)
        return report(e4open, 401, "File not found: " + path + ".DBF");
    return openFiles(*found);
}

void Table::takeFieldsFromDbf()
{
    m_record.assign(static_cast<std::size_t>(m_dbf.recordLen()), ' ');
    m_original = m_record;
    m_fields.clear();
    for (const FieldDesc& d : m_dbf.fields())
        m_fields.push_back(std::make_unique<Field>(*this, d));
}

int Table::openFiles(const std::string& dbfPath)
{
    m_stem = FileName::stem(dbfPath);
    if (m_c4.singleOpen && m_c4.impl()->isOpen(dbfPath))
        return report(e4instance, 402, "The table is already open: " + dbfPath);
    // A memo compression cut short is finished or undone before anything
    // of the table is read.
    if (Error err = MemoCompressor::recover(dbfPath))
        return report(err);
    if (Error err = m_dbf.open(dbfPath, false, lockMode()))
        return report(err);
    takeFieldsFromDbf();

    if (m_dbf.hasMemoFields()) {
        const auto memoPath = FileName::findNoCase(m_stem + ".FPT");
        if (!memoPath) {
            m_dbf.discard();
            return report(e4open, 403, "The memo file is missing: " + m_stem + ".FPT");
        }
        m_memo = std::make_unique<MemoFile>();
        if (Error err = m_memo->open(*memoPath, false, lockMode())) {
            m_memo.reset();
            m_dbf.discard();
            return report(err);
        }
    }
    if (m_c4.autoOpen && m_dbf.productionIndexFlag()) {
        if (const int rc = openIndex(dbfPath); rc < 0) {
            abandonOpen();
            return rc;
        }
    }
    m_recNo = 0;
    return r4success;
}

int Table::openIndex(const std::string& dbfPath)
{
    std::vector<TAG4INFO> known;
    const bool haveKnown = m_c4.knownTags && m_c4.knownTags(dbfPath, known);
    const auto cdxPath = FileName::findNoCase(m_stem + ".CDX");
    if (!cdxPath && !haveKnown)
        return report(e4open, 404, "The production index is missing: " + m_stem + ".CDX");
    bool rebuild = !cdxPath;
    if (cdxPath) {
        m_index = newIndex();
        if (const int rc = m_index->open(*cdxPath, false); rc < 0) {
            const int code = m_index->errorCode() ? m_index->errorCode() : rc;
            const std::string text
                = m_index->errorString().empty() ? "Cannot open index " + *cdxPath : m_index->errorString();
            m_index.reset();
            // A damaged index of a known table is rebuilt; any other failure
            // (a lock, no permission) is the caller's to see.
            if (!haveKnown || code != e4index)
                return report(code, 405, text);
            rebuild = true;
        } else if (m_index->leftInUse() || m_index->foreignCollation()) {
            // Keys in another engine's collation are never written through
            // with byte keys: the index is built again in machine order.
            rebuild = true;
        } else if (const int brc = bindTags(); brc < 0) {
            return brc;
        }
    }
    if (!rebuild)
        return 0;
    if (const int rc = repairIndex(haveKnown ? &known : nullptr); rc < 0)
        return rc;
    if (m_c4.indexRebuilt)
        m_c4.indexRebuilt(dbfPath);
    return 0;
}

int Table::beginIndexUpdate()
{
    if (!m_index || m_tags.empty())
        return 0;
    return m_index->beginUpdate() < 0 ? cdxError(444) : 0;
}

void Table::abandonOpen()
{
    m_tags.clear();
    m_selected = nullptr;
    if (m_index) {
        m_index->clearError();
        m_index.reset();
    }
    if (m_memo) {
        m_memo->discard();
        m_memo.reset();
    }
    m_dbf.discard();
}

int Table::bindTags()
{
    m_tags.clear();
    m_selected = nullptr;
    std::vector<CdxTagSpec> specs;
    for (std::size_t i = 0; i < m_index->tagCount(); ++i)
        specs.push_back(m_index->tag(i)->spec());
    CompiledTags compiled;
    if (Error err = TagCompiler::recompile(specs, m_dbf.fields(), compiled))
        return report(err);
    return report(attachTags(compiled));
}

Error Table::attachTags(CompiledTags& compiled)
{
    m_tags.clear();
    m_selected = nullptr;
    for (std::size_t i = 0; i < compiled.specs.size(); ++i) {
        CdxTag* cdx = m_index->tag(compiled.specs[i].name);
        if (!cdx) {
            m_tags.clear();
            return Error::make(
                e4index, 419, "The index lacks tag " + compiled.specs[i].name + ": " + m_index->path());
        }
        cdx->setKeyType(compiled.specs[i].keyType);
        m_tags.push_back(
            std::make_unique<Tag>(*this, *cdx, std::move(compiled.keys[i]), std::move(compiled.filters[i])));
    }
    return {};
}

int Table::create(
    const std::string& path, const std::vector<FIELD4INFO>& fields, const std::vector<TAG4INFO>& tags)
{
    // The path names no extension ("SMITH.2024R" is the stem of
    // SMITH.2024R.DBF); only a ".DBF" given anyway is taken off.
    std::string ext = FileName::extension(path);
    for (char& c : ext)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    m_stem = ext == "DBF" ? FileName::stem(path) : path;
    std::vector<FieldDesc> descs;
    std::set<std::string> names;
    int offset = 1;
    for (const FIELD4INFO& fi : fields) {
        FieldDesc d;
        d.name = NameRules::upper(fi.name);
        d.type = static_cast<char>(std::toupper(static_cast<unsigned char>(fi.type)));
        d.len = fi.len;
        d.dec = fi.dec;
        if (!NameRules::valid(d.name, 10) || !names.insert(d.name).second)
            return report(e4fieldName, 410, "Bad or repeated field name: " + fi.name);
        bool ok = true;
        switch (d.type) {
        case 'C':
            ok = d.len >= 1 && d.len <= 254 && d.dec == 0;
            break;
        case 'N':
        case 'F':
            ok = d.len >= 1 && d.len <= 20 && d.dec >= 0 && (d.dec == 0 || d.dec <= d.len - 2);
            break;
        case 'D':
            d.len = 8;
            d.dec = 0;
            break;
        case 'L':
            d.len = 1;
            d.dec = 0;
            break;
        case 'M':
            d.len = 10;
            d.dec = 0;
            break;
        default:
            ok = false;
        }
        if (!ok)
            return report(e4fieldType, 411, "Bad type or width of field " + d.name);
        d.offset = offset;
        offset += d.len;
        descs.push_back(std::move(d));
    }
    if (descs.empty())
        return report(e4create, 412, "A table needs at least one field: " + path);

    CompiledTags compiled;
    if (Error err = TagCompiler::compile(tags, descs, compiled))
        return report(err);

    const std::string dbfPath = FileName::resolve(m_stem, "DBF");
    if (m_c4.singleOpen && m_c4.impl()->isOpen(dbfPath))
        return report(e4instance, 416, "The table is open: " + dbfPath);
    if (m_c4.safety && FileName::exists(dbfPath))
        return report(e4create, 417, "The file exists: " + dbfPath);
    if (Error err = m_dbf.create(dbfPath, descs, m_c4.codePage, !m_c4.safety, lockMode()))
        return report(err);
    auto undo = [&](const Error& err) {
        const std::string memoPath = m_memo ? m_memo->path() : std::string();
        const std::string cdxPath = m_index ? m_index->path() : std::string();
        m_tags.clear();
        m_index.reset();
        m_memo.reset();
        m_dbf.close();
        std::remove(dbfPath.c_str());
        if (!memoPath.empty())
            std::remove(memoPath.c_str());
        if (!cdxPath.empty())
            std::remove(cdxPath.c_str());
        return report(err);
    };
    takeFieldsFromDbf();
    if (m_dbf.hasMemoFields()) {
        m_memo = std::make_unique<MemoFile>();
        if (Error err
            = m_memo->create(FileName::resolve(m_stem, "FPT"), m_c4.memSizeMemo, true, lockMode())) {
            m_memo.reset();
            return undo(err);
        }
    }
    if (!compiled.specs.empty()) {
        m_index = newIndex();
        if (m_index->create(indexPath(), compiled.specs) < 0) {
            const Error err = Error::make(
                m_index->errorCode() ? m_index->errorCode() : e4create, 418, m_index->errorString());
            m_index.reset();
            return undo(err);
        }
        if (Error err = m_dbf.setProductionIndexFlag(true))
            return undo(err);
        if (Error err = attachTags(compiled))
            return undo(err);
    }
    if (Error err = m_dbf.flush(false))
        return undo(err);
    setEof();
    m_recNo = 0;
    m_eof = false;
    return r4success;
}

int Table::close()
{
    int result = 0;
    if (m_dbf.recordLen() > 0) {
        if (const int rc = flushRecord(); rc < 0)
            result = rc;
    }
    m_appending = false;
    m_syncTag = nullptr;
    m_tags.clear();
    m_selected = nullptr;
    if (m_index) {
        if (m_index->close() < 0 && result == 0)
            result = cdxError(420);
        m_index.reset();
    }
    if (m_memo) {
        if (Error err = m_memo->close(); err && result == 0)
            result = report(err);
        m_memo.reset();
    }
    if (Error err = m_dbf.close(); err && result == 0)
        result = report(err);
    return result;
}

int Table::flush()
{
    if (const int rc = flushRecord(); rc < 0)
        return rc;
    if (Error err = m_dbf.flush(true))
        return report(err);
    if (m_memo) {
        if (Error err = m_memo->flush(true))
            return report(err);
    }
    if (m_index && m_index->flush(true) < 0)
        return cdxError(421);
    return r4success;
}

namespace {

// The first of items that matches, or nullptr.
template <class Item, class Match>
Item* firstOf(const std::vector<std::unique_ptr<Item>>& items, Match matches)
{
    for (const auto& item : items)
        if (matches(*item))
            return item.get();
    return nullptr;
}

// The j-th of items counted from 1, or nullptr when there is none.
template <class Item> Item* numbered(const std::vector<std::unique_ptr<Item>>& items, int j)
{
    if (j < 1 || static_cast<std::size_t>(j) > items.size())
        return nullptr;
    return items[static_cast<std::size_t>(j - 1)].get();
}

} // namespace

Field* Table::field(const std::string& name)
{
    const std::string wanted = NameRules::upper(name);
    if (Field* f = firstOf(m_fields, [&](const Field& each) { return each.desc().name == wanted; }))
        return f;
    report(e4fieldName, 430, "Unknown field " + name + " in " + fileName());
    return nullptr;
}

Field* Table::fieldJ(int j)
{
    if (Field* f = numbered(m_fields, j))
        return f;
    report(e4fieldName, 431, "Field number out of range: " + std::to_string(j));
    return nullptr;
}

Tag* Table::tag(const std::string& name)
{
    const std::string wanted = NameRules::upper(name);
    if (Tag* t = firstOf(m_tags, [&](const Tag& each) { return NameRules::upper(each.name()) == wanted; }))
        return t;
    report(e4tagName, 432, "Unknown tag " + name + " in " + fileName());
    return nullptr;
}

Tag* Table::tagJ(int j)
{
    if (Tag* t = numbered(m_tags, j))
        return t;
    report(e4tagName, 433, "Tag number out of range: " + std::to_string(j));
    return nullptr;
}

int Table::readRecord(long recNo)
{
    if (recNo < 1 || recNo > m_dbf.recCount())
        return report(e4entry, 130, "Record number out of range: " + std::to_string(recNo));
    m_pending = true;
    m_recNo = recNo;
    m_eof = false;
    m_bof = false;
    m_changed = false;
    m_appending = false;
    resetMemos();
    return r4success;
}

void Table::resetMemos()
{
    if (!m_memoState)
        return;
    m_memoState = false;
    for (auto& f : m_fields)
        f->resetMemo();
}

int Table::loadRecord() const
{
    if (!m_pending)
        return 0;
    m_pending = false;
    Error err = m_dbf.read(m_recNo, m_record.data());
    if (err)
        std::fill(m_record.begin(), m_record.end(), ' ');
    m_original = m_record;
    return report(err);
}

void Table::setEof()
{
    m_pending = false;
    std::fill(m_record.begin(), m_record.end(), ' ');
    m_original = m_record;
    m_recNo = m_dbf.recCount() + 1;
    m_eof = true;
    m_bof = false;
    m_changed = false;
    m_appending = false;
    resetMemos();
}

MemoPointer Table::memoPointer(const Field& f) const
{
    return MemoPointer(f.desc(), m_dbf.binaryMemoPointers());
}

int Table::writeMemos(const char* oldRecord)
{
    for (auto& f : m_fields) {
        if (!f->isMemo() || !f->memoChanged)
            continue;
        if (!m_memo)
            return report(e4memo, 440, "The table has no memo file: " + fileName());
        std::uint32_t block = 0;
        if (Error err = m_memo->write(f->memoText, oldRecord ? memoPointer(*f).get(oldRecord) : 0, block))
            return report(err);
        memoPointer(*f).set(m_record.data(), block);
        f->memoChanged = false;
    }
    return 0;
}

int Table::updateTags()
{
    const Expr::Context before { m_original.data(), m_recNo };
    const Expr::Context after { m_record.data(), m_recNo };
    const auto rec = static_cast<std::uint32_t>(m_recNo);
    for (auto& t : m_tags) {
        const bool wasIn = t->accepts(before);
        const bool isIn = t->accepts(after);
        if (wasIn)
            t->makeKey(before, m_keyOld);
        if (isIn)
            t->makeKey(after, m_keyNew);
        if (wasIn && isIn && m_keyOld == m_keyNew)
            continue;
        if (wasIn && t->cdx().remove(m_keyOld, rec) < 0)
            return cdxError(441);
        if (isIn && t->cdx().insert(m_keyNew, rec) < 0)
            return cdxError(442);
    }
    return 0;
}

int Table::insertKeys(long recNo)
{
    const Expr::Context ctx { m_record.data(), recNo };
    for (auto& t : m_tags) {
        if (!t->accepts(ctx))
            continue;
        t->makeKey(ctx, m_keyNew);
        if (t->cdx().insert(m_keyNew, static_cast<std::uint32_t>(recNo)) < 0)
            return cdxError(443);
    }
    return 0;
}

int Table::flushRecord()
{
    if (m_appending || !m_changed)
        return 0;
    if (m_recNo < 1 || m_recNo > m_dbf.recCount()) {
        m_changed = false;
        return 0;
    }
    m_changed = false;
    m_syncTag = nullptr;
    if (const int rc = writeMemos(m_original.data()); rc < 0)
        return rc;
    // The data file first: an index can always be rebuilt from it, and its
    // in-use mark says it must be should the program end before it follows.
    if (const int rc = beginIndexUpdate(); rc < 0)
        return rc;
    if (Error err = m_dbf.write(m_recNo, m_record.data()))
        return report(err);
    const int rc = updateTags();
    m_original = m_record;
    return rc < 0 ? rc : 0;
}

int Table::positionOnTag(Tag& t, int rc)
{
    if (rc == r4success || rc == r4after) {
        const long recNo = static_cast<long>(t.cdx().currentRecNo());
        const int r = readRecord(recNo);
        if (r < 0)
            return r;
        m_syncTag = &t;
        m_syncRec = recNo;
        return rc;
    }
    if (rc == r4eof) {
        setEof();
        return r4eof;
    }
    if (rc == r4bof) {
        const int r = top();
        if (r < 0)
            return r;
        m_bof = true;
        return r4bof;
    }
    return rc < 0 ? cdxError(450) : rc;
}

int Table::seek(const std::string& text)
{
    Tag* t = m_selected ? m_selected : tagDefault();
    if (!t)
        return report(e4tagName, 451, "No tag to seek on: " + fileName());
    if (const int rc = flushRecord(); rc < 0)
        return rc;
    m_appending = false;
    return positionOnTag(*t, t->cdx().seek(t->seekKey(text)));
}

int Table::seekDouble(double value)
{
    Tag* t = m_selected ? m_selected : tagDefault();
    if (!t)
        return report(e4tagName, 452, "No tag to seek on: " + fileName());
    if (const int rc = flushRecord(); rc < 0)
        return rc;
    m_appending = false;
    return positionOnTag(*t, t->cdx().seek(t->seekKey(value)));
}

int Table::top()
{
    return goEdge(false);
}

int Table::bottom()
{
    return goEdge(true);
}

int Table::goEdge(bool last)
{
    if (const int rc = flushRecord(); rc < 0)
        return rc;
    m_appending = false;
    int rc = 0;
    if (m_selected) {
        rc = positionOnTag(*m_selected, last ? m_selected->cdx().bottom() : m_selected->cdx().top());
    } else if (m_dbf.recCount() == 0) {
        setEof();
        rc = r4eof;
    } else {
        rc = readRecord(last ? m_dbf.recCount() : 1);
    }
    if (rc == r4eof)
        m_bof = true;
    return rc;
}

int Table::skip(long n)
{
    if (m_changed)
        if (const int rc = flushRecord(); rc < 0)
            return rc;
    m_appending = false;
    if (!m_selected) {
        const long count = m_dbf.recCount();
        const long from = m_recNo < 1 ? (n >= 0 ? 0 : count + 1) : m_recNo;
        const long target = from + n;
        if (target > count) {
            setEof();
            return r4eof;
        }
        if (target < 1) {
            if (count == 0) {
                setEof();
                m_bof = true;
                return r4bof;
            }
            const int rc = readRecord(1);
            m_bof = true;
            return rc < 0 ? rc : r4bof;
        }
        return readRecord(target);
    }
    CdxTag& cdx = m_selected->cdx();
    if (m_eof || m_recNo < 1) {
        if (n >= 0) {
            setEof();
            return r4eof;
        }
        const int rc = positionOnTag(*m_selected, cdx.bottom());
        if (rc != r4success || n == -1)
            return rc == r4eof ? r4bof : rc;
        return skip(n + 1);
    }
    int rc = 0;
    if (m_syncTag == m_selected && m_syncRec == m_recNo && cdx.hasEntry()
        && cdx.currentRecNo() == static_cast<std::uint32_t>(m_recNo)) {
        rc = r4success;
    } else {
        if (const int lrc = loadRecord(); lrc < 0)
            return lrc;
        m_selected->makeKey(context(), m_keyNew);
        rc = cdx.locate(m_keyNew, static_cast<std::uint32_t>(m_recNo));
    }
    if (rc == r4success) {
        rc = cdx.skip(n);
    } else if (rc == r4after) {
        // The record is not in the tag (a filter left it out): the entry that
        // follows its key is the first step forward.
        if (n > 0)
            rc = n > 1 ? cdx.skip(n - 1) : r4success;
        else if (n < 0)
            rc = cdx.skip(n);
    } else if (rc == r4eof) {
        if (n > 0) {
            setEof();
            return r4eof;
        }
        rc = cdx.bottom();
        if (rc == r4success && n < -1)
            rc = cdx.skip(n + 1);
        else if (rc == r4eof)
            rc = r4bof;
    } else {
        return cdxError(453);
    }
    return positionOnTag(*m_selected, rc);
}

int Table::go(long recNo)
{
    if (const int rc = flushRecord(); rc < 0)
        return rc;
    m_appending = false;
    if (recNo < 1 || recNo > m_dbf.recCount())
        return r4entry;
    return readRecord(recNo);
}

double Table::position()
{
    if (flushRecord() < 0)
        return 0.0;
    if (m_eof)
        return 1.0;
    if (m_recNo < 1)
        return 0.0;
    if (!m_selected) {
        const long count = m_dbf.recCount();
        if (count <= 1)
            return 0.0;
        return std::clamp(static_cast<double>(m_recNo - 1) / static_cast<double>(count - 1), 0.0, 1.0);
    }
    CdxTag& cdx = m_selected->cdx();
    if (loadRecord() < 0)
        return 0.0;
    m_selected->makeKey(context(), m_keyNew);
    const int rc = cdx.locate(m_keyNew, static_cast<std::uint32_t>(m_recNo));
    if (rc == r4success || rc == r4after)
        return std::clamp(cdx.position(), 0.0, 1.0);
    if (rc == r4eof)
        return 1.0;
    cdxError(454);
    return 0.0;
}

int Table::positionSet(double pos)
{
    if (const int rc = flushRecord(); rc < 0)
        return rc;
    m_appending = false;
    pos = std::isnan(pos) ? 0.0 : std::clamp(pos, 0.0, 1.0);
    if (m_selected)
        return positionOnTag(*m_selected, m_selected->cdx().positionSet(pos));
    const long count = m_dbf.recCount();
    if (count == 0) {
        setEof();
        return r4eof;
    }
    return readRecord(1 + std::lround(pos * static_cast<double>(count - 1)));
}

int Table::appendStart(int useMemoEntries)
{
    if (const int rc = flushRecord(); rc < 0)
        return rc;
    if (const int rc = loadRecord(); rc < 0)
        return rc;
    for (auto& f : m_fields) {
        if (!f->isMemo())
            continue;
        std::string text = useMemoEntries && m_recNo >= 1 && !m_eof ? memoText(*f) : std::string();
        memoPointer(*f).set(m_record.data(), 0);
        f->memoText = std::move(text);
        f->memoLoaded = true;
        f->memoChanged = !f->memoText.empty();
        m_memoState = true;
    }
    m_record[0] = ' ';
    m_appending = true;
    m_changed = false;
    return r4success;
}

void Table::blank()
{
    loadRecord();
    const char mark = m_record[0];
    std::fill(m_record.begin(), m_record.end(), ' ');
    m_record[0] = mark;
    for (auto& f : m_fields) {
        if (!f->isMemo())
            continue;
        f->memoText.clear();
        f->memoLoaded = true;
        f->memoChanged = false; // the blank pointer already stands for no memo
        m_memoState = true;
    }
    m_changed = true;
}

int Table::append()
{
    if (!m_appending)
        return report(e4append, 460, "Append without a started record: " + fileName());
    const long recNo = m_dbf.recCount() + 1;
    if (const int rc = writeMemos(nullptr); rc < 0)
        return rc;
    if (const int rc = beginIndexUpdate(); rc < 0)
        return rc;
    if (Error err = m_dbf.append(m_record.data()))
        return report(err);
    m_appending = false;
    m_syncTag = nullptr;
    m_recNo = recNo;
    m_original = m_record;
    m_changed = false;
    m_eof = false;
    m_bof = false;
    return insertKeys(recNo) < 0 ? e4index : r4success;
}

int Table::appendBlank()
{
    if (const int rc = appendStart(0); rc < 0)
        return rc;
    blank();
    return append();
}

void Table::markDeleted(bool on)
{
    if (!m_appending && (m_recNo < 1 || m_recNo > m_dbf.recCount()))
        return;
    const char mark = on ? '*' : ' ';
    loadRecord();
    if (m_record[0] != mark) {
        m_record[0] = mark;
        m_changed = true;
    }
}

std::string Table::fieldText(const Field& f) const
{
    loadRecord();
    return std::string(m_record.data() + f.desc().offset, static_cast<std::size_t>(f.desc().len));
}

void Table::setFieldBytes(const Field& f, const std::string& bytes)
{
    loadRecord();
    const auto len = static_cast<std::size_t>(f.desc().len);
    char* p = m_record.data() + f.desc().offset;
    const std::size_t n = std::min(len, bytes.size());
    std::memcpy(p, bytes.data(), n);
    std::memset(p + n, ' ', len - n);
    m_changed = true;
}

std::string Table::memoText(Field& f)
{
    if (f.memoLoaded)
        return f.memoText;
    if (!m_memo) {
        report(e4memo, 470, "The table has no memo file: " + fileName());
        return {};
    }
    if (loadRecord() < 0)
        return {};
    if (Error err = m_memo->read(memoPointer(f).get(m_record.data()), f.memoText)) {
        report(err);
        f.memoText.clear();
        return {};
    }
    f.memoLoaded = true;
    m_memoState = true;
    return f.memoText;
}

int Table::setMemoText(Field& f, const std::string& text)
{
    if (!m_memo)
        return report(e4memo, 471, "The table has no memo file: " + fileName());
    if (const int rc = loadRecord(); rc < 0)
        return rc;
    f.memoText = text;
    f.memoLoaded = true;
    f.memoChanged = true;
    m_memoState = true;
    m_changed = true;
    return r4success;
}

std::string Table::tagKey(const Tag& t) const
{
    std::string key;
    loadRecord();
    t.makeKey(context(), key);
    return key;
}

} // namespace xbase
