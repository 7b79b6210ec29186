#include "print/SettingsWrite.h"

#include "util/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

bool WriteSettingsFile(const QString& iniPath, const std::function<bool(const QString& copyPath)>& writes)
{
    const QFileInfo info(iniPath);
    // A file the user made read-only is refused, not replaced by a writable
    // copy: the rename below would succeed in a writable folder.
    if (IsReadOnlySettingsFile(iniPath))
        return false;
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    const QString copy = iniPath + QStringLiteral(".new");
    QFile::remove(copy);
    if (info.exists() && !QFile::copy(iniPath, copy))
        return false;
    if (!writes(copy)) {
        QFile::remove(copy);
        return false;
    }
    if (!QFileInfo::exists(copy))
        return true; // nothing to write
    // rename() replaces the old file in one step.
    if (std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(iniPath).constData()) != 0) {
        QFile::remove(copy);
        return false;
    }
    return true;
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
