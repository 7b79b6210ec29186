/*
 * Keeps the data folder in a function-local static, so it exists whenever the first caller asks.
 */
#include "app/AppGlobals.h"

int g_bReloadChecklist = 0;

namespace {

QString& DataDir()
{
    static QString folder;
    return folder;
}

} // namespace

void SetAppDataDir(const QString& folder)
{
    DataDir() = folder;
}

QString AppDataDir()
{
    return DataDir();
}

QString AppDataFile(const QString& name)
{
    return DataDir() + name;
}
