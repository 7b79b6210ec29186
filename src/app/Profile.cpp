#include "app/Profile.h"

#include "util/CIniFile.h"
#include "util/Cp1252.h"

namespace profile {
namespace {

QString& Path()
{
    static QString path;
    return path;
}

} // namespace

void SetProfileFolder(const QString& folder)
{
    Path() = folder + QString::fromLatin1(kFileName);
}

QString ProfilePath()
{
    return Path();
}

int GetProfileInt(const QString& section, const QString& key, int nDefault)
{
    if (Path().isEmpty())
        return nDefault;
    return CIniFile(Path()).GetInt(section, key, nDefault);
}

QString GetProfileString(const QString& section, const QString& key, const QString& strDefault)
{
    if (Path().isEmpty())
        return strDefault;
    return CIniFile(Path()).GetString(section, key, strDefault);
}

bool WriteProfileInt(const QString& section, const QString& key, int value)
{
    return !Path().isEmpty() && CIniFile(Path()).WriteInt(section, key, value);
}

bool WriteProfileString(const QString& section, const QString& key, const QString& value)
{
    if (Path().isEmpty())
        return false;
    CIniFile ini(Path());
    if (ini.WriteString(section, key, value))
        return true;
    // The profile is the program's own file.  A value Windows-1252 cannot
    // hold (a folder named in another script) makes it a UTF-8 file rather
    // than leave the old value standing: a stale last file would open the
    // wrong reunion file at the next start.
    if (IsCp1252(section) && IsCp1252(key) && IsCp1252(value))
        return false;
    return ini.ConvertToUtf8() && ini.WriteString(section, key, value);
}

QString WriteFailureMessage()
{
    return QStringLiteral("The settings could not be saved in %1.").arg(Path());
}

} // namespace profile
