#pragma once
// File-name helpers of the engine: existing files are found without regard to
// the case of the letters a to z in their name (other characters match
// exactly); new files take upper-case extensions.

#include <optional>
#include <string>

namespace xbase {

class FileName {
public:
    // The path of an existing file whose name matches 'path' without regard to
    // case (the folder part must exist as given); nullopt when there is none.
    static std::optional<std::string> findNoCase(const std::string& path);

    // 'path' without a trailing extension (a '.' after the last '/').
    static std::string stem(const std::string& path);

    // The extension of 'path' (without the dot), or empty.
    static std::string extension(const std::string& path);

    // The existing file stem + '.' + ext in any case, or stem + '.' + ext in
    // upper case when none exists.
    static std::string resolve(const std::string& stemPath, const std::string& ext);

    static bool exists(const std::string& path);
};

} // namespace xbase
