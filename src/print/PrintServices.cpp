/*
 * Holds one process-wide set of print callbacks, which starts out with answers that need no
 * window. Readers get a reference to the shared set; a replacement goes through ReplaceServices
 * together with a fresh headless set for the members left empty.
 */
#include "print/PrintServices.h"

#include "util/ServiceSlot.h"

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
    // Built on the first call, so the set is ready even for a caller that runs during static
    // initialisation.
    static PrintServices services = Headless();
    return services;
}

} // namespace

const PrintServices& GetPrintServices()
{
    return Current();
}

PrintServices SetPrintServices(PrintServices services)
{
    return ReplaceServices(Current(), std::move(services), Headless(), &PrintServices::askSaveFileName,
        &PrintServices::confirmReplace, &PrintServices::message, &PrintServices::profileInt,
        &PrintServices::openFile);
}
