/*
 * Works out the folders the program reads from and writes to, each with a closing slash so that a
 * file name can be appended directly. The read-only data folder is only looked for, relative to
 * the executable; the two per-user folders go through ensureFolder, which creates them.
 */
#include "platform/desktop/DesktopFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString withSlash(const QString& folder)
{
    // The root folder "/" keeps its slash through cleanPath, so it must not get a second one.
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// folder, created when missing; empty when it cannot be made.
QString ensureFolder(const QString& folder)
{
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return QString();
    return withSlash(QDir::cleanPath(folder));
}

} // namespace

QString ProgramDataDirFor(const QString& exeDir)
{
    // cleanPath folds the "..", so /opt/k/bin gives /opt/k/share/kinfold.
    const QString dataDir = QDir::cleanPath(exeDir + QStringLiteral("/../share/kinfold"));
    if (QFileInfo(dataDir).isDir())
        return withSlash(dataDir);
    return withSlash(QDir::cleanPath(exeDir));
}

QString ProgramDataDir()
{
    return ProgramDataDirFor(QCoreApplication::applicationDirPath());
}

QString UserDataDir()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return base.isEmpty() ? QString() : ensureFolder(base + QStringLiteral("/KinfoldData"));
}

QString ThumbnailCacheDir()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return base.isEmpty() ? QString() : ensureFolder(base + QStringLiteral("/kinfold"));
}
