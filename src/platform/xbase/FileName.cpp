/*
 * Looks files up on disk by exact path first and scans the folder only when that misses. resolve
 * feeds its upper-case name through the same search and falls back to that name, while stem and
 * extension work on the text alone and never touch the disk.
 */
#include "platform/xbase/FileName.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>

namespace xbase {

namespace {

struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};

// Letters a to z match either case; every other byte (the UTF-8 bytes of
// letters beyond a to z among them) matches only itself, whatever the locale.
bool sameNameNoCase(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        char x = *a;
        char y = *b;
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 'a' + 'A');
        if (x != y)
            return false;
        if (x == '\0')
            return true;
    }
}

} // namespace

bool FileName::exists(const std::string& path)
{
    struct stat st { };
    // stat follows symbolic links, so a link to a regular file counts.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> FileName::findNoCase(const std::string& path)
{
    if (path.empty())
        return std::nullopt;
    if (exists(path))
        return path;
    const auto slash = path.rfind('/');
    // The folder keeps its slash so that a found name can be appended; without a slash, "." is
    // scanned but left out of the result.
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty())
        return std::nullopt;
    std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
    if (!dir)
        return std::nullopt;
    while (const dirent* e = ::readdir(dir.get())) {
        if (sameNameNoCase(e->d_name, name.c_str())) {
            std::string found = (slash == std::string::npos ? std::string() : folder) + e->d_name;
            // A folder may bear the matching name, so the scan goes on past it; of several
            // matching files, the first that readdir gives wins.
            if (exists(found))
                return found;
        }
    }
    return std::nullopt;
}

std::string FileName::stem(const std::string& path)
{
    const auto slash = path.rfind('/');
    const auto dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: "a.b/c" comes back whole, "a.b/c.dbf" as
    // "a.b/c".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path;
    return path.substr(0, dot);
}

std::string FileName::extension(const std::string& path)
{
    const auto slash = path.rfind('/');
    const auto dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return path.substr(dot + 1);
}

std::string FileName::resolve(const std::string& stemPath, const std::string& ext)
{
    std::string upper = ext;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    const std::string wanted = stemPath + "." + upper;
    if (auto found = findNoCase(wanted))
        return *found;
    return wanted;
}

} // namespace xbase
