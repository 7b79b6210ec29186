#include "store/FileJournal.h"

#include "platform/files/CScratchFile.h"
#include "platform/xbase/BinaryFile.h"
#include "util/PathUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace {

const char kMagic[] = "KINFOLD JOURNAL 1";
const QString kJournalExt = QStringLiteral(".kfj");
const QString kStateFileExt = QStringLiteral(".new");

std::function<void(const QString&)>& StepHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

QByteArray Encoded(const QString& path)
{
    return QFile::encodeName(path);
}

bool Exists(const QString& path)
{
    struct stat st { };
    return ::lstat(Encoded(path).constData(), &st) == 0;
}

bool SyncFolder(const QString& folder)
{
    return xbase::syncFolderOf(Encoded(folder + QStringLiteral("x")).toStdString());
}

// The folder as the journal names it: its canonical path (links resolved),
// so the same folder reached by another path is still the same.
QString CanonicalFolder(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return WithTrailingSlash(canonical.isEmpty() ? QDir::cleanPath(folder) : canonical);
}

// A lock on the folder itself, held while a journal's next state file is
// made and locked, and while the files that killed runs left are swept:
// the sweep never meets a state file that is made but not locked yet.  On a
// file system without locks the folder is not locked.
class CFolderLock {
public:
    explicit CFolderLock(const QString& folder)
        : m_fd(::open(Encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (m_fd < 0)
            return;
        int rc = 0;
        while ((rc = ::flock(m_fd, LOCK_EX)) != 0 && errno == EINTR) { }
    }
    ~CFolderLock()
    {
        if (m_fd >= 0)
            ::close(m_fd); // releases the lock
    }
    CFolderLock(const CFolderLock&) = delete;
    CFolderLock& operator=(const CFolderLock&) = delete;

private:
    int m_fd;
};

// How the journal file spells a kind or a state.  The first entry of each
// table is what a word the table does not hold reads as.
template <class Value> struct Spelling {
    Value value;
    const char* word;
};

constexpr Spelling<CFileJournal::Kind> kKindWords[] = {
    { CFileJournal::Kind::Import, "import" },
    { CFileJournal::Kind::Restore, "restore" },
    { CFileJournal::Kind::Rename, "rename" },
    { CFileJournal::Kind::Copy, "copy" },
    { CFileJournal::Kind::DeleteFamily, "delete family" },
};

constexpr Spelling<CFileJournal::State> kStateWords[] = {
    { CFileJournal::State::Open, "open" },
    { CFileJournal::State::Forward, "forward" },
    { CFileJournal::State::Backward, "backward" },
};

template <class Value, std::size_t N> const char* WordOf(const Spelling<Value> (&words)[N], Value value)
{
    for (const Spelling<Value>& each : words)
        if (each.value == value)
            return each.word;
    return words[0].word;
}

template <class Value, std::size_t N> Value ValueOf(const Spelling<Value> (&words)[N], const QString& word)
{
    for (const Spelling<Value>& each : words)
        if (word == QLatin1String(each.word))
            return each.value;
    return words[0].value;
}

const char* KindWord(CFileJournal::Kind kind)
{
    return WordOf(kKindWords, kind);
}

const char* StateWord(CFileJournal::State state)
{
    return WordOf(kStateWords, state);
}

// Makes a new file at path and locks it before anything else can see it
// unlocked (under the folder's lock, which the sweep of state files takes
// too).  A file of that name that a killed run left (nobody holds its lock)
// is replaced; one that a running program holds is not.  The locked
// descriptor, or -1.
int CreateLockedFile(const QString& folder, const QString& path)
{
    CFolderLock folderLock(folder);
    const QByteArray name = Encoded(path);
    const int old = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (old >= 0) {
        const bool dead = ::flock(old, LOCK_EX | LOCK_NB) == 0;
        if (dead)
            ::unlink(name.constData());
        ::close(old);
        if (!dead)
            return -1;
    }
    const int fd = ::open(name.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        ::unlink(name.constData());
        return -1;
    }
    return fd;
}

// Writes data to a new file at path, locked from the moment it exists and
// synced; the descriptor stays open (and locked) for the caller, -1 when
// the file could not be written whole (then it is removed).
int WriteLockedFile(const QString& folder, const QString& path, const QByteArray& data)
{
    const int fd = CreateLockedFile(folder, path);
    if (fd < 0)
        return -1;
    const auto fail = [&] {
        ::close(fd);
        ::unlink(Encoded(path).constData());
        return -1;
    };
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, static_cast<size_t>(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail();
        done += n;
    }
    if (::fsync(fd) != 0)
        return fail();
    return fd;
}

} // namespace

void CFileJournal::SetStepHookForTesting(std::function<void(const QString&)> hook)
{
    StepHook() = std::move(hook);
}

void CFileJournal::Step(const QString& what)
{
    if (StepHook())
        StepHook()(what);
}

QString CFileJournal::JournalName(const QString& headerName)
{
    return QStringLiteral(".") + headerName + kJournalExt;
}

CFileJournal::CFileJournal(const QString& folder, const QString& headerName, Kind kind)
    : m_folder(folder)
    , m_header(headerName)
    , m_kind(kind)
    , m_token(QString::number(QRandomGenerator::global()->generate(), 16))
{
}

CFileJournal::~CFileJournal()
{
    if (m_begun)
        Settle();
    Unlock();
}

void CFileJournal::AddMove(const QString& from, const QString& to)
{
    m_moves.push_back({ from, to });
}

void CFileJournal::AddKeep(const QString& live, const QString& copy)
{
    m_keeps.push_back({ live, copy });
}

void CFileJournal::AddScratch(const QString& name)
{
    m_scratch << name;
}

QString CFileJournal::ScratchNameFor(const QString& name) const
{
    return QStringLiteral(".") + name + QLatin1Char('-') + m_token + QStringLiteral(".kft");
}

QString CFileJournal::ScratchReunionFor(const QString& headerName) const
{
    const QString stem = StripExtension(headerName);
    return QStringLiteral(".") + stem + QLatin1Char('-') + m_token + headerName.mid(stem.size());
}

QByteArray CFileJournal::Text(State state) const
{
    QByteArray text = QByteArray(kMagic) + '\n';
    text += QByteArray("kind ") + KindWord(m_kind) + '\n';
    text += "reunion " + m_header.toUtf8() + '\n';
    text += "folder " + CanonicalFolder(m_folder).toUtf8().toPercentEncoding("/") + '\n';
    if (!m_target.isEmpty())
        text += "target " + m_target.toUtf8() + '\n';
    text += QByteArray("state ") + StateWord(state) + '\n';
    for (const Move& move : m_moves)
        text += "move " + move.from.toUtf8() + '\t' + move.to.toUtf8() + '\n';
    for (const Keep& keep : m_keeps)
        text += "keep " + keep.live.toUtf8() + '\t' + keep.copy.toUtf8() + '\n';
    for (const QString& name : m_scratch)
        text += "scratch " + name.toUtf8() + '\n';
    text += "end\n";
    return text;
}

bool CFileJournal::WriteState(State state)
{
    const QString journal = Path(JournalName(m_header));
    const QString next = journal + kStateFileExt;
    Step(QStringLiteral("write journal ") + StateWord(state));
    const int fd = WriteLockedFile(m_folder, next, Text(state));
    if (fd < 0)
        return Fail(JournalName(m_header));
    Step(QStringLiteral("place journal ") + StateWord(state));
    if (std::rename(Encoded(next).constData(), Encoded(journal).constData()) != 0) {
        ::unlink(Encoded(next).constData());
        ::close(fd);
        return Fail(JournalName(m_header));
    }
    SyncFolder(m_folder);
    Unlock();
    m_lockFd = fd;
    m_state = state;
    return true;
}

void CFileJournal::Unlock()
{
    if (m_lockFd >= 0)
        ::close(m_lockFd);
    m_lockFd = -1;
}

bool CFileJournal::Fail(const QString& name)
{
    if (m_failed.isEmpty())
        m_failed = Path(name);
    return false;
}

bool CFileJournal::Remove(const QString& name)
{
    if (!Exists(Path(name)))
        return true;
    Step(QStringLiteral("remove ") + name);
    if (::unlink(Encoded(Path(name)).constData()) != 0 && errno != ENOENT)
        return Fail(name);
    return true;
}

bool CFileJournal::Rename(const QString& from, const QString& to)
{
    Step(QStringLiteral("rename ") + from + QStringLiteral(" to ") + to);
    if (std::rename(Encoded(Path(from)).constData(), Encoded(Path(to)).constData()) != 0)
        return Fail(from);
    return true;
}

bool CFileJournal::Begin(State state)
{
    if (m_begun)
        return false;
    m_failed.clear();
    if (Exists(Path(JournalName(m_header))))
        return Fail(JournalName(m_header));
    if (!WriteState(state))
        return false;
    m_begun = true;
    return true;
}

bool CFileJournal::SetState(State state)
{
    return m_begun && WriteState(state);
}

bool CFileJournal::TakeCopies()
{
    constexpr qint64 kChunk = 256 * 1024;
    for (const Keep& keep : m_keeps) {
        if (keep.copy.isEmpty())
            continue;
        Step(QStringLiteral("copy ") + keep.live + QStringLiteral(" to ") + keep.copy);
        QFile source(Path(keep.live));
        if (!source.open(QIODevice::ReadOnly))
            return Fail(keep.live);
        // Written through the engine's file layer, so that a disk that runs
        // full here is met as it is by the tables.
        xbase::BinaryFile copy;
        if (copy.create(Encoded(Path(keep.copy)).toStdString(), true, xbase::BinaryFile::Lock::none)
            != xbase::BinaryFile::OpenResult::ok)
            return Fail(keep.copy);
        std::int64_t offset = 0;
        for (;;) {
            const QByteArray chunk = source.read(kChunk);
            if (chunk.isEmpty())
                break;
            if (!copy.writeAt(offset, chunk.constData(), static_cast<std::size_t>(chunk.size())))
                return Fail(keep.copy);
            offset += chunk.size();
        }
        if (source.error() != QFileDevice::NoError || offset != source.size() || !copy.sync())
            return Fail(keep.copy);
    }
    SyncFolder(m_folder);
    return true;
}

bool CFileJournal::ApplyMoves()
{
    for (std::size_t k = 0; k < m_moves.size(); ++k) {
        const Move& move = m_moves[k];
        // Done already: the source is gone, or it holds what a later move
        // put there after this one had moved it.
        bool refilled = false;
        for (std::size_t j = k + 1; j < m_moves.size() && !refilled; ++j)
            refilled = m_moves[j].to == move.from && !Exists(Path(m_moves[j].from));
        if (!Exists(Path(move.from)) || refilled)
            continue;
        // A move never replaces a file: a target taken by something else
        // stops the run before anything is lost.
        if (Exists(Path(move.to)))
            return Fail(move.to);
        if (!Rename(move.from, move.to))
            return false;
    }
    SyncFolder(m_folder);
    return true;
}

bool CFileJournal::RemoveScratch()
{
    bool ok = true;
    for (const QString& name : m_scratch) {
        ok = Remove(name) && ok;
        // A whole-file write of that scratch file that was killed left its
        // own scratch file beside it, which no later write of the name
        // would ever sweep.
        CScratchFile::SweepDead(Path(name));
    }
    for (const Keep& keep : m_keeps)
        ok = (keep.copy.isEmpty() || Remove(keep.copy)) && ok;
    return ok;
}

bool CFileJournal::SettleOpen()
{
    return RemoveScratch();
}

bool CFileJournal::SettleBackward()
{
    bool ok = true;
    for (auto it = m_moves.rbegin(); it != m_moves.rend(); ++it) {
        // A source that is there was never moved (or is back already); the
        // later moves, which may have refilled it, are undone before.
        if (Exists(Path(it->from)) || !Exists(Path(it->to)))
            continue;
        ok = Rename(it->to, it->from) && ok;
    }
    for (const Keep& keep : m_keeps) {
        if (keep.copy.isEmpty())
            ok = Remove(keep.live) && ok;
        else if (Exists(Path(keep.copy)))
            ok = Rename(keep.copy, keep.live) && ok;
    }
    SyncFolder(m_folder);
    return ok && RemoveScratch();
}

bool CFileJournal::Settle()
{
    if (!m_begun)
        return true;
    // What made the operation fail stays named when settling succeeds.
    const QString cause = std::exchange(m_failed, QString());
    bool ok = false;
    switch (m_state) {
    case State::Open:
        ok = SettleOpen();
        break;
    case State::Forward:
        ok = ApplyMoves() && RemoveScratch();
        break;
    case State::Backward:
        ok = SettleBackward();
        break;
    }
    if (!ok)
        return false;
    SyncFolder(m_folder);
    if (!Remove(JournalName(m_header)))
        return false;
    SyncFolder(m_folder);
    Unlock();
    m_begun = false;
    m_failed = cause;
    return true;
}

// Reads a journal left in a folder and settles it.
struct JournalRecovery {
    // Reads text into journal line by line, as far as it can; true when the
    // journal was read whole (every line known, the state given, "end"
    // reached, every name inside the folder).  folder receives the folder
    // it names (empty when it names none, as journals of earlier versions
    // do).
    static bool Parse(const QByteArray& text, CFileJournal& journal, QString& folder, JournalOutcome& outcome)
    {
        const QList<QByteArray> lines = text.split('\n');
        if (lines.size() < 2 || lines.front() != kMagic)
            return false;
        bool ended = false;
        bool stated = false;
        bool known = true;
        for (const QByteArray& line : lines.mid(1)) {
            const qsizetype space = line.indexOf(' ');
            const QByteArray word = space < 0 ? line : line.left(space);
            const QString rest = space < 0 ? QString() : QString::fromUtf8(line.mid(space + 1));
            const QStringList pair = rest.split(QLatin1Char('\t'));
            if (word == "end") {
                ended = true;
                break;
            }
            if (word == "kind" && IsWord(kKindWords, rest)) {
                journal.m_kind = ValueOf(kKindWords, rest);
                outcome.knownKind = true;
            } else if (word == "reunion") {
                journal.m_header = rest;
            } else if (word == "folder") {
                folder = QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(space + 1)));
            } else if (word == "target") {
                journal.m_target = rest;
            } else if (word == "state" && IsWord(kStateWords, rest)) {
                stated = true;
                journal.m_state = ValueOf(kStateWords, rest);
                outcome.knownState = true;
            } else if (word == "move" && pair.size() == 2) {
                journal.AddMove(pair[0], pair[1]);
            } else if (word == "keep" && pair.size() == 2) {
                journal.AddKeep(pair[0], pair[1]);
            } else if (word == "scratch") {
                journal.AddScratch(rest);
            } else {
                known = false;
                break;
            }
        }
        return known && ended && stated && NamesStayInside(journal);
    }

    template <class Value, std::size_t N>
    static bool IsWord(const Spelling<Value> (&words)[N], const QString& word)
    {
        for (const Spelling<Value>& each : words)
            if (word == QLatin1String(each.word))
                return true;
        return false;
    }

    static bool Plain(const QString& name)
    {
        return name.isEmpty()
            || (!name.contains(QLatin1Char('/')) && name != QLatin1String("..")
                && name != QLatin1String("."));
    }

    // Every name stays inside the folder.
    static bool NamesStayInside(const CFileJournal& journal)
    {
        bool names = Plain(journal.m_header) && !journal.m_header.isEmpty() && Plain(journal.m_target);
        for (const CFileJournal::Move& m : journal.m_moves)
            names = names && Plain(m.from) && Plain(m.to) && !m.from.isEmpty() && !m.to.isEmpty();
        for (const CFileJournal::Keep& k : journal.m_keeps)
            names = names && Plain(k.live) && !k.live.isEmpty() && Plain(k.copy);
        for (const QString& s : journal.m_scratch)
            names = names && Plain(s) && !s.isEmpty();
        return names;
    }

    // The hidden files of folder that journal names and that are there,
    // each with what it stands for: a journal that is not used must not
    // leave them unmentioned.
    static QStringList NamedFiles(const QString& folder, const QString& reunion, const CFileJournal& journal)
    {
        QStringList files;
        QStringList seen;
        const auto add = [&](const QString& name, const QString& what) {
            if (name.isEmpty() || !Plain(name) || !name.startsWith(QLatin1Char('.')) || seen.contains(name)
                || !Exists(folder + name))
                return;
            seen << name;
            files << QStringLiteral("%1 (%2)").arg(folder + name, what);
        };
        for (const CFileJournal::Keep& k : journal.m_keeps)
            add(k.copy, QStringLiteral("copy of %1 as it was before").arg(k.live));
        for (const CFileJournal::Move& m : journal.m_moves) {
            if (m.to.startsWith(QLatin1Char('.')))
                add(m.to, QStringLiteral("%1 as it was before, moved aside").arg(m.from));
            else
                add(m.from, QStringLiteral("new %1").arg(m.to));
        }
        for (const QString& name : journal.m_scratch)
            add(name, QStringLiteral("made by the operation"));
        // What a journal cut short no longer names: the hidden copies and
        // scratch files of operations on this reunion file, which carry its
        // stem at the start of their names.
        const QString stem = QStringLiteral(".") + StripExtension(reunion);
        for (const QString& name :
            QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
            if (name.size() > stem.size() && name.startsWith(stem, Qt::CaseInsensitive)
                && (name.endsWith(QLatin1String(".kft")) || name.at(stem.size()) == QLatin1Char('-'))
                && !name.endsWith(kJournalExt) && !name.endsWith(kStateFileExt))
                add(name, QStringLiteral("a copy or scratch file of an operation on %1").arg(reunion));
        }
        return files;
    }

    // A visible name beside the journal for a journal that is set aside.
    static QString AsideName(const QString& folder, const QString& name)
    {
        const QString base = name.mid(1) + QStringLiteral(".ignored");
        QString aside = base;
        for (int n = 2; Exists(folder + aside); ++n)
            aside = base + QLatin1Char('-') + QString::number(n);
        return aside;
    }

    // Settles the journal file name of folder unless a running program
    // holds it; false (no outcome) when it is held or gone.
    static bool Recover(const QString& folder, const QString& name, JournalOutcome& outcome)
    {
        const QString path = folder + name;
        for (int attempt = 0; attempt < 3; ++attempt) {
            // Without waiting: a named pipe under the journal's name would
            // keep the open waiting for a writer.
            const int fd = ::open(Encoded(path).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0)
                return false;
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                ::close(fd); // a running program's journal
                return false;
            }
            // The journal may have been replaced between the open and the
            // lock: only the one under the name counts.
            struct stat held { };
            struct stat named { };
            if (::fstat(fd, &held) != 0 || ::stat(Encoded(path).constData(), &named) != 0
                || held.st_ino != named.st_ino || held.st_dev != named.st_dev) {
                ::close(fd);
                continue;
            }
            // Only a regular file is read; anything else (a named pipe, a
            // device) reads as a damaged journal.
            QFile file;
            QByteArray text;
            if (S_ISREG(held.st_mode) && file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
                text = file.readAll();
            file.close();
            const QString headerName = name.mid(1, name.size() - 1 - kJournalExt.size());
            CFileJournal journal(folder, headerName, CFileJournal::Kind::Import);
            journal.m_header.clear();
            outcome.headerName = headerName;
            outcome.journalFile = path;
            QString namedFolder;
            const bool whole = Parse(text, journal, namedFolder, outcome);
            outcome.kind = journal.m_kind;
            outcome.state = journal.m_state;
            outcome.target = journal.m_target;
            const bool otherReunion = whole && journal.m_header != headerName;
            const bool otherFolder
                = whole && !namedFolder.isEmpty() && namedFolder != CanonicalFolder(folder);
            if (!whole) {
                // Nothing can be told for sure from what is left: no file is
                // touched, and the journal stays for the user to see.
                outcome.verdict = JournalOutcome::Verdict::Damaged;
                outcome.files = NamedFiles(folder, headerName, journal);
                outcome.failedFile = path;
                ::close(fd);
                return true;
            }
            if (otherReunion || otherFolder) {
                // Copied here with the files of another reunion file or
                // folder: it says nothing about the files here.
                outcome.verdict = JournalOutcome::Verdict::Foreign;
                outcome.namedFolder = namedFolder.isEmpty() ? folder : namedFolder;
                outcome.namedReunion = journal.m_header;
                outcome.files = NamedFiles(folder, headerName, journal);
                const QString aside = AsideName(folder, name);
                if (std::rename(Encoded(path).constData(), Encoded(folder + aside).constData()) == 0) {
                    outcome.setAside = folder + aside;
                    outcome.settled = true;
                    SyncFolder(folder);
                } else {
                    outcome.failedFile = path;
                }
                ::close(fd);
                return true;
            }
            journal.m_lockFd = fd;
            journal.m_begun = true;
            outcome.settled = journal.Settle();
            outcome.verdict
                = outcome.settled ? JournalOutcome::Verdict::Settled : JournalOutcome::Verdict::NotSettled;
            outcome.failedFile = outcome.settled ? QString() : journal.FailedFile();
            journal.m_begun = false; // not settled: left for the next open
            return true;
        }
        return false;
    }
};

std::vector<JournalOutcome> RecoverJournals(const QString& folder)
{
    std::vector<JournalOutcome> outcomes;
    const QDir dir(folder);
    const QStringList journals
        = dir.entryList({ QStringLiteral(".*") + kJournalExt }, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : journals) {
        JournalOutcome outcome;
        if (JournalRecovery::Recover(folder, name, outcome))
            outcomes.push_back(outcome);
    }
    // A state change killed before its rename left its next state beside
    // the journal; that state never counted.  A running program locks each
    // such file as it makes it, under the folder's lock taken here too.
    CFolderLock folderLock(folder);
    const QStringList states = dir.entryList(
        { QStringLiteral(".*") + kJournalExt + kStateFileExt }, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : states) {
        const int fd = ::open(Encoded(folder + name).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            QFile::remove(folder + name);
        ::close(fd);
    }
    return outcomes;
}

namespace {

QString OperationName(const JournalOutcome& outcome)
{
    if (!outcome.knownKind)
        return QStringLiteral("an operation");
    switch (outcome.kind) {
    case CFileJournal::Kind::Restore:
        return QStringLiteral("a restore from a backup");
    case CFileJournal::Kind::Rename:
        return QStringLiteral("a rename");
    case CFileJournal::Kind::Import:
        return QStringLiteral("a GEDCOM import");
    case CFileJournal::Kind::Copy:
        return QStringLiteral("a copy of a reunion file");
    case CFileJournal::Kind::DeleteFamily:
        return QStringLiteral("the delete of a family");
    }
    return QStringLiteral("an operation");
}

QString FileList(const QStringList& files)
{
    return QStringLiteral("\n    ") + files.join(QStringLiteral("\n    "));
}

QString DamagedText(const JournalOutcome& outcome)
{
    QString text
        = QStringLiteral("The reunion file %1 cannot be opened yet: %2 on it was stopped before it finished, "
                         "and the journal it left, %3, is damaged, so Kinfold cannot tell how to "
                         "finish or undo it. Nothing was changed.")
              .arg(outcome.headerName, OperationName(outcome), outcome.journalFile);
    if (outcome.knownState) {
        text += outcome.state == CFileJournal::State::Forward
            ? QStringLiteral(" The journal says the operation had done its work.")
            : QStringLiteral(" The journal says the operation had not done its work.");
    }
    if (!outcome.files.isEmpty())
        text += QStringLiteral("\n\nThe journal names these files, kept hidden in the folder:")
            + FileList(outcome.files);
    text
        += QStringLiteral("\n\nTo open the reunion file as it was before, put each copy named above in place "
                          "of the file it is a copy of and delete the journal; or delete the journal and "
                          "restore the reunion file from a backup. Once the journal is gone the file "
                          "opens as its files stand.");
    return text;
}

QString ForeignText(const JournalOutcome& outcome)
{
    QString text
        = QStringLiteral("The journal %1 of %2 was found beside the reunion file %3, but it was written for "
                         "the reunion file %4 in the folder %5, and was probably copied here with the files. "
                         "It was not used; nothing was changed.")
              .arg(outcome.journalFile, OperationName(outcome), outcome.headerName, outcome.namedReunion,
                  outcome.namedFolder);
    text += outcome.setAside.isEmpty()
        ? QStringLiteral(" It could not be set aside: delete it to open the reunion file.")
        : QStringLiteral(" It was set aside as %1.").arg(outcome.setAside);
    if (!outcome.files.isEmpty())
        text += QStringLiteral("\n\nIt names these hidden files of this folder, which were left as they are:")
            + FileList(outcome.files);
    return text;
}

// What the settling of a killed run of each kind did: done when it was
// finished, undone when it was taken back; %1 is the reunion file, %2 a
// rename's new name.
struct SettledTexts {
    CFileJournal::Kind kind;
    const char* done;
    const char* undone;
};

constexpr SettledTexts kSettledTexts[] = {
    { CFileJournal::Kind::Restore,
        "The restore of the reunion file %1 from a backup was stopped before it finished. It has "
        "now been finished: the reunion file is the one of the backup.",
        "The restore of the reunion file %1 from a backup was stopped before it finished. Nothing "
        "of the backup was kept: the folder is as it was before the restore." },
    { CFileJournal::Kind::Rename,
        "Renaming the reunion file %1 to %2 was stopped before it finished. It has now been "
        "finished: the reunion file is %2.",
        "Renaming the reunion file %1 to %2 was stopped before it finished. It has been undone: "
        "the reunion file keeps the name %1." },
    { CFileJournal::Kind::Import,
        "A GEDCOM import into the reunion file %1 was stopped after it had finished its work; "
        "everything it imported is kept.",
        "A GEDCOM import into the reunion file %1 was stopped before it finished. Nothing from "
        "the GEDCOM file was kept: the reunion file is as it was before the import." },
    { CFileJournal::Kind::Copy,
        "Copying a reunion file to %1 was stopped before it finished. It has now been finished: "
        "%1 is a whole copy.",
        "Copying a reunion file to %1 was stopped before it finished. What had been copied has "
        "been removed; %1 was not made." },
    { CFileJournal::Kind::DeleteFamily,
        "Deleting a family from the reunion file %1 was stopped after it had finished its work; "
        "the family and its members are deleted.",
        "Deleting a family from the reunion file %1 was stopped before it finished. It has been "
        "undone: the family, its members and their tasks are all there." },
};

} // namespace

QString JournalOutcomeText(const JournalOutcome& outcome)
{
    const QString name = outcome.headerName;
    if (outcome.verdict == JournalOutcome::Verdict::Damaged)
        return DamagedText(outcome);
    if (outcome.verdict == JournalOutcome::Verdict::Foreign)
        return ForeignText(outcome);
    if (!outcome.settled) {
        return QStringLiteral("An operation on the reunion file %1 was stopped before it finished, and it "
                              "could not be finished or undone now: %2 could not be changed.\n\n"
                              "It will be tried again when the file is opened next.")
            .arg(name, outcome.failedFile);
    }
    const bool forward = outcome.state == CFileJournal::State::Forward;
    for (const SettledTexts& texts : kSettledTexts) {
        if (texts.kind != outcome.kind)
            continue;
        const QString text = QString::fromLatin1(forward ? texts.done : texts.undone);
        return outcome.kind == CFileJournal::Kind::Rename ? text.arg(name, outcome.target) : text.arg(name);
    }
    return QString();
}
