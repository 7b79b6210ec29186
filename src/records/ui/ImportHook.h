#pragma once
// The address book's Import command runs an importer that another part of
// the program provides.  The handler receives the address book window; it
// asks for the file itself, opens and closes the tables it needs (table F
// is closed while it runs) and reports its own results.  Without a handler
// the Import button is greyed out.

#include <functional>

class QWidget;

using ImportHandler = std::function<bool(QWidget*)>;

void SetImportHandler(ImportHandler handler);
bool HasImportHandler();
// Runs the handler; false when none is set.
bool RunImportHandler(QWidget* parent);
