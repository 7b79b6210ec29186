#pragma once
// Which entries of a backup archive a restore writes, and under which names.
//
// Only entries with a plain file name (no folder part, not "." or "..", no
// drive or absolute path, not a link, a directory or encrypted) can be
// written.  Of those, the first whose name ends in ".kfx" (any case) is the
// reunion header; the restore takes it and the table files named after its
// stem (letter R, P, F, A, M or T, extension DBF, CDX or FPT, any case).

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
    // written safely (in a folder, a link, ...); the restore is then partial.
    bool skippedMembers() const { return m_skipped; }

    // The plain-file-name test.
    static bool IsPlainFileName(const ZipEntryInfo& entry);

private:
    bool IsMember(const QString& fileName) const;

    const ZipEntryInfo* m_header = nullptr;
    std::vector<const ZipEntryInfo*> m_take;
    bool m_skipped = false;
};
