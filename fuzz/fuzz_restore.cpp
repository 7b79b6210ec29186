// Restoring a backup: the input is a zip archive, restored through the
// restore command into a folder that holds a reunion file of the same name;
// nothing may be written anywhere else, what is written is plain files, and
// the folder ends as it was before or as the archive's reunion file: every
// table there, each file holding the bytes of an archive entry of its name
// (an index may have been built anew), the restored file opening.

#include "FuzzSupport.h"

#include "store/Backup.h"
#include "store/CStorePrompter.h"
#include "store/ReunionFile.h"
#include "store/ReunionHeader.h"
#include "store/StoreGlobals.h"

#include <QString>

#include <zip.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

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

namespace fs = std::filesystem;

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every plain file of folder, by name.
std::map<std::string, std::string> Snapshot(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file())
            files[entry.path().filename().string()] = ReadAll(entry.path());
    }
    return files;
}

// The bytes of every entry of the archive, by upper-cased file name (the
// part after the last '/', '\' or ':').
std::map<std::string, std::vector<std::string>> EntriesByName(const std::string& zipPath)
{
    std::map<std::string, std::vector<std::string>> entries;
    zip_t* archive = zip_open(zipPath.c_str(), ZIP_RDONLY, nullptr);
    if (archive == nullptr)
        return entries;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* stored = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        if (stored == nullptr || file == nullptr) {
            if (file != nullptr)
                zip_fclose(file);
            continue;
        }
        std::string name = stored;
        const std::size_t cut = name.find_last_of("/\\:");
        name = cut == std::string::npos ? name : name.substr(cut + 1);
        std::string bytes;
        char buffer[65536];
        zip_int64_t n = 0;
        while ((n = zip_fread(file, buffer, sizeof buffer)) > 0 && bytes.size() < (64u << 20))
            bytes.append(buffer, static_cast<std::size_t>(n));
        zip_fclose(file);
        entries[Upper(name)].push_back(bytes);
    }
    zip_discard(archive);
    return entries;
}

// The folder holds exactly one reunion file, restored from the archive.
bool IsTheArchivesReunion(const std::string& folder, const QString& headerPath, const std::string& zipPath)
{
    const std::string header = Upper(fs::path(headerPath.toStdString()).filename().string());
    const std::string stem = header.substr(0, header.size() - 4);
    const auto files = Snapshot(folder);
    const auto entries = EntriesByName(zipPath);
    std::map<std::string, bool> tables;
    for (const auto& [name, bytes] : files) {
        const std::string upper = Upper(name);
        const bool isHeader = upper == header;
        const bool isTableFile = upper.size() == stem.size() + 5 && upper.compare(0, stem.size(), stem) == 0
            && std::string("RPFAMT").find(upper[stem.size()]) != std::string::npos
            && (upper.ends_with(".DBF") || upper.ends_with(".FPT") || upper.ends_with(".CDX"));
        if (!isHeader && !isTableFile)
            return false; // a file of no reunion, or of the one before
        if (upper.ends_with(".DBF"))
            tables[upper] = true;
        if (upper.ends_with(".CDX"))
            continue; // may be built anew, as the open would
        const auto it = entries.find(upper);
        bool fromArchive = false;
        for (const std::string& data : it == entries.end() ? std::vector<std::string>() : it->second)
            fromArchive = fromArchive || data == bytes;
        if (!fromArchive)
            return false;
    }
    if (tables.size() != 6 || files.count(fs::path(headerPath.toStdString()).filename().string()) != 1
        || !OpenReunionFile(headerPath))
        return false;
    // Each table opens in the engine, with its memo file and index.
    for (const std::string& table : { "R", "P", "F", "A", "M", "T" }) {
        DATA4* open = d4open(g_code4, folder + stem + table);
        if (open == nullptr)
            return false;
        d4close(open);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzPrompter prompter;
    static const bool ready = [] {
        kffuzz::EnsureQtApplication();
        g_code4.errorHandler = [](int, long, const std::string&) {};
        SetStorePrompter(&prompter);
        return true;
    }();
    (void)ready;
    kffuzz::ClearFolder();
    const std::string root = kffuzz::Folder();
    fs::create_directories(root + "outer/inner");
    // The folder holds the fixture's reunion file, which the restore may
    // replace only by a whole one.
    const std::string inner = root + "outer/inner/";
    for (const auto& entry : fs::directory_iterator(KF_FUZZ_FIXTURE_DIR "/foxpro")) {
        const std::string name = entry.path().filename().string();
        if (Upper(name).rfind("SMITH", 0) == 0)
            fs::copy_file(entry.path(), inner + name);
    }
    g_ReunionHeader = REUNIONHEADER {};
    const auto before = Snapshot(inner);
    prompter.zip = QString::fromStdString(kffuzz::WriteFile("backup.zip", data, size));
    prompter.folder = QString::fromStdString(root + "outer/inner/");
    prompter.asked = 0;
    QString path;
    const bool restored = RestoreReunionFile(path);
    if (!restored && Snapshot(inner) != before)
        __builtin_trap(); // a refused restore changed the folder
    if (restored && !IsTheArchivesReunion(inner, path, prompter.zip.toStdString()))
        __builtin_trap(); // the folder is neither as before nor the archive's reunion file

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
