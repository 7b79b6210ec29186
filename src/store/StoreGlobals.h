#pragma once
// Process-wide state of the reunion file layer: the one engine context and
// the folder and file-name paths.  Folders end with '/'.  The open reunion
// file is simply the state of these globals and g_ReunionHeader
// (ReunionHeader.h); there is no close operation.

#include "platform/xbase/Xbase.h"

#include <QString>

// The one engine context on which every table is created and opened.
extern Code4 g_code4;

// Folder of the program's read-only files (set at start-up).
extern QString g_szProgramDir;
// Per-user data folder (set at start-up).
extern QString g_szUserDataDir;
// Folder of the open reunion file; empty while none is open.
extern QString g_szReunionDir;
// File name of the open reunion file with the extension KFX; empty while none
// is open.  Upper-cased by open and create, in the case typed after a rename.
extern QString g_szReunionName;
// Scratch path: the last table, header or file path built by this layer.
// Valid only until the next path operation.
extern QString g_szPath;
