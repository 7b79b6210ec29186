/*
 * Builds table paths from folder, header stem and table letter, and uses them both to list the
 * files on disk and to trace a DBF path back to its table's tags. GetTablePath works on the open
 * reunion and overwrites g_szPath at each call.
 */
#include "store/ReunionPaths.h"

#include "store/StoreGlobals.h"
#include "store/TableSchemas.h"
#include "util/PathUtil.h"

#include <QFile>
#include <QFileInfo>

QString TablePathFor(const QString& folder, const QString& headerName, char letter)
{
    // Folder "/r/", header "SMITH.KFX" and letter 'P' give "/r/SMITHP"; no separator is added, so
    // folder must end with '/'.
    return folder + StripExtension(headerName) + QLatin1Char(letter);
}

QString GetTablePath(char letter)
{
    g_szPath = TablePathFor(g_szReunionDir, g_szReunionName, letter);
    return g_szPath;
}

namespace {

void AddIfExists(QStringList& files, const QString& path)
{
    const QString found = FindFileNoCase(path);
    // A folder that happens to bear the name is not listed.
    if (QFileInfo(found).isFile())
        files.append(found);
}

} // namespace

QStringList ExistingReunionFiles(const QString& folder, const QString& headerName)
{
    QStringList files;
    if (headerName.isEmpty())
        return files;
    AddIfExists(files, folder + headerName);
    for (const char letter : kFileOrder) {
        const QString stem = TablePathFor(folder, headerName, letter);
        for (const std::string_view ext : kTableExtensions)
            AddIfExists(files,
                stem + QLatin1Char('.') + QLatin1String(ext.data(), static_cast<qsizetype>(ext.size())));
    }
    return files;
}

bool TagsOfTableFile(const std::string& dbfPath, std::vector<TAG4INFO>& tags)
{
    const QString stem = StripExtension(QFile::decodeName(QByteArray::fromStdString(dbfPath)));
    for (const char letter : kCreateOrder) {
        // Each pass rewrites g_szPath, so a caller must not keep a path there across this call.
        if (stem.compare(GetTablePath(letter), Qt::CaseInsensitive) == 0) {
            tags = TableTags(letter);
            return true;
        }
    }
    return false;
}
