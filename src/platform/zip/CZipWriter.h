#pragma once
// Writes a zip archive from a list of files on disk.
//
// The archive is built in a temporary file beside its final name and moved
// into place only when it is complete, so an older archive of the same name
// survives a failed or interrupted backup.

#include <QString>

#include <functional>
#include <utility>
#include <vector>

enum class ZipWriteStatus {
    Ok,
    DiskFull, // the file system ran out of room while writing
    Error, // any other failure (unreadable source, folder not writable, ...)
};

class CZipWriter {
public:
    // Adds a file to the list; entryName is the name stored in the archive.
    void AddFile(const QString& sourcePath, const QString& entryName);

    // Writes every listed file, deflated, into a new archive at zipPath and
    // replaces any file of that name once the archive is complete.
    ZipWriteStatus Write(const QString& zipPath);

    // Called while Write runs with the share done so far, 0.0 to 1.0.
    void SetProgress(std::function<void(double)> progress) { m_progress = std::move(progress); }

    // Removes, from folder, the temporary files of backups that were killed
    // before they finished (hidden files beside their archives that no
    // running backup holds).  Write does it for the target's folder.
    static void RemoveDeadTemporaries(const QString& folder);

    // Description of the last failure (empty after success).
    QString errorString() const { return m_error; }

private:
    struct Item {
        QString source;
        QString entryName;
    };
    std::vector<Item> m_items;
    std::function<void(double)> m_progress;
    QString m_error;
};
