#pragma once
// What the fuzz targets share: a private folder for the files an input is
// written to, removed when the process ends.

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

} // namespace kffuzz
