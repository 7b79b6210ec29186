#include "app/WebService.h"

namespace webservice {

QString BaseAddress()
{
    // The maker's service; every page the program opens is relative to it.
    return QStringLiteral("http://www.kinfold.example");
}

QString PageUrl(const QString& path)
{
    if (path.isEmpty())
        return BaseAddress() + QLatin1Char('/');
    return BaseAddress() + (path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path);
}

} // namespace webservice
