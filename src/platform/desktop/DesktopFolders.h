#pragma once
// The program's folders on this desktop.  Every folder ends with '/'.

#include <QString>

// The folder of the program's read-only data (catalogues, default report
// settings, help pages, pictures): share/kinfold/ beside the executable's
// bin/ folder, which is <prefix>/share/kinfold/ when installed and the
// build's share/kinfold/ when run from the build tree.  Falls back to the
// executable's own folder when no such data folder exists.
QString ProgramDataDir();
// The same for an executable in exeDir (for tests).
QString ProgramDataDirFor(const QString& exeDir);

// The per-user data folder $XDG_DATA_HOME/KinfoldData/
// (~/.local/share/KinfoldData/ by default), created when missing; the empty
// text when it cannot be created.
QString UserDataDir();

// The picture thumbnail cache $XDG_CACHE_HOME/kinfold/ (~/.cache/kinfold/),
// created when missing; the empty text when it cannot be created.
QString ThumbnailCacheDir();
