/*
 * Defines the shared engine context and paths; the strings start empty.
 */
#include "store/StoreGlobals.h"

Code4 g_code4;
QString g_szProgramDir;
QString g_szUserDataDir;
QString g_szReunionDir;
QString g_szReunionName;
QString g_szPath;
