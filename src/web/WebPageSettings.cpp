/*
 * Turns a project name into a lower-case folder path and home page name; neither of those two
 * functions calls the name check, so callers run it first.
 */
#include "web/WebPageSettings.h"

#include "util/Cp1252.h"
#include "util/PathUtil.h"

QString ProjectNameProblem(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("You must enter a project name");
    if (name.contains(QLatin1Char('/')) || name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("The project name cannot contain \"/\" or be \".\" or \"..\"");
    return QString();
}

QString ProjectFolderPath(const QString& reunionDir, const QString& projectName)
{
    return reunionDir + StrLower(projectName) + QLatin1Char('/');
}

QString HomePageName(const QString& projectName, const QString& extension)
{
    QString ext = extension;
    // One leading dot goes, so ".html" and "html" both give "html".
    if (ext.startsWith(QLatin1Char('.')))
        ext.remove(0, 1);
    return StrLower(SetExtension(projectName, ext));
}
