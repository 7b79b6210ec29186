#pragma once
// Which entries of a backup archive a restore writes, and under which names,
// and whether they make a whole reunion file.
//
// Every entry is restored into the one chosen folder under its file name:
// the part of its stored name after the last '/', '\' or ':', so folder
// parts ("dir/", "../", "/tmp/") never reach the file system.  An entry is
// written only when it is a plain file (not a link, a directory or
// encrypted) and its file name is usable (not empty, "." or "..", no control
// characters).
//
// The reunion header is the first such entry whose file name ends in ".kfx"
// (any case) among those nearest the archive's root (fewest folder parts).
// Its reunion is taken from the header's own folder of the archive only:
// the table files named after its stem (letter R, P, F, A, M or T,
// extension DBF, CDX or FPT), names compared without case, the first entry
// of each file name counting.  Entries in other folders never take part, so
// a stray "sub/SMITHF.DBF" cannot stand in for the real one.
//
// The reunion is whole when each of the six tables has its DBF file and
// none of its files counts as an entry that cannot be written (a link
// standing for a table file is not skipped: the restore is refused).

#include "platform/zip/CZipReader.h"

#include <QString>
#include <QStringList>

#include <cstdint>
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
    // What keeps the archive from being a whole reunion file, one sentence
    // per file ("SMITHP.DBF is missing."); empty when it is whole.
    const QStringList& problems() const { return m_problems; }
    bool isWhole() const { return m_header != nullptr && m_problems.isEmpty(); }
    // The uncompressed bytes of the entries to write, as the archive states
    // them (extraction never writes more than that).
    std::uint64_t totalSize() const { return m_total; }

    // The name an entry is restored under: its stored name without folders.
    static QString FileNameOf(const ZipEntryInfo& entry);
    // The folder part of the stored name ("" in the root, "a/b/").
    static QString FolderOf(const ZipEntryInfo& entry);
    // The entry is a plain file with a usable file name.
    static bool IsWritable(const ZipEntryInfo& entry);

private:
    bool IsMember(const QString& fileName) const;

    const ZipEntryInfo* m_header = nullptr;
    std::vector<const ZipEntryInfo*> m_take;
    QStringList m_problems;
    std::uint64_t m_total = 0;
};
