#include "print/PrintServices.h"

#include <QtDebug>

namespace {

PrintServices Headless()
{
    PrintServices s;
    s.askSaveFileName = [](const QString&, const QString&, const QString&) { return QString(); };
    s.confirmReplace = [](const QString&) { return false; };
    s.message = [](const QString& text) { qWarning().noquote() << text; };
    s.profileInt = [](const QString&, const QString&, int nDefault) { return nDefault; };
    s.openFile = [](const QString&) {};
    return s;
}

PrintServices& Current()
{
    static PrintServices services = Headless();
    return services;
}

}  // namespace

const PrintServices& GetPrintServices()
{
    return Current();
}

PrintServices SetPrintServices(PrintServices services)
{
    const PrintServices fallback = Headless();
    if (!services.askSaveFileName)
        services.askSaveFileName = fallback.askSaveFileName;
    if (!services.confirmReplace)
        services.confirmReplace = fallback.confirmReplace;
    if (!services.message)
        services.message = fallback.message;
    if (!services.profileInt)
        services.profileInt = fallback.profileInt;
    if (!services.openFile)
        services.openFile = fallback.openFile;
    PrintServices previous = std::move(Current());
    Current() = std::move(services);
    return previous;
}
