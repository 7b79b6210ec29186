#pragma once
// A compound index file (FoxPro compact CDX): a tag of tags naming each tag,
// and per tag a 1024-byte header and a B-tree of 512-byte nodes.  Nodes are
// read through a bounded cache and written back on flush and close; the file
// is closed by the destructor (after a flush).
//
// Every operation returns 0 or a negative e4 code of Xbase.h; the first
// failure is kept (hasError, errorCode, errorString).  A file found damaged
// (e4index) is not written again: later changes fail and flush writes
// nothing.
//
// A file written elsewhere keeps its tags' key lengths, expressions and
// filters; the caller evaluates each expression and tells the tag its key
// type (CdxTag::setKeyType) before using it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/CdxTag.h"
#include "platform/xbase/CdxTagSpec.h"

namespace xbase {

class CdxPager;

// Receives the entries of a rebuild: tag is the index into the spec list.
class CdxEntrySink {
public:
    virtual ~CdxEntrySink() = default;
    virtual int add(std::size_t tag, std::string_view key, std::uint32_t recNo) = 0;
};

class CdxIndex {
public:
    // Memory for cached nodes and pages per open file: a bound, a small file
    // takes only what it holds.
    static constexpr std::size_t defaultCacheBytes = 8u << 20;

    CdxIndex();
    ~CdxIndex();
    CdxIndex(const CdxIndex&) = delete;
    CdxIndex& operator=(const CdxIndex&) = delete;

    // Opens an existing file: e4open when it cannot be opened, e4index when
    // it is not a valid compound index.
    int open(const std::string& path, bool readOnly);
    // Creates a file (replacing any file of that name) holding the given
    // empty tags.  e4create, e4tagName (bad or repeated name), e4tagInfo
    // (bad key length or type).
    int create(const std::string& path, const std::vector<CdxTagSpec>& tags);
    // Adds an empty tag to the open file.
    int addTag(const CdxTagSpec& spec);
    // Writes every changed page and header, then clears the in-use mark;
    // with sync the file reaches the disk.
    int flush(bool sync = false);
    // Flushes (to the disk unless sync is off) and closes; the tags are gone
    // afterwards.
    int close(bool sync = true);
    // Sets the in-use mark on disk before a change the index will follow
    // (a record written to the table): until the next flush the file may
    // lag its table.
    int beginUpdate();
    // True when the open file carried the in-use mark: it was not closed
    // cleanly and may lag its table.
    bool leftInUse() const { return m_leftInUse; }
    // True when a tag's header names a collating sequence other than
    // machine order: its keys are not the bytes this engine compares, so
    // the file must be rebuilt before it is written.
    bool foreignCollation() const;
    // Leaves the in-use mark on disk, also in a file found damaged, so that
    // the next open of its table rebuilds it.
    void markForRebuild();

    // Writes a complete new file at path from the tag list, with the entries
    // that feed gives its sink (in any order; unique tags keep the entry with
    // the lowest record number of each key), into a temporary file beside it
    // that replaces the old file only when complete; then opens the result.
    // Memory stays bounded: sorted runs spill to temporary files.
    // beforeReplace (when given) runs once the new file is complete, before
    // it replaces the old one; a failure there keeps the old file.
    int rebuild(const std::string& path, const std::vector<CdxTagSpec>& tags,
        const std::function<int(CdxEntrySink&)>& feed, const std::function<int()>& beforeReplace = {});
    // Sets the in-use mark of the index file at path (not open), so that its
    // table's next open rebuilds it; false when it could not be written.
    static bool markFileInUse(const std::string& path);

    // Fills an empty tag of the open file from the entries feed gives (the
    // sink's tag number is ignored), sorting them with bounded memory.
    int buildTag(CdxTag& tag, const std::function<int(CdxEntrySink&)>& feed);

    bool isOpen() const;
    bool readOnly() const;
    const std::string& path() const { return m_path; }

    // Tags in the order they were created in the file.
    std::size_t tagCount() const { return m_tags.size(); }
    // nullptr when i is out of range.
    CdxTag* tag(std::size_t i) const;
    // Case-insensitive lookup; nullptr when there is no such tag.
    CdxTag* tag(std::string_view name) const;

    bool hasError() const;
    int errorCode() const;
    const std::string& errorString() const;
    void clearError(); // keeps the file's damaged state

    // Memory budget of a bulk build's sort runs (bytes); for tests.
    void setSortMemory(std::size_t bytes) { m_sortMemory = bytes; }
    void setCacheBytes(std::size_t bytes) { m_cacheBytes = bytes; }

private:
    int openTags();
    int validateSpec(CdxTagSpec& spec);
    int setError(int code, const std::string& text);
    // Lets go of a file whose open or create failed part way, keeping the
    // first error (its code, or rc when none was set); returns that code.
    int dropFile(int rc);
    int writeNewTag(const CdxTagSpec& spec);
    int fillTag(CdxTag& tag, class CdxSorter& sorter);

    std::string m_path;
    std::unique_ptr<CdxPager> m_pager;
    std::unique_ptr<CdxTag> m_tagOfTags;
    std::vector<std::unique_ptr<CdxTag>> m_tags;
    std::size_t m_sortMemory = 16u << 20;
    std::size_t m_cacheBytes = defaultCacheBytes;
    int m_errorCode = 0;
    std::string m_errorText;
    std::uint32_t m_writtenFreeHead = 0;
    bool m_leftInUse = false;
    // A rebuild put a new file in place: the next flush to the disk syncs
    // it and its folder.
    bool m_replaced = false;
};

} // namespace xbase
