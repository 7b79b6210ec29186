#pragma once
// The new contents of a file, written beside the file they are to replace
// under a hidden name of their own (".NAME.kfsave-XXXXXX") and renamed onto
// it only when complete, so that the file is always either the old one or the
// new one, whole.
//
// The scratch file is locked (flock) for as long as it is being written.  A
// run that is killed leaves its scratch file unlocked; the next write of the
// same file removes it (SweepDead), while the scratch file of a write still
// running, in this program or another copy, is locked and stays.

#include <QString>

class CScratchFile {
public:
    // target: the file to replace (a link is followed to the file it names).
    explicit CScratchFile(const QString& target);
    // Removes the scratch file unless it was installed.
    ~CScratchFile();
    CScratchFile(const CScratchFile&) = delete;
    CScratchFile& operator=(const CScratchFile&) = delete;

    // Removes the target's dead scratch files and creates a new one, empty,
    // with the target's permissions when the target exists.  False (Error())
    // when the folder cannot take it or the target exists but may not be
    // written.
    bool Create();
    // The open scratch file's descriptor; -1 when none is open.
    int Handle() const { return m_fd; }
    // The scratch file's path; empty before Create.
    const QString& Path() const { return m_strPath; }
    // The file that Install replaces.
    const QString& Target() const { return m_strTarget; }

    // Syncs the scratch file to the disk and renames it onto the target.
    // False (Error()) when either fails; the scratch file is then removed
    // and the target left as it was.
    bool Install();
    // Removes the scratch file (also when it is still being written).
    void Remove();

    // The errno of the first failure; 0 when none.
    int Error() const { return m_nError; }

    // Removes the scratch files of target that no running write holds,
    // left by a write that was killed; returns how many were removed.
    static int SweepDead(const QString& target);
    // True when name is the name of a scratch file of the file called
    // targetName (both without folder).
    static bool IsScratchNameOf(const QString& name, const QString& targetName);

private:
    bool fail(int error);

    QString m_strTarget;
    QString m_strPath;
    int m_fd = -1;
    int m_nError = 0;
};
