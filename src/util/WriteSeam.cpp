#include "util/WriteSeam.h"

#include <QIODevice>

#include <algorithm>
#include <atomic>

namespace writeseam {
namespace {

std::atomic<qint64> g_room { -1 };

} // namespace

bool Write(QIODevice& out, const char* data, qint64 size)
{
    if (size <= 0)
        return true;
    qint64 allowed = size;
    if (const qint64 room = g_room.load(); room >= 0) {
        allowed = std::min(size, room);
        g_room.store(room - allowed);
    }
    if (allowed > 0 && out.write(data, allowed) != allowed)
        return false;
    return allowed == size;
}

void SetFullAfterForTests(qint64 bytes)
{
    g_room.store(bytes < 0 ? -1 : bytes);
}

} // namespace writeseam
