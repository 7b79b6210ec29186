#include "platform/files/CScratchFile.h"

#include "platform/files/ScratchSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kMarker[] = ".kfsave-";
constexpr int kRandomChars = 6;
constexpr int kCreateTries = 100;

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

// The file a path finally names: links are followed, as the old file's
// replacement goes where the old file's contents are.
QString ResolvedTarget(const QString& target)
{
    QFileInfo info(target);
    for (int hops = 0; info.isSymLink() && hops < 40; ++hops)
        info.setFile(info.symLinkTarget());
    return info.absoluteFilePath();
}

QString ScratchPrefix(const QString& targetName)
{
    return QLatin1Char('.') + targetName + QLatin1String(kMarker);
}

// The open descriptor still names path: no sweep removed the file between
// its creation and its lock.
bool StillNamed(int fd, const QString& path)
{
    struct stat byFd { };
    struct stat byName { };
    return ::fstat(fd, &byFd) == 0 && ::lstat(Native(path).constData(), &byName) == 0
        && byFd.st_dev == byName.st_dev && byFd.st_ino == byName.st_ino;
}

} // namespace

CScratchFile::CScratchFile(const QString& target)
    : m_strTarget(ResolvedTarget(target))
{
}

CScratchFile::~CScratchFile()
{
    Remove();
}

bool CScratchFile::fail(int error)
{
    if (m_nError == 0)
        m_nError = error != 0 ? error : EIO;
    Remove();
    return false;
}

bool CScratchFile::IsScratchNameOf(const QString& name, const QString& targetName)
{
    const QString prefix = ScratchPrefix(targetName);
    if (name.size() != prefix.size() + kRandomChars || !name.startsWith(prefix))
        return false;
    for (qsizetype i = prefix.size(); i < name.size(); ++i)
        if (!name[i].isLetterOrNumber() || name[i].unicode() > 127)
            return false;
    return true;
}

int CScratchFile::SweepDead(const QString& target)
{
    const QFileInfo info(ResolvedTarget(target));
    const QString targetName = info.fileName();
    const QDir folder = info.absoluteDir();
    int removed = 0;
    const QStringList names = folder.entryList(
        { ScratchPrefix(targetName) + QStringLiteral("*") }, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!IsScratchNameOf(name, targetName))
            continue;
        const QString path = folder.filePath(name);
        const int fd = ::open(Native(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st { };
        // Only the program's own kind of leftover: a plain file of this
        // user that no running write holds.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()
            && scratch::LockNow(fd) == 0 && StillNamed(fd, path) && ::unlink(Native(path).constData()) == 0)
            ++removed;
        ::close(fd); // lets the lock go
    }
    return removed;
}

bool CScratchFile::Create()
{
    Remove();
    m_nError = 0;
    const QFileInfo target(m_strTarget);
    if (target.isDir())
        return fail(EISDIR);
    struct stat old { };
    const bool exists = ::stat(Native(m_strTarget).constData(), &old) == 0;
    // A file the user may not write stays as it is, as when it is opened for
    // writing in place (the rename would replace it in a writable folder).
    if (exists && ::access(Native(m_strTarget).constData(), W_OK) != 0)
        return fail(EACCES);
    SweepDead(m_strTarget);
    const QString prefix = target.absoluteDir().filePath(ScratchPrefix(target.fileName()));
    for (int attempt = 0; attempt < kCreateTries; ++attempt) {
        const QString path = prefix + scratch::RandomSuffix(kRandomChars);
        const int fd
            = ::open(Native(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return fail(errno);
        }
        const int lockError = scratch::LockNow(fd);
        if ((lockError != 0 && !scratch::NoLocksHere(lockError)) || !StillNamed(fd, path)) {
            // Another copy's sweep took it between creation and lock.
            ::close(fd);
            continue;
        }
        m_fd = fd;
        m_strPath = path;
        if (exists && ::fchmod(fd, old.st_mode & 07777) != 0)
            return fail(errno);
        return true;
    }
    return fail(EEXIST);
}

bool CScratchFile::Install()
{
    if (m_fd < 0)
        return fail(EBADF);
    int rc = 0;
    while ((rc = ::fsync(m_fd)) != 0 && errno == EINTR) { }
    // A file system that cannot sync (EINVAL) has nothing more to write.
    if (rc != 0 && errno != EINVAL)
        return fail(errno);
    if (::rename(Native(m_strPath).constData(), Native(m_strTarget).constData()) != 0)
        return fail(errno);
    // The new file now stands under the target's name; the lock goes with
    // the descriptor.
    ::close(m_fd);
    m_fd = -1;
    m_strPath.clear();
    return true;
}

void CScratchFile::Remove()
{
    if (!m_strPath.isEmpty())
        ::unlink(Native(m_strPath).constData());
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_strPath.clear();
}
