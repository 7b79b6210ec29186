#pragma once
// Paths of the files of a reunion file.  A table's path is the reunion's
// folder + the stem of its header name + the table letter; the engine adds
// the extensions.

#include "platform/xbase/Xbase.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// g_szReunionDir + stem of g_szReunionName + letter, stored in g_szPath too.
QString GetTablePath(char letter);

// The same for any folder and header name.
QString TablePathFor(const QString& folder, const QString& headerName, char letter);

// The existing files of the reunion file headerName in folder, found without
// regard to case: the header first, then for R, M, P, F, A, T the DBF, CDX
// and FPT files.  Missing files are left out.
QStringList ExistingReunionFiles(const QString& folder, const QString& headerName);

// The index tags of the open reunion file's table whose DBF file is dbfPath
// (without regard to case), given to tags; false, tags untouched, when
// dbfPath is none of its tables.
bool TagsOfTableFile(const std::string& dbfPath, std::vector<TAG4INFO>& tags);
