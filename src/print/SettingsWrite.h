#pragma once
// Writing a group of settings into a settings file all at once: the writes
// go into a copy of the file beside it, which replaces the file only when
// every write succeeded.  A failure leaves the file as it was, byte for
// byte, so a dialog never reports success over a half-written section.

#include <QString>
#include <QStringList>

#include <functional>

// Runs writes on a copy of iniPath (the copy's path is its argument) and
// puts the copy in place when writes returns true.  False when a write
// failed or the file could not be replaced; iniPath is then unchanged.
bool WriteSettingsFile(const QString& iniPath, const std::function<bool(const QString& copyPath)>& writes);

// The first of texts that a settings file cannot hold (it is Windows-1252
// text); empty when all can be stored.
QString FirstUnstorableText(const QStringList& texts);

// The message shown when settings could not be written: names the value
// that the file cannot hold, or else the file.
QString SettingsWriteFailure(const QString& iniPath, const QString& unstorable);
