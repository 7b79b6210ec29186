#pragma once
// File-name pieces of '/' paths.  Folders end with '/'.  The extension of a
// path is the text after the last "." that follows the last "/".

#include <QString>

// True and the position of the "." when path has an extension.
bool FindExtension(const QString& path, int* pos = nullptr);

// path with its extension replaced by ext (given without the dot), or "." +
// ext appended when it has none; the empty text for an empty path.
QString SetExtension(const QString& path, const QString& ext);

// path with its extension changed to ext only when it has none or one that
// differs other than in case: "a.KFX" stays "a.KFX" for "kfx", "a.txt"
// becomes "a.kfx", "a" becomes "a.kfx".
QString ForceExtension(const QString& path, const QString& ext);

// path without its extension and without the dot.
QString StripExtension(const QString& path);

// The extension without the dot; empty when there is none.
QString GetExtension(const QString& path);

// The part after the last "/".
QString GetFileName(const QString& path);

// The file name without its extension ("/a/SMITH.KFX" gives "SMITH").
QString GetStem(const QString& path);

// The part up to and including the last "/"; the empty text when there is none.
QString GetFolder(const QString& path);

// A folder path ending with exactly one "/" (the empty text stays empty).
QString WithTrailingSlash(const QString& folder);

// The file or folder exists.
bool FileExists(const QString& path);

// Whether two file names match as the engine matches them: letters a to z in
// either case, every other character exactly.
bool SameFileNameNoCase(const QString& a, const QString& b);

// The existing file whose path matches path without regard to the case of
// a to z (SameFileNameNoCase), folder by folder from the first one that is
// missing; an exact match wins.  Gives path itself when nothing matches.
QString FindFileNoCase(const QString& path);
