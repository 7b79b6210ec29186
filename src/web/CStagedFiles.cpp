/*
 * Builds a folder's new content in a hidden sibling folder, then swaps the two or moves the new
 * files across. Begin has to succeed before anything is staged: it sweeps dead siblings, makes a
 * fresh one and keeps its lock in m_nLockFd. Staging hands out paths inside that folder and
 * records bare file names, which are later joined to either folder. Commit works from those names,
 * and Discard resets path, lock and lists together, so one object can serve several rounds.
 */
#include "web/CStagedFiles.h"

#include "platform/files/ScratchSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kMarker[] = ".kfnew-";
// Used both to make a staging name and to recognise one, so the two stay in step.
constexpr int kRandomChars = 6;

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

QString StagingPrefix(const QString& folderName)
{
    // For a folder "smith" this gives ".smith.kfnew-"; the leading dot hides the folder.
    return QLatin1Char('.') + folderName + QLatin1String(kMarker);
}

bool IsStagingNameOf(const QString& name, const QString& folderName)
{
    const QString prefix = StagingPrefix(folderName);
    // The exact length matters: for "smith" the prefix has 13 characters, so only names of 19 can
    // match.
    if (name.size() != prefix.size() + kRandomChars || !name.startsWith(prefix))
        return false;
    // isLetterOrNumber alone would also accept letters of other scripts, hence the ASCII bound.
    return std::all_of(name.begin() + prefix.size(), name.end(),
        [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); });
}

// True when the lock is taken, or when the file system keeps no locks.
bool LockNow(int fd)
{
    const int error = scratch::LockNow(fd);
    return error == 0 || scratch::NoLocksHere(error);
}

// Gives to the folder `to` a link to every entry of `from` that `to` lacks:
// hard links for files, new links of the same text for links, folders made
// anew and filled the same way.  False at the first entry it cannot carry
// (a special file, another file system).
bool LinkTree(const QString& from, const QString& to)
{
    // Hidden and System are needed to list dot files, broken links and special files; an entry
    // left out here would be missing from the new site.
    const QFileInfoList entries
        = QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        // lstat rather than stat, so a broken link of that name also counts as present.
        struct stat there { };
        if (::lstat(Native(target).constData(), &there) == 0)
            continue; // a new file of that name
        struct stat st { };
        if (::lstat(Native(entry.filePath()).constData(), &st) != 0)
            return false;
        if (S_ISLNK(st.st_mode)) {
            // readlink neither ends the text with a zero nor reports a cut. The spare byte shows
            // it: when n fills the whole buffer, the link has grown since lstat and the copy is
            // refused.
            QByteArray raw(static_cast<qsizetype>(st.st_size) + 1, '\0');
            const ssize_t n = ::readlink(Native(entry.filePath()).constData(), raw.data(), raw.size());
            if (n < 0 || n >= raw.size()
                || ::symlink(raw.left(n).constData(), Native(target).constData()) != 0)
                return false;
        } else if (S_ISDIR(st.st_mode)) {
            if (::mkdir(Native(target).constData(), st.st_mode & 07777) != 0
                || !LinkTree(entry.filePath(), target))
                return false;
        } else if (S_ISREG(st.st_mode)) {
            // A hard link shares the file's data, so nothing is copied, and removing the old
            // folder later only takes away one of its names.
            if (::link(Native(entry.filePath()).constData(), Native(target).constData()) != 0)
                return false;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

CStagedFiles::~CStagedFiles()
{
    Discard();
}

int CStagedFiles::SweepDead(const QString& folder)
{
    // Without cleanPath a trailing slash would leave fileName() empty.
    const QFileInfo info(QDir::cleanPath(folder));
    const QString folderName = info.fileName();
    const QDir parent = info.absoluteDir();
    int removed = 0;
    // The pattern only narrows the listing, as "*" accepts a tail of any length; IsStagingNameOf
    // decides.
    const QStringList names = parent.entryList(
        { StagingPrefix(folderName) + QStringLiteral("*") }, QDir::Dirs | QDir::Hidden | QDir::NoSymLinks);
    for (const QString& name : names) {
        if (!IsStagingNameOf(name, folderName))
            continue;
        const QString path = parent.filePath(name);
        const int fd = ::open(Native(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st { };
        // A lock that cannot be taken means another run is using the folder. The lock is held
        // during the removal and let go by the close below.
        if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && LockNow(fd)
            && QDir(path).removeRecursively())
            ++removed;
        ::close(fd);
    }
    return removed;
}

bool CStagedFiles::Begin(const QString& folder)
{
    Discard();
    // Made absolute so that a later change of the working directory cannot move the target.
    m_strFolder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    struct stat st { };
    if (::stat(Native(m_strFolder).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    SweepDead(m_strFolder);
    const QFileInfo info(m_strFolder);
    const QString prefix = info.absolutePath() + QLatin1Char('/') + StagingPrefix(info.fileName());
    // Only a name already taken or a folder lost before it was locked leads to another try; any
    // other mkdir error ends the search.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = prefix + scratch::RandomSuffix(kRandomChars);
        // Private at first; once locked it gets the project folder's own mode, because after an
        // exchange it is the project folder.
        if (::mkdir(Native(path).constData(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        const int fd = ::open(Native(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // Another copy's sweep may take an empty folder before it is locked.
        if (fd < 0 || !LockNow(fd) || !QFileInfo(path).isDir()
            || ::chmod(Native(path).constData(), st.st_mode & 07777) != 0) {
            if (fd >= 0)
                ::close(fd);
            continue;
        }
        m_nLockFd = fd;
        m_strStaging = path;
        return true;
    }
    return false;
}

QString CStagedFiles::Stage(const QString& target)
{
    // Only the file name of target counts. Staging a name again drops its earlier file and entry,
    // so a name stands in one list at most once.
    const QString name = QFileInfo(target).fileName();
    QFile::remove(m_strStaging + QLatin1Char('/') + name);
    m_names.erase(std::remove(m_names.begin(), m_names.end(), name), m_names.end());
    m_lastNames.erase(std::remove(m_lastNames.begin(), m_lastNames.end(), name), m_lastNames.end());
    return m_strStaging + QLatin1Char('/') + name;
}

QString CStagedFiles::StageFirst(const QString& target)
{
    const QString staged = Stage(target);
    // Has to follow Stage, which erases the name from both lists.
    m_names.push_back(QFileInfo(target).fileName());
    return staged;
}

QString CStagedFiles::StageLast(const QString& target)
{
    const QString staged = Stage(target);
    m_lastNames.push_back(QFileInfo(target).fileName());
    return staged;
}

std::vector<QString> CStagedFiles::Names() const
{
    std::vector<QString> names = m_names;
    names.insert(names.end(), m_lastNames.begin(), m_lastNames.end());
    return names;
}

bool CStagedFiles::IsStaged(const QString& name) const
{
    return std::find(m_names.begin(), m_names.end(), name) != m_names.end()
        || std::find(m_lastNames.begin(), m_lastNames.end(), name) != m_lastNames.end();
}

bool CStagedFiles::LinkOthersIntoStaging() const
{
    // Staged files win over old ones of the same name, since LinkTree skips what is already there.
    return LinkTree(m_strFolder, m_strStaging);
}

bool CStagedFiles::RenameOneByOne()
{
    for (const QString& name : Names()) {
        const QString from = m_strStaging + QLatin1Char('/') + name;
        const QString to = m_strFolder + QLatin1Char('/') + name;
        // rename replaces an existing target in one step. The first failure stops the loop, so the
        // page is not moved in before its pictures.
        if (::rename(Native(from).constData(), Native(to).constData()) != 0)
            return false;
    }
    return true;
}

bool CStagedFiles::Commit()
{
    if (m_strStaging.isEmpty())
        return false;
    // A folder where a file is to go is not the program's to replace.
    for (const QString& name : Names()) {
        struct stat st { };
        if (::lstat(Native(m_strFolder + QLatin1Char('/') + name).constData(), &st) == 0
            && S_ISDIR(st.st_mode)) {
            Discard();
            return false;
        }
    }
    bool done = false;
    if (LinkOthersIntoStaging()) {
        // One step: the project folder's name now holds the new site, and the
        // staging name the old one.
        done = ::renameat2(AT_FDCWD, Native(m_strStaging).constData(), AT_FDCWD,
                   Native(m_strFolder).constData(), RENAME_EXCHANGE)
            == 0;
        // These four errors mean that an exchange is not possible here and lead to the renames
        // below; any other error ends the commit.
        if (!done && errno != EINVAL && errno != ENOSYS && errno != EXDEV && errno != EBUSY) {
            Discard();
            return false;
        }
    }
    if (!done) {
        // No exchange here: the links made are dropped and the new files
        // renamed in one by one.
        for (const QFileInfo& entry :
            QDir(m_strStaging)
                .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
            if (IsStaged(entry.fileName()))
                continue;
            // isDir follows links, so a link to a folder must be told apart and removed as a file;
            // otherwise the contents of the folder it points to would be deleted.
            if (entry.isDir() && !entry.isSymLink())
                QDir(entry.filePath()).removeRecursively();
            else
                QFile::remove(entry.filePath());
        }
        if (!RenameOneByOne()) {
            Discard();
            return false;
        }
    }
    m_names.clear();
    m_lastNames.clear();
    Discard(); // removes the old site (or the emptied staging folder)
    return true;
}

void CStagedFiles::Discard()
{
    // The folder goes while its lock is still held, so another run's sweep keeps off until the
    // removal is over. With nothing staged this does nothing, so repeated calls do no harm.
    if (!m_strStaging.isEmpty())
        QDir(m_strStaging).removeRecursively();
    if (m_nLockFd >= 0)
        ::close(m_nLockFd);
    m_nLockFd = -1;
    m_strStaging.clear();
    m_names.clear();
    m_lastNames.clear();
}
