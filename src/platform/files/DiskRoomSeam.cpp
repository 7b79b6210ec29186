/*
 * Writes a block to a descriptor while charging it to an optional byte budget that all threads
 * share in g_room. WriteAll reserves its share through Take, writes that much in as many calls as
 * it needs, and reports ENOSPC when the budget cut the block short.
 */
#include "platform/files/DiskRoomSeam.h"

#include <algorithm>
#include <atomic>
#include <cerrno>

#include <unistd.h>

namespace diskroom {
namespace {

std::atomic<qint64> g_room { -1 };

// The bytes of size that still fit under the test's limit, taken from it.
qint64 Take(qint64 size)
{
    qint64 room = g_room.load();
    for (;;) {
        if (room < 0)
            return size;
        const qint64 allowed = std::min(size, room);
        // With 100 left and a size of 150, 100 is granted and 0 remains. A failed exchange reloads
        // room, so the loop works out the share again.
        if (g_room.compare_exchange_weak(room, room - allowed))
            return allowed;
    }
}

} // namespace

bool WriteAll(int fd, const char* data, qint64 size)
{
    const qint64 allowed = Take(size);
    qint64 done = 0;
    while (done < allowed) {
        const ssize_t n = ::write(fd, data + done, static_cast<size_t>(allowed - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += n;
    }
    if (allowed < size) {
        errno = ENOSPC;
        return false;
    }
    return true;
}

void SetRoomForTests(qint64 bytes)
{
    g_room.store(bytes < 0 ? -1 : bytes);
}

} // namespace diskroom
