#pragma once
// The address book's Import command from the point where it hands over:
// the introduction, the choice of the GEDCOM file and the import itself
// with its questions, progress and closing message.
//
// The caller closes table F before and reopens its list afterwards; tables
// P and F must be closed during the call.

#include <QString>

class QWidget;

// True when an import ran to its end (the tables changed and the caller's
// lists must be reloaded); false when the user stopped or it failed.
bool RunGedcomImport(QWidget* parent);

// The folder the next file dialog starts in: the folder of the last file
// imported in this run, or the user's home folder.
QString GedcomImportFolder();
