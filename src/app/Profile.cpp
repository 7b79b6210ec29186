#include "app/Profile.h"

#include "util/CIniFile.h"

namespace profile {
namespace {

QString& Path()
{
    static QString path;
    return path;
}

}  // namespace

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
    return !Path().isEmpty() && CIniFile(Path()).WriteString(section, key, value);
}

}  // namespace profile
