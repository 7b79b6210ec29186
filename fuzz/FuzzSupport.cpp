#include "FuzzSupport.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace kffuzz {

namespace {

struct PrivateFolder {
    std::string path;
    PrivateFolder()
    {
        char pattern[] = "/tmp/kffuzz-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        if (!made)
            std::abort();
        path = std::string(made) + "/";
    }
    ~PrivateFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

PrivateFolder& Private()
{
    static PrivateFolder folder;
    return folder;
}

} // namespace

const std::string& Folder()
{
    return Private().path;
}

std::string WriteFile(const std::string& name, const std::uint8_t* data, std::size_t size)
{
    const std::string path = Folder() + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size)
        std::abort();
    std::fclose(f);
    return path;
}

void ClearFolder()
{
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec))
        std::filesystem::remove_all(entry.path(), ec);
}

void EnsureQtApplication()
{
    static int argc = 1;
    static char name[] = "kinfold-fuzz";
    static char* argv[] = { name, nullptr };
    // Never destroyed: at exit Qt's own statics may already be gone.
    if (!QCoreApplication::instance())
        (void)new QCoreApplication(argc, argv);
}

} // namespace kffuzz
