#pragma once
// An open file descriptor with positioned reads and writes and an optional
// advisory lock (flock) held for as long as the file is open.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace xbase {

class BinaryFile {
public:
    enum class Lock { none, shared, exclusive };
    enum class OpenResult { ok, missing, locked, failed };

    BinaryFile() = default;
    ~BinaryFile();
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;
    BinaryFile(BinaryFile&& other) noexcept;
    BinaryFile& operator=(BinaryFile&& other) noexcept;

    // Opens an existing file for reading and (unless readOnly) writing.
    OpenResult open(const std::string& path, bool readOnly, Lock lock);
    // Creates the file, truncating an existing one only when overwrite is set.
    OpenResult create(const std::string& path, bool overwrite, Lock lock);
    void close();

    bool isOpen() const { return m_fd >= 0; }
    bool readOnly() const { return m_readOnly; }
    const std::string& path() const { return m_path; }
    // The file was renamed to path while open.
    void renamedTo(const std::string& path) { m_path = path; }
    int errorNumber() const { return m_errno; }

    // Reads exactly len bytes at offset; false on a short read or failure.
    bool readAt(std::int64_t offset, void* buf, std::size_t len) const;
    // Reads up to len bytes; the count read, or -1 on failure.
    long long readSome(std::int64_t offset, void* buf, std::size_t len) const;
    bool writeAt(std::int64_t offset, const void* buf, std::size_t len);
    std::int64_t size() const;
    bool truncate(std::int64_t size);
    // Flushes what was written since the last sync to the disk (nothing to
    // do, and true, when nothing was written).
    bool sync();

    // Tests: the disk is full once bytes more bytes have been written past
    // the ends of files (by any BinaryFile); a write that would grow a file
    // beyond that fails as on a full disk (ENOSPC).  Negative: no limit.
    static void limitGrowthForTesting(long long bytes);
    // Tests: called before each write, truncation and sync of written data
    // (by any BinaryFile), so that a test may stop the process there; when
    // it gives false, that operation fails as on a full disk (ENOSPC).
    // Empty by default.
    static void setWriteHookForTesting(std::function<bool()> hook);

private:
    // The test hook; false (errno ENOSPC) when it fails the operation.
    bool beforeWrite();
    // Keeps errno as the failure, closes fd and gives result.
    OpenResult giveUp(int fd, OpenResult result);
    // Takes fd over as the open file at path.
    OpenResult adopt(int fd, const std::string& path, bool readOnly, bool unsynced);

    int m_fd = -1;
    bool m_unsynced = false;
    bool m_readOnly = false;
    std::string m_path;
    mutable int m_errno = 0;
};

// Positioned reads and writes on a descriptor that retry interrupted and
// partial transfers.  readFully: the count read (short only at the end of
// the file), or -1 with err set.  writeFully: the count written, short (err
// set) on failure; a write that makes no progress fails with EIO.
long long readFully(int fd, std::int64_t offset, void* buf, std::size_t len, int& err);
std::size_t writeFully(int fd, std::int64_t offset, const void* buf, std::size_t len, int& err);
// fsync of a descriptor written since its last sync (unsynced; nothing to do,
// and true, when it was not); clears unsynced on success, sets err on failure.
bool syncWritten(int fd, bool& unsynced, int& err);

// Syncs the folder holding path, so a rename or creation in it survives a
// crash of the system.
bool syncFolderOf(const std::string& path);

} // namespace xbase
