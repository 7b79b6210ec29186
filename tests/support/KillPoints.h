#pragma once
// Kill points for tests of writes that must survive a kill: a test binary
// that links KillPoints.cpp stands in front of the C library's operations
// that change a folder or sync a file (rename, renameat2, link, unlink,
// mkdir, rmdir, fsync), and RunKilledAt runs a body in a child process that
// kills itself (SIGKILL) just before the n-th of them.

#include <functional>

namespace kftest {

enum class KillOutcome { Killed, Finished, Failed };

// Runs body in a child process killed before its n-th file operation (n
// from 1).  Finished: body ran to its end and returned true.
KillOutcome RunKilledAt(int n, const std::function<bool()>& body);

} // namespace kftest
