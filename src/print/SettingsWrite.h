#pragma once
// Writing a group of settings into a settings file all at once: the writes
// go into a copy of the file beside it (one of its own for each write, made
// while the folder is locked against other copies of the program saving at
// the same time), which replaces the file only when
// every write succeeded.  A failure leaves the file as it was, byte for
// byte, so a dialog never reports success over a half-written section.

#include <QString>
#include <QStringList>

#include <functional>

// Runs writes on a copy of iniPath (the copy's path is its argument) and
// puts the copy in place when writes returns true.  False when a write
// failed, the file is read-only or could not be replaced; iniPath is then
// unchanged, its mode too.
bool WriteSettingsFile(const QString& iniPath, const std::function<bool(const QString& copyPath)>& writes);

// The file exists and may not be written (its mode or its file system);
// such a file is never replaced.
bool IsReadOnlySettingsFile(const QString& iniPath);

// The first of texts that a settings file cannot hold (it is Windows-1252
// text); empty when all can be stored.
QString FirstUnstorableText(const QStringList& texts);

// The message shown when settings could not be written: names the value
// that the file cannot hold, or else the file.
QString SettingsWriteFailure(const QString& iniPath, const QString& unstorable);
