#pragma once
// Which entries of a backup archive a restore writes, and under which names.
//
// Every entry is restored into the one chosen folder under its file name:
// the part of its stored name after the last '/', '\' or ':', so folder
// parts ("dir/", "../", "/tmp/") never reach the file system.  An entry is
// written only when it is a plain file (not a link, a directory or
// encrypted) and its file name is usable (not empty, "." or "..", no control
// characters).  Of those, the first whose file name ends in ".kfx" (any
// case) is the reunion header; the restore takes it and the table files
// named after its stem (letter R, P, F, A, M or T, extension DBF, CDX or
// FPT, any case), the first entry of each file name only.

#include "platform/zip/CZipReader.h"

#include <QString>

#include <vector>

class CRestorePlan {
public:
    explicit CRestorePlan(const std::vector<ZipEntryInfo>& entries);

    // True when the archive holds a reunion header that can be written.
    bool hasHeader() const { return m_header != nullptr; }
    // The header entry's file name ("SMITH.KFX").
    QString headerName() const;
    // The entries to write: the header first, then its table files.
    const std::vector<const ZipEntryInfo*>& entries() const { return m_take; }
    // True when the archive holds files of this reunion that cannot be
    // written safely (a link, ...); the restore is then partial.
    bool skippedMembers() const { return m_skipped; }

    // The name an entry is restored under: its stored name without folders.
    static QString FileNameOf(const ZipEntryInfo& entry);
    // The entry is a plain file with a usable file name.
    static bool IsWritable(const ZipEntryInfo& entry);

private:
    bool IsMember(const QString& fileName) const;

    const ZipEntryInfo* m_header = nullptr;
    std::vector<const ZipEntryInfo*> m_take;
    bool m_skipped = false;
};
