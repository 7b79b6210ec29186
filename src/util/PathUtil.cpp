/*
 * Takes '/' paths apart and rebuilds them as plain text, and looks up files on disk without regard
 * to letter case. The extension functions share one helper that finds the dot, so they agree on
 * what an extension is. The lookup walks the path from its start and lists a folder only where the
 * exact name is missing.
 */
#include "util/PathUtil.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

// A dot inside a folder name does not count: "a.b/c" has its dot at 1 and its slash at 3, which
// gives -1. With neither present both searches give -1, and the strict comparison still yields -1.
qsizetype extensionDot(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot > path.lastIndexOf(u'/') ? dot : -1;
}

// The entry of folder whose name equals name without regard to case; empty
// when there is none.  Entries come in name order, so the choice between
// several is stable.
bool SameFileNameNoCaseImpl(QStringView a, QStringView b)
{
    // Only single UTF-16 units are folded, one for one, so names of different length can never
    // match.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if (x >= u'a' && x <= u'z')
            x = static_cast<char16_t>(x - 0x20);
        if (y >= u'a' && y <= u'z')
            y = static_cast<char16_t>(y - 0x20);
        if (x != y)
            return false;
    }
    return true;
}

// An empty folder stands for the current directory, as it does at the start of a relative path.
// Hidden and system entries are listed too, so that they can be matched.
QString matchInFolder(const QString& folder, const QString& name)
{
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList entries
        = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries)
        if (SameFileNameNoCase(entry, name))
            return entry;
    return QString();
}

} // namespace

bool FindExtension(const QString& path, int* pos)
{
    const qsizetype dot = extensionDot(path);
    if (dot < 0)
        return false;
    if (pos)
        *pos = static_cast<int>(dot);
    return true;
}

QString SetExtension(const QString& path, const QString& ext)
{
    if (path.isEmpty())
        return QString();
    return StripExtension(path) + u'.' + ext;
}

QString ForceExtension(const QString& path, const QString& ext)
{
    if (path.isEmpty())
        return QString();
    // The dot is tested as well because GetExtension gives empty text both for "a" and for "a.";
    // with an empty ext only the second is already right.
    if (extensionDot(path) >= 0 && GetExtension(path).compare(ext, Qt::CaseInsensitive) == 0)
        return path;
    return SetExtension(path, ext);
}

QString StripExtension(const QString& path)
{
    const qsizetype dot = extensionDot(path);
    return dot < 0 ? path : path.left(dot);
}

QString GetExtension(const QString& path)
{
    const qsizetype dot = extensionDot(path);
    return dot < 0 ? QString() : path.mid(dot + 1);
}

QString GetFileName(const QString& path)
{
    // Without a slash lastIndexOf gives -1, so the cut starts at 0 and the whole path is the name.
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString GetStem(const QString& path)
{
    return StripExtension(GetFileName(path));
}

QString GetFolder(const QString& path)
{
    return path.left(path.lastIndexOf(u'/') + 1);
}

QString WithTrailingSlash(const QString& folder)
{
    // Adding a slash to the empty text would turn the current directory into the root.
    if (folder.isEmpty() || folder.endsWith(u'/'))
        return folder;
    return folder + u'/';
}

bool FileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool SameFileNameNoCase(const QString& a, const QString& b)
{
    return SameFileNameNoCaseImpl(a, b);
}

QString FindFileNoCase(const QString& path)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const QStringList parts = path.split(u'/');
    // A leading slash makes the first part empty, and empty parts are skipped below, so the root
    // has to be put in here.
    QString resolved = path.startsWith(u'/') ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        const bool last = i + 1 == parts.size();
        if (part.isEmpty())
            continue;
        QString name = part;
        // "." and ".." are taken as they stand, since matchInFolder leaves them out of its
        // listing. An existing exact name is kept before any other spelling is tried.
        if (part != u"." && part != u".." && !QFileInfo::exists(resolved + part)) {
            name = matchInFolder(resolved, part);
            if (name.isEmpty())
                return path;
        }
        resolved += name;
        if (!last)
            resolved += u'/';
    }
    return resolved;
}
