#include "platform/xbase/CdxFile.h"

#include "platform/xbase/BinaryFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace xbase {

CdxFile::~CdxFile()
{
    close();
}

bool CdxFile::open(const std::string& path, bool readOnly)
{
    close();
    m_fd = ::open(path.c_str(), (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    if (m_fd < 0) {
        m_errno = errno;
        return false;
    }
    struct stat st { };
    if (::fstat(m_fd, &st) != 0) {
        m_errno = errno;
        close();
        return false;
    }
    m_readOnly = readOnly;
    m_unsynced = false;
    m_size = static_cast<std::uint64_t>(st.st_size);
    return true;
}

bool CdxFile::create(const std::string& path)
{
    close();
    m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (m_fd < 0) {
        m_errno = errno;
        return false;
    }
    m_readOnly = false;
    m_unsynced = true;
    m_size = 0;
    return true;
}

void CdxFile::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_size = 0;
}

bool CdxFile::read(std::uint64_t offset, void* buf, std::size_t len) const
{
    if (m_fd < 0 || offset > m_size || len > m_size - offset) {
        m_errno = EINVAL;
        return false;
    }
    const long long done = readFully(m_fd, static_cast<std::int64_t>(offset), buf, len, m_errno);
    if (done == static_cast<long long>(len))
        return true;
    if (done >= 0)
        m_errno = EIO; // the file ended early
    return false;
}

bool CdxFile::write(std::uint64_t offset, const void* buf, std::size_t len)
{
    if (m_fd < 0 || m_readOnly) {
        m_errno = EBADF;
        return false;
    }
    const std::size_t done = writeFully(m_fd, static_cast<std::int64_t>(offset), buf, len, m_errno);
    if (done > 0)
        m_unsynced = true;
    if (done != len)
        return false;
    if (offset + len > m_size)
        m_size = offset + len;
    return true;
}

bool CdxFile::sync()
{
    return m_fd >= 0 && syncWritten(m_fd, m_unsynced, m_errno);
}

bool CdxFile::syncAll()
{
    m_unsynced = m_fd >= 0;
    return sync();
}

std::string CdxFile::errorText() const
{
    return std::strerror(m_errno);
}

} // namespace xbase
