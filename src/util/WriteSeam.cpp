/*
 * Forwards writes to a device, where a size of zero or less succeeds untouched, and test limits to
 * diskroom.
 */
#include "util/WriteSeam.h"

#include "platform/files/DiskRoomSeam.h"

#include <QIODevice>

namespace writeseam {

bool Write(QIODevice& out, const char* data, qint64 size)
{
    return size <= 0 || out.write(data, size) == size;
}

void SetFullAfterForTests(qint64 bytes)
{
    diskroom::SetRoomForTests(bytes);
}

} // namespace writeseam
