#pragma once
// Backup of the open reunion file into a zip archive, and restore of such an
// archive into a folder the user chooses.
//
// The archive holds the header file and the table files under their plain
// file names.  Restore writes only the entries of one reunion file, each
// inside the chosen folder under its file name (the stored name without any
// folder part, so "../x" or "/tmp/x" can never leave the folder); links,
// directories and encrypted entries are never written (see RestorePlan.h).
// Only a whole reunion file is restored: every table there, the archive no
// larger than a restore takes, and every file passing the open check of the
// program once extracted; otherwise the folder stays as it was and the
// message names what was missing or damaged.  Entries are extracted to
// hidden files in the folder and moved into place only when all of them
// were extracted and checked, so a failed restore leaves the existing files
// as they were.  The reunion file's lock is held from the overwrite question
// to the open that follows.  Both operations show a progress bar.

#include <QString>

// Asks for the archive's name and writes the backup.  True when written.
bool BackupReunionFile();

// Writes the backup of the open reunion file to zipPath without asking for a
// name (extension ZIP forced); shows the same messages.  True when written.
bool BackupReunionFileTo(const QString& zipPath);

// Asks for an archive and a folder and restores.  True when the reunion file
// was restored (path = chosen folder + the header entry's file name); false,
// with path empty, when cancelled, refused or nothing could be written.
bool RestoreReunionFile(QString& path);
