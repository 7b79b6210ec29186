#pragma once
// Every byte that a whole-file write sends to the disk passes this seam, so
// that a test can make the disk fill up after any number of bytes: the write
// that crosses the limit stores what still fits and then fails with ENOSPC,
// as a full file system does.

#include <QtGlobal>

namespace diskroom {

// Writes size bytes of data to the file descriptor fd, retrying after
// interruptions; false (errno set) when not every byte was written.
bool WriteAll(int fd, const char* data, qint64 size);

// For tests: once bytes more bytes have been written, every write fails
// with ENOSPC (negative: no limit, as at start).
void SetRoomForTests(qint64 bytes);

} // namespace diskroom
