// Restoring a backup: the input is a zip archive, restored through the
// restore command into a folder; nothing may be written anywhere else, and
// what is written is plain files.

#include "FuzzSupport.h"

#include "store/Backup.h"
#include "store/CStorePrompter.h"

#include <QString>

#include <filesystem>
#include <memory>

namespace {

class SilentProgress : public CProgressSink {
public:
    void SetRange(int) override { }
    void SetPos(int) override { }
    void Close() override { }
};

// Answers Yes to every question and gives the archive, then the folder.
class FuzzPrompter : public CStorePrompter {
public:
    QString zip;
    QString folder;
    int asked = 0;
    StoreAnswer Ask(const StoreMessage&) override { return StoreAnswer::Yes; }
    QString AskFileName(const StoreFileRequest&) override { return asked++ == 0 ? zip : folder; }
    std::unique_ptr<CProgressSink> BeginProgress(const QString&) override
    {
        return std::make_unique<SilentProgress>();
    }
    void SetTitle(const QString&) override { }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzPrompter prompter;
    static const bool ready = [] {
        kffuzz::EnsureQtApplication();
        SetStorePrompter(&prompter);
        return true;
    }();
    (void)ready;
    namespace fs = std::filesystem;
    kffuzz::ClearFolder();
    const std::string root = kffuzz::Folder();
    fs::create_directories(root + "outer/inner");
    prompter.zip = QString::fromStdString(kffuzz::WriteFile("backup.zip", data, size));
    prompter.folder = QString::fromStdString(root + "outer/inner/");
    prompter.asked = 0;
    QString path;
    (void)RestoreReunionFile(path);

    // Only the archive and the two folders outside the chosen one.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string p = entry.path().string();
        if (p == root + "backup.zip" || p == root + "outer" || p == root + "outer/inner")
            continue;
        if (p.rfind(root + "outer/inner/", 0) != 0)
            __builtin_trap(); // written outside the chosen folder
        if (entry.is_symlink() || !entry.is_regular_file())
            __builtin_trap(); // a link or folder made by the restore
    }
    return 0;
}
