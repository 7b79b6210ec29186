#include "store/ImportJournal.h"

#include "store/StoreGlobals.h"
#include "store/TableJournal.h"
#include "util/PathUtil.h"

#include <QFileInfo>

CImportJournal::CImportJournal(const QString& alsoKept)
    : m_journal(g_szReunionDir, g_szReunionName, CFileJournal::Kind::Import)
{
    // Something other than a file under that name (a folder) is no log
    // the import can write, and never the journal's to remove.
    const QString log = alsoKept.isEmpty() ? QString() : FindFileNoCase(g_szReunionDir + alsoKept);
    if (!alsoKept.isEmpty() && QFileInfo(log).isFile())
        m_journal.AddKeep(GetFileName(log), m_journal.ScratchNameFor(GetFileName(log)));
    else if (!alsoKept.isEmpty() && !QFileInfo(log).exists() && !QFileInfo(log).isSymLink())
        m_journal.AddKeep(alsoKept, QString());
    KeepTableFiles(m_journal, "PF");
}

bool CImportJournal::Arm()
{
    if (!m_journal.Begin())
        return false;
    if (!m_journal.TakeCopies() || !m_journal.SetState(CFileJournal::State::Backward)) {
        m_journal.Settle(); // still Open: the copies go, the tables were not touched
        return false;
    }
    return true;
}

bool CImportJournal::Commit()
{
    if (m_journal.state() != CFileJournal::State::Backward || m_journal.settled())
        return false;
    if (!m_journal.SetState(CFileJournal::State::Forward))
        return false;
    m_journal.Settle(); // copies that cannot go now go at the next open
    return true;
}

bool CImportJournal::TakeBack()
{
    return m_journal.Settle();
}
