#pragma once
// What the fuzz targets share: a private folder for the files an input is
// written to, removed when the process ends.

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <string>

namespace kffuzz {

// The process's private folder, ending with '/'.
const std::string& Folder();

// Writes bytes to Folder() + name; the path.
std::string WriteFile(const std::string& name, const std::uint8_t* data, std::size_t size);

// Removes every file and folder below Folder() (the folder itself stays).
void ClearFolder();

// A QCoreApplication for the targets that use Qt's plugins and file classes.
void EnsureQtApplication();
// A QGuiApplication on Qt's offscreen platform, for the targets that use
// fonts and images (unless an application already runs).
void EnsureGuiApplication();

// Structural checks of the files the writers make; each aborts on a fault.
// Every LF follows a CR and no control character but tab is present.
void CheckLines(const QByteArray& bytes);
// Rich Text: ASCII, one group around the document, braces balanced.
void CheckRichText(const QByteArray& rtf);
// Plain text and mail merge: UTF-8, CR LF lines, no stray control characters.
void CheckTextFile(const QByteArray& text);
// HTML: ASCII, entities whole, no tag cut or left open, the title whole.
void CheckHtml(const QByteArray& html);

} // namespace kffuzz
