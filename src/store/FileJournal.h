#pragma once
// All or nothing for an operation that changes several files of a reunion
// file (a restore, a rename, a GEDCOM import, a copy, the delete of a
// family), also when the program is killed half way.
//
// The operation first writes a journal beside the reunion file (a hidden
// file ".NAME.KFX.kfj") naming its reunion file, its folder and every file
// it will touch:
// - moves: files that change their name (from -> to); every target is a
//   name that no file has when the moves begin, or one that an earlier move
//   has freed;
// - kept files: a copy of a live file taken before the operation changes
//   it, so that it can be put back;
// - scratch files: files the operation makes for itself (extracted entries,
//   copies, files moved aside), removed whatever the ending.
// The journal's state says how an interrupted operation ends:
// - Open: nothing live has been touched yet; the scratch files and copies
//   go, the live files stay as they are;
// - Forward (the commit point): the moves are finished, the copies go;
// - Backward: the moves done are undone, every kept file gets its copy
//   back, the scratch files go.
// Each state change replaces the journal in one rename.  The running
// operation holds a lock on its journal, and on each next state from the
// moment its file is made; RecoverJournals, run when a reunion file of the
// folder is opened, settles every journal whose lock nobody holds, that is
// every journal of a run that was killed.  A journal that names another
// folder or another reunion file (copied here with the files) is set aside
// unused, and one that cannot be read whole is left as it is and changes
// nothing; either is told with what it holds.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class CFileJournal {
public:
    enum class Kind { Restore, Rename, Import, Copy, DeleteFamily };
    enum class State { Open, Forward, Backward };

    // A journal for the reunion file headerName in folder (ending with '/').
    CFileJournal(const QString& folder, const QString& headerName, Kind kind);
    // Settles a journal that was begun and not settled yet.
    ~CFileJournal();
    CFileJournal(const CFileJournal&) = delete;
    CFileJournal& operator=(const CFileJournal&) = delete;

    // Entries, named by file name inside the folder; given before Begin.
    void AddMove(const QString& from, const QString& to);
    void AddKeep(const QString& live, const QString& copy);
    void AddScratch(const QString& name);
    // For a rename: the header's new name, so that what was settled can say
    // under which name the reunion file is.
    void SetTarget(const QString& headerName) { m_target = headerName; }

    // A name for a scratch file beside name that belongs to this journal.
    QString ScratchNameFor(const QString& name) const;
    // A hidden header name of this journal's own for a reunion file whose
    // files are made beside the live ones ("SMITH.KFX" gives
    // ".SMITH-1f2e.KFX", its tables ".SMITH-1f2eP.DBF" and so on).
    QString ScratchReunionFor(const QString& headerName) const;

    // Writes the journal in state (Open unless given) and takes its lock.
    // False (nothing written) when the folder cannot be written or a
    // journal of the same reunion file is there.
    bool Begin(State state = State::Open);
    // Puts the journal into state; false when it could not be written (the
    // earlier state stands).
    bool SetState(State state);
    State state() const { return m_state; }
    // Copies every kept live file to its copy (synced), in state Open.
    bool TakeCopies();
    // Does the moves in order (state Forward).  False at the first that
    // fails.
    bool ApplyMoves();
    // Ends the operation as its state says, then removes the journal.
    // False when a file could not be moved, put back or removed: the
    // journal stays, for the next open to try again (FailedFile names it).
    // When it succeeds FailedFile still names what made the operation fail.
    bool Settle();
    bool settled() const { return !m_begun; }
    const QString& FailedFile() const { return m_failed; }

    Kind kind() const { return m_kind; }
    const QString& headerName() const { return m_header; }
    const QString& target() const { return m_target; }
    const QString& folder() const { return m_folder; }

    // The journal's file name for the reunion file headerName.
    static QString JournalName(const QString& headerName);

    // Called before each file operation of a journaled run (the journal's
    // own and those of the operations that use it), with a short text
    // naming it; tests stop the run there.  Empty by default.
    static void SetStepHookForTesting(std::function<void(const QString&)> hook);
    static void Step(const QString& what);

private:
    friend struct JournalRecovery;
    struct Move {
        QString from;
        QString to;
    };
    struct Keep {
        QString live;
        QString copy; // empty: the live file did not exist
    };

    QString Path(const QString& name) const { return m_folder + name; }
    QByteArray Text(State state) const;
    bool WriteState(State state);
    bool Remove(const QString& name);
    bool Rename(const QString& from, const QString& to);
    bool Fail(const QString& name);
    bool SettleOpen();
    bool SettleBackward();
    bool RemoveScratch();
    void Unlock();

    QString m_folder;
    QString m_header;
    QString m_target;
    Kind m_kind;
    State m_state = State::Open;
    QString m_token;
    std::vector<Move> m_moves;
    std::vector<Keep> m_keeps;
    QStringList m_scratch;
    bool m_begun = false;
    int m_lockFd = -1;
    QString m_failed;
};

// What settling a journal left by a killed run did.
struct JournalOutcome {
    enum class Verdict {
        Settled, // finished or undone as its state says
        NotSettled, // a file could not be handled: failedFile; tried again at the next open
        Damaged, // cannot be read whole: nothing was done, the journal stays
        Foreign, // names another folder or reunion file: set aside unused as setAside
    };
    Verdict verdict = Verdict::NotSettled;
    CFileJournal::Kind kind = CFileJournal::Kind::Import;
    CFileJournal::State state = CFileJournal::State::Open; // the state it was settled from
    bool knownKind = false; // a damaged journal: kind and state were read
    bool knownState = false;
    QString headerName; // the reunion file it is for (from its file name)
    QString target; // a rename's new header name
    bool settled = false;
    QString failedFile; // when not settled: the file that could not be handled
    QString journalFile; // the journal's path
    QString namedFolder; // a foreign journal: the folder it names
    QString namedReunion; // a foreign journal: the reunion file it names
    QString setAside; // a foreign journal: the visible name it was given
    // Damaged or foreign: the files of this folder it names that are there
    // ("/r/.SMITHP.DBF-1f2e.kft", with what each stands for: "copy of
    // SMITHP.DBF").
    QStringList files;
};

// Settles every journal in folder that no running program holds; also
// removes the state files that a killed state change left.
std::vector<JournalOutcome> RecoverJournals(const QString& folder);

// The sentence that tells the user what the settling of a killed run did.
QString JournalOutcomeText(const JournalOutcome& outcome);
