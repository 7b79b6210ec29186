/*
 * Rewrites a table's index, data and memo files from the table's own records. The public
 * operations first flush the current record, because the rebuild reads the data file and not the
 * record buffer. Packing and reindexing share rebuildTags, which keeps the Tag objects and binds
 * them to the new index, while repairIndex and indexCreate drop them and let attachTags make new
 * ones. Index building meets in rebuildIndex, where an IndexFeed passes the records' keys to a
 * fresh CdxIndex.
 */
#include "platform/xbase/Table.h"

// A table's maintenance: packing out deleted records, compressing the memo
// file, and rebuilding or repairing the compound index from the records.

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

int Table::repairIndex(const std::vector<TAG4INFO>* known)
{
    CompiledTags compiled;
    if (known) {
        if (Error err = TagCompiler::compile(*known, m_dbf.fields(), compiled))
            return report(err);
    } else {
        // The specs are copied out before rebuildIndex replaces the index that holds them; with no
        // index open the list stays empty.
        std::vector<CdxTagSpec> specs;
        for (std::size_t i = 0; m_index && i < m_index->tagCount(); ++i)
            specs.push_back(m_index->tag(i)->spec());
        if (Error err = TagCompiler::recompile(specs, m_dbf.fields(), compiled))
            return report(err);
    }
    m_tags.clear();
    m_selected = nullptr;
    IndexFeed feed(m_dbf, compiled, false);
    if (Error err = rebuildIndex(compiled.specs, feed))
        return report(err);
    return report(attachTags(compiled));
}

int Table::pack()
{
    if (const int rc = flushRecord(); rc < 0)
        return rc;
    m_appending = false;
    m_syncTag = nullptr;
    // One pass moves the live records and feeds the new index at once.
    const int rc = rebuildTags(true);
    // Packing renumbers the records: with record 2 of 3 deleted, the old record 3 becomes 2. The
    // old position therefore means nothing, and the table is left on no record with a blank
    // buffer, even when the rebuild failed.
    m_recNo = 0;
    m_pending = false;
    std::fill(m_record.begin(), m_record.end(), ' ');
    m_original = m_record;
    resetMemos();
    return rc;
}

int Table::memoCompress()
{
    if (!m_memo)
        return r4success;
    if (const int rc = flushRecord(); rc < 0)
        return rc;
    m_appending = false;
    if (Error err = MemoCompressor(m_dbf, m_memo, lockMode()).run())
        return report(err);
    // Compression can move memos, so the buffered record may hold outdated memo pointers and is
    // read again. Record 0 or a position past the last record has nothing to reload.
    if (m_recNo >= 1 && m_recNo <= m_dbf.recCount())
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
    // Taken in the order of m_tags, so that specs[i], compiled.specs[i] and m_tags[i] describe the
    // same tag in the rebinding loop below.
    std::vector<CdxTagSpec> specs;
    for (auto& t : m_tags)
        specs.push_back(t->cdx().spec());
    CompiledTags compiled;
    if (Error err = TagCompiler::recompile(specs, m_dbf.fields(), compiled))
        return report(err);
    if (pack) {
        if (Error err = m_dbf.beginPack())
            return report(err);
    }
    IndexFeed feed(m_dbf, compiled, pack);
    m_syncTag = nullptr;
    int result = r4success;
    if (specs.empty()) {
        // No index to feed: only the records move.
        struct NullSink : CdxEntrySink {
            int add(std::size_t, std::string_view, std::uint32_t) override { return 0; }
        } sink;
        if (feed(sink) < 0)
            result = report(feed.error());
        else if (pack)
            result = report(m_dbf.commitPack());
    } else if (Error err = rebuildIndex(compiled.specs, feed, pack)) {
        // rebuildIndex has already replaced the index these tags point into, so after a failure
        // they cannot be kept.
        m_tags.clear();
        m_selected = nullptr;
        result = report(err);
    } else {
        // The tag objects stay (callers hold them); they move to the new file.
        for (std::size_t i = 0; i < m_tags.size(); ++i) {
            CdxTag* cdx = m_index->tag(specs[i].name);
            if (!cdx) {
                m_tags.clear();
                m_selected = nullptr;
                result = report(e4index, 491, "The rebuilt index lacks a tag: " + m_index->path());
                break;
            }
            cdx->setKeyType(compiled.specs[i].keyType);
            m_tags[i]->rebind(*cdx);
        }
    }
    m_dbf.abortPack(); // nothing when the pack was put in place
    return result;
}

Error Table::rebuildIndex(const std::vector<CdxTagSpec>& specs, IndexFeed& feed, bool pack)
{
    // The path is copied first, since the index object that knows it is destroyed two steps later.
    const std::string path = m_index ? m_index->path() : indexPath();
    if (m_index)
        m_index->close();
    m_index = newIndex();
    Error packError;
    // Whenever the program ends, the old index never stands beside the
    // packed table unmarked, nor the new one beside the old table.
    const auto putPackInPlace = [&]() -> int {
        if (!pack)
            return 0;
        // The old index is marked before commitPack. If the program ends between the two, the next
        // open finds the mark and rebuilds the index instead of using record numbers from before
        // the pack.
        if (FileName::exists(path) && !CdxIndex::markFileInUse(path)) {
            packError = Error::make(e4write, 492, "Cannot write the index file: " + path);
            return e4write;
        }
        packError = m_dbf.commitPack();
        return packError.code;
    };
    if (m_index->rebuild(
            path, specs, [&feed](CdxEntrySink& sink) { return feed(sink); }, putPackInPlace)
        < 0) {
        if (packError)
            return packError;
        // The feed's error comes first, as it names the cause when reading records stopped the
        // rebuild; next comes the index's own code, and e4index when neither has one.
        Error err = feed.error()
            ? feed.error()
            : Error::make(m_index->errorCode() ? m_index->errorCode() : e4index, 490, m_index->errorString());
        m_index.reset();
        return err;
    }
    return {};
}

int Table::indexCreate(const std::vector<TAG4INFO>& tags)
{
    if (const int rc = flushRecord(); rc < 0)
        return rc;
    m_appending = false;
    CompiledTags compiled;
    // Compiled before anything is dropped, so a bad tag list returns with the present tags and
    // index untouched.
    if (Error err = TagCompiler::compile(tags, m_dbf.fields(), compiled))
        return report(err);
    m_tags.clear();
    m_selected = nullptr;
    m_syncTag = nullptr;
    if (compiled.specs.empty()) {
        // An empty tag list means no index: the path is saved before the reset, and the file is
        // removed only after its index object is gone.
        const std::string path = m_index ? m_index->path() : std::string();
        m_index.reset();
        if (!path.empty())
            std::remove(path.c_str());
        if (Error err = m_dbf.setProductionIndexFlag(false))
            return report(err);
        return r4success;
    }
    IndexFeed feed(m_dbf, compiled, false);
    if (Error err = rebuildIndex(compiled.specs, feed))
        return report(err);
    // Set only once the index is built, so a failed build returns without changing the flag.
    if (Error err = m_dbf.setProductionIndexFlag(true))
        return report(err);
    return report(attachTags(compiled));
}

} // namespace xbase
