#pragma once

#include <QString>

// The program's profile KINFLD.INI in the user's data folder, read and
// written like the class library's application profile (integers and
// strings by section and key, defaults for missing keys).
//
// Keys and defaults:
//   Options/MaxOnStart    1   written by Options; read at start-up
//   Options/BackupOnExit  1   written by Options; read when the window closes
//   Startup/LastOpen      ""  written by New, Open, Restore, Rename; read at start-up
//   Startup/AutoEditor    1   never written; read after a text export
//   Startup/AutoWordProc  1   never written; read after a Rich Text export
//   Startup/Dither        1   never written; read by page rendering
//   PrintPreview/PreviewPhotos 1 never written; read by the preview window
//   BoxStyle/...              the box style of the name tags report
namespace profile {

inline constexpr const char* kFileName = "KINFLD.INI";

inline constexpr const char* kOptions = "Options";
inline constexpr const char* kMaxOnStart = "MaxOnStart";
inline constexpr const char* kBackupOnExit = "BackupOnExit";
// The main window's last size when not maximised (0: never closed yet).
inline constexpr const char* kWindowWidth = "WindowWidth";
inline constexpr const char* kWindowHeight = "WindowHeight";
inline constexpr const char* kStartup = "Startup";
inline constexpr const char* kLastOpen = "LastOpen";
inline constexpr const char* kAutoEditor = "AutoEditor";
inline constexpr const char* kAutoWordProc = "AutoWordProc";
inline constexpr const char* kDither = "Dither";
inline constexpr const char* kPrintPreview = "PrintPreview";
inline constexpr const char* kPreviewPhotos = "PreviewPhotos";

// Points the profile at folder + KINFLD.INI (folder ends with '/').
void SetProfileFolder(const QString& folder);
// The profile's full path (empty before SetProfileFolder).
QString ProfilePath();

int GetProfileInt(const QString& section, const QString& key, int nDefault);
QString GetProfileString(const QString& section, const QString& key, const QString& strDefault = QString());
bool WriteProfileInt(const QString& section, const QString& key, int value);
bool WriteProfileString(const QString& section, const QString& key, const QString& value);

// What to tell the user when a write to the profile failed.
QString WriteFailureMessage();

// The keys with their defaults.
inline int MaxOnStart()
{
    return GetProfileInt(kOptions, kMaxOnStart, 1);
}
inline int BackupOnExit()
{
    return GetProfileInt(kOptions, kBackupOnExit, 1);
}
inline QString LastOpen()
{
    return GetProfileString(kStartup, kLastOpen, QString());
}
inline int AutoEditor()
{
    return GetProfileInt(kStartup, kAutoEditor, 1);
}
inline int AutoWordProc()
{
    return GetProfileInt(kStartup, kAutoWordProc, 1);
}
inline int Dither()
{
    return GetProfileInt(kStartup, kDither, 1);
}
inline int PreviewPhotos()
{
    return GetProfileInt(kPrintPreview, kPreviewPhotos, 1);
}

} // namespace profile
