#include "FuzzPrint.h"

#include "FuzzSupport.h"

#include "print/PrintServices.h"

#include <QString>

namespace kffuzz {

void InstallFileServices()
{
    PrintServices print;
    print.askSaveFileName = [](const QString&, const QString&, const QString&) {
        return QString::fromStdString(Folder()) + QStringLiteral("out");
    };
    print.confirmReplace = [](const QString&) { return true; };
    print.message = [](const QString&) {};
    SetPrintServices(std::move(print));
}

} // namespace kffuzz
