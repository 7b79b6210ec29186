#pragma once
// The open file of a compound index: positioned reads and writes on a file
// descriptor that is closed with the object.

#include <cstddef>
#include <cstdint>
#include <string>

namespace xbase {

class CdxFile {
public:
    CdxFile() = default;
    ~CdxFile();
    CdxFile(const CdxFile&) = delete;
    CdxFile& operator=(const CdxFile&) = delete;

    // Opens an existing file; false on failure (errorText tells why).
    bool open(const std::string& path, bool readOnly);
    // Creates or truncates a file for reading and writing.
    bool create(const std::string& path);
    void close();

    bool isOpen() const { return m_fd >= 0; }
    bool readOnly() const { return m_readOnly; }
    std::uint64_t size() const { return m_size; }

    // Exactly len bytes at offset; false on a short read or an error.
    bool read(std::uint64_t offset, void* buf, std::size_t len) const;
    bool write(std::uint64_t offset, const void* buf, std::size_t len);
    // Flushes what was written since the last sync to the disk.
    bool sync();
    // Flushes the whole file to the disk (also what was written before it
    // was opened).
    bool syncAll();
    std::string errorText() const;

private:
    int m_fd = -1;
    bool m_unsynced = false;
    bool m_readOnly = false;
    std::uint64_t m_size = 0;
    mutable int m_errno = 0;
};

} // namespace xbase
