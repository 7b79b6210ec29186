#pragma once
// The private temporary folder of one running program, which holds its
// temporary tables (list models, the page store, the mark table, the GEDCOM
// work tables) so that two running copies never touch each other's tables.
//
// main() makes one for the whole run; it is created (mode 0700, under the
// system's temporary folder) in the constructor and removed with everything
// in it by the destructor.  While it lives, TempTableDir() gives its path.
// The folder holds a lock file that the program keeps locked while it runs;
// the constructor removes the folders of this user's programs that ended
// without removing theirs (their lock files are not held).

#include <QString>
#include <QTemporaryDir>

class PrivateTempFolder {
public:
    PrivateTempFolder();
    ~PrivateTempFolder();
    PrivateTempFolder(const PrivateTempFolder&) = delete;
    PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;

    bool isValid() const { return m_dir.isValid(); }
    // The folder's path ending with '/'; empty when it could not be made.
    QString path() const;
    // Removes the folder and everything in it now (the program is ending
    // without unwinding, as after a severe engine error).
    bool remove() { return m_dir.remove(); }

private:
    QTemporaryDir m_dir;
    PrivateTempFolder* m_previous = nullptr;
    int m_lockFd = -1;
};

// The folder of the innermost living PrivateTempFolder, ending with '/'; the
// empty text when there is none.
QString TempTableDir();

// The path of a temporary table (without extension) in that folder, e.g.
// TempTablePath("QLWMARK"); the empty text when there is no folder, so that
// no temporary table is ever made in the working folder.
QString TempTablePath(const QString& baseName);

// Removes the innermost living PrivateTempFolder now; used by paths that end
// the program with std::exit, which skips main()'s destructors.
void RemoveTempTableDir();
