#include "platform/desktop/PrivateTempFolder.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

PrivateTempFolder* g_current = nullptr;

const QString kLockName = QStringLiteral(".lock");

// Removes the private folders of programs that ended without removing
// theirs (killed, or the system went down): folders of this user under
// folder whose lock file nobody holds.  A folder without a lock file is
// left alone, as its program cannot be told to be dead.
void RemoveDeadFolders(const QString& folder)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList({ QStringLiteral("kinfold-??????") },
        QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString& name : names) {
        const QString path = dir.filePath(name);
        struct stat st { };
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode)
            || st.st_uid != ::geteuid())
            continue;
        const int fd = ::open(
            QFile::encodeName(path + u'/' + kLockName).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            QDir(path).removeRecursively();
        ::close(fd);
    }
}

} // namespace

PrivateTempFolder::PrivateTempFolder()
    : m_dir(QDir::tempPath() + QStringLiteral("/kinfold-XXXXXX"))
    , m_previous(g_current)
{
    g_current = this;
    RemoveDeadFolders(QDir::tempPath());
    if (!m_dir.isValid())
        return;
    // The folder's lock, held while the program lives, tells a later
    // program that the folder is still in use.  It is taken under another
    // name first, so that it is never seen unheld.
    const QString taking = m_dir.path() + QStringLiteral("/.lock-taking");
    m_lockFd = ::open(QFile::encodeName(taking).constData(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    if (m_lockFd >= 0
        && (::flock(m_lockFd, LOCK_EX | LOCK_NB) != 0
            || ::rename(QFile::encodeName(taking).constData(),
                   QFile::encodeName(m_dir.path() + u'/' + kLockName).constData())
                != 0)) {
        ::close(m_lockFd);
        m_lockFd = -1;
        QFile::remove(taking);
    }
}

PrivateTempFolder::~PrivateTempFolder()
{
    if (g_current == this)
        g_current = m_previous;
    m_dir.remove();
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

QString PrivateTempFolder::path() const
{
    return m_dir.isValid() ? m_dir.path() + u'/' : QString();
}

QString TempTableDir()
{
    return g_current ? g_current->path() : QString();
}

QString TempTablePath(const QString& baseName)
{
    const QString dir = TempTableDir();
    return dir.isEmpty() ? QString() : dir + baseName;
}

void RemoveTempTableDir()
{
    if (g_current)
        g_current->remove();
}
