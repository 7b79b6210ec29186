/*
 * Gives scratch writers a random name part and a lock attempt that does not wait, whose errno
 * result NoLocksHere can then sort.
 */
#include "platform/files/ScratchSupport.h"

#include <QRandomGenerator>

#include <cerrno>

#include <sys/file.h>

namespace scratch {

QString RandomSuffix(int length)
{
    static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString s;
    // The - 1 leaves out the closing NUL of kChars, so indexes run from 0 to 61.
    for (int i = 0; i < length; ++i)
        s += QLatin1Char(kChars[QRandomGenerator::global()->bounded(static_cast<int>(sizeof(kChars) - 1))]);
    return s;
}

int LockNow(int fd)
{
    int rc = 0;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) { }
    return rc == 0 ? 0 : errno;
}

bool NoLocksHere(int error)
{
    return error == ENOLCK || error == EINVAL || error == EOPNOTSUPP;
}

} // namespace scratch
