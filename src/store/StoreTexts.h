#pragma once
// The texts the reunion file operations show.

inline constexpr char kProductName[] = "Kinfold";

inline constexpr char kMsgNameExists[] = "A reunion file with that name already exists.";
inline constexpr char kMsgOpenElsewhere[] = "This reunion file is open in another window of Kinfold.";
inline constexpr char kMsgIndexRebuilt[]
    = "An index of this reunion file was not up to date (after Kinfold ended unexpectedly, or written by "
      "another program in a different sort order); it has been rebuilt.";
inline constexpr char kMsgPackBackup[]
    = "Create a backup first?\n\nIf a problem occurs during packing (such as a power outage or crash) "
      "your data could be permanently corrupted.";
inline constexpr char kCaptionCreating[] = "Creating Kinfold file...";
inline constexpr char kCaptionPacking[] = "Packing database...";
inline constexpr char kCaptionRebuilding[] = "Rebuilding Indexes...";
// Followed by a blank line and the file that failed.
inline constexpr char kMsgPackFailed[] = "Error packing table";
inline constexpr char kMsgRebuildFailed[] = "Error rebuilding the indexes of table";

inline constexpr char kBackupDialogTitle[] = "Name of backup file to create?";
inline constexpr char kBackupFilter[] = "Kinfold backup (*.zip)|*.zip||";
inline constexpr char kCaptionBackingUp[] = "Backing up database...";
inline constexpr char kMsgBackupDone[] = "Backup completed";
inline constexpr char kMsgDiskFull[] = "Disk full.";
inline constexpr char kMsgBackupError[] = "Error creating backup";

inline constexpr char kRestoreDialogTitle[] = "Backup To Restore?";
inline constexpr char kRestoreFolderTitle[] = "Restore to which directory?";
inline constexpr char kCaptionRestoring[] = "Restoring from backup...";
inline constexpr char kMsgNotABackup[] = "The file you selected does not contain a Kinfold backup";
inline constexpr char kMsgOverwrite[] = "Overwrite the existing database with the backup?";
inline constexpr char kMsgNotFullyRestored[] = "The backup was not fully restored";
// The most a restore writes: the uncompressed bytes of the reunion file's
// files together.  A reunion file of this program stays far below it; an
// archive that claims more is refused before anything is written.
inline constexpr unsigned long long kMaxRestoreBytes = 512ull * 1024 * 1024;
