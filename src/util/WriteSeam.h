#pragma once
// The writes of files that replace the user's own (reports written to files,
// the web page and its pictures, copies, settings) go through whole-file
// writers (platform/files), whose every byte passes one seam, so that a test
// can make the disk fill up part way.

#include <QtGlobal>

class QIODevice;

namespace writeseam {

// Writes size bytes of data to out; false when not all of them were written.
bool Write(QIODevice& out, const char* data, qint64 size);

// For tests: once bytes more bytes have reached the disk through a
// whole-file writer, every write fails as on a full disk (negative: no
// limit, as at start).
void SetFullAfterForTests(qint64 bytes);

// Sets the limit for one test and lifts it again afterwards.
class CFullDiskScope {
public:
    explicit CFullDiskScope(qint64 bytes) { SetFullAfterForTests(bytes); }
    ~CFullDiskScope() { SetFullAfterForTests(-1); }
    CFullDiskScope(const CFullDiskScope&) = delete;
    CFullDiskScope& operator=(const CFullDiskScope&) = delete;
};

} // namespace writeseam
