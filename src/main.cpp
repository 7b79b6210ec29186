#include "app/Profile.h"
#include "app/ReunionApp.h"
#include "platform/desktop/PrivateTempFolder.h"
#include "print/PrintUi.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kinfold"));
    QApplication::setApplicationVersion(QStringLiteral(KINFOLD_VERSION));

    // Temporary tables live here for this run only.
    const PrivateTempFolder tempFolder;

    // Print documents ask the desktop's dialogs for file names and answers,
    // and the program's profile for their options.
    InstallPrintUi([](const QString& section, const QString& key, int nDefault) {
        return profile::GetProfileInt(section, key, nDefault);
    });

    CReunionApp reunionApp;
    STARTUPOPTIONS options;
    options.arguments = QApplication::arguments();
    if (!reunionApp.InitInstance(options))
        return 1;
    int result = 0;
    if (!reunionApp.HasExited())
        result = QApplication::exec();
    reunionApp.ExitInstance();
    return result;
}
