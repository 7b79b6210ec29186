#pragma once

#include <QString>

// Set to 1 by every command that changes which reunion file is open; the
// checklist view reloads all done marks on its next paint and clears it.
extern int g_bReloadChecklist;

// The program's data folder as start-up found it (ends with '/'), and the
// path of one of its files (pictures, help pages).
void SetAppDataDir(const QString& folder);
QString AppDataDir();
QString AppDataFile(const QString& name);
