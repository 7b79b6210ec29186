#include "store/Backup.h"

#include "platform/zip/CZipReader.h"
#include "platform/zip/CZipWriter.h"
#include "store/CProgressScope.h"
#include "store/CStorePrompter.h"
#include "store/FileJournal.h"
#include "store/RestorePlan.h"
#include "store/ReunionCheck.h"
#include "store/ReunionFile.h"
#include "store/ReunionLock.h"
#include "store/ReunionPaths.h"
#include "store/StoreGlobals.h"
#include "store/StoreTexts.h"
#include "store/TableSchemas.h"
#include "util/PathUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdint>

#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

void TellText(const QString& text, bool systemModal = false)
{
    StoreMessage message;
    message.text = text;
    message.systemModal = systemModal;
    StorePrompter().Ask(message);
}

void Tell(const char* text, bool systemModal = false)
{
    TellText(QString::fromLatin1(text), systemModal);
}

constexpr std::uint64_t kMegabyte = 1024 * 1024;

QString AbsolutePath(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Gives a file written through a temporary file (mode 0600) the mode a new
// file gets under the user's umask.
bool GiveNewFileMode(const QString& path)
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return ::chmod(QFile::encodeName(path).constData(), 0666 & ~mask) == 0;
}

// Writes one archive entry whole into a new file at path, synced, with the
// mode of a new file.
bool ExtractEntry(CZipReader& reader, const ZipEntryInfo& entry, const QString& path)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    const bool written = reader.ExtractTo(entry, out) && out.flush() && ::fsync(out.handle()) == 0;
    out.close();
    return written && GiveNewFileMode(path);
}

// Tells what the settling of journals that killed runs left in folder did.
void TellRecovered(const std::vector<JournalOutcome>& outcomes)
{
    for (const JournalOutcome& outcome : outcomes) {
        StoreMessage message;
        message.text = JournalOutcomeText(outcome);
        StorePrompter().Ask(message);
    }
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
    // Only a whole reunion file replaces the one in the folder: an archive
    // that lacks a table would leave the folder without it.
    if (!plan.isWhole()) {
        TellText(QStringLiteral("The backup was not restored: it does not hold the whole reunion file %1.\n\n"
                                "%2\n\nNothing was changed.")
                     .arg(headerName, plan.problems().join(QLatin1Char('\n'))));
        return false;
    }
    if (plan.totalSize() > kMaxRestoreBytes) {
        TellText(
            QStringLiteral("The backup was not restored: the reunion file %1 in it would take %2 MB, more "
                           "than the %3 MB a restore takes.\n\nNothing was changed.")
                .arg(headerName)
                .arg((plan.totalSize() + kMegabyte - 1) / kMegabyte)
                .arg(kMaxRestoreBytes / kMegabyte));
        return false;
    }

    // The question is for a folder, so it is asked with a folder chooser.
    StoreFileRequest where;
    where.kind = StoreFileRequest::Kind::Folder;
    where.title = QString::fromLatin1(kRestoreFolderTitle);
    where.initialFolder = g_szReunionDir;
    const QString destination = StorePrompter().AskFileName(where);
    if (destination.isEmpty())
        return false;
    const QString folder = WithTrailingSlash(AbsolutePath(destination));
    // What a killed restore, rename or import left in the folder is
    // settled first, so the question is about the files as they stand.
    const std::vector<JournalOutcome> recovered = RecoverJournals(folder);
    TellRecovered(recovered);
    // A journal of this reunion file that could not be settled (or is
    // damaged) stays, and its message said what to do: nothing is written.
    for (const JournalOutcome& outcome : recovered) {
        if (!outcome.settled && outcome.headerName.compare(headerName, Qt::CaseInsensitive) == 0)
            return false;
    }

    // The restore holds the lock of the reunion file it replaces from here
    // to the open that follows it (a journal of it still there is a running
    // operation's): another copy of the program that opens it meanwhile is
    // refused as for a file open elsewhere, and one that has it open (and
    // goes on with the files and identifiers it keeps) refuses the restore.
    CReunionLock oldLock;
    const QString existingHeader = FindFileNoCase(folder + headerName);
    const bool busy = HasUnfinishedOperation(folder + headerName)
        || (QFileInfo(existingHeader).isFile() && !OpenReunionLock().Holds(existingHeader)
            && oldLock.Acquire(existingHeader) == CReunionLock::Result::InUse);
    if (busy) {
        Tell(kMsgOpenElsewhere);
        return false;
    }
    if (QFileInfo(existingHeader).isFile()) {
        StoreMessage overwrite;
        overwrite.text = QString::fromLatin1(kMsgOverwrite);
        overwrite.buttons = StoreButtons::YesNo;
        overwrite.icon = StoreIcon::Question;
        overwrite.defaultAnswer = StoreAnswer::No;
        if (StorePrompter().Ask(overwrite) != StoreAnswer::Yes)
            return false;
    }

    // Every entry goes to a hidden reunion file of the journal's own beside
    // the live one (".SMITH-1f2e.KFX", ".SMITH-1f2eP.DBF", ...), which is
    // checked as the program's open checks a reunion file; the files are
    // moved into place only when all of them were extracted whole and pass,
    // so a damaged archive leaves the existing files as they were.  From
    // the commit point on, a restore that is stopped is finished at the
    // next open; before it, what it had written is removed.
    CFileJournal journal(folder, headerName, CFileJournal::Kind::Restore);
    const QString staged = journal.ScratchReunionFor(headerName);
    const QString liveStem = StripExtension(headerName);
    const QString stagedStem = StripExtension(staged);
    const auto stagedNameOf = [&](const QString& fileName) {
        return fileName.compare(headerName, Qt::CaseInsensitive) == 0
            ? staged
            : stagedStem + fileName.mid(liveStem.size());
    };
    struct Pending {
        const ZipEntryInfo* entry;
        QString scratch;
        QString fileName;
    };
    std::vector<Pending> pending;
    QStringList given;
    for (const ZipEntryInfo* entry : plan.entries()) {
        const QString fileName = CRestorePlan::FileNameOf(*entry);
        pending.push_back({ entry, stagedNameOf(fileName), fileName });
        journal.AddScratch(pending.back().scratch);
        given << fileName.toUpper();
    }
    // The check may build an index the archive lacks, as the open would;
    // it is restored with the rest.  What an index build writes beside it
    // is the journal's too.
    std::vector<Pending> built;
    for (const char letter : kCreateOrder) {
        for (const std::string_view ext : kTableExtensions) {
            const QString fileName = liveStem + QLatin1Char(letter) + QLatin1Char('.')
                + QLatin1String(ext.data(), static_cast<qsizetype>(ext.size()));
            const QString scratch = stagedNameOf(fileName);
            journal.AddScratch(scratch + QStringLiteral(".tmp"));
            if (ext == "CDX" && !given.contains(fileName.toUpper())) {
                journal.AddScratch(scratch);
                built.push_back({ nullptr, scratch, fileName });
            }
        }
    }
    // The reunion's files already in the folder (found in any case) are
    // moved aside first, so that no old file is left mixed with the
    // restored ones; they go once every restored file is in place.
    for (const QString& file : ExistingReunionFiles(folder, headerName)) {
        const QString aside = journal.ScratchNameFor(GetFileName(file) + QStringLiteral(".old"));
        journal.AddScratch(aside);
        journal.AddMove(GetFileName(file), aside);
    }
    // The restored indexes go in last: no index ever stands beside a table
    // it does not match, and a restored table whose index is not there yet
    // gets it rebuilt when opened.
    std::vector<Pending> moves = pending;
    moves.insert(moves.end(), built.begin(), built.end());
    std::stable_partition(moves.begin(), moves.end(),
        [](const Pending& p) { return !p.fileName.endsWith(QStringLiteral(".CDX"), Qt::CaseInsensitive); });
    for (const Pending& p : moves)
        journal.AddMove(p.scratch, p.fileName);

    CProgressScope progress(QString::fromLatin1(kCaptionRestoring), static_cast<int>(plan.entries().size()));
    const auto failed = [&](const QString& why) {
        progress.Close();
        if (!journal.Settle()) {
            TellText(why);
            StoreMessage message;
            message.text
                = QStringLiteral("%1 could not be changed; the folder will be put back as it was when "
                                 "the reunion file is opened next.")
                      .arg(journal.FailedFile());
            StorePrompter().Ask(message);
            return false;
        }
        TellText(why);
        return false;
    };
    const QString notRestored = QString::fromLatin1(kMsgNotFullyRestored);
    if (!journal.Begin())
        return failed(notRestored);
    int extracted = 0;
    for (const Pending& p : pending) {
        CFileJournal::Step(QStringLiteral("extract ") + p.fileName);
        if (!ExtractEntry(reader, *p.entry, folder + p.scratch))
            return failed(notRestored);
        progress.SetPos(++extracted);
    }
    CFileJournal::Step(QStringLiteral("check ") + staged);
    if (const QStringList damaged = CheckReunionFile(folder, staged, headerName); !damaged.isEmpty()) {
        return failed(
            QStringLiteral("The backup was not restored: the reunion file %1 in it is damaged.\n\n%2\n\n"
                           "The folder was left as it was.")
                .arg(headerName, damaged.join(QLatin1Char('\n'))));
    }
    // The restored header is locked before it takes its name, so no other
    // copy can open the restored file before this program does.
    CReunionLock newLock;
    newLock.Acquire(folder + staged);
    if (!journal.SetState(CFileJournal::State::Forward))
        return failed(notRestored);
    if (!journal.ApplyMoves()) {
        journal.SetState(CFileJournal::State::Backward);
        return failed(notRestored);
    }
    // The restore has landed; asides that cannot be removed now go at the
    // next open.
    journal.Settle();
    progress.Close();
    if (!QFileInfo(folder + headerName).isFile())
        return false;
    newLock.HandOver();
    path = folder + headerName;
    g_szPath = path;
    return true;
}
