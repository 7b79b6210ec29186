#pragma once
// Why the last open or create of a reunion file failed, so that the message
// the user sees can name the file and the reason.

#include <QString>

enum class ReunionFileError {
    None,
    HeaderMissing, // the header file is not there
    HeaderNotAFile, // it is there but no regular file (a named pipe, a device, a folder)
    HeaderUnreadable, // it cannot be read (permissions, I/O error)
    HeaderDamaged, // shorter than a header, or not marked valid
    TableMissing, // a table's DBF file is not there
    NameTaken, // create: a file of that reunion is already there
    FolderNotWritable, // create: the folder is missing or cannot be written
    WriteFailed, // create: a file could not be written
    ReadOnly, // open: the folder or a file of it cannot be changed
    Unfinished, // open: a stopped operation on it could not be settled
    JournalDamaged, // open: a stopped operation left a journal that cannot be read whole
};

struct REUNIONFILEERROR {
    ReunionFileError code = ReunionFileError::None;
    QString file; // the file (or folder) concerned
    QString detail; // the system's words, where there are any
};

// The reason of the last failed TryOpenReunionFile or CreateReunionFile
// (code None after one that succeeded).
const REUNIONFILEERROR& LastReunionFileError();
void SetReunionFileError(
    ReunionFileError code, const QString& file = QString(), const QString& detail = QString());

// The reason in a sentence, naming the file: "The table /r/SMITHF.DBF is
// missing."
QString ReunionFileErrorText(const REUNIONFILEERROR& error);
