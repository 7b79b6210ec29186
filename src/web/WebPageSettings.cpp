#include "web/WebPageSettings.h"

QString ProjectNameProblem(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("You must enter a project name");
    if (name.contains(QLatin1Char('/')) || name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("The project name cannot contain \"/\" or be \".\" or \"..\"");
    return QString();
}
