// The GEDCOM import: the input is a GEDCOM file, imported whole into a new,
// empty reunion file (people, families, names, dates, addresses, notes and
// the links between them).

#include "FuzzSupport.h"

#include "gedcom/CGedcomImport.h"
#include "gedcom/CGedcomUi.h"
#include "platform/desktop/PrivateTempFolder.h"
#include "store/ReunionFile.h"
#include "store/ReunionHeader.h"
#include "store/StoreGlobals.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

void ResetEngine()
{
    code4initUndo(g_code4);
    code4init(g_code4);
    g_code4.collatingSequence = Collate4::general;
    g_code4.errorHandler = [](int, long, const std::string&) {};
    g_ReunionHeader = REUNIONHEADER {};
    g_szReunionDir.clear();
    g_szReunionName.clear();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // An empty reunion file made once; each input gets a fresh copy.
    static QTemporaryDir empty;
    static PrivateTempFolder* work = nullptr; // the work tables' folder
    static const bool ready = [] {
        kffuzz::EnsureQtApplication();
        work = new PrivateTempFolder; // kept to the end: the import's own tables go there
        if (!work->isValid())
            std::abort();
        ResetEngine();
        if (!empty.isValid() || !CreateReunionFile(empty.filePath(QStringLiteral("REUNION.KFX"))))
            std::abort();
        ResetEngine();
        return true;
    }();
    (void)ready;
    kffuzz::ClearFolder();
    const QString folder = QString::fromStdString(kffuzz::Folder());
    for (const QString& name : QDir(empty.path()).entryList(QDir::Files))
        if (!QFile::copy(empty.filePath(name), folder + name))
            std::abort();
    if (!OpenReunionFile(folder + QStringLiteral("REUNION.KFX")))
        std::abort();
    const QString ged = QString::fromStdString(kffuzz::WriteFile("FAMILY.GED", data, size));
    {
        CSilentGedcomUi ui;
        CGedcomImport importer(ui);
        (void)importer.Import(ged);
    }
    ResetEngine();
    return 0;
}
