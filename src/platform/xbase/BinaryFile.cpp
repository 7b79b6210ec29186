#include "platform/xbase/BinaryFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace xbase {

BinaryFile::~BinaryFile()
{
    close();
}

BinaryFile::BinaryFile(BinaryFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
    , m_unsynced(other.m_unsynced)
    , m_readOnly(other.m_readOnly)
    , m_path(std::move(other.m_path))
    , m_errno(other.m_errno)
{
}

BinaryFile& BinaryFile::operator=(BinaryFile&& other) noexcept
{
    if (this != &other) {
        close();
        m_fd = std::exchange(other.m_fd, -1);
        m_unsynced = other.m_unsynced;
        m_readOnly = other.m_readOnly;
        m_path = std::move(other.m_path);
        m_errno = other.m_errno;
    }
    return *this;
}

namespace {

bool applyLock(int fd, BinaryFile::Lock lock)
{
    if (lock == BinaryFile::Lock::none)
        return true;
    const int op = (lock == BinaryFile::Lock::exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    while (::flock(fd, op) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

} // namespace

BinaryFile::OpenResult BinaryFile::giveUp(int fd, OpenResult result)
{
    m_errno = errno;
    ::close(fd);
    return result;
}

BinaryFile::OpenResult BinaryFile::adopt(int fd, const std::string& path, bool readOnly, bool unsynced)
{
    m_fd = fd;
    m_readOnly = readOnly;
    m_unsynced = unsynced;
    m_path = path;
    return OpenResult::ok;
}

BinaryFile::OpenResult BinaryFile::open(const std::string& path, bool readOnly, Lock lock)
{
    close();
    const int fd = ::open(path.c_str(), (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    if (fd < 0) {
        m_errno = errno;
        return errno == ENOENT ? OpenResult::missing : OpenResult::failed;
    }
    if (!applyLock(fd, lock))
        return giveUp(fd, OpenResult::locked);
    return adopt(fd, path, readOnly, false);
}

BinaryFile::OpenResult BinaryFile::create(const std::string& path, bool overwrite, Lock lock)
{
    close();
    // Never truncate before the lock is held: another program may have it open.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | (overwrite ? 0 : O_EXCL), 0644);
    if (fd < 0) {
        m_errno = errno;
        return OpenResult::failed;
    }
    if (!applyLock(fd, lock))
        return giveUp(fd, OpenResult::locked);
    if (::ftruncate(fd, 0) != 0)
        return giveUp(fd, OpenResult::failed);
    return adopt(fd, path, false, true);
}

void BinaryFile::close()
{
    if (m_fd >= 0) {
        ::close(m_fd); // releases the flock as well
        m_fd = -1;
    }
}

bool BinaryFile::readAt(std::int64_t offset, void* buf, std::size_t len) const
{
    return readSome(offset, buf, len) == static_cast<long long>(len);
}

long long BinaryFile::readSome(std::int64_t offset, void* buf, std::size_t len) const
{
    if (m_fd < 0 || offset < 0)
        return -1;
    return readFully(m_fd, offset, buf, len, m_errno);
}

namespace {

long long g_growthLeft = -1; // bytes files may still grow by; negative: no limit

std::function<bool()>& writeHook()
{
    static std::function<bool()> hook;
    return hook;
}

} // namespace

void BinaryFile::limitGrowthForTesting(long long bytes)
{
    g_growthLeft = bytes;
}

void BinaryFile::setWriteHookForTesting(std::function<bool()> hook)
{
    writeHook() = std::move(hook);
}

bool BinaryFile::beforeWrite()
{
    if (!writeHook() || writeHook()())
        return true;
    m_errno = ENOSPC;
    return false;
}

bool BinaryFile::writeAt(std::int64_t offset, const void* buf, std::size_t len)
{
    if (m_fd < 0 || m_readOnly || offset < 0)
        return false;
    if (!beforeWrite())
        return false;
    if (g_growthLeft >= 0) {
        const std::int64_t growth = offset + static_cast<std::int64_t>(len) - size();
        if (growth > g_growthLeft) {
            m_errno = ENOSPC;
            return false;
        }
        if (growth > 0)
            g_growthLeft -= growth;
    }
    const std::size_t done = writeFully(m_fd, offset, buf, len, m_errno);
    if (done > 0)
        m_unsynced = true;
    return done == len;
}

std::int64_t BinaryFile::size() const
{
    struct stat st { };
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
        return -1;
    return static_cast<std::int64_t>(st.st_size);
}

bool BinaryFile::truncate(std::int64_t newSize)
{
    if (m_fd < 0 || m_readOnly || !beforeWrite())
        return false;
    if (::ftruncate(m_fd, static_cast<off_t>(newSize)) != 0) {
        m_errno = errno;
        return false;
    }
    m_unsynced = true;
    return true;
}

bool BinaryFile::sync()
{
    if (m_fd >= 0 && m_unsynced && !beforeWrite())
        return false;
    return m_fd >= 0 && syncWritten(m_fd, m_unsynced, m_errno);
}

long long readFully(int fd, std::int64_t offset, void* buf, std::size_t len, int& err)
{
    auto* p = static_cast<char*>(buf);
    std::size_t done = 0;
    while (done < len) {
        const ssize_t n
            = ::pread(fd, p + done, len - done, static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            return -1;
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long long>(done);
}

std::size_t writeFully(int fd, std::int64_t offset, const void* buf, std::size_t len, int& err)
{
    const auto* p = static_cast<const char*>(buf);
    std::size_t done = 0;
    while (done < len) {
        const ssize_t n = ::pwrite(
            fd, p + done, len - done, static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            err = n < 0 ? errno : EIO;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    return done;
}

bool syncWritten(int fd, bool& unsynced, int& err)
{
    if (!unsynced)
        return true;
    if (::fsync(fd) != 0) {
        err = errno;
        return false;
    }
    unsynced = false;
    return true;
}

bool syncFolderOf(const std::string& path)
{
    const std::string::size_type slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string(".")
        : slash == 0                                      ? std::string("/")
                                                          : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace xbase
