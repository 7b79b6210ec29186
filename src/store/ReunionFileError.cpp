/*
 * Holds the latest failure in one record shared by the whole program and words such a record for
 * the user. The setter overwrites the record and the getter refers to it, without locking; the
 * text function uses only the record passed in.
 */
#include "store/ReunionFileError.h"

namespace {

REUNIONFILEERROR& Last()
{
    static REUNIONFILEERROR error;
    return error;
}

} // namespace

// The reference shows whatever later calls of SetReunionFileError store; copy the record to keep a
// reason.
const REUNIONFILEERROR& LastReunionFileError()
{
    return Last();
}

// Replaces all three fields, so an argument left out clears the old file or detail.
void SetReunionFileError(ReunionFileError code, const QString& file, const QString& detail)
{
    Last() = REUNIONFILEERROR { code, file, detail };
}

QString ReunionFileErrorText(const REUNIONFILEERROR& error)
{
    // Brings its own leading space: "Permission denied" ends the sentence as "cannot be read
    // (Permission denied).", an empty detail as "cannot be read.".
    const QString detail = error.detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(error.detail);
    switch (error.code) {
    case ReunionFileError::None:
        return QString();
    case ReunionFileError::HeaderMissing:
        return QStringLiteral("The file %1 does not exist.").arg(error.file);
    case ReunionFileError::HeaderNotAFile:
        return QStringLiteral("The file %1 is not a regular file (it may be a named pipe or a device), so it "
                              "cannot be the header of a reunion file.")
            .arg(error.file);
    case ReunionFileError::HeaderUnreadable:
        // Both values go into one arg call, so a file name that itself contains %2 is not filled
        // with the detail.
        return QStringLiteral("The file %1 cannot be read%2.").arg(error.file, detail);
    case ReunionFileError::HeaderDamaged:
        return QStringLiteral("The file %1 is damaged: it is not the header of a reunion file.")
            .arg(error.file);
    case ReunionFileError::TableMissing:
        return QStringLiteral("The table %1 is missing.").arg(error.file);
    case ReunionFileError::NameTaken:
        return QStringLiteral("A file of that name is already there: %1.").arg(error.file);
    case ReunionFileError::FolderNotWritable:
        return QStringLiteral("The folder %1 does not exist or cannot be written to.").arg(error.file);
    case ReunionFileError::WriteFailed:
        return QStringLiteral("The file %1 could not be written%2.").arg(error.file, detail);
    case ReunionFileError::ReadOnly:
        return QStringLiteral("The reunion file cannot be changed: %1 is read-only%2. Copy the reunion file "
                              "to a folder you can write to and open it there.")
            .arg(error.file, detail);
    case ReunionFileError::Unfinished:
        return QStringLiteral("An operation on the reunion file was stopped before it finished and could not "
                              "be finished or undone: %1 could not be changed.")
            .arg(error.file);
    case ReunionFileError::JournalDamaged:
        return QStringLiteral(
            "An operation on the reunion file was stopped before it finished, and the journal "
            "it left is damaged: %1. Nothing was changed; the message before said what it "
            "names and what to do.")
            .arg(error.file);
    }
    // Reached only when code holds none of the listed enumerators, since every case above returns.
    return QString();
}
