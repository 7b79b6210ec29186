#pragma once
// A real small file system for tests of writes on a full disk: a tmpfs of a
// few hundred KiB mounted in a child process of its own (a private mount
// namespace, so nothing is seen outside the child), with helpers that fill it
// to the byte count wanted.

#include <QString>

#include <functional>
#include <string>

namespace kftest {

struct SmallDiskRun {
    bool ran = false; // the file system could be mounted and body ran
    std::string failure; // what body reported; empty when all held
};

// Runs body in a child process in which folder (an empty folder that
// exists) is a fresh tmpfs of sizeKiB KiB.  body returns a description of
// what went wrong, or an empty text.  The child never returns into the test.
SmallDiskRun RunOnSmallDisk(
    const QString& folder, int sizeKiB, const std::function<std::string(const QString& folder)>& body);

// Fills the file system of folder with a file named filler until no byte
// is left, then frees `leave` bytes of it again (rounded up to whole pages);
// false when the disk could not be filled.
bool FillDisk(const QString& folder, qint64 leave);

// The bytes still free on the file system of folder.
qint64 FreeBytes(const QString& folder);

} // namespace kftest
