#pragma once
// The desktop side of printing: the services the document asks for (file
// dialog, replace question, messages, profile, opening files) and the print
// command of the preview.

#include <QString>

#include <functional>
#include <memory>

class CPrintDoc;
class QWidget;

// A print document on the system's default printer (through Qt
// PrintSupport, or the device a test installed).
std::unique_ptr<CPrintDoc> NewDefaultPrintDoc();

// Reads a number from the program's profile (section, key, default).
using ProfileIntReader = std::function<int(const QString& section, const QString& key, int nDefault)>;

// Installs the desktop's dialogs and the program's profile reader as the
// print document's services.  Called once at start-up.
void InstallPrintUi(ProfileIntReader profileInt);

// The preview's print command: the "Print" dialog, then the chosen pages
// and copies through the "Printing..." dialog, one job of one copy per
// command.  A printer that writes a file asks for the file's name first.
void RunPrintCommand(CPrintDoc& doc, QWidget* parent);
