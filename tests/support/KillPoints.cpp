/*
 * Defines eight C library file functions again under their own names; each counts the call and
 * then forwards it to the next definition in link order. RunKilledAt forks, arms the counter in
 * the child and turns the child's wait status into an outcome. The parent's g_killAt stays 0, so
 * its own calls pass through uncounted.
 */
#include "KillPoints.h"

#include <atomic>
#include <csignal>
#include <cstdio>

#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// In a child process: the file operation at which it kills itself (0: none).
std::atomic<int> g_killAt { 0 };
std::atomic<int> g_operations { 0 };

void CountOperation()
{
    // The armed check comes first, so an unarmed process does not advance the count. With g_killAt
    // at 3, two calls go through and the third dies before reaching the real function.
    if (g_killAt.load() > 0 && ++g_operations == g_killAt.load())
        ::raise(SIGKILL);
}

template <class F> F Real(const char* name)
{
    // RTLD_NEXT searches after this object; an ordinary lookup could return the wrapper itself and
    // recurse without end.
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {
int rename(const char* from, const char* to)
{
    CountOperation();
    return Real<int (*)(const char*, const char*)>("rename")(from, to);
}
int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags)
{
    CountOperation();
    return Real<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2")(
        fromDir, from, toDir, to, flags);
}
int link(const char* from, const char* to)
{
    CountOperation();
    return Real<int (*)(const char*, const char*)>("link")(from, to);
}
int linkat(int fromDir, const char* from, int toDir, const char* to, int flags)
{
    CountOperation();
    return Real<int (*)(int, const char*, int, const char*, int)>("linkat")(fromDir, from, toDir, to, flags);
}
int unlink(const char* path)
{
    CountOperation();
    return Real<int (*)(const char*)>("unlink")(path);
}
int mkdir(const char* path, mode_t mode)
{
    CountOperation();
    return Real<int (*)(const char*, mode_t)>("mkdir")(path, mode);
}
int rmdir(const char* path)
{
    CountOperation();
    return Real<int (*)(const char*)>("rmdir")(path);
}
int fsync(int fd)
{
    CountOperation();
    return Real<int (*)(int)>("fsync")(fd);
}
}

namespace kftest {

KillOutcome RunKilledAt(int n, const std::function<bool()>& body)
{
    // Output still buffered at the fork would exist in both processes and could appear twice.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0)
        return KillOutcome::Failed;
    if (pid == 0) {
        g_operations = 0;
        g_killAt = n;
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) { }
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        return KillOutcome::Killed;
    // A body that returns false exits with 1 and therefore counts as Failed, as does death by
    // another signal.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? KillOutcome::Finished : KillOutcome::Failed;
}

} // namespace kftest
