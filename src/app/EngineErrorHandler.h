#pragma once

#include <QString>

#include <functional>

struct Code4;

// The engine's error report: the "CODEBASE ERROR" box with the error number,
// the location number and the text; after a severe error the program ends.
namespace engineerror {

// The box's text for an error.
QString ErrorText(int nCode, long nLocation, const QString& text);

// Installs the handler on the context.
void Install(Code4& c4);

// What ending the program does (tests replace it; the default exits with
// status 1).
void SetTerminator(std::function<void(int nCode)> terminate);

// Shows the box and ends the program after a severe error.
void Report(int nCode, long nLocation, const QString& text);

} // namespace engineerror
