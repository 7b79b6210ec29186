#include "store/Backup.h"

#include "platform/zip/CZipReader.h"
#include "platform/zip/CZipWriter.h"
#include "store/CProgressScope.h"
#include "store/CStorePrompter.h"
#include "store/RestorePlan.h"
#include "store/ReunionLock.h"
#include "store/ReunionPaths.h"
#include "store/StoreGlobals.h"
#include "store/StoreTexts.h"
#include "util/PathUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>

#include <cstdio>
#include <sys/stat.h>
#include <memory>
#include <vector>

namespace {

void Tell(const char* text, bool systemModal = false)
{
    StoreMessage message;
    message.text = QString::fromLatin1(text);
    message.systemModal = systemModal;
    StorePrompter().Ask(message);
}

QString AbsolutePath(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// One extracted entry waiting in a temporary file beside its final name.
struct PendingFile {
    std::unique_ptr<QTemporaryFile> temp;
    QString finalPath;
};

// Gives a file written through a temporary file (mode 0600) the mode a new
// file gets under the user's umask.
bool GiveNewFileMode(const QString& path)
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return ::chmod(QFile::encodeName(path).constData(), 0666 & ~mask) == 0;
}

bool RenameFile(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// A name beside path that no file has yet.
QString AsideName(const QString& path)
{
    const QString base = GetFolder(path) + QStringLiteral(".") + GetFileName(path) + QStringLiteral(".old");
    QString name = base;
    for (int i = 1; QFileInfo::exists(name); ++i)
        name = base + QString::number(i);
    return name;
}

// Moves every pending file into place, all or nothing.  The reunion's files
// already in the folder (found in any case) are first moved aside; when any
// step fails, what was placed is removed and they are moved back, so the
// folder holds its earlier files as they were.  On success they are removed,
// so no old file of the reunion is left mixed with the restored ones.
bool Commit(std::vector<PendingFile>& pending, const QStringList& earlier)
{
    struct Aside {
        QString original;
        QString aside;
    };
    // The restored indexes go in last.  Should the program end half way, no
    // index ever stands beside a table it does not match: the earlier files
    // are all aside before the first restored one is placed, and a restored
    // table whose index is not there yet gets it rebuilt when opened.
    std::stable_partition(pending.begin(), pending.end(), [](const PendingFile& f) {
        return !f.finalPath.endsWith(QStringLiteral(".CDX"), Qt::CaseInsensitive);
    });
    std::vector<Aside> moved;
    std::vector<QString> placed;
    const auto undo = [&] {
        for (const QString& file : placed)
            QFile::remove(file);
        for (auto it = moved.rbegin(); it != moved.rend(); ++it)
            RenameFile(it->aside, it->original);
        return false;
    };
    for (const QString& file : earlier) {
        const QString aside = AsideName(file);
        if (!RenameFile(file, aside))
            return undo();
        moved.push_back({ file, aside });
    }
    for (PendingFile& file : pending) {
        file.temp->close();
        if (!GiveNewFileMode(file.temp->fileName()) || !RenameFile(file.temp->fileName(), file.finalPath))
            return undo();
        file.temp->setAutoRemove(false);
        placed.push_back(file.finalPath);
    }
    for (const Aside& a : moved)
        QFile::remove(a.aside);
    return true;
}

} // namespace

bool BackupReunionFile()
{
    StoreFileRequest request;
    request.kind = StoreFileRequest::Kind::Save;
    request.title = QString::fromLatin1(kBackupDialogTitle);
    request.initialFolder = g_szReunionDir;
    request.initialName = SetExtension(g_szReunionName, QStringLiteral("ZIP"));
    request.filter = QString::fromLatin1(kBackupFilter);
    request.defaultExt = QStringLiteral("zip");
    request.overwritePrompt = true;
    const QString chosen = StorePrompter().AskFileName(request);
    if (chosen.isEmpty())
        return false;
    // The dialog asked about the name typed; when the extension makes it
    // another file that exists, ask about that one before it is replaced.
    const QString target = ForceExtension(AbsolutePath(chosen), QStringLiteral("ZIP"));
    const QString existing = FindFileNoCase(target);
    if (target != AbsolutePath(chosen) && QFileInfo(existing).isFile()) {
        StoreMessage replace;
        replace.text = GetFileName(existing) + QStringLiteral(" already exists.\nDo you want to replace it?");
        replace.buttons = StoreButtons::YesNo;
        replace.defaultAnswer = StoreAnswer::No;
        if (StorePrompter().Ask(replace) != StoreAnswer::Yes)
            return false;
    }
    return BackupReunionFileTo(chosen);
}

bool BackupReunionFileTo(const QString& zipPath)
{
    const QString target = ForceExtension(AbsolutePath(zipPath), QStringLiteral("ZIP"));
    g_szPath = target;

    CZipWriter writer;
    for (const QString& file : ExistingReunionFiles(g_szReunionDir, g_szReunionName))
        writer.AddFile(file, GetFileName(file));
    constexpr int kPercent = 100;
    CProgressScope progress(QString::fromLatin1(kCaptionBackingUp), kPercent);
    writer.SetProgress([&progress](double done) { progress.SetPos(static_cast<int>(done * kPercent)); });
    // The archive replaces an older one of the same name only when complete.
    const ZipWriteStatus status = writer.Write(target);
    progress.Close();
    switch (status) {
    case ZipWriteStatus::Ok:
        GiveNewFileMode(target);
        Tell(kMsgBackupDone, true);
        return true;
    case ZipWriteStatus::DiskFull:
        Tell(kMsgDiskFull, true);
        return false;
    case ZipWriteStatus::Error:
        break;
    }
    Tell(kMsgBackupError, true);
    return false;
}

bool RestoreReunionFile(QString& path)
{
    path.clear();
    StoreFileRequest open;
    open.kind = StoreFileRequest::Kind::Open;
    open.title = QString::fromLatin1(kRestoreDialogTitle);
    open.initialName = QStringLiteral("*.zip");
    open.filter = QString::fromLatin1(kBackupFilter);
    open.defaultExt = QStringLiteral("zip");
    open.mustExist = true;
    const QString chosen = StorePrompter().AskFileName(open);
    if (chosen.isEmpty())
        return false;
    const QString zipPath = ForceExtension(AbsolutePath(chosen), QStringLiteral("zip"));

    CZipReader reader;
    if (!reader.Open(zipPath)) {
        Tell(kMsgNotABackup);
        return false;
    }
    const CRestorePlan plan(reader.entries());
    if (!plan.hasHeader()) {
        Tell(kMsgNotABackup);
        return false;
    }
    const QString headerName = plan.headerName();

    // The question is for a folder, so it is asked with a folder chooser.
    StoreFileRequest where;
    where.kind = StoreFileRequest::Kind::Folder;
    where.title = QString::fromLatin1(kRestoreFolderTitle);
    where.initialFolder = g_szReunionDir;
    const QString destination = StorePrompter().AskFileName(where);
    if (destination.isEmpty())
        return false;
    const QString folder = WithTrailingSlash(AbsolutePath(destination));

    const QString existingHeader = FindFileNoCase(folder + headerName);
    if (QFileInfo(existingHeader).isFile()) {
        // Another copy of the program goes on with the files it has open
        // and the identifiers it keeps for them: they are not replaced.
        if (OpenReunionLock().IsHeldElsewhere(existingHeader)) {
            Tell(kMsgOpenElsewhere);
            return false;
        }
        StoreMessage overwrite;
        overwrite.text = QString::fromLatin1(kMsgOverwrite);
        overwrite.buttons = StoreButtons::YesNo;
        overwrite.icon = StoreIcon::Question;
        overwrite.defaultAnswer = StoreAnswer::No;
        if (StorePrompter().Ask(overwrite) != StoreAnswer::Yes)
            return false;
    }

    // Every entry goes to a temporary file in the folder first; the files
    // are moved into place only when all of them were extracted whole, so a
    // damaged archive leaves the existing files as they were.
    std::vector<PendingFile> pending;
    CProgressScope progress(QString::fromLatin1(kCaptionRestoring), static_cast<int>(plan.entries().size()));
    for (const ZipEntryInfo* entry : plan.entries()) {
        const QString fileName = CRestorePlan::FileNameOf(*entry);
        PendingFile file;
        file.temp = std::make_unique<QTemporaryFile>(
            folder + QStringLiteral(".") + fileName + QStringLiteral(".XXXXXX"));
        file.finalPath = folder + fileName;
        if (!file.temp->open() || !reader.ExtractTo(*entry, *file.temp)) {
            progress.Close();
            Tell(kMsgNotFullyRestored);
            return false;
        }
        pending.push_back(std::move(file));
        progress.SetPos(static_cast<int>(pending.size()));
    }
    const bool committed = Commit(pending, ExistingReunionFiles(folder, headerName));
    progress.Close();
    if (!committed) {
        Tell(kMsgNotFullyRestored);
        return false;
    }
    if (plan.skippedMembers())
        Tell(kMsgNotFullyRestored);
    if (!QFileInfo(folder + headerName).isFile())
        return false;
    path = folder + headerName;
    g_szPath = path;
    return true;
}
