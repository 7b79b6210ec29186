#pragma once
// The desktop side of printing: the services the document asks for (file
// dialog, replace question, messages, profile, opening files) and the print
// command of the preview.

class CPrintDoc;
class QWidget;

// Installs the desktop's dialogs and the program's profile as the print
// document's services.  Called once at start-up.
void InstallPrintUi();

// The preview's print command: the "Print" dialog, then the chosen pages
// and copies through the "Printing..." dialog, one job of one copy per
// command.  A printer that writes a file asks for the file's name first.
void RunPrintCommand(CPrintDoc& doc, QWidget* parent);
