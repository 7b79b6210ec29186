#include "app/EngineErrorHandler.h"

#include "controls/KfMessageBox.h"
#include "platform/desktop/PrivateTempFolder.h"
#include "platform/xbase/Xbase.h"

#include <QCoreApplication>

#include <cstdlib>

namespace engineerror {
namespace {

std::function<void(int)>& Terminator()
{
    // std::exit skips main()'s destructors, so the temporary tables are
    // removed here first.
    static std::function<void(int)> terminate = [](int) {
        RemoveTempTableDir();
        std::exit(EXIT_FAILURE);
    };
    return terminate;
}

} // namespace

QString ErrorText(int nCode, long nLocation, const QString& text)
{
    QString message = QStringLiteral("Error Number %1\nLocation %2").arg(nCode).arg(nLocation);
    if (!text.isEmpty())
        message += QLatin1Char('\n') + text;
    return message;
}

void SetTerminator(std::function<void(int)> terminate)
{
    Terminator() = std::move(terminate);
}

void Report(int nCode, long nLocation, const QString& text)
{
    KfMessageBox::show(
        nullptr, ErrorText(nCode, nLocation, text), QStringLiteral("CODEBASE ERROR"), MB_OK | MB_ICONSTOP);
    if (error4severe(nCode))
        Terminator()(nCode);
}

void Install(Code4& c4)
{
    c4.errorHandler = [](int nCode, long nLocation, const std::string& text) {
        Report(nCode, nLocation, QString::fromUtf8(text.c_str()));
    };
}

} // namespace engineerror
