#pragma once
// Helpers that the scratch files of a whole-file write and the staging
// folders of a set of files share: a random name part and the try of an
// exclusive lock that tells a running writer from a killed one.

#include <QString>

namespace scratch {

// length letters and digits (ASCII) drawn at random.
QString RandomSuffix(int length);

// Tries to take an exclusive flock on fd without waiting, retrying after
// interruptions; 0 when it is taken, else the errno of the failure.
int LockNow(int fd);

// error (from LockNow) says the file system keeps no locks at all, rather
// than that another process holds one.
bool NoLocksHere(int error);

} // namespace scratch
