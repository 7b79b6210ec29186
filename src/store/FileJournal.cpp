#include "store/FileJournal.h"

#include "platform/xbase/BinaryFile.h"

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

// Writes data to a new file at path, synced; the descriptor stays open (and
// locked) for the caller, -1 when the file could not be written whole.
int WriteLockedFile(const QString& path, const QByteArray& data)
{
    const int fd = ::open(Encoded(path).constData(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, static_cast<size_t>(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ::close(fd);
            return -1;
        }
        done += n;
    }
    if (::fsync(fd) != 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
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

QByteArray CFileJournal::Text(State state) const
{
    QByteArray text = QByteArray(kMagic) + '\n';
    text += QByteArray("kind ") + KindWord(m_kind) + '\n';
    text += "reunion " + m_header.toUtf8() + '\n';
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
    const int fd = WriteLockedFile(next, Text(state));
    if (fd < 0) {
        QFile::remove(next);
        return Fail(JournalName(m_header));
    }
    Step(QStringLiteral("place journal ") + StateWord(state));
    if (std::rename(Encoded(next).constData(), Encoded(journal).constData()) != 0) {
        ::close(fd);
        QFile::remove(next);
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
    for (const QString& name : m_scratch)
        ok = Remove(name) && ok;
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
    m_failed.clear();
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
    return true;
}

// Reads a journal left in a folder and settles it.
struct JournalRecovery {
    static bool Parse(const QByteArray& text, CFileJournal& journal)
    {
        const QList<QByteArray> lines = text.split('\n');
        if (lines.size() < 2 || lines.front() != kMagic)
            return false;
        bool ended = false;
        bool stated = false;
        for (const QByteArray& line : lines.mid(1)) {
            const qsizetype space = line.indexOf(' ');
            const QByteArray word = space < 0 ? line : line.left(space);
            const QString rest = space < 0 ? QString() : QString::fromUtf8(line.mid(space + 1));
            const QStringList pair = rest.split(QLatin1Char('\t'));
            if (word == "end") {
                ended = true;
                break;
            }
            if (word == "kind") {
                journal.m_kind = ValueOf(kKindWords, rest);
            } else if (word == "reunion") {
                journal.m_header = rest;
            } else if (word == "target") {
                journal.m_target = rest;
            } else if (word == "state") {
                stated = true;
                journal.m_state = ValueOf(kStateWords, rest);
            } else if (word == "move" && pair.size() == 2) {
                journal.AddMove(pair[0], pair[1]);
            } else if (word == "keep" && pair.size() == 2) {
                journal.AddKeep(pair[0], pair[1]);
            } else if (word == "scratch") {
                journal.AddScratch(rest);
            } else {
                return false;
            }
        }
        // Every name stays inside the folder.
        const auto plain = [](const QString& name) {
            return name.isEmpty()
                || (!name.contains(QLatin1Char('/')) && name != QLatin1String("..")
                    && name != QLatin1String("."));
        };
        bool names = plain(journal.m_header) && !journal.m_header.isEmpty() && plain(journal.m_target);
        for (const CFileJournal::Move& m : journal.m_moves)
            names = names && plain(m.from) && plain(m.to) && !m.from.isEmpty() && !m.to.isEmpty();
        for (const CFileJournal::Keep& k : journal.m_keeps)
            names = names && plain(k.live) && !k.live.isEmpty() && plain(k.copy);
        for (const QString& s : journal.m_scratch)
            names = names && plain(s) && !s.isEmpty();
        return ended && stated && names;
    }

    // Settles the journal file name of folder unless a running program
    // holds it; nullopt-like false in outcome.settled with no failure when
    // it is held.
    static bool Recover(const QString& folder, const QString& name, JournalOutcome& outcome)
    {
        const QString path = folder + name;
        for (int attempt = 0; attempt < 3; ++attempt) {
            const int fd = ::open(Encoded(path).constData(), O_RDWR | O_CLOEXEC);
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
            QFile file;
            QByteArray text;
            if (file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
                text = file.readAll();
            file.close();
            const QString headerName = name.mid(1, name.size() - 1 - kJournalExt.size());
            CFileJournal journal(folder, headerName, CFileJournal::Kind::Import);
            outcome.headerName = headerName;
            if (!Parse(text, journal) || journal.m_header != headerName) {
                ::close(fd);
                outcome.failedFile = path;
                return true;
            }
            journal.m_lockFd = fd;
            journal.m_begun = true;
            outcome.kind = journal.m_kind;
            outcome.state = journal.m_state;
            outcome.target = journal.m_target;
            outcome.settled = journal.Settle();
            outcome.failedFile = journal.FailedFile();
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
    // the journal; that state never counted.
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

QString JournalOutcomeText(const JournalOutcome& outcome)
{
    const QString name = outcome.headerName;
    if (!outcome.settled) {
        return QStringLiteral("An operation on the reunion file %1 was stopped before it finished, and it "
                              "could not be finished or undone now: %2 could not be changed.\n\n"
                              "It will be tried again when the file is opened next.")
            .arg(name, outcome.failedFile);
    }
    const bool forward = outcome.state == CFileJournal::State::Forward;
    switch (outcome.kind) {
    case CFileJournal::Kind::Restore:
        return forward
            ? QStringLiteral("The restore of the reunion file %1 from a backup was stopped before "
                             "it finished. It has now been finished: the reunion file is the one "
                             "of the backup.")
                  .arg(name)
            : QStringLiteral("The restore of the reunion file %1 from a backup was stopped before "
                             "it finished. Nothing of the backup was kept: the folder is as it was "
                             "before the restore.")
                  .arg(name);
    case CFileJournal::Kind::Rename:
        return forward ? QStringLiteral("Renaming the reunion file %1 to %2 was stopped before it finished. "
                                        "It has now been finished: the reunion file is %2.")
                             .arg(name, outcome.target)
                       : QStringLiteral("Renaming the reunion file %1 to %2 was stopped before it finished. "
                                        "It has been undone: the reunion file keeps the name %1.")
                             .arg(name, outcome.target);
    case CFileJournal::Kind::Import:
        return forward ? QStringLiteral("A GEDCOM import into the reunion file %1 was stopped after it had "
                                        "finished its work; everything it imported is kept.")
                             .arg(name)
                       : QStringLiteral("A GEDCOM import into the reunion file %1 was stopped before it "
                                        "finished. Nothing from the GEDCOM file was kept: the reunion file "
                                        "is as it was before the import.")
                             .arg(name);
    case CFileJournal::Kind::Copy:
        return forward
            ? QStringLiteral("Copying a reunion file to %1 was stopped before it finished. It has now "
                             "been finished: %1 is a whole copy.")
                  .arg(name)
            : QStringLiteral("Copying a reunion file to %1 was stopped before it finished. What had "
                             "been copied has been removed; %1 was not made.")
                  .arg(name);
    case CFileJournal::Kind::DeleteFamily:
        return forward ? QStringLiteral("Deleting a family from the reunion file %1 was stopped after it had "
                                        "finished its work; the family and its members are deleted.")
                             .arg(name)
                       : QStringLiteral("Deleting a family from the reunion file %1 was stopped before it "
                                        "finished. It has been undone: the family, its members and their "
                                        "tasks are all there.")
                             .arg(name);
    }
    return QString();
}
