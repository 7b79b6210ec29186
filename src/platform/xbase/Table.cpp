#include "platform/xbase/Table.h"

#include "platform/xbase/CdxKey.h"
#include "platform/xbase/Code4Impl.h"
#include "platform/xbase/FileName.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <set>

namespace xbase {

namespace {

std::string upperAscii(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

bool validName(const std::string& name, std::size_t maxLen)
{
    if (name.empty() || name.size() > maxLen)
        return false;
    if (!(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_'))
        return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// Compiles tag descriptions against the fields: names, expressions, filters
// and key lengths are checked before any file is written.
Error compileTags(const std::vector<TAG4INFO>& tags, const std::vector<FieldDesc>& fields,
                  std::vector<CdxTagSpec>& specs, std::vector<std::unique_ptr<Expr>>& keys,
                  std::vector<std::unique_ptr<Expr>>& filters)
{
    std::set<std::string> names;
    for (const TAG4INFO& ti : tags) {
        const std::string name = upperAscii(ti.name);
        if (!validName(name, static_cast<std::size_t>(CdxTagSpec::maxNameLen)) || !names.insert(name).second)
            return Error::make(e4tagName, 413, "Bad or repeated tag name: " + ti.name);
        std::unique_ptr<Expr> key;
        std::unique_ptr<Expr> filter;
        if (Error err = Expr::compile(ti.expression, fields, key))
            return err;
        if (!ti.filter.empty()) {
            if (Error err = Expr::compile(ti.filter, fields, filter))
                return err;
            if (filter->type() != Expr::Type::logical)
                return Error::make(e4expr, 414, "The filter of tag " + ti.name + " is not a logical expression");
        }
        CdxTagSpec s;
        s.name = name;
        s.expression = ti.expression;
        s.filter = ti.filter;
        s.keyType = Tag::keyTypeOf(*key);
        s.keyLen = s.keyType == 'C' ? key->width() : CdxKey::numericKeyLen;
        s.unique = ti.unique != 0;
        s.descending = ti.descending != 0;
        if (s.keyLen < 1 || s.keyLen > CdxTagSpec::maxKeyLen)
            return Error::make(e4tagInfo, 415, "The key of tag " + ti.name + " is empty or longer than 240 bytes");
        specs.push_back(std::move(s));
        keys.push_back(std::move(key));
        filters.push_back(std::move(filter));
    }
    return {};
}

// Feeds every record's keys to a rebuild.  When packing, it also moves the
// live records down over the deleted ones (in runs written only behind the
// records already read) and numbers the entries by the records' new places.
class RecordFeed {
public:
    RecordFeed(DbfFile& dbf, const std::vector<std::unique_ptr<Expr>>& keys,
               const std::vector<std::unique_ptr<Expr>>& filters, const std::vector<CdxTagSpec>& specs,
               bool pack = false)
        : m_dbf(dbf), m_keys(keys), m_filters(filters), m_specs(specs), m_pack(pack)
    {
    }

    int operator()(CdxEntrySink& sink)
    {
        constexpr std::size_t runBytes = 256 * 1024;
        const auto len = static_cast<std::size_t>(m_dbf.recordLen());
        std::vector<char> rec(len);
        std::vector<char> run;
        long runFirst = 0;
        std::string key;
        std::string text;
        const long n = m_dbf.recCount();
        m_kept = 0;
        auto writeRun = [&]() -> int {
            if (run.empty())
                return 0;
            m_error = m_dbf.writeMany(runFirst, run.data(), static_cast<long>(run.size() / len));
            run.clear();
            return m_error.code;
        };
        for (long r = 1; r <= n; ++r) {
            if (Error err = m_dbf.read(r, rec.data())) {
                m_error = err;
                return err.code;
            }
            long recNo = r;
            if (m_pack) {
                if (rec[0] == '*')
                    continue;
                recNo = ++m_kept;
                if (recNo != r) {
                    if (run.empty())
                        runFirst = recNo;
                    run.insert(run.end(), rec.begin(), rec.end());
                    if (run.size() >= runBytes) {
                        if (const int rc = writeRun(); rc < 0)
                            return rc;
                    }
                }
            }
            const Expr::Context ctx{rec.data(), recNo};
            for (std::size_t i = 0; i < m_specs.size(); ++i) {
                if (m_filters[i] && !m_filters[i]->evalLogical(ctx))
                    continue;
                makeKey(i, ctx, key, text);
                if (const int rc = sink.add(i, key, static_cast<std::uint32_t>(recNo)); rc < 0)
                    return rc;
            }
        }
        if (const int rc = writeRun(); rc < 0)
            return rc;
        m_moved = m_pack;
        return 0;
    }

    // Packing: true once every live record is in its new place.
    bool moved() const { return m_moved; }
    long kept() const { return m_kept; }
    const Error& error() const { return m_error; }

private:
    void makeKey(std::size_t i, const Expr::Context& ctx, std::string& key, std::string& text) const
    {
        const CdxTagSpec& s = m_specs[i];
        key.clear();
        if (s.keyType == 'N') {
            key = CdxKey::fromDouble(m_keys[i]->evalNumber(ctx));
        } else if (s.keyType == 'D') {
            text.clear();
            m_keys[i]->evalText(ctx, text);
            key = CdxKey::fromDtos(text);
        } else {
            m_keys[i]->evalText(ctx, key);
        }
        key.resize(static_cast<std::size_t>(s.keyLen), s.keyType == 'C' ? ' ' : '\0');
    }

    DbfFile& m_dbf;
    const std::vector<std::unique_ptr<Expr>>& m_keys;
    const std::vector<std::unique_ptr<Expr>>& m_filters;
    const std::vector<CdxTagSpec>& m_specs;
    bool m_pack;
    bool m_moved = false;
    long m_kept = 0;
    Error m_error;
};

} // namespace

Table::Table(Code4& c4) : m_c4(c4) {}

Table::~Table()
{
    // The context closes its tables explicitly; this only guards early exits.
    m_tags.clear();
    m_index.reset();
    m_memo.reset();
}

int Table::report(const Error& err) const
{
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

int Table::cdxError(long location) const
{
    if (!m_index || !m_index->hasError())
        return report(e4index, location, "Index operation failed: " + m_stem);
    const int code = m_index->errorCode();
    const std::string text = m_index->errorString();
    m_index->clearError();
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

int Table::openFiles(const std::string& dbfPath)
{
    m_stem = FileName::stem(dbfPath);
    if (m_c4.singleOpen && m_c4.impl()->isOpen(dbfPath))
        return report(e4instance, 402, "The table is already open: " + dbfPath);
    if (Error err = m_dbf.open(dbfPath, false, lockMode()))
        return report(err);
    m_record.assign(static_cast<std::size_t>(m_dbf.recordLen()), ' ');
    m_original = m_record;
    m_fields.clear();
    for (const FieldDesc& d : m_dbf.fields())
        m_fields.push_back(std::make_unique<Field>(*this, d));

    if (m_dbf.hasMemoFields()) {
        const auto memoPath = FileName::findNoCase(m_stem + ".FPT");
        if (!memoPath) {
            m_dbf.close();
            return report(e4open, 403, "The memo file is missing: " + m_stem + ".FPT");
        }
        m_memo = std::make_unique<MemoFile>();
        if (Error err = m_memo->open(*memoPath, false, lockMode())) {
            m_memo.reset();
            m_dbf.close();
            return report(err);
        }
    }
    if (m_c4.autoOpen && m_dbf.productionIndexFlag()) {
        const auto cdxPath = FileName::findNoCase(m_stem + ".CDX");
        if (!cdxPath) {
            close();
            return report(e4open, 404, "The production index is missing: " + m_stem + ".CDX");
        }
        m_index = std::make_unique<CdxIndex>();
        if (const int rc = m_index->open(*cdxPath, false); rc < 0) {
            const int code = m_index->errorCode() ? m_index->errorCode() : rc;
            const std::string text = m_index->errorString().empty() ? "Cannot open index " + *cdxPath
                                                                     : m_index->errorString();
            m_index.reset();
            close();
            return report(code, 405, text);
        }
        if (const int rc = bindTags(); rc < 0) {
            close();
            return rc;
        }
    }
    m_recNo = 0;
    return r4success;
}

int Table::bindTags()
{
    m_tags.clear();
    m_selected = nullptr;
    for (std::size_t i = 0; i < m_index->tagCount(); ++i) {
        CdxTag* cdx = m_index->tag(i);
        std::unique_ptr<Expr> key;
        std::unique_ptr<Expr> filter;
        if (Error err = Expr::compile(cdx->expression(), m_dbf.fields(), key)) {
            err.text = "Tag " + cdx->name() + ": " + err.text;
            m_tags.clear();
            return report(err);
        }
        if (!cdx->filter().empty()) {
            if (Error err = Expr::compile(cdx->filter(), m_dbf.fields(), filter)) {
                err.text = "Tag " + cdx->name() + ": " + err.text;
                m_tags.clear();
                return report(err);
            }
            if (filter->type() != Expr::Type::logical) {
                m_tags.clear();
                return report(e4expr, 406, "Tag " + cdx->name() + ": the filter is not a logical expression");
            }
        }
        const char type = Tag::keyTypeOf(*key);
        if (type != 'C' && cdx->keyLen() != CdxKey::numericKeyLen) {
            m_tags.clear();
            return report(e4index, 407, "Tag " + cdx->name() + ": key length does not fit its expression");
        }
        cdx->setKeyType(type);
        m_tags.push_back(std::make_unique<Tag>(*this, *cdx, std::move(key), std::move(filter)));
    }
    return 0;
}

int Table::create(const std::string& path, const std::vector<FIELD4INFO>& fields, const std::vector<TAG4INFO>& tags)
{
    m_stem = FileName::extension(path).empty() ? path : FileName::stem(path);
    std::vector<FieldDesc> descs;
    std::set<std::string> names;
    int offset = 1;
    for (const FIELD4INFO& fi : fields) {
        FieldDesc d;
        d.name = upperAscii(fi.name);
        d.type = static_cast<char>(std::toupper(static_cast<unsigned char>(fi.type)));
        d.len = fi.len;
        d.dec = fi.dec;
        if (!validName(d.name, 10) || !names.insert(d.name).second)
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

    std::vector<CdxTagSpec> specs;
    std::vector<std::unique_ptr<Expr>> keys;
    std::vector<std::unique_ptr<Expr>> filters;
    if (Error err = compileTags(tags, descs, specs, keys, filters))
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
    m_record.assign(static_cast<std::size_t>(m_dbf.recordLen()), ' ');
    m_original = m_record;
    m_fields.clear();
    for (const FieldDesc& d : m_dbf.fields())
        m_fields.push_back(std::make_unique<Field>(*this, d));
    if (m_dbf.hasMemoFields()) {
        m_memo = std::make_unique<MemoFile>();
        if (Error err = m_memo->create(FileName::resolve(m_stem, "FPT"), m_c4.memSizeMemo, true, lockMode())) {
            m_memo.reset();
            return undo(err);
        }
    }
    if (!specs.empty()) {
        m_index = std::make_unique<CdxIndex>();
        if (m_index->create(indexPath(), specs) < 0) {
            const Error err = Error::make(m_index->errorCode() ? m_index->errorCode() : e4create, 418,
                                          m_index->errorString());
            m_index.reset();
            return undo(err);
        }
        if (Error err = m_dbf.setProductionIndexFlag(true))
            return undo(err);
        for (std::size_t i = 0; i < specs.size(); ++i) {
            CdxTag* cdx = m_index->tag(specs[i].name);
            if (!cdx)
                return undo(Error::make(e4index, 419, "The new index lacks tag " + specs[i].name));
            cdx->setKeyType(specs[i].keyType);
            m_tags.push_back(std::make_unique<Tag>(*this, *cdx, std::move(keys[i]), std::move(filters[i])));
        }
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
    if (m_index && m_index->flush() < 0)
        return cdxError(421);
    return r4success;
}

Field* Table::field(const std::string& name)
{
    const std::string wanted = upperAscii(name);
    for (auto& f : m_fields)
        if (f->desc().name == wanted)
            return f.get();
    report(e4fieldName, 430, "Unknown field " + name + " in " + fileName());
    return nullptr;
}

Field* Table::fieldJ(int j)
{
    if (j < 1 || j > numFields()) {
        report(e4fieldName, 431, "Field number out of range: " + std::to_string(j));
        return nullptr;
    }
    return m_fields[static_cast<std::size_t>(j - 1)].get();
}

Tag* Table::tag(const std::string& name)
{
    const std::string wanted = upperAscii(name);
    for (auto& t : m_tags)
        if (upperAscii(t->name()) == wanted)
            return t.get();
    report(e4tagName, 432, "Unknown tag " + name + " in " + fileName());
    return nullptr;
}

Tag* Table::tagJ(int j)
{
    if (j < 1 || j > numTags()) {
        report(e4tagName, 433, "Tag number out of range: " + std::to_string(j));
        return nullptr;
    }
    return m_tags[static_cast<std::size_t>(j - 1)].get();
}

int Table::readRecord(long recNo)
{
    if (Error err = m_dbf.read(recNo, m_record.data()))
        return report(err);
    m_original = m_record;
    m_recNo = recNo;
    m_eof = false;
    m_bof = false;
    m_changed = false;
    m_appending = false;
    for (auto& f : m_fields)
        f->resetMemo();
    return r4success;
}

void Table::setEof()
{
    std::fill(m_record.begin(), m_record.end(), ' ');
    m_original = m_record;
    m_recNo = m_dbf.recCount() + 1;
    m_eof = true;
    m_bof = false;
    m_changed = false;
    m_appending = false;
    for (auto& f : m_fields)
        f->resetMemo();
}

std::uint32_t Table::memoBlock(const Field& f, const char* record) const
{
    const char* p = record + f.desc().offset;
    if (m_dbf.binaryMemoPointers() && f.desc().len == 4) {
        const auto* u = reinterpret_cast<const unsigned char*>(p);
        return static_cast<std::uint32_t>(u[0]) | (static_cast<std::uint32_t>(u[1]) << 8) |
               (static_cast<std::uint32_t>(u[2]) << 16) | (static_cast<std::uint32_t>(u[3]) << 24);
    }
    std::uint64_t v = 0;
    for (int i = 0; i < f.desc().len; ++i) {
        if (p[i] >= '0' && p[i] <= '9')
            v = v * 10 + static_cast<std::uint64_t>(p[i] - '0');
        else if (p[i] != ' ')
            return 0;
        if (v > 0xFFFFFFFFu)
            return 0;
    }
    return static_cast<std::uint32_t>(v);
}

void Table::setMemoBlock(const Field& f, std::uint32_t block)
{
    char* p = m_record.data() + f.desc().offset;
    const auto len = static_cast<std::size_t>(f.desc().len);
    if (m_dbf.binaryMemoPointers() && len == 4) {
        for (int i = 0; i < 4; ++i)
            p[i] = static_cast<char>((block >> (8 * i)) & 0xFF);
        return;
    }
    std::memset(p, ' ', len);
    if (block == 0)
        return;
    char buf[16];
    const int n = std::snprintf(buf, sizeof buf, "%*u", static_cast<int>(len), block);
    if (n > 0 && static_cast<std::size_t>(n) <= len)
        std::memcpy(p, buf, len);
}

int Table::writeMemos(const std::vector<char>& oldRecord)
{
    for (auto& f : m_fields) {
        if (!f->isMemo() || !f->memoChanged)
            continue;
        if (!m_memo)
            return report(e4memo, 440, "The table has no memo file: " + fileName());
        std::uint32_t block = 0;
        if (Error err = m_memo->write(f->memoText, memoBlock(*f, oldRecord.data()), block))
            return report(err);
        setMemoBlock(*f, block);
        f->memoChanged = false;
    }
    return 0;
}

int Table::updateTags()
{
    const Expr::Context before{m_original.data(), m_recNo};
    const Expr::Context after{m_record.data(), m_recNo};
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
    const Expr::Context ctx{m_record.data(), recNo};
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
    if (const int rc = writeMemos(m_original); rc < 0)
        return rc;
    // The data file first: an index can always be rebuilt from it.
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
    if (const int rc = flushRecord(); rc < 0)
        return rc;
    m_appending = false;
    int rc = 0;
    if (m_selected) {
        rc = positionOnTag(*m_selected, m_selected->cdx().top());
    } else if (m_dbf.recCount() == 0) {
        setEof();
        rc = r4eof;
    } else {
        rc = readRecord(1);
    }
    if (rc == r4eof)
        m_bof = true;
    return rc;
}

int Table::bottom()
{
    if (const int rc = flushRecord(); rc < 0)
        return rc;
    m_appending = false;
    int rc = 0;
    if (m_selected) {
        rc = positionOnTag(*m_selected, m_selected->cdx().bottom());
    } else if (m_dbf.recCount() == 0) {
        setEof();
        rc = r4eof;
    } else {
        rc = readRecord(m_dbf.recCount());
    }
    if (rc == r4eof)
        m_bof = true;
    return rc;
}

int Table::skip(long n)
{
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
    if (m_syncTag == m_selected && m_syncRec == m_recNo && cdx.hasEntry() &&
        cdx.currentRecNo() == static_cast<std::uint32_t>(m_recNo)) {
        rc = r4success;
    } else {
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
    for (auto& f : m_fields) {
        if (!f->isMemo())
            continue;
        std::string text = useMemoEntries && m_recNo >= 1 && !m_eof ? memoText(*f) : std::string();
        setMemoBlock(*f, 0);
        f->memoText = std::move(text);
        f->memoLoaded = true;
        f->memoChanged = !f->memoText.empty();
    }
    m_record[0] = ' ';
    m_appending = true;
    m_changed = false;
    return r4success;
}

void Table::blank()
{
    const char mark = m_record[0];
    std::fill(m_record.begin(), m_record.end(), ' ');
    m_record[0] = mark;
    for (auto& f : m_fields) {
        if (!f->isMemo())
            continue;
        f->memoText.clear();
        f->memoLoaded = true;
        f->memoChanged = false;  // the blank pointer already stands for no memo
    }
    m_changed = true;
}

int Table::append()
{
    if (!m_appending)
        return report(e4append, 460, "Append without a started record: " + fileName());
    const long recNo = m_dbf.recCount() + 1;
    const std::vector<char> none(m_record.size(), ' ');
    if (const int rc = writeMemos(none); rc < 0)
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
    if (m_record[0] != mark) {
        m_record[0] = mark;
        m_changed = true;
    }
}

std::string Table::fieldText(const Field& f) const
{
    return std::string(m_record.data() + f.desc().offset, static_cast<std::size_t>(f.desc().len));
}

void Table::setFieldBytes(const Field& f, const std::string& bytes)
{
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
    if (Error err = m_memo->read(memoBlock(f, m_record.data()), f.memoText)) {
        report(err);
        f.memoText.clear();
        return {};
    }
    f.memoLoaded = true;
    return f.memoText;
}

int Table::setMemoText(Field& f, const std::string& text)
{
    if (!m_memo)
        return report(e4memo, 471, "The table has no memo file: " + fileName());
    f.memoText = text;
    f.memoLoaded = true;
    f.memoChanged = true;
    m_changed = true;
    return r4success;
}

std::string Table::tagKey(const Tag& t) const
{
    std::string key;
    t.makeKey(context(), key);
    return key;
}

int Table::pack()
{
    if (const int rc = flushRecord(); rc < 0)
        return rc;
    m_appending = false;
    m_syncTag = nullptr;
    // One pass moves the live records and feeds the new index at once.
    const int rc = rebuildTags(true);
    m_recNo = 0;
    std::fill(m_record.begin(), m_record.end(), ' ');
    m_original = m_record;
    for (auto& f : m_fields)
        f->resetMemo();
    return rc;
}

int Table::memoCompress()
{
    if (!m_memo)
        return r4success;
    if (const int rc = flushRecord(); rc < 0)
        return rc;
    m_appending = false;
    const std::string memoPath = m_memo->path();
    const std::string tmpPath = memoPath + ".tmp";
    std::vector<const Field*> memoFields;
    for (auto& f : m_fields)
        if (f->isMemo())
            memoFields.push_back(f.get());
    // First pass: copy the live memos into a new file and note their blocks;
    // the table is not touched until that has succeeded.
    std::vector<std::uint32_t> blocks;
    std::vector<char> rec(m_record.size());
    const long count = m_dbf.recCount();
    {
        MemoFile fresh;
        if (Error err = fresh.create(tmpPath, m_memo->blockSize(), true, BinaryFile::Lock::exclusive))
            return report(err);
        std::string text;
        for (long r = 1; r <= count; ++r) {
            Error err = m_dbf.read(r, rec.data());
            for (const Field* f : memoFields) {
                if (err)
                    break;
                err = m_memo->read(memoBlock(*f, rec.data()), text);
                std::uint32_t block = 0;
                if (!err)
                    err = fresh.write(text, 0, block);
                blocks.push_back(block);
            }
            if (err) {
                fresh.close();
                std::remove(tmpPath.c_str());
                return report(err);
            }
        }
        if (Error err = fresh.close()) {
            std::remove(tmpPath.c_str());
            return report(err);
        }
    }
    if (std::rename(tmpPath.c_str(), memoPath.c_str()) != 0) {
        std::remove(tmpPath.c_str());
        return report(e4rename, 480, "Cannot replace the memo file: " + memoPath);
    }
    m_memo = std::make_unique<MemoFile>();
    if (Error err = m_memo->open(memoPath, false, lockMode())) {
        m_memo.reset();
        return report(err);
    }
    std::size_t k = 0;
    for (long r = 1; r <= count; ++r) {
        if (Error err = m_dbf.read(r, rec.data()))
            return report(err);
        bool changedRec = false;
        for (const Field* f : memoFields) {
            const std::uint32_t block = blocks[k++];
            if (memoBlock(*f, rec.data()) != block) {
                std::swap(rec, m_record);
                setMemoBlock(*f, block);
                std::swap(rec, m_record);
                changedRec = true;
            }
        }
        if (changedRec) {
            if (Error err = m_dbf.write(r, rec.data()))
                return report(err);
        }
    }
    if (m_recNo >= 1 && m_recNo <= count)
        return readRecord(m_recNo);
    return r4success;
}

int Table::reindex()
{
    if (const int rc = flushRecord(); rc < 0)
        return rc;
    m_appending = false;
    return rebuildTags(false);
}

int Table::rebuildTags(bool pack)
{
    std::vector<CdxTagSpec> specs;
    std::vector<std::unique_ptr<Expr>> keys;
    std::vector<std::unique_ptr<Expr>> filters;
    for (auto& t : m_tags) {
        specs.push_back(t->cdx().spec());
        std::unique_ptr<Expr> key;
        std::unique_ptr<Expr> filter;
        if (Error err = Expr::compile(t->keyExpr().text(), m_dbf.fields(), key))
            return report(err);
        if (t->filterExpr()) {
            if (Error err = Expr::compile(t->filterExpr()->text(), m_dbf.fields(), filter))
                return report(err);
        }
        keys.push_back(std::move(key));
        filters.push_back(std::move(filter));
    }
    RecordFeed feed(m_dbf, keys, filters, specs, pack);
    m_syncTag = nullptr;
    int result = r4success;
    if (specs.empty()) {
        // No index to feed: only the records move.
        struct NullSink : CdxEntrySink {
            int add(std::size_t, std::string_view, std::uint32_t) override { return 0; }
        } sink;
        if (feed(sink) < 0)
            result = report(feed.error());
    } else {
        const std::string path = m_index ? m_index->path() : indexPath();
        if (m_index)
            m_index->close();
        m_index = std::make_unique<CdxIndex>();
        if (m_index->rebuild(path, specs, [&feed](CdxEntrySink& sink) { return feed(sink); }) < 0) {
            const Error err = feed.error() ? feed.error()
                                           : Error::make(m_index->errorCode() ? m_index->errorCode() : e4index, 490,
                                                         m_index->errorString());
            m_tags.clear();
            m_selected = nullptr;
            m_index.reset();
            result = report(err);
        } else {
            for (std::size_t i = 0; i < m_tags.size(); ++i) {
                CdxTag* cdx = m_index->tag(specs[i].name);
                if (!cdx) {
                    m_tags.clear();
                    m_selected = nullptr;
                    result = report(e4index, 491, "The rebuilt index lacks a tag: " + path);
                    break;
                }
                cdx->setKeyType(specs[i].keyType);
                m_tags[i]->rebind(*cdx);
            }
        }
    }
    // Once the records have moved the table is cut even when the index
    // failed: a later rebuild restores the index, never the duplicates.
    if (feed.moved()) {
        if (Error err = m_dbf.truncateTo(feed.kept()); err && result == r4success)
            result = report(err);
        if (Error err = m_dbf.flush(false); err && result == r4success)
            result = report(err);
    }
    return result;
}

int Table::indexCreate(const std::vector<TAG4INFO>& tags)
{
    if (const int rc = flushRecord(); rc < 0)
        return rc;
    m_appending = false;
    std::vector<CdxTagSpec> specs;
    std::vector<std::unique_ptr<Expr>> keys;
    std::vector<std::unique_ptr<Expr>> filters;
    if (Error err = compileTags(tags, m_dbf.fields(), specs, keys, filters))
        return report(err);
    const std::string path = m_index ? m_index->path() : indexPath();
    m_tags.clear();
    m_selected = nullptr;
    m_syncTag = nullptr;
    if (m_index)
        m_index->close();
    m_index.reset();
    if (specs.empty())
        return r4success;
    RecordFeed feed(m_dbf, keys, filters, specs);
    m_index = std::make_unique<CdxIndex>();
    if (m_index->rebuild(path, specs, [&feed](CdxEntrySink& sink) { return feed(sink); }) < 0) {
        const Error err = feed.error() ? feed.error()
                                       : Error::make(m_index->errorCode() ? m_index->errorCode() : e4index, 495,
                                                     m_index->errorString());
        m_index.reset();
        return report(err);
    }
    if (Error err = m_dbf.setProductionIndexFlag(true))
        return report(err);
    for (std::size_t i = 0; i < specs.size(); ++i) {
        CdxTag* cdx = m_index->tag(specs[i].name);
        if (!cdx) {
            m_tags.clear();
            return report(e4index, 496, "The new index lacks tag " + specs[i].name);
        }
        cdx->setKeyType(specs[i].keyType);
        m_tags.push_back(std::make_unique<Tag>(*this, *cdx, std::move(keys[i]), std::move(filters[i])));
    }
    return r4success;
}

} // namespace xbase
