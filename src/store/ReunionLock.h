#pragma once
// The lock a program holds on the open reunion file's header file for as
// long as it has the file open, so that a second copy of the program does
// not open the same file (each copy hands out identifiers of its own).  It
// is an advisory lock on an open descriptor: it goes when the program closes
// it or ends in any way, and a crash never leaves it behind.

#include <QString>

#include <sys/types.h>

class CReunionLock {
public:
    enum class Result {
        Locked, // held now (or already held by this program)
        InUse // another program holds it
    };

    CReunionLock() = default;
    ~CReunionLock();
    CReunionLock(const CReunionLock&) = delete;
    CReunionLock& operator=(const CReunionLock&) = delete;

    // Takes the lock of the header file at path in place of the one held;
    // the held lock stays when path is in use elsewhere.  A file system
    // without locks, or a file that cannot be opened, lets the caller go on
    // without a lock (nothing else would open it either).
    // A lock handed over (HandOver) on the same file is taken over without
    // a moment unlocked; one on another file is let go.
    Result Acquire(const QString& path);
    void Release();
    bool IsHeld() const { return m_fd >= 0; }
    // Whether this lock is the one of the file at path.
    bool Holds(const QString& path) const;
    // Gives the lock held to the next Acquire of this program (an operation
    // that made a reunion file hands its lock to the open that follows, so
    // no other copy can open the file in between); this lock is then free.
    void HandOver();
    // Whether another program holds the lock of the header file at path;
    // the file this lock holds counts as free.
    bool IsHeldElsewhere(const QString& path) const;

private:
    int m_fd = -1;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};

// The lock of the program's open reunion file.
CReunionLock& OpenReunionLock();
