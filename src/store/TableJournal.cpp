#include "store/TableJournal.h"

#include "store/ReunionPaths.h"
#include "store/StoreGlobals.h"
#include "store/TableSchemas.h"
#include "util/PathUtil.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Flushes what was written to the file at path to the disk; true for a file
// that is not there (the change did not make it).
bool SyncFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return !QFileInfo::exists(path);
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

} // namespace

QStringList KeepTableFiles(CFileJournal& journal, std::string_view letters)
{
    QStringList live;
    for (const char letter : letters) {
        const QString stem = TablePathFor(g_szReunionDir, g_szReunionName, letter);
        for (const std::string_view ext : kTableExtensions) {
            const QString own
                = stem + QLatin1Char('.') + QLatin1String(ext.data(), static_cast<qsizetype>(ext.size()));
            const QString found = FindFileNoCase(own);
            const bool there = QFileInfo(found).isFile();
            live << (there ? found : own);
            if (there)
                journal.AddKeep(GetFileName(found), journal.ScratchNameFor(GetFileName(found)));
            else
                journal.AddKeep(GetFileName(own), QString()); // made by the change: removed
        }
    }
    return live;
}

CTableJournal::CTableJournal(CFileJournal::Kind kind, std::string_view letters)
    : m_journal(g_szReunionDir, g_szReunionName, kind)
    , m_live(KeepTableFiles(m_journal, letters))
{
}

bool CTableJournal::Arm()
{
    m_failed.clear();
    if (!m_journal.Begin())
        return false;
    if (!m_journal.TakeCopies() || !m_journal.SetState(CFileJournal::State::Backward)) {
        m_failed = m_journal.FailedFile();
        m_journal.Settle(); // still Open: the copies go, the tables were not touched
        return false;
    }
    return true;
}

bool CTableJournal::Commit()
{
    if (m_journal.state() != CFileJournal::State::Backward || m_journal.settled())
        return false;
    m_failed.clear();
    // The copies go only once the change itself is on the disk.
    for (const QString& live : m_live) {
        if (!SyncFile(live)) {
            m_failed = live;
            return false;
        }
    }
    if (!m_journal.SetState(CFileJournal::State::Forward)) {
        m_failed = m_journal.FailedFile();
        return false;
    }
    m_journal.Settle(); // copies that cannot go now go at the next open
    return true;
}

bool CTableJournal::TakeBack()
{
    m_failed.clear();
    return m_journal.Settle();
}
