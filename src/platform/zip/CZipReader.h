#pragma once
// Lists the entries of a zip archive and extracts single entries.
//
// The reader never decides where an entry goes: the caller chooses the
// destination of each entry, so names such as "../x" or "/tmp/x" have no
// effect on the file system unless a caller passes them on.

#include <QByteArray>
#include <QString>

class QFileDevice;

#include <cstdint>
#include <memory>
#include <vector>

struct zip; // libzip's archive handle

struct ZipEntryInfo {
    std::uint64_t index = 0;
    QString name; // the stored name as text (UTF-8 or CP437 as flagged)
    std::uint64_t size = 0; // uncompressed size
    bool isDirectory = false; // stored name ends with '/'
    bool isLink = false; // the entry carries the attributes of a symbolic link
    bool isEncrypted = false;
};

class CZipReader {
public:
    CZipReader();
    ~CZipReader();
    CZipReader(const CZipReader&) = delete;
    CZipReader& operator=(const CZipReader&) = delete;

    // Opens an archive read-only and reads its directory; false when the file
    // is missing or is not a consistent zip archive.
    bool Open(const QString& zipPath);
    bool isOpen() const { return m_zip != nullptr; }
    void Close();

    const std::vector<ZipEntryInfo>& entries() const { return m_entries; }

    // Writes the uncompressed bytes of an entry to a new file at destPath
    // (which must not exist yet). The size and CRC are checked, and no more
    // than the stated size is ever written; on any
    // failure the new file is removed and false returned.
    bool ExtractTo(const ZipEntryInfo& entry, const QString& destPath);
    // The same into a file the caller has opened for writing (for example a
    // temporary file); the caller removes it on failure.
    bool ExtractTo(const ZipEntryInfo& entry, QFileDevice& out);

    QString errorString() const { return m_error; }

private:
    struct ZipCloser {
        void operator()(struct zip* archive) const;
    };
    std::unique_ptr<struct zip, ZipCloser> m_zip;
    std::vector<ZipEntryInfo> m_entries;
    QString m_error;
};
