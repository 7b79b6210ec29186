/*
 * Guards a file with a non-blocking exclusive flock on an open descriptor, and recognises the same
 * file under another name by device and inode. The lock lives exactly as long as the descriptor,
 * so closing is releasing. HandOver parks a lock in a process-wide slot; an Acquire that can open
 * and identify its file then either adopts the parked lock or releases it.
 */
#include "store/ReunionLock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace {

// The lock an operation handed over, until the next Acquire.
CReunionLock& HandedOver()
{
    static CReunionLock lock;
    return lock;
}

} // namespace

CReunionLock::~CReunionLock()
{
    Release();
}

bool CReunionLock::Holds(const QString& path) const
{
    struct stat st { };
    // Comparing device and inode keeps the answer true after a rename; a path that stat cannot
    // reach gives false.
    return m_fd >= 0 && ::stat(QFile::encodeName(path).constData(), &st) == 0 && st.st_dev == m_device
        && st.st_ino == m_inode;
}

void CReunionLock::HandOver()
{
    CReunionLock& pending = HandedOver();
    // Without this test the slot would release its own lock before moving it to itself.
    if (&pending == this)
        return;
    pending.Release();
    // Leaving -1 behind makes the slot the sole owner, so the descriptor is closed once.
    pending.m_fd = std::exchange(m_fd, -1);
    pending.m_device = std::exchange(m_device, 0);
    pending.m_inode = std::exchange(m_inode, 0);
}

CReunionLock::Result CReunionLock::Acquire(const QString& path)
{
    // O_CLOEXEC matters for the lock: a child program inheriting the descriptor would keep it
    // alive after this one closes it.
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
        HandedOver().Release();
        return Result::Locked;
    }
    CReunionLock& pending = HandedOver();
    if (this != &pending && pending.m_fd >= 0 && st.st_dev == pending.m_device
        && st.st_ino == pending.m_inode) {
        ::close(fd);
        Release();
        m_fd = std::exchange(pending.m_fd, -1);
        m_device = st.st_dev;
        m_inode = st.st_ino;
        pending.Release();
        return Result::Locked;
    }
    pending.Release();
    int rc = 0;
    // A signal can interrupt the call, so EINTR means try again, not failure.
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) { }
    if (rc != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        return Result::InUse;
    }
    // The old lock goes only here, after the InUse return, so a refused file leaves it in place.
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
    // The only way to ask is to try: success means nobody held it, and the close below undoes the
    // trial.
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
