/*
 * Holds one reporter for the whole process; ReportError falls back to qWarning while it is empty.
 */
#include "util/ErrorReporter.h"

#include <QDebug>

namespace {

// Built on first use, so callers during static initialization find it ready.
ErrorReporter& installed()
{
    static ErrorReporter reporter;
    return reporter;
}

} // namespace

ErrorReporter SetErrorReporter(ErrorReporter reporter)
{
    ErrorReporter previous = std::move(installed());
    installed() = std::move(reporter);
    return previous;
}

void ReportError(const QString& text)
{
    if (const ErrorReporter& reporter = installed())
        reporter(text);
    else
        qWarning().noquote() << text;
}
