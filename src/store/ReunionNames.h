#pragma once
// How a reunion's name becomes the names of its 19 files (the header and,
// for each of the six tables, its DBF, CDX and FPT files), and how those
// files are found again.  One rule for create, open, rename, copy, restore,
// the remembered last file and the engine:
// - a name the user types keeps the case typed, its extension too; the
//   header gets the extension KFX when it has none or another one;
// - an existing file is found with letters a to z folded and every other
//   character matched exactly (FindFileNoCase and the engine fold alike);
// - opening upper-cases a to z only, the same fold, so every file is found
//   again whatever letters beyond a to z the name holds.

#include <QString>

// The header name of a typed name (a path or a file name): its file name in
// the case typed, with the extension KFX when it has none or another one.
QString TypedReunionName(const QString& typed);

// The header name under which an existing header file is opened: extension
// KFX, letters a to z upper-cased, every other character as found.
QString OpenedReunionName(const QString& fileName);

// Why a header name cannot be kept as a reunion file (the message to show
// while the name is being given); the empty text when it can.
QString ReunionNameProblem(const QString& headerName);
