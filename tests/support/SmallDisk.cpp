/*
 * Forks a child that enters its own mount namespace, mounts a tmpfs over the given folder and runs
 * the body there. The child reports through a pipe: its text says what went wrong, and exit status
 * 2 tells a failed mount from a finished body. The parent drains the pipe, reaps the child and
 * builds the SmallDiskRun from both. FreeBytes and FillDisk act on whatever file system the
 * calling process sees at the folder, so for the small disk they must be called from inside the
 * body.
 */
#include "SmallDisk.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kftest {
namespace {

bool WriteText(const char* path, const std::string& text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The kernel takes an id map in a single write, so a short write is a failure and is not
    // continued.
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

// Makes this (single-threaded, just forked) process the owner of a mount
// namespace of its own; false when the system allows none.
bool PrivateMounts()
{
    if (::geteuid() == 0) {
        if (::unshare(CLONE_NEWNS) != 0)
            return false;
    } else {
        // The ids are read before unshare, because inside a new user namespace without a map they
        // show as the overflow id.
        const std::string uid = std::to_string(::geteuid());
        const std::string gid = std::to_string(::getegid());
        // An unprivileged process must deny setgroups before it may write gid_map. The map "1000
        // 1000 1" keeps one id, 1000, the same inside and outside.
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !WriteText("/proc/self/setgroups", "deny")
            || !WriteText("/proc/self/uid_map", uid + " " + uid + " 1")
            || !WriteText("/proc/self/gid_map", gid + " " + gid + " 1"))
            return false;
    }
    // Mounts made here must not reach the parent's namespace.
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

void SendAndExit(int fd, int status, const std::string& text)
{
    size_t done = 0;
    // A pipe may accept part of a long text, so the rest is sent from where the last write
    // stopped.
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    ::_exit(status);
}

} // namespace

SmallDiskRun RunOnSmallDisk(
    const QString& folder, int sizeKiB, const std::function<std::string(const QString& folder)>& body)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return { false, std::strerror(errno) };
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return { false, std::strerror(errno) };
    }
    if (pid == 0) {
        ::close(fds[0]);
        const std::string options = "size=" + std::to_string(sizeKiB) + "k";
        if (!PrivateMounts()
            || ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.c_str()) != 0)
            SendAndExit(fds[1], 2, std::string("no tmpfs: ") + std::strerror(errno));
        std::string failure;
        // An exception leaving the body would unwind into the child's copy of the test runner, so
        // it becomes a failure text.
        try {
            failure = body(folder);
        } catch (...) {
            failure = "the test body threw";
        }
        SendAndExit(fds[1], 0, failure);
    }
    ::close(fds[1]);
    // Reading comes before waitpid: a child with more text than the pipe holds would block while
    // the parent waited for its exit. The end of the text shows only once all write ends are
    // closed, the parent's included.
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    // A crash counts as a run that failed, so a caller cannot take it for a system without tmpfs.
    if (!WIFEXITED(status))
        return { true, "the child process died: " + text };
    if (WEXITSTATUS(status) == 2)
        return { false, text };
    return { true, text };
}

qint64 FreeBytes(const QString& folder)
{
    struct statvfs st { };
    if (::statvfs(QFile::encodeName(folder).constData(), &st) != 0)
        return -1;
    return static_cast<qint64>(st.f_bavail) * static_cast<qint64>(st.f_frsize);
}

bool FillDisk(const QString& folder, qint64 leave)
{
    const QByteArray path = QFile::encodeName(folder + QStringLiteral("/filler"));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const std::string chunk(4096, 'x');
    qint64 size = 0;
    for (;;) {
        const ssize_t n = ::write(fd, chunk.data(), chunk.size());
        if (n <= 0)
            break;
        size += n;
    }
    // errno is taken before sysconf and ftruncate, which may change it.
    const bool full = errno == ENOSPC;
    const long page = ::sysconf(_SC_PAGESIZE);
    // Rounds up to whole pages: with 4096-byte pages, leave 5000 gives 9095 / 4096 = 2 pages, or
    // 8192 bytes, and leave 0 gives 0.
    const qint64 freed = (leave + page - 1) / page * page;
    const bool ok = full && ::ftruncate(fd, size > freed ? size - freed : 0) == 0;
    ::close(fd);
    return ok;
}

} // namespace kftest
