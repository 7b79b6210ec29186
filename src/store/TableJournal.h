#pragma once
// The journal of a change to some tables of the open reunion file: their
// files are copied aside before the change, so that a change that fails,
// or that the program does not live to finish, is taken back byte for byte
// (by the next open of the reunion file after a kill).

#include "store/FileJournal.h"

#include <QString>
#include <QStringList>

#include <string_view>

class CTableJournal {
public:
    // For the tables letters of the open reunion file; the tables must be
    // closed while it arms, commits or takes back.
    CTableJournal(CFileJournal::Kind kind, std::string_view letters);
    // Takes the change back unless it was committed.
    ~CTableJournal() = default;
    CTableJournal(const CTableJournal&) = delete;
    CTableJournal& operator=(const CTableJournal&) = delete;

    // Copies the tables' files aside and arms the take-back.  False, with
    // nothing left behind, when the copies cannot be written.
    bool Arm();
    // The change lands: the changed files are synced to the disk, then the
    // copies go.  False (the change not landed, still armed) when a file
    // could not be synced or the journal could not be written.
    bool Commit();
    // Puts the tables back as they were.  False when a file could not be
    // put back now (the next open tries again).
    bool TakeBack();
    // The file that made Arm, Commit or TakeBack fail.
    const QString& FailedFile() const { return m_failed.isEmpty() ? m_journal.FailedFile() : m_failed; }

private:
    CFileJournal m_journal;
    QStringList m_live; // the tables' files, by path
    QString m_failed; // kept from before the journal's own settling
};

// Gives journal a kept file for each file of the open reunion file's tables
// letters: a copy of each file that is there, and the removal of each that
// the change makes.  The tables' files, by path.
QStringList KeepTableFiles(CFileJournal& journal, std::string_view letters);
