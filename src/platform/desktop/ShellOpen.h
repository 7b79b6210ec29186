#pragma once
// Opening a file or a web address in the program the user's desktop
// associates with it, through QDesktopServices (never a shell command line).

#include <QString>
#include <QUrl>

#include <functional>

// The address ShellOpen hands to the desktop: target itself when it is a web
// or mail address (http:, https:, ftp:, mailto:, file:), else the local file
// target.
QUrl ShellOpenUrl(const QString& target);

// Opens target; true when the desktop accepted it.
bool ShellOpen(const QString& target);

// Replaces the desktop for ShellOpen (tests); an empty handler restores it.
using ShellOpenHandler = std::function<bool(const QUrl&)>;
ShellOpenHandler SetShellOpenHandler(ShellOpenHandler handler);
