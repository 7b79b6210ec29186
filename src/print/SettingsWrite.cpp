#include "print/SettingsWrite.h"

#include "platform/files/CFolderLock.h"
#include "platform/files/CScratchFile.h"
#include "platform/files/DiskRoomSeam.h"
#include "util/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Fills the open scratch file with the bytes of the settings file.
bool CopyInto(const CScratchFile& copy, const QString& iniPath)
{
    QFile in(iniPath);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    return in.error() == QFileDevice::NoError
        && diskroom::WriteAll(copy.Handle(), bytes.constData(), bytes.size());
}

} // namespace

bool WriteSettingsFile(const QString& iniPath, const std::function<bool(const QString& copyPath)>& writes)
{
    const QFileInfo info(iniPath);
    // A file the user made read-only is refused, not replaced by a writable
    // copy: the rename below would succeed in a writable folder.
    if (IsReadOnlySettingsFile(iniPath))
        return false;
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    // The file is read, changed and replaced under the folder's lock, so a
    // second copy saving at the same time starts from this one's result.
    const CFolderLock lock(info.absolutePath());
    if (!lock.IsHeld())
        return false;
    const bool existed = info.exists();
    // A copy of its own for every write, removed unless it is put in place.
    CScratchFile copy(iniPath);
    if (!copy.Create() || (existed && !CopyInto(copy, iniPath)))
        return false;
    if (!writes(copy.Path()))
        return false;
    if (!existed && QFileInfo(copy.Path()).size() == 0)
        return true; // nothing to write
    return copy.Install();
}

bool IsReadOnlySettingsFile(const QString& iniPath)
{
    const QFileInfo info(iniPath);
    if (!info.exists())
        return false;
    // A file with no write permission for anyone was made read-only on
    // purpose, even for a user whom the system would let write it.
    // (The "user" flags say what this process may do, not the file's mode.)
    constexpr QFile::Permissions kAnyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return !info.isWritable() || !(info.permissions() & kAnyWrite);
}

QString FirstUnstorableText(const QStringList& texts)
{
    for (const QString& text : texts)
        if (!IsCp1252(text))
            return text;
    return QString();
}

QString SettingsWriteFailure(const QString& iniPath, const QString& unstorable)
{
    if (!unstorable.isEmpty())
        return QStringLiteral("\"%1\" holds characters that the settings file cannot store.\n\n"
                              "Please choose another font or change the text.")
            .arg(unstorable);
    if (IsReadOnlySettingsFile(iniPath))
        return QStringLiteral("The settings could not be written: %1 is read-only.")
            .arg(QDir::toNativeSeparators(iniPath));
    return QStringLiteral("The settings could not be written to %1.").arg(QDir::toNativeSeparators(iniPath));
}
