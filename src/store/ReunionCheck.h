#pragma once
// The open check of a reunion file that is not opened: what the program's
// own open of it would find wrong, told before the files are put to use
// (a restore checks the files it extracted before it moves any into place).

#include <QString>
#include <QStringList>

// Checks the reunion file headerName in folder: its header is a valid
// reunion header, and each of the six tables opens through its table object
// (the table, its memo file and its index; fields bound, main tag selected,
// the next identifier found).  An index that the open would rebuild from
// the table's tag list (missing, damaged, not closed cleanly) is rebuilt
// here in the same way.  The engine's reports are kept quiet; nothing else
// of the program's state changes.  Gives one sentence per file at fault, in
// which the files are named as of the reunion file shownName ("SMITHP.DBF
// does not open: ..."); empty when the reunion file is whole.
QStringList CheckReunionFile(const QString& folder, const QString& headerName, const QString& shownName);
