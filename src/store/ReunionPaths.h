#pragma once
// Paths of the files of a reunion file.  A table's path is the reunion's
// folder + the stem of its header name + the table letter; the engine adds
// the extensions.

#include <QString>
#include <QStringList>

// g_szReunionDir + stem of g_szReunionName + letter, stored in g_szPath too.
QString GetTablePath(char letter);

// The same for any folder and header name.
QString TablePathFor(const QString& folder, const QString& headerName, char letter);

// The existing files of the reunion file headerName in folder, found without
// regard to case: the header first, then for R, M, P, F, A, T the DBF, CDX
// and FPT files.  Missing files are left out.
QStringList ExistingReunionFiles(const QString& folder, const QString& headerName);
