#include "store/Backup.h"

#include "platform/zip/CZipReader.h"
#include "platform/zip/CZipWriter.h"
#include "store/CProgressScope.h"
#include "store/CStorePrompter.h"
#include "store/RestorePlan.h"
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

// Moves every pending file into place.  A file of the same name in another
// case is removed afterwards, so the folder holds one copy of each file.
bool Commit(std::vector<PendingFile>& pending)
{
    // Should the program end half way, an old index must not stand beside a
    // restored table as if it matched it: the indexes about to be replaced
    // are marked for a rebuild first, and are moved in last.
    const auto isIndex = [](const PendingFile& file) {
        return file.finalPath.endsWith(QStringLiteral(".CDX"), Qt::CaseInsensitive);
    };
    std::stable_partition(pending.begin(), pending.end(), [&](const PendingFile& f) { return !isIndex(f); });
    for (const PendingFile& file : pending) {
        const QString existing = FindFileNoCase(file.finalPath);
        if (isIndex(file) && QFileInfo(existing).isFile())
            i4markStale(QFile::encodeName(existing).toStdString());
    }
    bool ok = true;
    for (PendingFile& file : pending) {
        const QString existing = FindFileNoCase(file.finalPath);
        file.temp->close();
        const QByteArray from = QFile::encodeName(file.temp->fileName());
        const QByteArray to = QFile::encodeName(file.finalPath);
        if (std::rename(from.constData(), to.constData()) != 0) {
            ok = false;
            continue;
        }
        file.temp->setAutoRemove(false);
        if (existing != file.finalPath && QFileInfo(existing).isFile())
            QFile::remove(existing);
    }
    return ok;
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

    if (QFileInfo(FindFileNoCase(folder + headerName)).isFile()) {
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
    const bool committed = Commit(pending);
    progress.Close();
    if (!committed || plan.skippedMembers())
        Tell(kMsgNotFullyRestored);
    if (!QFileInfo(folder + headerName).isFile())
        return false;
    path = folder + headerName;
    g_szPath = path;
    return true;
}
