#pragma once
// An exclusive lock on a folder, held for the life of the object, that
// serialises read-change-write updates of the files in it between copies of
// the program.  The files themselves cannot carry the lock: each update
// replaces its file by a rename, and a lock on the old file would not hold
// against a copy that opens the new one.
//
// A thread that already holds a folder's lock may take it again (an update
// made of smaller updates); the lock goes when the outermost object does.

#include <QString>

#include <sys/types.h>

class CFolderLock {
public:
    // Waits until the folder's lock is free and takes it.
    explicit CFolderLock(const QString& folder);
    // Lets the lock go.
    ~CFolderLock();
    CFolderLock(const CFolderLock&) = delete;
    CFolderLock& operator=(const CFolderLock&) = delete;

    // The lock is held (or the folder's file system has no locks, where
    // nothing can be serialised); false when the folder cannot be opened.
    bool IsHeld() const { return m_bHeld; }

private:
    int m_fd = -1;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    bool m_bHeld = false;
};
