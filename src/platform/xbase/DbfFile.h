#pragma once
// A DBF data file: header, field descriptors and fixed-length records read
// and written on demand.  Reads go through a small window that serves
// sequential walks (a small table held by this handle alone keeps the blocks
// of records it reads instead); records are written when they are appended or changed,
// the header (record count) on flush and on close.

#include "platform/xbase/BinaryFile.h"
#include "platform/xbase/RecordBlocks.h"
#include "platform/xbase/XbaseError.h"

#include <cstdint>
#include <string>
#include <vector>

namespace xbase {

struct FieldDesc {
    std::string name; // upper case
    char type = 'C';
    int len = 0;
    int dec = 0;
    int offset = 0; // in the record; byte 0 is the deletion mark
};

class DbfFile {
public:
    static constexpr int maxFields = 255;
    static constexpr int maxRecordLen = 65500;
    static constexpr unsigned char versionFoxBase = 0x03;
    static constexpr unsigned char versionFoxProMemo = 0xF5;

    DbfFile() = default;
    ~DbfFile();
    DbfFile(const DbfFile&) = delete;
    DbfFile& operator=(const DbfFile&) = delete;

    Error open(const std::string& path, bool readOnly, BinaryFile::Lock lock);
    Error create(const std::string& path, const std::vector<FieldDesc>& fields, int codePage, bool overwrite,
        BinaryFile::Lock lock);
    // Writes the header, syncs the file to the disk and closes it.
    Error close();
    // Closes the file without writing anything (an open that failed).
    void discard();

    const std::string& path() const { return m_file.path(); }
    bool readOnly() const { return m_file.readOnly(); }
    const std::vector<FieldDesc>& fields() const { return m_fields; }
    int recordLen() const { return m_recordLen; }
    int headerLen() const { return m_headerLen; }
    long recCount() const { return m_recCount; }
    unsigned char version() const { return m_version; }
    int codePage() const { return m_codePage; }
    bool hasMemoFields() const;
    // True when the memo pointers are 4-byte binary numbers (Visual FoxPro).
    bool binaryMemoPointers() const { return m_version == 0x30 || m_version == 0x31 || m_version == 0x32; }
    bool productionIndexFlag() const { return (m_tableFlags & 0x01) != 0; }
    Error setProductionIndexFlag(bool on);
    // True when the header's record count disagreed with the file's size.
    bool recoveredCount() const { return m_recovered; }

    // buf holds recordLen() bytes.
    Error read(long recNo, char* buf);
    Error write(long recNo, const char* buf);
    Error append(const char* buf);
    // Writes count consecutive records starting at recNo (all on disk).
    Error writeMany(long recNo, const char* data, long count);

    // Packing into a new file beside the table (the table's path + ".tmp",
    // with the table's own header): the table stays as it was until
    // commitPack puts the new file in its place with one rename, so a pack
    // cut short at any moment leaves either the old table or the new one.
    Error beginPack();
    // The same into a new file at newPath (a copy of the table to be put in
    // place later, e.g. with new memo pointers).
    Error beginPack(const std::string& newPath);
    Error packAppend(const char* buf);
    // Completes the new file (count, end mark) and renames it over the
    // table, which is then the new file (on the disk with the next flush).
    Error commitPack();
    // Completes the new file (count, end mark) where it lies; optionally
    // syncs it to the disk.
    Error completePack(bool sync);
    // Renames the new file to 'to' (it stays the new file).
    Error renamePack(const std::string& to);
    // Renames the completed new file over the table, which is then the new
    // file.  A failure leaves the new file where it was.
    Error installPack();
    // Removes an unfinished new file.
    void abortPack();
    long packedCount() const { return m_packCount; }
    // Cuts the table to 'count' records (pack).
    Error truncateTo(long count);
    // Writes pending records, the header and the end mark; optionally syncs.
    Error flush(bool sync);

private:
    Error writeHeader();
    std::int64_t recordOffset(long recNo) const
    {
        return static_cast<std::int64_t>(m_headerLen) + static_cast<std::int64_t>(recNo - 1) * m_recordLen;
    }

    BinaryFile m_file;
    std::vector<FieldDesc> m_fields;
    unsigned char m_version = versionFoxBase;
    unsigned char m_tableFlags = 0;
    int m_codePage = 0;
    int m_headerLen = 0;
    int m_recordLen = 0;
    long m_recCount = 0; // records including those in the tail buffer
    long m_diskCount = 0; // records written to the file
    bool m_headerDirty = false;
    bool m_folderUnsynced = false; // a pack renamed the table: the next sync syncs the folder
    bool m_recovered = false;

    // Read window over [m_winFirst, m_winFirst + m_winCount) records.
    std::vector<char> m_window;
    long m_winFirst = 0;
    long m_winCount = 0;
    long m_lastRead = 0;
    // A small table open for this handle alone keeps what it reads.
    bool m_alone = false;
    RecordBlocks m_blocks;
    // The new file of a pack in progress, with records not yet written.
    BinaryFile m_packFile;
    std::vector<char> m_packBuffer;
    long m_packCount = 0;
};

} // namespace xbase
