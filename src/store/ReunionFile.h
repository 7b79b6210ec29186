#pragma once
// Operations on whole reunion files: a header file (extension KFX) plus, in
// the same folder, the six tables named after the header's stem.  A file is
// open while g_ReunionHeader is valid; opening or creating another simply
// replaces the state.  Paths use '/'; existing files are found regardless of
// case.  Messages, progress and the title go through StorePrompter().

#include <QString>

// Makes path (an existing header file) the open reunion file: folder, name
// with extension KFX upper-cased, header, title "Kinfold - STEM".  False,
// with the previous state kept, when the header cannot be read (missing,
// shorter than a header, or not valid) or a table's DBF file is missing.
bool OpenReunionFile(const QString& path);

// Whether a restore, rename or GEDCOM import of the reunion file at
// headerPath was stopped and is waiting to be finished or undone (which the
// next open of a reunion file in its folder does).
bool HasUnfinishedOperation(const QString& headerPath);

enum class ReunionOpenResult { Opened, Failed, InUse };
// OpenReunionFile telling why it failed.  While a reunion file is open the
// program holds a lock on its header file (released when another file is
// opened, the file is deleted, or the program ends in any way); a file
// whose lock another copy of the program holds is not opened: the user is
// told "This reunion file is open in another window of Kinfold." (one
// message) and InUse is returned, the previous state kept.  Also installs
// the rebuild of damaged or lagging indexes from the tables' tag lists,
// announced in the status bar.  Before anything else it finishes or undoes
// (and says so) what a stopped restore, rename or GEDCOM import left in the
// folder (a rename that was finished opens under the new name); the file
// is not opened when that cannot be done, nor when it or its folder cannot
// be changed (read-only folder, file or file system), nor when its header
// is not a regular file (a named pipe is never read).  A memo compression
// that a killed pack left half done is finished or undone, then what the
// killed pack left beside the tables is removed.
ReunionOpenResult TryOpenReunionFile(const QString& path);

// Creates a new reunion file at path (extension KFX forced, name
// upper-cased) and makes it the open one; title "Kinfold - NAME.KFX".
// False without a message, the previous state kept, when any file of that
// reunion already exists; also false, with every file made so far removed,
// when the header or a table cannot be written.
bool CreateReunionFile(const QString& path);

// Removes the open reunion file's header and table files (missing ones are
// passed over) and leaves no file open; title "Kinfold".
void DeleteReunionFile();

// Gives the open reunion file the new name (file name only, extension KFX
// forced, case kept) in its folder; title "Kinfold - Name.KFX".  Refused with
// "A reunion file with that name already exists." when a file of the new
// name exists.  When one of the renames fails, those done are undone and the
// file keeps its old name.  True when the file now has the new name.
bool RenameReunionFile(const QString& newName);

// Copies the open reunion file to path (header name taken as given, tables
// named after its stem); the open file stays open.  Refused with "A reunion
// file with that name already exists." when a file of the copy exists.
// "Error copying file" is reported for each file that cannot be copied.
// True when every file was copied.  All or nothing: the files are copied
// under scratch names of an operation journal in the copy's folder and
// take their names only once all are there, so a copy that fails leaves
// nothing under the new name; what a copy that was killed left there is
// removed, or finished, by the next open or copy in that folder.
bool CopyReunionFile(const QString& path);

// Asks whether to back up first, then packs every table (removing records
// marked deleted and compressing the memo files) and rebuilds the indexes.
// False when cancelled or when a table could not be packed or re-indexed.
bool PackReunionFile();

// Builds every table's production index anew from its tag list (also when
// the index files are missing or damaged).  False when a table failed.
bool RebuildIndexes();
