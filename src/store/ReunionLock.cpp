#include "store/ReunionLock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

CReunionLock::~CReunionLock()
{
    Release();
}

CReunionLock::Result CReunionLock::Acquire(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        Release();
        return Result::Locked;
    }
    struct stat st { };
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        Release();
        return Result::Locked;
    }
    // The same file again (also under a new name): the lock is already ours,
    // and a second lock of this program would refuse it.
    if (m_fd >= 0 && st.st_dev == m_device && st.st_ino == m_inode) {
        ::close(fd);
        return Result::Locked;
    }
    int rc = 0;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) { }
    if (rc != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        return Result::InUse;
    }
    Release();
    if (rc != 0) {
        // No locks on this file system: open without one.
        ::close(fd);
        return Result::Locked;
    }
    m_fd = fd;
    m_device = st.st_dev;
    m_inode = st.st_ino;
    return Result::Locked;
}

bool CReunionLock::IsHeldElsewhere(const QString& path) const
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st { };
    if (::fstat(fd, &st) != 0 || (m_fd >= 0 && st.st_dev == m_device && st.st_ino == m_inode)) {
        ::close(fd);
        return false;
    }
    int rc = 0;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) { }
    const bool held = rc != 0 && errno == EWOULDBLOCK;
    ::close(fd); // lets a lock taken here go at once
    return held;
}

void CReunionLock::Release()
{
    if (m_fd >= 0)
        ::close(m_fd); // releases the lock
    m_fd = -1;
    m_device = 0;
    m_inode = 0;
}

CReunionLock& OpenReunionLock()
{
    static CReunionLock lock;
    return lock;
}
