#pragma once
// The journal of an import into the open reunion file's tables P and F
// (and its log): their files are copied aside before the import changes
// them, so that an
// import that fails, or that the program does not live to finish, is taken
// back byte for byte (by the next open of the reunion file after a kill).

#include "store/FileJournal.h"

#include <QString>

class CImportJournal {
public:
    // For the open reunion file; the tables must be closed while it arms,
    // commits or takes back.  alsoKept: a file of the reunion's folder that
    // the import writes beside the tables (its log), kept and taken back
    // with them.
    explicit CImportJournal(const QString& alsoKept = QString());
    // Takes the import back unless it was committed.
    ~CImportJournal() = default;
    CImportJournal(const CImportJournal&) = delete;
    CImportJournal& operator=(const CImportJournal&) = delete;

    // Copies the tables' files aside and arms the take-back.  False, with
    // nothing left behind, when the copies cannot be written.
    bool Arm();
    // The import lands: the copies go.  False (the import not landed) when
    // the journal could not be written.
    bool Commit();
    // Puts the tables back as they were.  False when a file could not be
    // put back now (the next open tries again).
    bool TakeBack();
    const QString& FailedFile() const { return m_journal.FailedFile(); }

private:
    CFileJournal m_journal;
};
