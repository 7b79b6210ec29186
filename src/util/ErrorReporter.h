#pragma once
// How helpers below the user interface tell the user about a failure they
// report themselves (FileCopy's "Error copying file").  The application
// installs a reporter that shows a message box; tests install one that
// records the texts.  Without one, the text goes to the log.

#include <QString>

#include <functional>

using ErrorReporter = std::function<void(const QString& text)>;

// Installs a reporter and returns the previous one (empty: the log).
ErrorReporter SetErrorReporter(ErrorReporter reporter);

// Hands text to the installed reporter.
void ReportError(const QString& text);

// Installs a reporter for one scope.
class ScopedErrorReporter {
public:
    explicit ScopedErrorReporter(ErrorReporter reporter)
        : m_previous(SetErrorReporter(std::move(reporter)))
    {
    }
    ~ScopedErrorReporter() { SetErrorReporter(std::move(m_previous)); }
    ScopedErrorReporter(const ScopedErrorReporter&) = delete;
    ScopedErrorReporter& operator=(const ScopedErrorReporter&) = delete;

private:
    ErrorReporter m_previous;
};
