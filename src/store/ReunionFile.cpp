#include "store/ReunionFile.h"

#include "store/Backup.h"
#include "store/CProgressScope.h"
#include "store/CStorePrompter.h"
#include "store/CTableOpen.h"
#include "store/FileJournal.h"
#include "store/ReunionFileError.h"
#include "store/ReunionHeader.h"
#include "store/ReunionLock.h"
#include "store/ReunionNames.h"
#include "store/ReunionPaths.h"
#include "store/StoreGlobals.h"
#include "store/StoreTexts.h"
#include "store/TableOfLetter.h"
#include "store/TableSchemas.h"
#include "store/TableSupport.h"
#include "util/Cp1252.h"
#include "util/ErrorReporter.h"
#include "util/FileCopy.h"
#include "util/PathUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <functional>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr int kTableCount = 6;

// The open-file state, kept so that a failed operation can put it back.
struct ReunionState {
    QString dir;
    QString name;
    REUNIONHEADER header;

    static ReunionState Current() { return { g_szReunionDir, g_szReunionName, g_ReunionHeader }; }
    void Restore() const
    {
        g_szReunionDir = dir;
        g_szReunionName = name;
        g_ReunionHeader = header;
    }
};

QString AbsolutePath(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString TitleWith(const QString& name)
{
    return QString::fromLatin1(kProductName) + QStringLiteral(" - ") + name;
}

void ShowNameExists()
{
    StoreMessage message;
    message.text = QString::fromLatin1(kMsgNameExists);
    StorePrompter().Ask(message);
}

// The name a file of the reunion headerName gets under newHeaderName: the
// header becomes newHeaderName, a table file keeps its letter and extension
// as found on disk and takes the new stem.
QString RenamedFileName(
    const QString& fileName, const QString& headerName, const QString& newHeaderName, bool isHeader)
{
    if (isHeader)
        return newHeaderName;
    const qsizetype stemLength = StripExtension(headerName).size();
    return StripExtension(newHeaderName) + fileName.mid(stemLength);
}

struct FileMove {
    QString from;
    QString to;
};

// Tells which table an operation failed on.
void ShowTableFailed(const char* text, char letter)
{
    StoreMessage message;
    message.text = QString::fromLatin1(text) + QStringLiteral("\n\n")
        + FindFileNoCase(GetTablePath(letter) + QStringLiteral(".DBF"));
    StorePrompter().Ask(message);
}

// Runs step on every table in creation order under a progress window with
// the caption, telling of each table it fails on with failText and going on
// with the next; true when it succeeded on every table.
bool StepEveryTable(const char* caption, const char* failText, const std::function<bool(char)>& step)
{
    CProgressScope progress(QString::fromLatin1(caption), kTableCount);
    bool ok = true;
    int done = 0;
    for (const char letter : kCreateOrder) {
        if (!step(letter)) {
            ok = false;
            ShowTableFailed(failText, letter);
        }
        progress.SetPos(++done);
    }
    return ok;
}

// The 19 files of a reunion: each as found in any case, or under the name
// the program gives it when missing.
QStringList AllReunionFiles(const QString& folder, const QString& headerName)
{
    QStringList files { FindFileNoCase(folder + headerName) };
    for (const char letter : kFileOrder) {
        const QString stem = TablePathFor(folder, headerName, letter);
        for (const std::string_view ext : kTableExtensions)
            files << FindFileNoCase(
                stem + QLatin1Char('.') + QLatin1String(ext.data(), static_cast<qsizetype>(ext.size())));
    }
    return files;
}

// Tells that the reunion file keeps its old name because file could not
// be renamed; stuck names a file that could not be put back yet.
void ShowRenameFailed(const QString& file, const QString& oldName, const QString& stuck = QString())
{
    StoreMessage message;
    message.text = stuck.isEmpty()
        ? QStringLiteral("The reunion file could not be given the new name: %1 could not be renamed.\n\n"
                         "It keeps the name %2.")
              .arg(file, oldName)
        : QStringLiteral("The reunion file could not be given the new name: %1 could not be renamed, and %2 "
                         "could not be put back yet.\n\nIt gets the name %3 back when it is opened next.")
              .arg(file, stuck, oldName);
    StorePrompter().Ask(message);
}

// Records why the reunion file headerName in folder could not be opened.
void NoteOpenFailure(const QString& folder, const QString& headerName)
{
    const QString header = FindFileNoCase(folder + headerName);
    QFile file(header);
    if (!QFileInfo::exists(header)) {
        SetReunionFileError(ReunionFileError::HeaderMissing, header);
        return;
    }
    // Not opened here: a named pipe would keep the open waiting.
    if (!QFileInfo(header).isFile()) {
        SetReunionFileError(ReunionFileError::HeaderNotAFile, header);
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        SetReunionFileError(ReunionFileError::HeaderUnreadable, header, file.errorString());
        return;
    }
    if (file.size() < static_cast<qint64>(kReunionHeaderSize) || g_ReunionHeader.nValid == 0) {
        SetReunionFileError(ReunionFileError::HeaderDamaged, header);
        return;
    }
    for (const char letter : kCreateOrder) {
        const QString dbf = TablePathFor(folder, headerName, letter) + QStringLiteral(".DBF");
        if (!QFileInfo(FindFileNoCase(dbf)).isFile()) {
            SetReunionFileError(ReunionFileError::TableMissing, dbf);
            return;
        }
    }
    SetReunionFileError(ReunionFileError::HeaderUnreadable, header);
}

// Records why writing the new reunion file's file failed.
void NoteCreateFailure(const QString& folder, const QString& file)
{
    const QFileInfo dir(folder);
    if (!dir.isDir() || !dir.isWritable())
        SetReunionFileError(ReunionFileError::FolderNotWritable, folder);
    else
        SetReunionFileError(ReunionFileError::WriteFailed, file);
}

// The first of the folder and the existing files of the reunion file
// headerName that cannot be changed (a read-only file system, folder or
// file), with the system's reason; false when all can.
bool FindUnchangeable(const QString& folder, const QString& headerName, QString& file, QString& why)
{
    const auto unchangeable = [&](const QString& path) {
        if (::access(QFile::encodeName(path).constData(), W_OK) == 0)
            return false;
        const int err = errno;
        file = path;
        why = err == EROFS ? QStringLiteral("read-only file system")
                           : QString::fromLocal8Bit(std::strerror(err));
        return true;
    };
    if (unchangeable(folder))
        return true;
    for (const QString& path : ExistingReunionFiles(folder, headerName)) {
        if (unchangeable(path))
            return true;
    }
    return false;
}

// Settles what a pack, index rebuild or memo compression that was killed
// left beside the tables of the reunion file headerName, and removes the
// files that the engine then declares dead.  A memo compression's new memo
// file is finished into place or dropped by the engine's own recovery, never
// swept before it.  Called with the reunion file's lock held, so no running
// program is packing it.
void RemoveDeadPackFiles(const QString& folder, const QString& headerName)
{
    for (const char letter : kFileOrder) {
        const QString dbf = FindFileNoCase(TablePathFor(folder, headerName, letter) + QStringLiteral(".DBF"));
        std::vector<std::string> dead;
        // A compression that cannot be settled now keeps its files; the
        // table's open tries again and says why.
        if (!d4settleLeftovers(EnginePath(dbf), dead))
            continue;
        for (const std::string& file : dead)
            QFile::remove(QFile::decodeName(QByteArray::fromStdString(file)));
    }
}

bool AllDbfFilesExist(const QString& folder, const QString& headerName)
{
    for (const char letter : kCreateOrder) {
        if (!QFileInfo(FindFileNoCase(TablePathFor(folder, headerName, letter) + QStringLiteral(".DBF")))
                 .isFile())
            return false;
    }
    return true;
}

template <class Table> bool PackTable(Table& table)
{
    CTableOpen<Table> open(table);
    if (!open)
        return false;
    const bool packed = table.pack() >= 0 && table.memoCompress() >= 0;
    return open.Close() >= 0 && packed;
}

bool PackTableOf(char letter)
{
    return WithTableOf(
        letter, [](auto& table) { return PackTable(table); }, false);
}

// Switches the context's automatic index opening, open-error reports and
// safety off for its lifetime.
class CRebuildSettings {
public:
    CRebuildSettings()
        : m_autoOpen(g_code4.autoOpen)
        , m_errOpen(g_code4.errOpen)
        , m_safety(g_code4.safety)
    {
        g_code4.autoOpen = false;
        g_code4.errOpen = false;
        g_code4.safety = false;
    }
    ~CRebuildSettings()
    {
        g_code4.autoOpen = m_autoOpen;
        g_code4.errOpen = m_errOpen;
        g_code4.safety = m_safety;
    }
    CRebuildSettings(const CRebuildSettings&) = delete;
    CRebuildSettings& operator=(const CRebuildSettings&) = delete;

private:
    bool m_autoOpen;
    bool m_errOpen;
    bool m_safety;
};

// The tables of the open reunion file know their tag lists: an index that
// the engine finds missing, damaged or not closed cleanly is rebuilt from
// them, and the status bar says so.
void InstallIndexRepair()
{
    g_code4.knownTags = [](const std::string& dbfPath, std::vector<TAG4INFO>& tags) {
        return !g_szReunionName.isEmpty() && TagsOfTableFile(dbfPath, tags);
    };
    g_code4.indexRebuilt
        = [](const std::string&) { StorePrompter().ShowStatus(QString::fromLatin1(kMsgIndexRebuilt)); };
}

// Builds the production index of the open reunion file's table letter anew
// from its tag list; the context's settings are those of a rebuild.
bool RebuildTableIndex(char letter)
{
    DATA4* table = d4open(g_code4, EnginePath(GetTablePath(letter)));
    if (table == nullptr)
        return false;
    const bool built = i4create(table, std::string(), TableTags(letter)) >= 0;
    return d4close(table) >= 0 && built;
}

// Keeps the engine's error reports and open-error reports off for its
// lifetime: what it finds wrong is mended, not reported.
class CQuietEngine {
public:
    CQuietEngine()
        : m_handler(std::move(g_code4.errorHandler))
        , m_errOpen(g_code4.errOpen)
    {
        g_code4.errorHandler = [](int, long, const std::string&) {};
        g_code4.errOpen = false;
    }
    ~CQuietEngine()
    {
        g_code4.errorHandler = std::move(m_handler);
        g_code4.errOpen = m_errOpen;
        g_code4.errorCode = 0;
    }
    CQuietEngine(const CQuietEngine&) = delete;
    CQuietEngine& operator=(const CQuietEngine&) = delete;

private:
    ErrorHandler4 m_handler;
    bool m_errOpen;
};

// The records of the open table that a tag with filter holds (every tag of
// the reunion's tables leaves deleted records out); -1 when one cannot be read.
long RecordsForFilter(DATA4* table, const std::string& filter)
{
    if (filter.empty())
        return d4recCount(table);
    d4tagSelect(table, nullptr);
    long live = 0;
    int rc = d4top(table);
    for (; rc == r4success; rc = d4skip(table, 1))
        live += d4deleted(table) ? 0 : 1;
    return rc < 0 ? -1 : live;
}

// The entries of the tag, walked from the top; -1 when one names a record
// that cannot be read, or a record marked deleted that its filter leaves out.
long TagEntries(DATA4* table, TAG4* tag, bool leavesOutDeleted)
{
    d4tagSelect(table, tag);
    long entries = 0;
    int rc = d4top(table);
    for (; rc == r4success; rc = d4skip(table, 1)) {
        if (leavesOutDeleted && d4deleted(table))
            return -1;
        ++entries;
    }
    return rc < 0 ? -1 : entries;
}

// Whether the production index of table letter of the open reunion file
// must be built anew from its tag list.  Another program may write a table
// without a production index or with an index of other tags, and a program
// that does not keep the index up to date leaves it behind the records it
// added, marked deleted or cut off.  A table that does not open at all is
// not reported here; whoever uses it reports that.
bool IndexNeedsBuilding(char letter)
{
    const CQuietEngine quiet;
    DATA4* table = d4open(g_code4, EnginePath(GetTablePath(letter)));
    if (table == nullptr)
        return false;
    QStringList have;
    for (int j = 1; j <= d4numTags(table); ++j)
        have << QString::fromStdString(t4alias(d4tagJ(table, j)));
    bool needs = false;
    for (const TAG4INFO& tag : TableTags(letter))
        needs = needs || !have.contains(QString::fromStdString(tag.name), Qt::CaseInsensitive);
    // One tag holds as many entries as the records it takes, none of them
    // a record it leaves out, or the index lags behind.
    if (!needs && !TableTags(letter).empty()) {
        const TAG4INFO& first = TableTags(letter).front();
        const long expected = RecordsForFilter(table, first.filter);
        needs
            = expected < 0 || TagEntries(table, d4tag(table, first.name), !first.filter.empty()) != expected;
    }
    d4close(table);
    return needs;
}

// Every window selects the tables' tags by name and trusts what they hold:
// a table of the open reunion file whose index lacks a tag or lags behind
// its records gets the index built anew from its tag list.
void BuildStaleIndexes()
{
    bool built = false;
    for (const char letter : kCreateOrder) {
        if (!IndexNeedsBuilding(letter))
            continue;
        CRebuildSettings settings;
        built = RebuildTableIndex(letter) || built;
    }
    if (built)
        StorePrompter().ShowStatus(QString::fromLatin1(kMsgIndexRebuilt));
}

} // namespace

bool HasUnfinishedOperation(const QString& headerPath)
{
    const QString absolute = AbsolutePath(headerPath);
    const QString journal = GetFolder(absolute) + CFileJournal::JournalName(OpenedReunionName(absolute));
    return QFileInfo::exists(FindFileNoCase(journal));
}

ReunionOpenResult TryOpenReunionFile(const QString& path)
{
    InstallIndexRepair();
    const ReunionState kept = ReunionState::Current();
    QString absolute = AbsolutePath(path);
    const QString folder = GetFolder(absolute);

    // A restore, rename or import that was stopped is finished or undone
    // first, and the user is told which; the reunion file is not opened
    // half changed.
    SetReunionFileError(ReunionFileError::None);
    for (const JournalOutcome& outcome : RecoverJournals(folder)) {
        StoreMessage message;
        message.text = JournalOutcomeText(outcome);
        StorePrompter().Ask(message);
        const QString opened = OpenedReunionName(absolute);
        const bool ours = outcome.headerName.compare(opened, Qt::CaseInsensitive) == 0
            || (!outcome.target.isEmpty() && outcome.target.compare(opened, Qt::CaseInsensitive) == 0);
        if (ours && !outcome.settled) {
            SetReunionFileError(outcome.verdict == JournalOutcome::Verdict::Damaged
                    ? ReunionFileError::JournalDamaged
                    : ReunionFileError::Unfinished,
                outcome.failedFile);
            return ReunionOpenResult::Failed;
        }
        // The old name of a finished rename is the new one now.
        if (ours && outcome.kind == CFileJournal::Kind::Rename
            && outcome.state == CFileJournal::State::Forward
            && outcome.headerName.compare(opened, Qt::CaseInsensitive) == 0)
            absolute = folder + outcome.target;
    }
    // A journal of this file that is still there belongs to an operation
    // that another copy of the program is running on it.
    if (HasUnfinishedOperation(absolute)) {
        kept.Restore();
        StoreMessage message;
        message.text = QString::fromLatin1(kMsgOpenElsewhere);
        StorePrompter().Ask(message);
        return ReunionOpenResult::InUse;
    }
    g_szReunionDir = folder;
    g_szReunionName = OpenedReunionName(absolute);

    // A header that cannot be read, or a reunion without its tables, is not
    // opened: the previous file stays the open one.
    g_ReunionHeader = REUNIONHEADER {};
    if (!ReadReunionHeader() || g_ReunionHeader.nValid == 0
        || !AllDbfFilesExist(g_szReunionDir, g_szReunionName)) {
        NoteOpenFailure(g_szReunionDir, g_szReunionName);
        kept.Restore();
        return ReunionOpenResult::Failed;
    }
    // Every window writes to the tables, and the engine's own work (index
    // repair, packing) writes beside them: a reunion file that cannot be
    // changed is said to be so now, not by every window later.
    if (QString file, why; FindUnchangeable(g_szReunionDir, g_szReunionName, file, why)) {
        SetReunionFileError(ReunionFileError::ReadOnly, file, why);
        kept.Restore();
        return ReunionOpenResult::Failed;
    }
    // Another copy of the program has it open: it keeps its next identifiers
    // in memory, so both would hand out the same ones.
    if (OpenReunionLock().Acquire(FindFileNoCase(g_szReunionDir + g_szReunionName))
        == CReunionLock::Result::InUse) {
        kept.Restore();
        StoreMessage message;
        message.text = QString::fromLatin1(kMsgOpenElsewhere);
        StorePrompter().Ask(message);
        return ReunionOpenResult::InUse;
    }
    RemoveDeadPackFiles(g_szReunionDir, g_szReunionName);
    BuildStaleIndexes();
    SetMainTitle(TitleWith(GetStem(g_szReunionName)));
    return ReunionOpenResult::Opened;
}

bool OpenReunionFile(const QString& path)
{
    return TryOpenReunionFile(path) == ReunionOpenResult::Opened;
}

bool CreateReunionFile(const QString& path)
{
    InstallIndexRepair();
    const ReunionState kept = ReunionState::Current();
    const QString absolute = AbsolutePath(path);
    g_szReunionDir = GetFolder(absolute);
    g_szReunionName = TypedReunionName(absolute);

    // Any file of that reunion already there (not only its table R) would
    // make creation fail half way or mix old tables into the new file.
    SetReunionFileError(ReunionFileError::None);
    const QStringList existing = ExistingReunionFiles(g_szReunionDir, g_szReunionName);
    if (const QString problem = ReunionNameProblem(g_szReunionName); !problem.isEmpty()) {
        SetReunionFileError(ReunionFileError::WriteFailed, g_szReunionDir + g_szReunionName, problem);
        kept.Restore();
        return false;
    }
    if (!existing.isEmpty()) {
        SetReunionFileError(ReunionFileError::NameTaken, existing.value(0));
        kept.Restore();
        return false;
    }

    CProgressScope progress(QString::fromLatin1(kCaptionCreating), kTableCount);
    const auto rollBack = [&] {
        progress.Close();
        for (const QString& file : ExistingReunionFiles(g_szReunionDir, g_szReunionName))
            QFile::remove(file);
        kept.Restore();
        return false;
    };

    g_ReunionHeader = REUNIONHEADER {};
    g_ReunionHeader.nValid = 1;
    if (!WriteReunionHeader()) {
        NoteCreateFailure(g_szReunionDir, g_szReunionDir + g_szReunionName);
        return rollBack();
    }

    int step = 0;
    for (const char letter : kCreateOrder) {
        Data4 table;
        const int rc
            = table.create(g_code4, EnginePath(GetTablePath(letter)), TableFields(letter), TableTags(letter));
        if (rc < 0 || !table.isValid() || table.close() < 0) {
            NoteCreateFailure(g_szReunionDir, GetTablePath(letter) + QStringLiteral(".DBF"));
            return rollBack();
        }
        progress.SetPos(++step);
    }

    progress.Close();
    OpenReunionLock().Acquire(FindFileNoCase(g_szReunionDir + g_szReunionName));
    SetMainTitle(TitleWith(g_szReunionName));
    return true;
}

void DeleteReunionFile()
{
    OpenReunionLock().Release();
    for (const QString& file : ExistingReunionFiles(g_szReunionDir, g_szReunionName))
        QFile::remove(file);
    g_ReunionHeader = REUNIONHEADER {};
    g_szReunionDir.clear();
    g_szReunionName.clear();
    SetMainTitle(QString::fromLatin1(kProductName));
}

bool RenameReunionFile(const QString& newName)
{
    const QString oldName = g_szReunionName;
    const QString folder = g_szReunionDir;
    const QString given = GetFileName(newName);
    if (oldName.isEmpty() || given.isEmpty())
        return false;
    const QString newHeader = TypedReunionName(given);
    if (!ReunionNameProblem(newHeader).isEmpty())
        return false;
    if (newHeader == oldName)
        return true;

    // A change of case only finds the file's own files; any other name must
    // be free for every file, as a rename never replaces a file.
    const bool caseOnly
        = StripExtension(newHeader).compare(StripExtension(oldName), Qt::CaseInsensitive) == 0;
    if (!caseOnly && !ExistingReunionFiles(folder, newHeader).isEmpty()) {
        ShowNameExists();
        return false;
    }

    std::vector<FileMove> moves;
    const QStringList files = ExistingReunionFiles(folder, oldName);
    const QString headerPath = FindFileNoCase(folder + oldName);
    for (const QString& file : files) {
        const QString name = GetFileName(file);
        const QString target = folder + RenamedFileName(name, oldName, newHeader, file == headerPath);
        if (target != file)
            moves.push_back({ file, target });
    }

    // All or nothing, also when the program is stopped half way: the
    // journal is decided from the start, so a rename that was stopped is
    // finished at the next open; when one rename fails the ones done are
    // undone, so the reunion is never split across two names.
    CFileJournal journal(folder, oldName, CFileJournal::Kind::Rename);
    journal.SetTarget(newHeader);
    for (const FileMove& move : moves)
        journal.AddMove(GetFileName(move.from), GetFileName(move.to));
    if (!journal.Begin(CFileJournal::State::Forward)) {
        ShowRenameFailed(journal.FailedFile(), oldName);
        return false;
    }
    if (!journal.ApplyMoves()) {
        const QString failed = journal.FailedFile();
        if (!journal.SetState(CFileJournal::State::Backward) || !journal.Settle()) {
            // What could not be put back is put back at the next open.
            ShowRenameFailed(failed, oldName, journal.FailedFile());
            return false;
        }
        ShowRenameFailed(failed, oldName);
        return false;
    }
    journal.Settle();

    g_szReunionName = newHeader;
    SetMainTitle(TitleWith(newHeader));
    return true;
}

bool CopyReunionFile(const QString& path)
{
    const QString absolute = AbsolutePath(path);
    const QString copyDir = GetFolder(absolute);
    const QString copyName = GetFileName(absolute);
    if (!ReunionNameProblem(copyName).isEmpty())
        return false;
    // A copy that was stopped half way is finished or removed first, and
    // the user is told which, so that its name counts as what it is.
    for (const JournalOutcome& outcome : RecoverJournals(copyDir)) {
        StoreMessage message;
        message.text = JournalOutcomeText(outcome);
        StorePrompter().Ask(message);
    }
    if (!ExistingReunionFiles(copyDir, copyName).isEmpty()) {
        ShowNameExists();
        return false;
    }

    // Every one of the 19 files is copied; one that is missing or cannot be
    // copied is reported with its name ("Error copying file") and the copy
    // is not a success.
    QString current;
    const ErrorReporter outer = SetErrorReporter({});
    const auto report = [&outer](const QString& text, const QString& file) {
        const QString named = text + QStringLiteral("\n\n") + file;
        if (outer)
            outer(named);
        else
            qWarning("%s", qUtf8Printable(named));
    };
    SetErrorReporter([&report, &current](const QString& text) { report(text, current); });

    // All or nothing, also when the program is stopped half way: the files
    // are copied under scratch names of a journal in the copy's folder and
    // get their names only once all are there.  A copy that fails, or that
    // is stopped before, leaves nothing under the new name (the next open
    // in that folder removes what a stopped one left); one stopped after is
    // finished there.
    CFileJournal journal(copyDir, copyName, CFileJournal::Kind::Copy);
    struct CopyStep {
        QString source;
        QString scratch; // in the copy's folder
        QString target; // the name it gets there
    };
    std::vector<CopyStep> steps;
    const QString headerPath = FindFileNoCase(g_szReunionDir + g_szReunionName);
    for (const QString& file : AllReunionFiles(g_szReunionDir, g_szReunionName)) {
        const QString target
            = RenamedFileName(GetFileName(file), g_szReunionName, copyName, file == headerPath);
        const QString scratch = journal.ScratchNameFor(target);
        journal.AddScratch(scratch);
        journal.AddMove(scratch, target);
        steps.push_back({ file, scratch, target });
    }
    // A journal that cannot be written is said as the copy that cannot be
    // made: its own name is a hidden file the user never sees.
    const bool begun = journal.Begin();
    if (!begun)
        report(QString::fromLatin1(kFileCopyError), copyDir + copyName);
    bool allCopied = begun;
    for (const CopyStep& step : steps) {
        if (!begun)
            break;
        CFileJournal::Step(QStringLiteral("copy ") + GetFileName(step.source));
        g_szPath = copyDir + step.target;
        current = step.source;
        if (!FileCopy(copyDir + step.scratch, step.source))
            allCopied = false; // said; the others are still tried, and said
    }
    SetErrorReporter(outer);
    if (allCopied && (!journal.SetState(CFileJournal::State::Forward) || !journal.Settle())) {
        allCopied = false;
        report(QString::fromLatin1(kFileCopyError), copyDir + copyName);
    }
    if (begun && !allCopied && journal.state() == CFileJournal::State::Open)
        journal.Settle(); // what was copied goes; what cannot go now goes at the next open
    SetMainTitle(TitleWith(g_szReunionName));
    return allCopied;
}

bool PackReunionFile()
{
    StoreMessage question;
    question.text = QString::fromLatin1(kMsgPackBackup);
    question.buttons = StoreButtons::YesNoCancel;
    question.icon = StoreIcon::Question;
    question.defaultAnswer = StoreAnswer::Yes;
    const StoreAnswer answer = StorePrompter().Ask(question);
    if (answer == StoreAnswer::Cancel)
        return false;
    if (answer == StoreAnswer::Yes)
        BackupReunionFile(); // packing goes on whatever the backup gave

    const bool ok = StepEveryTable(kCaptionPacking, kMsgPackFailed, PackTableOf);
    return RebuildIndexes() && ok;
}

bool RebuildIndexes()
{
    CRebuildSettings settings;
    return StepEveryTable(kCaptionRebuilding, kMsgRebuildFailed, RebuildTableIndex);
}
