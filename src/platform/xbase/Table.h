#pragma once
// An open table (DATA4): its data file, memo file and production index, the
// current record with its changes, and the order used to move through it.
//
// Every operation returns an r4 result or a negative e4 code; errors are
// reported once through the owning context.

#include "platform/xbase/CdxIndex.h"
#include "platform/xbase/DbfFile.h"
#include "platform/xbase/Field.h"
#include "platform/xbase/IndexFeed.h"
#include "platform/xbase/MemoFile.h"
#include "platform/xbase/MemoPointer.h"
#include "platform/xbase/Tag.h"
#include "platform/xbase/TagCompiler.h"
#include "platform/xbase/Xbase.h"

#include <memory>
#include <string>
#include <vector>

namespace xbase {

class Table {
public:
    explicit Table(Code4& c4);
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    int open(const std::string& path);
    int create(
        const std::string& path, const std::vector<FIELD4INFO>& fields, const std::vector<TAG4INFO>& tags);
    int close();
    int flush();

    Code4& code() const { return m_c4; }
    const std::string& fileName() const { return m_dbf.path(); }
    // The path without extension as given to open or create.
    const std::string& stemPath() const { return m_stem; }

    Field* field(const std::string& name);
    int numFields() const { return static_cast<int>(m_fields.size()); }
    Field* fieldJ(int j);

    Tag* tag(const std::string& name);
    Tag* tagDefault() { return m_tags.empty() ? nullptr : m_tags.front().get(); }
    Tag* tagSelected() const { return m_selected; }
    void tagSelect(Tag* t) { m_selected = t; }
    int numTags() const { return static_cast<int>(m_tags.size()); }
    Tag* tagJ(int j);

    int seek(const std::string& text);
    int seekDouble(double value);
    int top();
    int bottom();
    int skip(long n);
    int go(long recNo);
    long recNo() const { return m_recNo; }
    long recCount() const { return m_dbf.recCount(); }
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    double position();
    int positionSet(double pos);

    int appendStart(int useMemoEntries);
    void blank();
    int append();
    int appendBlank();

    void markDeleted(bool on);
    bool deleted() const
    {
        loadRecord();
        return m_record[0] == '*';
    }
    bool changed() const { return m_changed; }

    int pack();
    int memoCompress();
    int reindex();
    int indexCreate(const std::vector<TAG4INFO>& tags);

    // Field access on the current record.
    std::string fieldText(const Field& f) const;
    void setFieldBytes(const Field& f, const std::string& bytes);
    std::string memoText(Field& f);
    int setMemoText(Field& f, const std::string& text);
    std::string tagKey(const Tag& t) const;

    // Reports an error through the context; returns its code (0, and no
    // report, for no error).
    int report(const Error& err) const;
    int report(int code, long location, const std::string& text) const;

private:
    int openFiles(const std::string& dbfPath);
    // Sizes the record buffers to the data file's records, blank, and makes
    // a field for each field it describes.
    void takeFieldsFromDbf();
    // Undoes a failed open without writing into any of the files.
    void abandonOpen();
    int bindTags();
    // Opens the production index, rebuilding it from the table when it is
    // missing, damaged or was not closed cleanly.
    int openIndex(const std::string& dbfPath);
    // Builds the index anew from the known tag list, or else from the tags
    // of the open index.
    int repairIndex(const std::vector<TAG4INFO>* known);
    // Sets the index's in-use mark before a record changes on disk.
    int beginIndexUpdate();
    int flushRecord();
    // Makes recNo the current record; its bytes are read only when something
    // needs them (loadRecord), so positioning by a tag touches the keys alone.
    int readRecord(long recNo);
    // Reads the current record's bytes if they are not read yet.
    int loadRecord() const;
    void setEof();
    // Stores changed memos; oldRecord (nullptr for a new record) holds the
    // pointers of the memos they replace.
    int writeMemos(const char* oldRecord);
    MemoPointer memoPointer(const Field& f) const;
    int updateTags();
    int insertKeys(long recNo);
    int positionOnTag(Tag& t, int rc);
    // top (last false) or bottom: the first or last record in the selected
    // tag's order, or in record order without one.
    int goEdge(bool last);
    // Rebuilds the tags from their own specs; when packing, moves the live
    // records down in the same pass.
    int rebuildTags(bool pack);
    // With pack, the packed data file replaces the table just before the
    // new index replaces the old one (the old one marked in use first).
    Error rebuildIndex(const std::vector<CdxTagSpec>& specs, IndexFeed& feed, bool pack = false);
    // Makes the tag objects for the compiled specs from the open index.
    Error attachTags(CompiledTags& compiled);
    int cdxError(long location) const;
    void resetMemos();
    // An index object with the context's memory budgets.
    std::unique_ptr<CdxIndex> newIndex() const;
    Expr::Context context() const { return Expr::Context { m_record.data(), m_recNo }; }
    BinaryFile::Lock lockMode() const;
    std::string indexPath() const;

    Code4& m_c4;
    std::string m_stem;
    mutable DbfFile m_dbf; // reads move its window (loadRecord is const)
    std::unique_ptr<MemoFile> m_memo;
    std::unique_ptr<CdxIndex> m_index;
    std::vector<std::unique_ptr<Field>> m_fields;
    std::vector<std::unique_ptr<Tag>> m_tags;
    Tag* m_selected = nullptr;

    // Filled by loadRecord (const: field reads are).
    mutable std::vector<char> m_record; // current record as changed
    mutable std::vector<char> m_original; // current record as stored
    mutable bool m_pending = false; // m_recNo's bytes are not read yet
    long m_recNo = 0;
    bool m_eof = false;
    bool m_bof = false;
    bool m_changed = false;
    bool m_appending = false;
    // Whether a field may hold memo text or marks of the current record
    // (moving to another record then forgets them).
    bool m_memoState = false;
    std::string m_keyOld;
    std::string m_keyNew;
    // The tag whose cursor stands on the current record (saves a lookup per skip).
    const Tag* m_syncTag = nullptr;
    long m_syncRec = 0;
};

} // namespace xbase
