/*
 * Reads and writes a FoxPro table file: a header with field descriptions, then records of fixed
 * length, then an end mark. open and create fill the field list, the lengths and the record count
 * that the other methods rely on. Record writes go straight to the file and refresh the copies
 * held in m_blocks and m_window, while the header only becomes dirty and is written by flush,
 * close or truncateTo. A pack builds a second file beside the table: beginPack, packAppend for
 * each record kept, completePack, then installPack, which puts the new file in the table's place;
 * abortPack drops it at any point before that.
 */
#include "platform/xbase/DbfFile.h"
#include "platform/xbase/ByteOrder.h"

#include "platform/xbase/Xbase.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace xbase {

namespace {

constexpr int headerSize = 32;
constexpr int descriptorSize = 32;
constexpr std::size_t windowBytes = 64 * 1024;
constexpr char endMark = 0x1A;

using byteorder::get16;
using byteorder::get32;
using byteorder::put16;
using byteorder::put32;

bool knownVersion(unsigned char v)
{
    return v == 0x03 || v == 0xF5 || v == 0x30 || v == 0x31 || v == 0x32 || v == 0xFB;
}

bool knownType(char t)
{
    // strchr also finds the terminating zero of the list, so a zero type byte needs its own test.
    return std::strchr("CNFDLMGBIYT0VQWP", t) != nullptr && t != 0;
}

// Fills three bytes with year, month and day in local time. tm_year counts from 1900 and tm_mon
// from 0, so 5 March 2024 is stored as 124, 3, 5.
void stampDate(unsigned char* p)
{
    const std::time_t now = std::time(nullptr);
    std::tm tm {};
    localtime_r(&now, &tm);
    p[0] = static_cast<unsigned char>(tm.tm_year % 256);
    p[1] = static_cast<unsigned char>(tm.tm_mon + 1);
    p[2] = static_cast<unsigned char>(tm.tm_mday);
}

} // namespace

DbfFile::~DbfFile()
{
    // The result of close is dropped here; a caller that must know whether the last header write
    // worked calls close itself first.
    close();
}

bool DbfFile::hasMemoFields() const
{
    return std::any_of(
        m_fields.begin(), m_fields.end(), [](const FieldDesc& f) { return f.type == 'M' || f.type == 'G'; });
}

Error DbfFile::open(const std::string& path, bool readOnly, BinaryFile::Lock lock)
{
    m_blocks.forget();
    m_alone = lock == BinaryFile::Lock::exclusive;
    switch (m_file.open(path, readOnly, lock)) {
    case BinaryFile::OpenResult::ok:
        break;
    case BinaryFile::OpenResult::locked:
        return Error::make(e4lock, 110, "The table is in use by another program: " + path);
    case BinaryFile::OpenResult::missing:
        return Error::make(e4open, 111, "File not found: " + path);
    case BinaryFile::OpenResult::failed:
        return Error::make(
            e4open, 112, "Cannot open file: " + path + ": " + std::strerror(m_file.errorNumber()));
    }
    const std::int64_t size = m_file.size();
    unsigned char hdr[headerSize];
    // One byte more than the fixed header is the least that leaves room for anything behind it;
    // the stricter test on the header length follows once that length is known.
    if (size < headerSize + 1 || !m_file.readAt(0, hdr, headerSize)) {
        m_file.close();
        return Error::make(e4data, 113, "The file is too short to be a table: " + path);
    }
    m_version = hdr[0];
    if (!knownVersion(m_version)) {
        m_file.close();
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", m_version);
        return Error::make(
            e4data, 114, std::string("Not a FoxPro table (version byte ") + hex + "): " + path);
    }
    // Clearing the top bit keeps the count from turning negative where long has 32 bits.
    const long headerCount = static_cast<long>(get32(hdr + 4) & 0x7FFFFFFF);
    m_headerLen = get16(hdr + 8);
    m_recordLen = get16(hdr + 10);
    m_tableFlags = hdr[28];
    m_codePage = hdr[29];
    // The smallest header is 32 + 32 + 1 = 65 bytes: the fixed part, one field description and the
    // terminator. The smallest record is 2 bytes: the deletion mark and one byte of data.
    if (m_headerLen < headerSize + descriptorSize + 1 || m_headerLen > size || m_recordLen < 2) {
        m_file.close();
        return Error::make(e4data, 115, "The table header is damaged: " + path);
    }
    std::vector<unsigned char> desc(static_cast<std::size_t>(m_headerLen - headerSize));
    if (!m_file.readAt(headerSize, desc.data(), desc.size())) {
        m_file.close();
        return Error::make(e4read, 116, "Cannot read the table header: " + path);
    }
    m_fields.clear();
    // Byte 0 of a record is its deletion mark, so the first field starts at 1.
    int offset = 1;
    std::size_t pos = 0;
    bool terminated = false;
    while (pos < desc.size()) {
        if (desc[pos] == 0x0D) {
            terminated = true;
            break;
        }
        // A remainder too short for a description leaves terminated false, and the table is
        // refused after the loop.
        if (pos + descriptorSize > desc.size())
            break;
        const unsigned char* d = desc.data() + pos;
        FieldDesc f;
        for (int i = 0; i < 11 && d[i] != 0; ++i)
            f.name += static_cast<char>(d[i]);
        for (char& c : f.name)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        f.type = static_cast<char>(d[11]);
        if (f.type >= 'a' && f.type <= 'z')
            f.type = static_cast<char>(f.type - 'a' + 'A');
        f.len = d[16];
        f.dec = d[17];
        // A width of 300 is stored as 44 in the length byte and 1 in the decimals byte: 44 + 1 *
        // 256 = 300.
        if (f.type == 'C') {
            // Character fields wider than 255 keep the high byte in the decimals.
            f.len += f.dec * 256;
            f.dec = 0;
        }
        if (f.name.empty() || !knownType(f.type) || f.len <= 0) {
            m_file.close();
            return Error::make(e4data, 117, "The table has a damaged field description: " + path);
        }
        // Dates are read as eight bytes everywhere (DTOS, comparisons, keys).
        if (f.type == 'D' && f.len != 8) {
            m_file.close();
            return Error::make(
                e4data, 125, "The table has a date field " + f.name + " that is not 8 bytes wide: " + path);
        }
        f.offset = offset;
        offset += f.len;
        m_fields.push_back(std::move(f));
        pos += descriptorSize;
        // Going one field over the limit also leaves terminated false, so the table is refused
        // below.
        if (m_fields.size() > static_cast<std::size_t>(maxFields))
            break;
    }
    // The offset has grown to 1 plus all field lengths, which must equal the record length or
    // every field position would be in doubt. Header bytes behind the terminator are ignored.
    if (!terminated || m_fields.empty() || offset != m_recordLen) {
        m_file.close();
        m_fields.clear();
        return Error::make(
            e4data, 118, "The table's field descriptions do not match its record length: " + path);
    }

    // A program killed while appending leaves the count in the header stale or
    // a partial record at the end: trust the complete records the file holds.
    long available = static_cast<long>((size - m_headerLen) / m_recordLen);
    // The division drops a partial record and the end mark: with a 65-byte header, 100-byte
    // records and 1066 bytes in the file, (1066 - 65) / 100 gives 10. The scan for bad records at
    // the end runs only when the header disagrees.
    if (available != headerCount) {
        std::vector<char> rec(static_cast<std::size_t>(m_recordLen));
        while (available > 0) {
            if (!m_file.readAt(recordOffset(available), rec.data(), rec.size())) {
                m_file.close();
                return Error::make(e4read, 119, "Cannot read the table: " + path);
            }
            // A record starts with a blank or, when deleted, a star. Anything else at the end is
            // not a finished record and is dropped; the scan stops at the first good one, so
            // earlier records are not checked.
            if (rec[0] == ' ' || rec[0] == '*')
                break;
            --available;
        }
        m_recovered = true;
        // The next flush then stores the corrected count and cuts off the remains behind the last
        // good record. A read-only table keeps its header and just uses the corrected count in
        // memory.
        m_headerDirty = !readOnly;
    }
    m_recCount = available;
    m_diskCount = available;
    m_winCount = 0;
    return {};
}

Error DbfFile::create(const std::string& path, const std::vector<FieldDesc>& fields, int codePage,
    bool overwrite, BinaryFile::Lock lock)
{
    if (fields.empty() || fields.size() > static_cast<std::size_t>(maxFields))
        return Error::make(e4create, 120, "A table needs 1 to 255 fields: " + path);
    // The offsets passed in by the caller are replaced: they follow from the order and lengths of
    // the fields, starting behind the deletion mark. After the loop, offset is the record length.
    m_fields = fields;
    int offset = 1;
    for (FieldDesc& f : m_fields) {
        f.offset = offset;
        offset += f.len;
    }
    if (offset > maxRecordLen)
        return Error::make(e4recordLen, 121, "The record is too long: " + path);
    m_blocks.forget();
    m_alone = lock == BinaryFile::Lock::exclusive;
    switch (m_file.create(path, overwrite, lock)) {
    case BinaryFile::OpenResult::ok:
        break;
    case BinaryFile::OpenResult::locked:
        return Error::make(e4lock, 122, "The table is in use by another program: " + path);
    default:
        return Error::make(
            e4create, 123, "Cannot create file: " + path + ": " + std::strerror(m_file.errorNumber()));
    }
    m_version = hasMemoFields() ? versionFoxProMemo : versionFoxBase;
    m_codePage = codePage;
    m_tableFlags = 0;
    m_recordLen = offset;
    m_headerLen = headerSize + descriptorSize * static_cast<int>(m_fields.size()) + 1;
    m_recCount = 0;
    m_diskCount = 0;

    // The zero fill supplies what is not set below, among it the record count of 0 and the padding
    // of short field names.
    std::vector<unsigned char> hdr(static_cast<std::size_t>(m_headerLen), 0);
    hdr[0] = m_version;
    stampDate(hdr.data() + 1);
    put16(hdr.data() + 8, m_headerLen);
    put16(hdr.data() + 10, m_recordLen);
    hdr[29] = static_cast<unsigned char>(codePage);
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        unsigned char* d = hdr.data() + headerSize + descriptorSize * i;
        const FieldDesc& f = m_fields[i];
        // At most 10 of the 11 name bytes are used, so the last stays zero and ends the name when
        // open reads it.
        std::memcpy(d, f.name.data(), std::min<std::size_t>(f.name.size(), 10));
        d[11] = static_cast<unsigned char>(f.type);
        // open does not read this offset back; it adds up the field lengths again.
        put32(d + 12, static_cast<std::uint32_t>(f.offset));
        if (f.type == 'C') {
            d[16] = static_cast<unsigned char>(f.len & 0xFF);
            d[17] = static_cast<unsigned char>(f.len >> 8);
        } else {
            d[16] = static_cast<unsigned char>(f.len);
            d[17] = static_cast<unsigned char>(f.dec);
        }
    }
    // The terminator is the last header byte, and with no records yet the end mark follows
    // directly.
    hdr[static_cast<std::size_t>(m_headerLen - 1)] = 0x0D;
    if (!m_file.writeAt(0, hdr.data(), hdr.size()) || !m_file.writeAt(m_headerLen, &endMark, 1))
        return Error::make(e4write, 124, "Cannot write file: " + path);
    return {};
}

// The file is closed and the caches are emptied even when the flush fails; the error is still
// returned. A pack not yet installed is thrown away. Calling it again on a closed file does no
// flush.
Error DbfFile::close()
{
    Error err;
    if (m_file.isOpen() && !m_file.readOnly())
        err = flush(true);
    abortPack();
    m_file.close();
    m_window.clear();
    m_winCount = 0;
    m_blocks.forget();
    return err;
}

// Closes without the flush that close does. Records already written stay in the file; only the
// pending header update is dropped, and the next open works out the count from the file size if
// the header is stale.
void DbfFile::discard()
{
    abortPack();
    m_file.close();
    m_window.clear();
    m_winCount = 0;
    m_blocks.forget();
    m_headerDirty = false;
}

Error DbfFile::setProductionIndexFlag(bool on)
{
    const unsigned char flags = on ? (m_tableFlags | 0x01) : (m_tableFlags & ~0x01);
    if (flags == m_tableFlags)
        return {};
    m_tableFlags = flags;
    // The flag byte is written at once because writeHeader covers only the first 8 bytes and would
    // never store it.
    if (!m_file.writeAt(28, &m_tableFlags, 1))
        return Error::make(e4write, 125, "Cannot write the table header: " + path());
    return {};
}

Error DbfFile::read(long recNo, char* buf)
{
    if (recNo < 1 || recNo > m_recCount)
        return Error::make(e4entry, 130, "Record number out of range: " + std::to_string(recNo));
    const auto len = static_cast<std::size_t>(m_recordLen);
    // Whole blocks are kept only under an exclusive lock and while the table passes
    // RecordBlocks::fits. In other cases the read goes on to the window below.
    if (m_alone && recNo <= m_diskCount && RecordBlocks::fits(m_diskCount, m_recordLen)) {
        if (const char* rec = m_blocks.find(recNo)) {
            std::memcpy(buf, rec, len);
            return {};
        }
        long first = 0;
        long count = 0;
        char* block = m_blocks.blockFor(recNo, m_diskCount, m_recordLen, first, count);
        if (!m_file.readAt(recordOffset(first), block, static_cast<std::size_t>(count) * len))
            return Error::make(e4read, 131, "Cannot read record " + std::to_string(recNo) + ": " + path());
        // The block is registered only after the read worked, so a failed read is not announced as
        // loaded.
        m_blocks.loaded(first, count);
        std::memcpy(buf, block + static_cast<std::size_t>(recNo - first) * len, len);
        return {};
    }
    if (m_winCount > 0 && recNo >= m_winFirst && recNo < m_winFirst + m_winCount) {
        std::memcpy(buf, m_window.data() + static_cast<std::size_t>(recNo - m_winFirst) * len, len);
        // Updated on window hits too, so that the first record behind the window still counts as
        // the next in order and loads a new window.
        m_lastRead = recNo;
        return {};
    }
    // A walk in record order reads a window of records at once; a jump reads one.
    const bool sequential = recNo == m_lastRead + 1;
    m_lastRead = recNo;
    if (!sequential) {
        if (!m_file.readAt(recordOffset(recNo), buf, len))
            return Error::make(e4read, 131, "Cannot read record " + std::to_string(recNo) + ": " + path());
        return {};
    }
    // With 100-byte records a window holds 65536 / 100 = 655 of them. In a table of 1000, a window
    // starting at record 656 is cut to the 345 that remain. A record longer than the window size
    // still gives a count of 1.
    const long count
        = std::min<long>(std::max<long>(1, static_cast<long>(windowBytes / len)), m_diskCount - recNo + 1);
    m_window.resize(static_cast<std::size_t>(count) * len);
    if (!m_file.readAt(recordOffset(recNo), m_window.data(), m_window.size())) {
        // The buffer was resized and perhaps partly overwritten, so the old window no longer holds
        // and is marked empty.
        m_winCount = 0;
        return Error::make(e4read, 132, "Cannot read record " + std::to_string(recNo) + ": " + path());
    }
    m_winFirst = recNo;
    m_winCount = count;
    std::memcpy(buf, m_window.data(), len);
    return {};
}

// Replaces an existing record; append is the way to add one. The file is written first, and the
// copies in memory change only when that worked, so a later read does not return data the file
// never took.
Error DbfFile::write(long recNo, const char* buf)
{
    if (recNo < 1 || recNo > m_recCount)
        return Error::make(e4entry, 133, "Record number out of range: " + std::to_string(recNo));
    const auto len = static_cast<std::size_t>(m_recordLen);
    if (!m_file.writeAt(recordOffset(recNo), buf, len))
        return Error::make(e4write, 134, "Cannot write record " + std::to_string(recNo) + ": " + path());
    if (m_winCount > 0 && recNo >= m_winFirst && recNo < m_winFirst + m_winCount)
        std::memcpy(m_window.data() + static_cast<std::size_t>(recNo - m_winFirst) * len, buf, len);
    m_blocks.written(recNo, buf);
    m_headerDirty = true;
    return {};
}

Error DbfFile::writeMany(long recNo, const char* data, long count)
{
    // The last record touched is recNo + count - 1 and must already exist: in a table of 10, two
    // records from 9 are accepted and three are refused. A count of 0 passes.
    if (recNo < 1 || count < 0 || recNo + count - 1 > m_diskCount)
        return Error::make(e4entry, 141, "Record number out of range: " + std::to_string(recNo));
    const auto len = static_cast<std::size_t>(m_recordLen);
    if (!m_file.writeAt(recordOffset(recNo), data, static_cast<std::size_t>(count) * len))
        return Error::make(e4write, 142, "Cannot write records: " + path());
    // Keep the read window in step with what was written.
    for (long i = 0; i < count; ++i) {
        const long r = recNo + i;
        if (m_winCount > 0 && r >= m_winFirst && r < m_winFirst + m_winCount)
            std::memcpy(m_window.data() + static_cast<std::size_t>(r - m_winFirst) * len,
                data + static_cast<std::size_t>(i) * len, len);
        m_blocks.written(r, data + static_cast<std::size_t>(i) * len);
    }
    m_headerDirty = true;
    return {};
}

Error DbfFile::append(const char* buf)
{
    if (m_file.readOnly())
        return Error::make(e4write, 135, "The table is open read-only: " + path());
    // The limit keeps the count within the 31 bits that open takes from the header.
    if (m_recCount >= 0x7FFFFFFE)
        return Error::make(e4append, 136, "The table is full: " + path());
    // Written at once: a record whose append returned survives the end of
    // the program at any moment (the count in the header follows on flush,
    // and an open trusts the complete records the file holds).
    if (!m_file.writeAt(recordOffset(m_recCount + 1), buf, static_cast<std::size_t>(m_recordLen)))
        return Error::make(e4write, 137, "Cannot append to the table: " + path());
    // The new record overwrites the end mark, which writeHeader puts back behind the last record.
    // The read window needs no change, since it ends at or before the old last record.
    ++m_recCount;
    m_diskCount = m_recCount;
    // Once the table outgrows what the blocks accept, they are dropped, and read, which makes the
    // same test, turns to the window.
    if (RecordBlocks::fits(m_recCount, m_recordLen))
        m_blocks.appended(m_recCount, buf);
    else
        m_blocks.forget();
    m_headerDirty = true;
    return {};
}

// Only shortens the table. Both caches are emptied because they may hold records that are now
// gone, and the header is written at once, which also cuts the file.
Error DbfFile::truncateTo(long count)
{
    if (count < 0 || count > m_recCount)
        return Error::make(e4parm, 138, "Bad record count for truncation");
    m_recCount = count;
    m_diskCount = count;
    m_winCount = 0;
    m_blocks.forget();
    m_headerDirty = true;
    return writeHeader();
}

// Rewrites version, date and count and leaves the rest of the header alone. The end mark goes
// right behind the last record and the file is cut after it. The dirty flag is cleared only when
// all three steps worked, so a later flush tries again.
Error DbfFile::writeHeader()
{
    unsigned char hdr[8];
    hdr[0] = m_version;
    stampDate(hdr + 1);
    put32(hdr + 4, static_cast<std::uint32_t>(m_recCount));
    const std::int64_t end = recordOffset(m_recCount + 1);
    if (!m_file.writeAt(0, hdr, sizeof hdr) || !m_file.writeAt(end, &endMark, 1) || !m_file.truncate(end + 1))
        return Error::make(e4write, 139, "Cannot write the table header: " + path());
    m_headerDirty = false;
    return {};
}

// A closed or read-only table has nothing to write and counts as success. The header goes out
// before the sync so that the sync covers it.
Error DbfFile::flush(bool sync)
{
    if (!m_file.isOpen() || m_file.readOnly())
        return {};
    if (m_headerDirty) {
        if (Error err = writeHeader())
            return err;
    }
    if (sync && !m_file.sync())
        return Error::make(e4write, 140, "Cannot flush the table to disk: " + path());
    // After a pack was installed, the rename itself lasts only once the folder is on disk too. A
    // flush without sync leaves this pending for a later one.
    if (sync && m_folderUnsynced) {
        syncFolderOf(path());
        m_folderUnsynced = false;
    }
    return {};
}

namespace {

constexpr std::size_t packBufferBytes = 256 * 1024;

std::string packPath(const std::string& path)
{
    return path + ".tmp";
}

} // namespace

Error DbfFile::beginPack()
{
    return beginPack(packPath(path()));
}

// Drops any pack still in progress, then copies the whole header, so fields, code page and flags
// carry over. The copied record count is provisional; completePack replaces it.
Error DbfFile::beginPack(const std::string& newPath)
{
    abortPack();
    if (m_file.readOnly())
        return Error::make(e4write, 143, "The table is open read-only: " + path());
    std::vector<char> header(static_cast<std::size_t>(m_headerLen));
    if (!m_file.readAt(0, header.data(), header.size()))
        return Error::make(e4read, 144, "Cannot read the table header: " + path());
    if (m_packFile.create(newPath, true, BinaryFile::Lock::exclusive) != BinaryFile::OpenResult::ok
        || !m_packFile.writeAt(0, header.data(), header.size())) {
        abortPack();
        return Error::make(e4create, 145, "Cannot create the packed table: " + newPath);
    }
    m_packCount = 0;
    m_packBuffer.clear();
    return {};
}

Error DbfFile::packAppend(const char* buf)
{
    const auto len = static_cast<std::size_t>(m_recordLen);
    m_packBuffer.insert(m_packBuffer.end(), buf, buf + len);
    ++m_packCount;
    if (m_packBuffer.size() >= packBufferBytes) {
        // The buffer holds whole records, the last of them being m_packCount. With 100-byte
        // records it is written after 2622 records (262200 bytes): first is 2622 - 2622 + 1 = 1,
        // and the next time 5244 - 2622 + 1 = 2623.
        const long first = m_packCount - static_cast<long>(m_packBuffer.size() / len) + 1;
        if (!m_packFile.writeAt(recordOffset(first), m_packBuffer.data(), m_packBuffer.size()))
            return Error::make(e4write, 146, "Cannot write the packed table: " + packPath(path()));
        m_packBuffer.clear();
    }
    return {};
}

Error DbfFile::commitPack()
{
    // completePack cleans up after its own failure, so only a failed install needs abortPack here.
    if (Error err = completePack(false))
        return err;
    if (Error err = installPack()) {
        abortPack();
        return err;
    }
    return {};
}

Error DbfFile::completePack(bool sync)
{
    if (!m_packFile.isOpen())
        return Error::make(e4parm, 147, "No pack in progress: " + path());
    const auto len = static_cast<std::size_t>(m_recordLen);
    const long first = m_packCount - static_cast<long>(m_packBuffer.size() / len) + 1;
    unsigned char hdr[8];
    hdr[0] = m_version;
    stampDate(hdr + 1);
    put32(hdr + 4, static_cast<std::uint32_t>(m_packCount));
    const std::int64_t end = recordOffset(m_packCount + 1);
    // The chain stops at the first failure. The optional sync comes last, so it covers the
    // remaining records, the header and the end mark.
    const bool written
        = (m_packBuffer.empty()
              || m_packFile.writeAt(recordOffset(first), m_packBuffer.data(), m_packBuffer.size()))
        && m_packFile.writeAt(0, hdr, sizeof hdr) && m_packFile.writeAt(end, &endMark, 1)
        && m_packFile.truncate(end + 1) && (!sync || m_packFile.sync());
    m_packBuffer.clear();
    if (!written) {
        abortPack();
        return Error::make(e4write, 148, "Cannot write the packed table: " + m_packFile.path());
    }
    return {};
}

// Moves the unfinished or finished new file to another name while it stays open. m_packFile is
// told the name because installPack and abortPack later rename or remove the file by it.
Error DbfFile::renamePack(const std::string& to)
{
    if (!m_packFile.isOpen() || std::rename(m_packFile.path().c_str(), to.c_str()) != 0)
        return Error::make(e4rename, 150, "Cannot rename the new table to " + to);
    m_packFile.renamedTo(to);
    return {};
}

// Needs completePack first, or records still in the buffer would be missing from the file. The
// rename comes before any change in memory, so when it fails the old table stays in use with its
// counts and caches.
Error DbfFile::installPack()
{
    const std::string table = path();
    if (!m_packFile.isOpen() || std::rename(m_packFile.path().c_str(), table.c_str()) != 0)
        return Error::make(e4rename, 149, "Cannot replace the table by the packed one: " + table);
    // The new file (already locked) is the table now; the old one goes.
    m_file = std::move(m_packFile);
    // The moved file object still carries the temporary name until it is told the table's.
    m_file.renamedTo(table);
    m_recCount = m_packCount;
    m_diskCount = m_packCount;
    m_winCount = 0;
    m_blocks.forget();
    // Record 1 then counts as the next in order, so a walk from the start fills a window at once.
    m_lastRead = 0;
    m_headerDirty = false;
    m_folderUnsynced = true;
    m_packCount = 0;
    return {};
}

void DbfFile::abortPack()
{
    if (!m_packFile.isOpen())
        return;
    // The name is taken before the close, as it is needed afterwards to remove the file. With no
    // pack open the method does nothing, so other methods call it without asking.
    const std::string temp = m_packFile.path();
    m_packFile.close();
    std::remove(temp.c_str());
    m_packBuffer.clear();
    m_packCount = 0;
}

} // namespace xbase
