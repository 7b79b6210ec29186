// The INI accessor: the input is a settings file; keys are read, written and
// read back.

#include "FuzzSupport.h"

#include "util/CIniFile.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        kffuzz::EnsureQtApplication();
        return true;
    }();
    (void)ready;
    const QString path = QString::fromStdString(kffuzz::WriteFile("KINFLD.INI", data, size));
    CIniFile ini(path);
    const QString sections[] = { QStringLiteral("Startup"), QStringLiteral("Options"), QStringLiteral("a"),
        QStringLiteral(" startup ") };
    const QString keys[] = { QStringLiteral("LastOpen"), QStringLiteral("MaxOnStart"), QStringLiteral("x"),
        QStringLiteral("Text") };
    for (const QString& s : sections)
        for (const QString& k : keys) {
            (void)ini.GetString(s, k, QStringLiteral("d"));
            (void)ini.GetInt(s, k, 7);
            (void)ini.GetText(s, k, QString());
        }
    const QString value = QStringLiteral("/home/user/Reunion files/Smith.KFX");
    if (ini.WriteString(QStringLiteral("Startup"), QStringLiteral("LastOpen"), value)
        && ini.GetString(QStringLiteral("Startup"), QStringLiteral("LastOpen")) != value)
        __builtin_trap(); // a value written reads back as written
    ini.WriteText(QStringLiteral("Letters"), QStringLiteral("Text"), QStringLiteral("one\r\ntwo"));
    ini.WriteInt(QStringLiteral("Options"), QStringLiteral("MaxOnStart"), 0);
    return 0;
}
