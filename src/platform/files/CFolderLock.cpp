#include "platform/files/CFolderLock.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct HeldLock {
    dev_t device;
    ino_t inode;
    int count;
};

// The folder locks this thread holds, with how many objects hold each.
thread_local std::vector<HeldLock> t_held;

std::vector<HeldLock>::iterator FindHeld(dev_t device, ino_t inode)
{
    return std::find_if(t_held.begin(), t_held.end(),
        [&](const HeldLock& held) { return held.device == device && held.inode == inode; });
}

} // namespace

CFolderLock::CFolderLock(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st { };
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return;
    }
    m_device = st.st_dev;
    m_inode = st.st_ino;
    if (const auto held = FindHeld(m_device, m_inode); held != t_held.end()) {
        // Already this thread's: a second flock on another descriptor would
        // wait for the first for ever.
        ::close(fd);
        ++held->count;
        m_bHeld = true;
        return;
    }
    int rc = 0;
    while ((rc = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) { }
    m_bHeld = rc == 0 || errno == ENOLCK || errno == EINVAL || errno == EOPNOTSUPP;
    if (!m_bHeld) {
        ::close(fd);
        return;
    }
    m_fd = fd;
    t_held.push_back({ m_device, m_inode, 1 });
}

CFolderLock::~CFolderLock()
{
    if (!m_bHeld)
        return;
    if (const auto held = FindHeld(m_device, m_inode); held != t_held.end() && --held->count == 0)
        t_held.erase(held);
    if (m_fd >= 0)
        ::close(m_fd); // lets the lock go
}
