/*
 * Brings the people and families of a GEDCOM file into the reunion's tables, whole or not at all.
 * Import arms a journal and reads the records once: people are stored at once, while links,
 * addresses and cross-references wait in work tables, because a family may name a person who comes
 * later in the file. LinkFamilies, CheckPersonLinks and FinalProcessing then work from those
 * tables. Errors gather in m_nError, the reader and the log; the stages ask Stopped about all
 * three, and a stopped import is taken back through the journal before the user is told.
 */
#include "gedcom/CGedcomImport.h"

#include "gedcom/CGedcomUi.h"
#include "gedcom/GedcomAddress.h"
#include "gedcom/GedcomControls.h"
#include "gedcom/GedcomDate.h"
#include "gedcom/TableText.h"
#include "store/CFamilyTable.h"
#include "store/CPersonTable.h"
#include "store/CProgressSink.h"
#include "store/CTableOpen.h"
#include "store/FileJournal.h"
#include "store/ImportJournal.h"
#include "store/RecordCodes.h"
#include "store/StoreGlobals.h"
#include "util/Cp1252.h"
#include "util/DateTime.h"
#include "util/PathUtil.h"
#include "util/TextUtil.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace {

constexpr long kOldAge = 11000; // 110 years, in hundredths
constexpr long kAdultAge = 2100; // 21 years
// Eight blanks stand for an unknown birthday and are stored unless a BIRT with a usable date
// replaces them.
const QString kNoBirthday = QStringLiteral("        ");

// The engine's errors during the import go to the import, which stops at
// the first and says so once; a severe error still goes on to the
// application's handler, which ends the program.
class ScopedEngineErrorTrap {
public:
    ScopedEngineErrorTrap()
        : m_previous(g_code4.errorHandler)
    {
        // The handler holds this, so the trap must stay at its address while it is installed; that
        // is why it cannot be copied. The destructor puts the previous handler back.
        g_code4.errorHandler = [this](int code, long location, const std::string& text) {
            if (m_code == 0) {
                m_code = code;
                m_text = QString::fromUtf8(text.c_str());
            }
            if (error4severe(code) && m_previous)
                m_previous(code, location, text);
        };
    }
    ~ScopedEngineErrorTrap() { g_code4.errorHandler = std::move(m_previous); }
    ScopedEngineErrorTrap(const ScopedEngineErrorTrap&) = delete;
    ScopedEngineErrorTrap& operator=(const ScopedEngineErrorTrap&) = delete;

    int code() const { return m_code; }
    const QString& text() const { return m_text; }

private:
    ErrorHandler4 m_previous;
    int m_code = 0;
    QString m_text;
};

// The counter dialog for the reading phase.
class CounterScope {
public:
    explicit CounterScope(CGedcomUi& ui)
        : m_ui(ui)
    {
        m_ui.BeginCounter();
    }
    ~CounterScope() { Close(); }
    CounterScope(const CounterScope&) = delete;
    CounterScope& operator=(const CounterScope&) = delete;
    // m_open lets EndCounter run once, even if Close is called before the destructor calls it
    // again.
    void Close()
    {
        if (m_open)
            m_ui.EndCounter();
        m_open = false;
    }

private:
    CGedcomUi& m_ui;
    bool m_open = true;
};

std::string Bytes(const QString& tableText)
{
    return ToCp1252String(tableText);
}

// Positions table on the first key at or after id on its selected numeric
// tag; r4success when a record is current.
int SeekFrom(Data4& table, long id)
{
    // r4after means that id itself is missing and the table stands on the next higher key, which
    // is a good start for a walk over new records: with keys 5 and 9, asking for 7 lands on 9.
    const int rc = table.seekDouble(static_cast<double>(id));
    return rc == r4after ? r4success : rc;
}

// The same on a tag whose key begins with the ten-character identifier.
int SeekPersonFrom(CPersonTable& table, long id)
{
    const int rc = table.SeekId(id);
    return rc == r4after ? r4success : rc;
}

} // namespace

CGedcomImport::CGedcomImport(CGedcomUi& ui)
    : m_ui(ui)
    , m_reader(ui, m_log)
{
}

CGedcomImport::~CGedcomImport() = default;

QString CGedcomImport::LogNameFor(const QString& gedcomPath)
{
    return SetExtension(GetFileName(gedcomPath), QStringLiteral("LST"));
}

// folder is joined to the name as it is, so it must end with its separator.
QString CGedcomImport::LogPathIn(const QString& folder, const QString& gedcomPath)
{
    const QString name = LogNameFor(gedcomPath);
    // Only a file counts as an earlier log: anything else at that name is
    // tried, and its failure said.
    const auto taken = [](const QString& path) {
        const QFileInfo info(FindFileNoCase(path));
        return info.exists() && info.isFile();
    };
    QString path = folder + name;
    const QString stem = StripExtension(name);
    // An earlier log is never written over: with smith.LST and smith-2.LST present, the loop stops
    // at smith-3.LST. The lookup ignores case, so a log whose name differs only in case counts as
    // taken.
    for (int n = 2; taken(path); ++n)
        path = folder + stem + QStringLiteral("-%1.LST").arg(n);
    return path;
}

bool CGedcomImport::Stopped() const
{
    return m_nError < 0 || m_reader.ReadFailed() || !m_log.ok();
}

// Keeps the first negative code, which later ones do not replace. Codes of zero or above are
// ordinary answers and pass, so a failure that comes with such a code has to be turned into an e4
// code before it is given to Check.
void CGedcomImport::Check(int rc)
{
    if (rc < 0 && m_nError == 0)
        m_nError = rc;
}

// The stages have a fixed order: ask, open the GEDCOM file, arm the journal, open log and tables,
// read, link, finish, close, commit. From the armed journal on, each way out except success goes
// through takeBack or, when arming itself failed, says that nothing was kept.
GedcomImportResult CGedcomImport::Import(const QString& path)
{
    GedcomImportResult result;
    const QString gedPath = FindFileNoCase(ForceExtension(path, QStringLiteral("GED")));
    // Declared first, so that it also takes the errors of removing the work
    // tables at the end (a full disk may refuse their last writes): their
    // files go anyway, and the import's outcome has been said by then.
    ScopedEngineErrorTrap trap;
    // The work tables go when the import ends, however it ends.
    const auto removeWorkTables = [this] {
        m_XrefTable.Remove();
        m_ReconTable.Remove();
        m_NoteTable.Remove();
        m_LinkTable.Remove();
        m_IndiTable.Remove();
    };
    struct AtEnd {
        std::function<void()> run;
        ~AtEnd() { run(); }
    } atEnd { removeWorkTables };
    // Shows the message at once. Callers therefore take the import back first and put the outcome
    // into the text.
    auto fail = [&](const QString& message) {
        result.status = GedcomImportResult::Status::Failed;
        result.message = message;
        m_ui.Tell(message);
        return result;
    };
    auto engineMessage = [&] {
        // The trap's code is preferred because it comes from the engine along with its text;
        // m_nError may be just a general code such as e4append, set by a caller of Check.
        QString text = QStringLiteral("The GEDCOM import stopped because of a database error (%1).")
                           .arg(trap.code() != 0 ? trap.code() : m_nError);
        if (!trap.text().isEmpty())
            text += QStringLiteral("\n\n") + trap.text();
        return text;
    };
    const QString nothingKept = QStringLiteral("\n\nNothing from the GEDCOM file was kept.");

    {
        CTableOpen<CPersonTable> person(g_PersonTable);
        if (!person) {
            m_nError = person.result() < 0 ? person.result() : e4open;
            return fail(engineMessage() + nothingKept);
        }
        // Only a reunion that already holds a person needs the question. A No returns the result
        // as it was created, before any log or journal exists and without a message.
        if (g_PersonTable.top() == r4success
            && !m_ui.AskYesNo(QStringLiteral("Combine the GEDCOM file into the current reunion file?")))
            return result;
    }

    if (!m_reader.Open(gedPath))
        return fail(QStringLiteral("The GEDCOM file %1 could not be read.").arg(gedPath));
    // The name is settled before the journal is armed, because the journal is given the log's name
    // as well.
    result.logPath = LogPathIn(g_szReunionDir, gedPath);

    // Tables P and F, and the log, are kept as they are before the import
    // touches them; any ending but a whole import puts them back byte for
    // byte, also an import that the program did not live to finish (the
    // next open does it then).
    CImportJournal journal(GetFileName(result.logPath));
    if (!journal.Arm()) {
        m_reader.Close();
        return fail(QStringLiteral("The GEDCOM import could not start: %1 could not be written (the disk may "
                                   "be full).")
                        .arg(journal.FailedFile())
            + nothingKept);
    }
    // Takes the import back; the closing words of the message say what is
    // true afterwards.
    const auto takeBack = [&](CTableOpen<CFamilyTable>* family, CTableOpen<CPersonTable>* person) {
        // The tables are closed before the journal puts their old files back. Null is passed where
        // the tables were not opened yet or are closed already.
        if (family)
            family->Close();
        if (person)
            person->Close();
        if (journal.TakeBack())
            return nothingKept;
        return QStringLiteral("\n\nWhat the import had added could not be taken back yet (%1 could not be "
                              "changed); it is taken back when the reunion file is opened next.")
            .arg(journal.FailedFile());
    };
    if (!m_log.Open(result.logPath)) {
        m_reader.Close();
        // Nothing was imported yet: only a take-back that is left for the
        // next open is worth a word.
        const QString kept = takeBack(nullptr, nullptr);
        return fail(QStringLiteral("The import log %1 could not be written.").arg(result.logPath)
            + (kept == nothingKept ? QString() : kept));
    }
    m_log.Write(QStringLiteral("GEDCOM FILE NAME: ") + gedPath + QLatin1Char('\n'));

    CTableOpen<CPersonTable> person(g_PersonTable);
    CTableOpen<CFamilyTable> family(g_FamilyTable);
    int rc = r4success;
    // An open that failed with a code not below zero is turned into e4open, since Check would let
    // the other code pass. After that, each work table is created only while rc is still
    // r4success, so the first failure is the one reported.
    if (!person)
        rc = person.result() < 0 ? person.result() : e4open;
    else if (!family)
        rc = family.result() < 0 ? family.result() : e4open;
    if (rc == r4success)
        rc = m_XrefTable.Create();
    if (rc == r4success)
        rc = m_ReconTable.Create();
    if (rc == r4success)
        rc = m_NoteTable.Create();
    if (rc == r4success)
        rc = m_LinkTable.Create();
    if (rc == r4success)
        rc = m_IndiTable.Create();
    if (rc != r4success) {
        Check(rc < 0 ? rc : e4create);
        m_reader.Close();
        m_log.Close();
        const QString kept = takeBack(&family, &person);
        return fail(engineMessage() + kept);
    }

    // Everything from these identifiers and record numbers on is this
    // import's.  A family identifier that a person of the file already names
    // is never handed out, so nobody joins a new family by accident.
    m_nOldPersonRecs = g_PersonTable.recCount();
    m_nOldFamilyRecs = g_FamilyTable.recCount();
    m_nFirstPersonId = g_PersonTable.m_nNextId;
    // On this tag the bottom record is the person with the highest family identifier. If that is
    // 57 while the family table would give out 50 next, the next identifier becomes 58. PERSON_ID
    // is selected again below for the rest of the import.
    g_PersonTable.select("FAMILY_ID");
    if (g_PersonTable.bottom() == r4success)
        g_FamilyTable.m_nNextId = std::max(g_FamilyTable.m_nNextId, g_PersonTable.m_FamilyId.getLong() + 1);
    m_nFirstFamilyId = g_FamilyTable.m_nNextId;
    g_PersonTable.select("PERSON_ID");
    g_FamilyTable.select("FAMILY_ID");

    {
        // The block ends the counter before FinalProcessing may open a progress display.
        CounterScope counter(m_ui);
        ReadRecords();
    }
    m_reader.Close();
    CFileJournal::Step(QStringLiteral("link families"));
    // The stages build on one another: LinkFamilies enters the family cross-references that
    // FinalProcessing looks up, and CountAdded must come after the deletions there.
    if (!Stopped())
        LinkFamilies();
    if (!Stopped())
        CheckPersonLinks();
    CFileJournal::Step(QStringLiteral("final processing"));
    if (!Stopped())
        FinalProcessing();
    if (!Stopped())
        CountAdded(result);

    if (Stopped()) {
        const bool readFailed = m_reader.ReadFailed();
        const bool logFailed = !m_log.ok();
        m_log.Close();
        const QString kept = takeBack(&family, &person);
        // When several things went wrong, one reason is told: a database error first, then the
        // GEDCOM file, then the log.
        if (m_nError < 0 || trap.code() != 0)
            return fail(engineMessage() + kept);
        if (readFailed)
            return fail(
                QStringLiteral("The GEDCOM file %1 could not be read to its end.").arg(m_reader.Path())
                + kept);
        if (logFailed)
            return fail(QStringLiteral("The import log %1 could not be written.").arg(result.logPath) + kept);
    }
    // A write held back until now can still fail on closing, so the log is closed and checked
    // while the import can be taken back. An import whose log is not whole is not kept.
    if (!m_log.Close()) {
        const QString kept = takeBack(&family, &person);
        return fail(QStringLiteral("The import log %1 could not be written.").arg(result.logPath) + kept);
    }
    CFileJournal::Step(QStringLiteral("close tables"));
    Check(family.Close());
    Check(person.Close());
    // The import lands only when its tables reached the disk whole.
    if (m_nError < 0) {
        const QString kept = takeBack(nullptr, nullptr);
        return fail(engineMessage() + kept);
    }
    if (!journal.Commit()) {
        const QString kept = takeBack(nullptr, nullptr);
        return fail(QStringLiteral("The GEDCOM import could not be finished: %1 could not be written.")
                        .arg(journal.FailedFile())
            + kept);
    }

    // The journal has committed, so the import stands from here on. What follows fills in the
    // counts and the closing message and has no way to fail the import.
    result.status = GedcomImportResult::Status::Imported;
    result.changedChars = m_nChangedChars;
    result.leftOut = m_nLeftOut;
    result.cutValues = m_nCutValues;
    result.controlChars = m_nControlChars;
    result.birthDatesNotStored = m_nBirthDatesNotStored;
    result.linkProblems = m_nLinkProblems;
    result.laterNotUsed = m_nLaterNotUsed;
    result.memberAddressesNotUsed = m_nMemberAddressesNotUsed;
    result.message
        = QStringLiteral("The GEDCOM import is finished.\n\nPeople imported: %1\nFamilies imported: %2")
              .arg(result.people)
              .arg(result.families);
    if (result.leftOut > 0) {
        // A file whose people all stay out must not look like an empty one.
        result.message
            += QStringLiteral("\nPeople left out: %1 (died, or born 110 or more years ago; the log "
                              "names each with the rule that left them out)")
                   .arg(result.leftOut);
    }
    // What the import changed or left out is never done silently: each count
    // that is not zero gets its paragraph.
    struct Counted {
        // A pointer to member lets one loop read a different count for each row. A further count
        // needs a row here and its assignment above.
        long GedcomImportResult::*count;
        const char* text; // %1: the count
    };
    static constexpr Counted kCounted[] = {
        { &GedcomImportResult::changedChars,
            "Characters replaced by the nearest ones the reunion file can hold: %1 (the log lists each value "
            "with its line)" },
        { &GedcomImportResult::cutValues,
            "Values cut to fit their fields: %1 (the log names each with its person, field and whole "
            "value)" },
        { &GedcomImportResult::controlChars,
            "Control characters taken out of values: %1 (a tab or form feed became a blank; the log lists "
            "their lines)" },
        { &GedcomImportResult::birthDatesNotStored,
            "Birth dates not stored: %1 (the log names each with its person and date)" },
        { &GedcomImportResult::laterNotUsed,
            "Further addresses, address lines, phone numbers and e-mail addresses of a person not used: %1 "
            "(the log names each with its person and lines)" },
        { &GedcomImportResult::memberAddressesNotUsed,
            "Addresses of family members not used for their family: %1 (a family takes the whole address of "
            "its last member with one, and the phone number and e-mail address of the last with them; the "
            "log names each other member with the values not used)" },
        { &GedcomImportResult::linkProblems,
            "Family links to no record, or not made back by the person: %1 (the log lists each)" },
    };
    for (const Counted& c : kCounted)
        if (result.*c.count > 0)
            result.message += QStringLiteral("\n\n") + QString::fromLatin1(c.text).arg(result.*c.count);
    result.unreadChars = m_reader.InvalidCount();
    if (result.unreadChars > 0) {
        // Bytes that are no character of the file's encoding, each read as
        // one replacement character, "?" in the tables.
        result.message
            += QStringLiteral("\n\nCharacters that could not be read as %1, each taken as \"?\": %2 (the "
                              "log lists their lines)")
                   .arg(GedcomEncodingName(m_reader.Encoding()))
                   .arg(result.unreadChars);
    }
    result.message += QStringLiteral("\n\nThe import log is ") + result.logPath;
    m_ui.Tell(result.message);
    return result;
}

void CGedcomImport::ReadRecords()
{
    // Reading works with one line of look-ahead in Cur(). A method is called with Cur() on the
    // line it handles and moves past it, so this loop has no ReadLine of its own. A way out that
    // has not moved on must leave an error behind, as ImportIndividual does when it gets no
    // identifier; otherwise the same record would be handled again without end.
    m_reader.ReadLine();
    while (!Cur().IsTrailer() && !Stopped()) {
        if (Cur().tag == QLatin1String("INDI")) {
            m_ui.SetIndividuals(++m_nIndividuals);
            ImportIndividual();
        } else if (Cur().tag == QLatin1String("FAM")) {
            m_ui.SetFamilies(++m_nFamilies);
            ImportFamily();
        } else {
            m_reader.SkipRecord(0, true);
        }
    }
}

// Makes one table line of a value. Line breaks become blanks first, so they are not counted as
// control characters. The counts and log texts are held back in the m_nPending fields and
// m_changes until ImportIndividual knows that the person stays. Call it before reading on, because
// the log entry takes its line number from Cur().
QString CGedcomImport::TableValue(const QString& value)
{
    QString oneLine = value;
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
    long controls = 0;
    QString shown;
    oneLine = WithoutControls(oneLine, controls, shown);
    if (controls > 0) {
        m_nPendingControls += controls;
        m_changes << QStringLiteral("CONTROL CHARACTERS TAKEN OUT AT LINE %1:\n    %2\n\n")
                         .arg(Cur().lineNo)
                         .arg(shown);
    }
    int changed = 0;
    QString text = ToTableText(oneLine, &changed);
    if (changed > 0) {
        m_nPendingChanged += changed;
        m_changes << QStringLiteral("CHARACTERS CHANGED AT LINE %1:\n    %2\n    %3\n\n")
                         .arg(Cur().lineNo)
                         .arg(oneLine, text);
    }
    return text;
}

// value must already be table text: Windows-1252 uses one byte a character, so its length can be
// compared with the field's. With a width of 15, a value of 18 characters keeps its first 15. The
// cut is logged and counted at once, so Fit is for records that are really stored.
QString CGedcomImport::Fit(
    const QString& value, const Field4& field, const QString& table, const QString& who)
{
    const qsizetype width = field.len();
    if (value.size() <= width)
        return value;
    const QString kept = value.left(width);
    ++m_nCutValues;
    m_log.Write(QStringLiteral("VALUE CUT TO FIT FIELD %1 OF TABLE %2 (%3 CHARACTERS):\n    %4\n"
                               "    whole: %5\n    kept:  %6\n\n")
                    .arg(QString::fromStdString(field.name()), table)
                    .arg(width)
                    .arg(who, value, kept));
    return kept;
}

// Held back rather than logged, because the entry names the person and the NAME line may come
// after the line that caused the note. Notes of a person left out are dropped.
void CGedcomImport::NotePerson(const QString& heading, const QStringList& lines)
{
    m_personNotes.push_back({ heading, lines });
}

// Prefers the name as the file writes it over the one put together for the tables. A person
// without either is shown as "(no name)", after the cross-reference if there is one.
QString CGedcomImport::CurrentLabel(const QString& xref) const
{
    const QString name
        = ShownInLog(!m_szNameValue.isEmpty() ? m_szNameValue : NameText(m_szGiven, m_szSurname));
    QString label = xref.isEmpty() ? QString() : QLatin1Char('@') + xref + QStringLiteral("@ ");
    return label + (name.isEmpty() ? QStringLiteral("(no name)") : name);
}

// Gives the cross-reference between the signs, in capitals: "@i12@" becomes "I12". The result is
// empty for "I12", "@@", "@ @" and a value with a further @ inside, and callers treat empty as no
// pointer.
QString CGedcomImport::PointerText() const
{
    const QString v = Trim(Cur().value);
    if (v.size() < 3 || !v.startsWith(QLatin1Char('@')) || !v.endsWith(QLatin1Char('@')))
        return QString();
    const QString inner = v.mid(1, v.size() - 2);
    if (inner.contains(QLatin1Char('@')) || Trim(inner).isEmpty())
        return QString();
    return inner.toUpper();
}

// Cur() must already have left the parent line. One SkipRecord takes a line with all that hangs
// below it, so the loop runs once for each direct sub-line.
void CGedcomImport::SkipSubLines(int level, bool log)
{
    while (Cur().level > level && !Stopped())
        m_reader.SkipRecord(Cur().level, log);
}

void CGedcomImport::NoteXref(const QString& xref)
{
    if (!xref.isEmpty() && XrefKey(xref).empty())
        m_log.Write(QStringLiteral("CROSS-REFERENCE TOO LONG TO LINK AT LINE %1:\n    %2\n\n")
                        .arg(Cur().lineNo)
                        .arg(xref));
}

// Writes a name in GEDCOM form: "Ann" and "Lee" give "Ann /Lee/", a surname alone gives "/Lee/".
// Two empty parts give empty text, which the callers show as "(no name)".
QString CGedcomImport::NameText(const QString& given, const QString& surname)
{
    if (given.isEmpty() && surname.isEmpty())
        return QString();
    return Trim(given + QStringLiteral(" /") + surname + QLatin1Char('/'));
}

// Counts the person as well as logging, so it must be called once for each person left out. A
// lineNo of 0 leaves the line out of the heading; DeleteParentsOfTheOld uses it, as it no longer
// knows the line of the record.
void CGedcomImport::LogLeftOut(
    long lineNo, const QString& xref, const QString& nameText, const QStringList& rules)
{
    const QString name = nameText.isEmpty() ? QStringLiteral("(no name)") : nameText;
    QString entry = lineNo > 0 ? QStringLiteral("PERSON LEFT OUT AT LINE %1:\n    ").arg(lineNo)
                               : QStringLiteral("PERSON LEFT OUT:\n    ");
    if (!xref.isEmpty())
        entry += QLatin1Char('@') + xref + QStringLiteral("@ ");
    entry += name + QLatin1Char('\n');
    for (const QString& rule : rules)
        entry += QStringLiteral("    ") + rule + QLatin1Char('\n');
    m_log.Write(entry + QLatin1Char('\n'));
    ++m_nLeftOut;
}

// Collects the whole record in members and locals first and stores it afterwards, because a line
// that leaves the person out, such as DEAT, may stand anywhere in the record. Dates, names and
// addresses therefore reach the tables only after the last line was read.
void CGedcomImport::ImportIndividual()
{
    const QString xref = Cur().xref;
    const long recordLine = Cur().lineNo;
    NoteXref(xref);
    // These members outlive the record. One that is not reset here would hand the last person's
    // value to the next.
    m_dropRules.clear();
    bool named = false;
    m_szSurname.clear();
    m_szGiven.clear();
    m_szNameValue.clear();
    m_szSex = QStringLiteral(" ");
    m_szBirthday = kNoBirthday;
    m_bBirthDated = false;
    for (QString* s :
        { &m_strAdr1, &m_strAdr2, &m_strCity, &m_strStae, &m_strPost, &m_strCtry, &m_strPhon, &m_strEmail })
        s->clear();
    m_bHasAddress = false;
    m_famc.clear();
    m_changes.clear();
    m_personNotes.clear();
    m_nPendingChanged = 0;
    m_nPendingControls = 0;
    m_nPendingBirthDates = 0;
    m_nPendingLater = 0;
    bool drop = false;
    bool old = false;
    bool died = false;

    // The identifier is used up even when the person is dropped.
    const long personId = g_PersonTable.AppendNew();
    if (personId <= 0) {
        Check(e4append);
        return;
    }

    m_reader.ReadLine();
    while (Cur().level != 0 && !Stopped()) {
        const QString& tag = Cur().tag;
        if (tag == QLatin1String("NAME") && !named) {
            ReadName();
            // A NAME line without any usable part does not count, so a later NAME can still give
            // the name.
            named = !m_szGiven.isEmpty() || !m_szSurname.isEmpty();
            if (!named)
                m_szNameValue.clear();
        } else if (tag == QLatin1String("NAME")) {
            // An alias or a married name must not replace the name the
            // person is known by.
            m_reader.SkipRecord(Cur().level, true, QStringLiteral("LATER NAME NOT USED"));
        } else if (tag == QLatin1String("SEX")) {
            ReadSex();
        } else if (tag == QLatin1String("BIRT") && m_bBirthDated) {
            // The first birth with a date stands, as genealogy programs read
            // it; another one neither replaces nor erases it.
            m_reader.SkipRecord(Cur().level, true, QStringLiteral("LATER BIRT NOT USED"));
        } else if (tag == QLatin1String("BIRT")) {
            ReadEvent(true);
            // A birth without a usable date leaves m_bBirthDated unset, and the next BIRT is read
            // in its turn. Once a date is found, further BIRT structures go to the branch above.
            if (!m_szEventDate.isEmpty()) {
                m_szBirthday = m_szEventDate;
                m_bBirthDated = true;
            }
            long age = 0;
            // An age of exactly 11000 hundredths is already too old, while 10999 stays. Where no
            // age can be worked out, the rule does not apply.
            if (AgeInHundredths(m_szEventDate, GetToday(DATESTYLE_STORED), age) && age >= kOldAge) {
                if (!old)
                    m_dropRules << QStringLiteral("born 110 or more years ago (BIRT %1)").arg(m_szEventValue);
                drop = old = true;
            }
        } else if (tag == QLatin1String("DEAT") || tag == QLatin1String("BURI")
            || tag == QLatin1String("PROB") || tag == QLatin1String("CREM") || tag == QLatin1String("WILL")) {
            // tag belongs to the current line, which ReadEvent moves past, so its text is copied
            // before the call. The tag alone decides here, with or without a date, and the first
            // such tag is the one named in the log.
            const QString eventTag = tag;
            ReadEvent(false);
            if (!died)
                m_dropRules << QStringLiteral("died (%1)").arg(eventTag);
            drop = died = true;
        } else if (tag == QLatin1String("ADDR")) {
            ReadAddress();
        } else if (tag == QLatin1String("PHON")) {
            ReadPhone();
        } else if (tag == QLatin1String("_EMAIL") || tag == QLatin1String("EMAIL")) {
            ReadEmail();
        } else if (tag == QLatin1String("FAMC") || tag == QLatin1String("FAMS")) {
            const QString family = PointerText();
            const bool child = tag == QLatin1String("FAMC");
            if (!family.isEmpty()) {
                if (child)
                    m_famc << family;
                // Capital letters mark links made by the person's record, small letters those made
                // by the family's record in ImportFamily. Both are kept as person and family in
                // the same order, so that LinkFamilies and CheckPersonLinks can look for the
                // counterpart of each.
                Check(m_IndiTable.AddLink(child ? 'C' : 'S', xref, family, Cur().lineNo));
            }
            m_reader.SkipRecord(Cur().level, false);
        } else {
            m_reader.SkipRecord(Cur().level, true);
        }
    }
    // A stop may have come in the middle of the record, so nothing of it is stored.
    if (Stopped())
        return;

    const QString fileName
        = ShownInLog(named && !m_szNameValue.isEmpty() ? m_szNameValue : NameText(m_szGiven, m_szSurname));
    // Entered for a person left out too. A family that names such a person then has a link to a
    // known record, and LinkFamilies passes over it without calling it a link to nowhere.
    Check(m_IndiTable.AddRecord('I', xref, fileName));
    if (drop) {
        // The name as the file writes it, before any approximation.
        LogLeftOut(recordLine, xref, fileName, m_dropRules);
        // The families of someone born 110 or more years ago hold parents
        // who are surely gone, wherever the FAMC lines stand in the record.
        if (old)
            for (const QString& family : m_famc)
                Check(m_ReconTable.Add(1, 0, family));
        // The held-back notes and counts go with the person: the totals below speak of people who
        // were stored. The record begun by AppendNew is not appended.
        return;
    }
    const QString who = CurrentLabel(xref);
    for (const QString& entry : m_changes)
        m_log.Write(entry);
    for (const PersonNote& note : m_personNotes) {
        QString entry = note.heading + QStringLiteral(":\n    ") + who + QLatin1Char('\n');
        for (const QString& line : note.lines)
            entry += QStringLiteral("    ") + line + QLatin1Char('\n');
        m_log.Write(entry + QLatin1Char('\n'));
    }
    m_nChangedChars += m_nPendingChanged;
    m_nControlChars += m_nPendingControls;
    m_nBirthDatesNotStored += m_nPendingBirthDates;
    m_nLaterNotUsed += m_nPendingLater;
    CPersonTable& p = g_PersonTable;
    p.m_Given.assign(Bytes(Fit(m_szGiven, p.m_Given, QStringLiteral("P"), who)));
    p.m_Surname.assign(Bytes(Fit(m_szSurname, p.m_Surname, QStringLiteral("P"), who)));
    p.m_Sex.assign(Bytes(m_szSex));
    p.m_Birthday.assign(Bytes(m_szBirthday));
    Check(p.append());
    Check(m_XrefTable.Add(xref, personId, 'I'));
    // The order of the parts joined here is a contract with CopyAddresses, which takes them apart
    // by number: two street lines, city, state, postal code, country, phone, e-mail.
    if (m_bHasAddress) {
        // Whole values: they are fitted to the family's fields when they
        // reach them, and a value cut there is logged then.
        const QString note = JoinParts(
            { m_strAdr1, m_strAdr2, m_strCity, m_strStae, m_strPost, m_strCtry, m_strPhon, m_strEmail });
        Check(m_NoteTable.Add(personId, Bytes(note)));
    }
}

// Keeps the NAME value twice: as written, for the log, and fitted to the tables, for
// ComposeGedcomName. The part lines are optional values, so a part that is absent can be told from
// one that is present and empty. If a part is written twice, the later line replaces the earlier.
// Parts that find no place in the name become a note on the person.
void CGedcomImport::ReadName()
{
    const int level = Cur().level;
    const long lineNo = Cur().lineNo;
    m_szNameValue = Trim(Cur().value);
    m_nameLines = GedcomNameLines {};
    m_nameLines.value = Trim(TableValue(Cur().value));
    m_reader.ReadLine();
    while (Cur().level > level && !Stopped()) {
        const QString& tag = Cur().tag;
        std::optional<QString>* part = nullptr;
        if (Cur().level == level + 1) {
            if (tag == QLatin1String("GIVN"))
                part = &m_nameLines.givn;
            else if (tag == QLatin1String("SURN"))
                part = &m_nameLines.surn;
            else if (tag == QLatin1String("SPFX"))
                part = &m_nameLines.spfx;
            else if (tag == QLatin1String("NPFX"))
                part = &m_nameLines.npfx;
            else if (tag == QLatin1String("NSFX"))
                part = &m_nameLines.nsfx;
        }
        if (part) {
            *part = Trim(TableValue(Cur().value));
            // Moves one line only. Anything below the part is deeper than level + 1, matches no
            // part on the next turn and is skipped with a log entry.
            m_reader.ReadLine();
        } else {
            m_reader.SkipRecord(Cur().level, true);
        }
    }
    const GedcomName name = ComposeGedcomName(m_nameLines);
    m_szGiven = name.given;
    m_szSurname = name.surname;
    if (!name.notUsed.isEmpty())
        NotePerson(QStringLiteral("NAME PARTS NOT USED AT LINE %1").arg(lineNo), name.notUsed);
}

// The first letter decides, in either case: "Female" gives F, "male" gives M. Anything else, also
// an empty value, gives the blank of an unknown sex.
void CGedcomImport::ReadSex()
{
    const int level = Cur().level;
    const QString value = Trim(Cur().value);
    const QChar first = value.isEmpty() ? QChar() : value[0];
    if (first == u'F' || first == u'f')
        m_szSex = QStringLiteral("F");
    else if (first == u'M' || first == u'm')
        m_szSex = QStringLiteral("M");
    else
        m_szSex = QStringLiteral(" ");
    m_reader.ReadLine();
    SkipSubLines(level, true);
}

// Leaves its answer in m_szEventDate and m_szEventValue, which the caller must use before the next
// event is read. An event without a usable date leaves m_szEventDate empty. Only DATE lines
// directly below the event count; a DATE deeper down belongs to something else, such as a source.
void CGedcomImport::ReadEvent(bool birth)
{
    const int level = Cur().level;
    m_szEventDate.clear();
    m_szEventValue.clear();
    bool dated = false;
    m_reader.ReadLine();
    while (Cur().level > level && !Stopped()) {
        if (Cur().level == level + 1 && Cur().tag == QLatin1String("DATE") && dated) {
            m_reader.SkipRecord(Cur().level, true, QStringLiteral("LATER DATE NOT USED"));
        } else if (Cur().level == level + 1 && Cur().tag == QLatin1String("DATE")) {
            const GedcomDateReading date = ReadGedcomDate(Cur().value);
            const QString written = Trim(Cur().value);
            const long lineNo = Cur().lineNo;
            // Only a usable date closes the search. After an unreadable DATE a second one is still
            // tried, and m_szEventValue holds the first text until a usable date replaces it.
            if (!date.date.isEmpty()) {
                m_szEventDate = date.date;
                m_szEventValue = written;
                dated = true;
            } else if (m_szEventValue.isEmpty()) {
                m_szEventValue = written;
            }
            // Notes are made for births only, as no other event's date is stored.
            if (birth && !date.problem.isEmpty()) {
                ++m_nPendingBirthDates;
                NotePerson(
                    QStringLiteral("BIRTH DATE NOT STORED AT LINE %1 (%2)").arg(lineNo).arg(date.problem),
                    { written });
            } else if (birth && date.calendar == GedcomDateReading::Calendar::JulianConverted) {
                NotePerson(
                    QStringLiteral("BIRTH DATE CONVERTED FROM THE JULIAN CALENDAR AT LINE %1").arg(lineNo),
                    { written, QStringLiteral("stored as ") + FormatDate(date.date, DATESTYLE_D_UMON_YYYY) });
            } else if (birth && date.calendar == GedcomDateReading::Calendar::JulianAsWritten) {
                NotePerson(QStringLiteral("BIRTH DATE KEPT AS WRITTEN IN THE JULIAN CALENDAR AT LINE %1")
                               .arg(lineNo),
                    { written });
            }
            m_reader.ReadLine();
            SkipSubLines(level + 1, true);
        } else {
            m_reader.SkipRecord(Cur().level, true);
        }
    }
}

// Phone and e-mail do not count as parts. Otherwise a PHON line before the ADDR line would make
// the first address look like a later one.
bool CGedcomImport::HasAddressParts() const
{
    for (const QString* part : { &m_strAdr1, &m_strAdr2, &m_strCity, &m_strStae, &m_strPost, &m_strCtry })
        if (!part->isEmpty())
            return true;
    return false;
}

// The heading is built first, because TakeRecord moves Cur() past the line it names. The call uses
// up the whole structure, so callers go on without reading a line.
void CGedcomImport::NoteLater()
{
    const QString heading = QStringLiteral("LATER %1 NOT USED AT LINE %2").arg(Cur().tag).arg(Cur().lineNo);
    NotePerson(heading, m_reader.TakeRecord(Cur().level));
    ++m_nPendingLater;
}

void CGedcomImport::ReadAddress()
{
    const int level = Cur().level;
    // The address is one structure's: a later one does not mix its parts in.
    if (HasAddressParts()) {
        NoteLater();
        return;
    }
    // The ADDR line's own value with its CONT lines, one entry a line.
    QStringList lines;
    // The split must come before TableValue, which turns line breaks into blanks and would leave
    // one long line.
    for (const QString& line : Cur().value.split(QLatin1Char('\n'))) {
        const QString text = Trim(TableValue(line));
        if (!text.isEmpty())
            lines << text;
    }
    static const std::array<QLatin1String, 6> kPartTags { QLatin1String("ADR1"), QLatin1String("ADR2"),
        QLatin1String("CITY"), QLatin1String("STAE"), QLatin1String("POST"), QLatin1String("CTRY") };
    std::array<QString, 6> parts;
    bool street = false; // an ADR1 or ADR2 line of its own
    bool given = !lines.isEmpty();
    m_reader.ReadLine();
    while (Cur().level > level && !Stopped()) {
        const QString& tag = Cur().tag;
        const bool sub = Cur().level == level + 1;
        // Deeper lines get end() and so can never fill a part, even if they carry one of the tags.
        // The place in kPartTags is also the place in parts, which the code after the loop relies
        // on.
        const auto found = sub ? std::find(kPartTags.begin(), kPartTags.end(), tag) : kPartTags.end();
        if (found != kPartTags.end()) {
            QString& part = parts[static_cast<size_t>(found - kPartTags.begin())];
            // A part written twice keeps its first value.
            if (!part.isEmpty()) {
                NoteLater();
                continue;
            }
            street = street || found - kPartTags.begin() < 2;
            part = Trim(TableValue(Cur().value));
            given = true;
            m_reader.ReadLine();
        } else if (sub && (tag == QLatin1String("EMAIL") || tag == QLatin1String("_EMAIL"))) {
            ReadEmail(); // some programs write it inside the address
        } else if (tag == QLatin1String("_NAME") || tag == QLatin1String("CONT")) {
            m_reader.SkipRecord(Cur().level, false);
        } else {
            m_reader.SkipRecord(Cur().level, true);
        }
    }
    // Without ADR1 and ADR2 the street is in the ADDR value, most often
    // with a line that repeats the city, state and postal code.
    if (!street && !lines.isEmpty()) {
        const GedcomStreet fromValue
            = StreetFromAddressLines(lines, { parts[2], parts[3], parts[4], parts[5] });
        parts[0] = fromValue.adr1;
        parts[1] = fromValue.adr2;
    }
    m_strAdr1 = parts[0];
    m_strAdr2 = parts[1];
    m_strCity = parts[2];
    m_strStae = parts[3];
    m_strPost = parts[4];
    m_strCtry = parts[5];
    // given is also set by a part line without a value. CopyAddresses sorts out such an address
    // later, when it checks whether the parts hold anything. The old value is kept because a phone
    // number may have set it before.
    m_bHasAddress = m_bHasAddress || given;
}

void CGedcomImport::ReadPhone()
{
    // The first phone number stands.
    if (!m_strPhon.isEmpty()) {
        NoteLater();
        return;
    }
    // A PHON line without a value leaves the field empty, so the next one can still fill it.
    m_strPhon = Trim(TableValue(Cur().value));
    m_bHasAddress = true;
    m_reader.ReadLine();
}

void CGedcomImport::ReadEmail()
{
    // The first e-mail address stands, under the person or its address.
    if (!m_strEmail.isEmpty()) {
        NoteLater();
        return;
    }
    // Serves both an e-mail line of the person and one inside the address. Whichever comes first
    // in the file is kept, and the other is noted as a later one.
    m_strEmail = Trim(TableValue(Cur().value));
    m_bHasAddress = true;
    m_reader.ReadLine();
}

// Stores no family yet, since the people it names may follow later in the file. It writes an 'F'
// row and then a row for each member with a usable pointer, all under the same seq; LinkFamilies
// takes the rows after an 'F' as that family's members.
void CGedcomImport::ImportFamily()
{
    const long seq = m_nFamilies;
    const QString familyXref = Cur().xref;
    NoteXref(familyXref);
    Check(m_IndiTable.AddRecord('F', familyXref, QString()));
    Check(m_LinkTable.Add(seq, 'F', Cur().xref, Cur().lineNo));
    m_reader.ReadLine();
    while (Cur().level != 0 && !Stopped()) {
        const QString& tag = Cur().tag;
        char role = 0;
        if (tag == QLatin1String("HUSB"))
            role = 'H';
        else if (tag == QLatin1String("WIFE"))
            role = 'W';
        else if (tag == QLatin1String("CHIL"))
            role = 'C';
        if (role != 0) {
            // A missing or malformed pointer links nobody, and the log says
            // so.
            const QString person = PointerText();
            if (person.isEmpty()) {
                ++m_nLinkProblems;
                m_reader.SkipRecord(Cur().level, true, QStringLiteral("LINK TO NO RECORD"));
                continue;
            }
            // A cross-reference without a key could not be found again, so the link is logged and
            // dropped instead of being kept for LinkFamilies.
            if (!XrefKey(person).empty()) {
                Check(m_LinkTable.Add(seq, role, person, Cur().lineNo));
                Check(m_IndiTable.AddLink(role == 'C' ? 'c' : 's', person, familyXref, Cur().lineNo));
            } else
                NoteXref(person);
            m_reader.SkipRecord(Cur().level, false);
        } else {
            m_reader.SkipRecord(Cur().level, true);
        }
    }
}

// Walks the link rows, where an 'F' row starts a family and the rows after it are its members.
// Surname and given names gather in locals until finish writes the family, because they depend on
// all its members. familyId is 0 while no member has been placed.
void CGedcomImport::LinkFamilies()
{
    CPersonTable& p = g_PersonTable;
    CFamilyTable& f = g_FamilyTable;
    p.select("PERSON_ID");

    QString familyXref;
    long familyId = 0;
    QString surname, husbandGiven, wifeGiven;
    long wifeId = 0;
    auto finish = [&] {
        // A family in which nobody could be placed has no identifier and is not stored; its
        // cross-reference is not entered either.
        if (familyId == 0)
            return;
        // "John" and "Mary" become "John & Mary". If one of them has no given name, the other's
        // stands alone; a family of children only has an empty one.
        QString given = husbandGiven;
        if (!husbandGiven.isEmpty() && !wifeGiven.isEmpty())
            given += QStringLiteral(" & ") + wifeGiven;
        else if (husbandGiven.isEmpty())
            given = wifeGiven;
        f.m_Surname.assign(Bytes(surname));
        f.m_Given.assign(Bytes(
            Fit(given, f.m_Given, QStringLiteral("F"), QStringLiteral("@%1@ (family)").arg(familyXref))));
        Check(f.append());
        Check(m_XrefTable.Add(familyXref, familyId, 'F'));
        // The wife takes the family's surname only now, because a HUSB line may follow the WIFE
        // line and still change it. The seek moves the person table to her record, so finish must
        // not run while another person's fields are being set.
        if (wifeId > 0 && p.SeekId(wifeId) == r4success)
            p.m_Surname.assign(Bytes(surname));
        familyId = 0;
    };

    for (int rc = m_LinkTable.top(); rc == r4success && !Stopped(); rc = m_LinkTable.skip(1)) {
        const char role = m_LinkTable.Role();
        if (role == 'F') {
            finish();
            familyXref = m_LinkTable.Xref();
            surname.clear();
            husbandGiven.clear();
            wifeGiven.clear();
            wifeId = 0;
            continue;
        }
        const QString personXref = m_LinkTable.Xref();
        const QString roleTag = role == 'H' ? QStringLiteral("HUSB")
            : role == 'W'                   ? QStringLiteral("WIFE")
                                            : QStringLiteral("CHIL");
        const QString linkLine = QStringLiteral("@%1@ %2 @%3@").arg(familyXref, roleTag, personXref);
        if (!m_IndiTable.HasRecord('I', personXref)) {
            ++m_nLinkProblems;
            m_log.Write(QStringLiteral("LINK TO NO RECORD AT LINE %1:\n    %2\n\n")
                            .arg(m_LinkTable.LineNo())
                            .arg(linkLine));
            continue;
        }
        // The person's own record names the family as a spouse's (FAMS) or
        // a child's (FAMC); a link only the family makes may be a mistake.
        const char back = role == 'C' ? 'C' : 'S';
        // A one-sided link is logged and counted, but still made below.
        if (!m_IndiTable.HasLink(back, personXref, familyXref)) {
            ++m_nLinkProblems;
            const QString name = m_IndiTable.Name(personXref);
            m_log.Write(QStringLiteral("ONE-SIDED LINK AT LINE %1:\n    %2 %3\n    @%4@ has no %5 @%6@\n\n")
                            .arg(m_LinkTable.LineNo())
                            .arg(linkLine, name.isEmpty() ? QStringLiteral("(no name)") : name, personXref,
                                back == 'C' ? QStringLiteral("FAMC") : QStringLiteral("FAMS"), familyXref));
        }
        // No identifier means that the person's record was read but left out. The log has said so
        // already, so nothing more is written.
        const long id = m_XrefTable.Find(personXref, 'I');
        if (id <= 0 || p.SeekId(id) != r4success)
            continue;
        // The first family in which someone is a parent wins. A child can still move: a person
        // placed as CHIL in one family and named later as HUSB in another ends as the father of
        // the second, and a child named by two families stays with the later one.
        const long member = p.m_Member.getLong();
        // A father or mother of a family stays there.
        if (member == MEMBER_FATHER || member == MEMBER_MOTHER)
            continue;
        // The identifier is taken with the first member who can be placed, so a family without any
        // uses none.
        if (familyId == 0) {
            familyId = f.AppendNew();
            if (familyId <= 0) {
                Check(e4append);
                return;
            }
        }
        p.m_FamilyId.assignLong(familyId);
        if (role == 'H') {
            p.m_Member.assignLong(MEMBER_FATHER);
            // The husband's surname replaces whatever is there, while a wife's or a child's only
            // fills an empty one. With CHIL Lee before HUSB Smith the family becomes Smith.
            surname = p.GetSurname();
            husbandGiven = p.GetGiven();
        } else if (role == 'W') {
            p.m_Member.assignLong(MEMBER_MOTHER);
            if (surname.isEmpty())
                surname = p.GetSurname();
            wifeGiven = p.GetGiven();
            wifeId = id;
        } else {
            p.m_Member.assignLong(MEMBER_CHILD);
            if (surname.isEmpty())
                surname = p.GetSurname();
        }
    }
    // No 'F' row follows the last family, so it is written here.
    finish();
    Check(p.flush());
}

// Looks from the other side than LinkFamilies: it starts from the FAMS and FAMC lines of the
// people and asks whether the family exists and names them too. It reports and counts, but changes
// no record.
void CGedcomImport::CheckPersonLinks()
{
    for (const char type : { 'S', 'C' }) {
        const QString tag = type == 'C' ? QStringLiteral("FAMC") : QStringLiteral("FAMS");
        m_IndiTable.ForEachLink(type, [&](const QString& xref, const QString& family, long lineNo) {
            if (!m_IndiTable.HasRecord('F', family)) {
                ++m_nLinkProblems;
                m_log.Write(QStringLiteral("LINK TO NO RECORD AT LINE %1:\n    @%2@ %3 @%4@\n\n")
                                .arg(lineNo)
                                .arg(xref, tag, family));
                return;
            }
            // A person the family does not name stays out of it.
            if (m_IndiTable.HasLink(type == 'C' ? 'c' : 's', xref, family))
                return;
            ++m_nLinkProblems;
            const QString name = m_IndiTable.Name(xref);
            m_log.Write(
                QStringLiteral("ONE-SIDED LINK AT LINE %1:\n    @%2@ %3 %4 @%5@\n    @%5@ has no %6 @%2@\n\n")
                    .arg(lineNo)
                    .arg(xref, name.isEmpty() ? QStringLiteral("(no name)") : name, tag, family,
                        type == 'C' ? QStringLiteral("CHIL") : QStringLiteral("HUSB or WIFE")));
        });
    }
}

// The order matters. Parents go first, so that GiveFamilies does not deal with people who are
// about to leave. Both steps can take the last member from a family, so empty families are removed
// after them. Addresses come last, when it is settled who belongs to which family.
void CGedcomImport::FinalProcessing()
{
    DeleteParentsOfTheOld();
    if (!Stopped())
        GiveFamilies();
    if (!Stopped())
        DeleteEmptyFamilies();
    if (!Stopped())
        CopyAddresses();
    if (!Stopped()) {
        Check(g_PersonTable.flush());
        Check(g_FamilyTable.flush());
    }
}

// Works through the families that ImportIndividual entered as type 1 for a person born too long
// ago, and deletes the father and mother of each. The log entries wait until the loop is done, so
// that the cross-references can be fetched in one go.
void CGedcomImport::DeleteParentsOfTheOld()
{
    const long count = m_ReconTable.recCount();
    if (count <= 0)
        return;
    CPersonTable& p = g_PersonTable;
    std::unique_ptr<CProgressSink> progress = m_ui.BeginProgress(QStringLiteral("Final Processing"));
    if (progress)
        progress->SetRange(static_cast<int>(std::min<long>(count, 0x7fffffff)));
    p.select("FAMILY_ID");
    std::vector<long> parents;
    struct Gone {
        long personId;
        QString name;
        QString family;
    };
    std::vector<Gone> gone;
    for (int rc = m_ReconTable.top(); rc == r4success && !Stopped(); rc = m_ReconTable.skip(1)) {
        if (progress)
            progress->SetPos(static_cast<int>(m_ReconTable.recNo()));
        if (m_ReconTable.Type() != 1)
            continue;
        // An identifier below the first new one means that the family was not stored by this
        // import, so it is left alone.
        const long familyId = m_XrefTable.Find(m_ReconTable.GetXref(), 'F');
        if (familyId < m_nFirstFamilyId)
            continue;
        // Record numbers are gathered first and deleted afterwards, since a deleted record leaves
        // the tag and would upset the walk. For the same reason a second old child of the family
        // finds no parents left, and nobody is logged twice.
        parents.clear();
        // SeekId searches the selected tag, which is FAMILY_ID here. The members of a family stand
        // next to one another on it, so the walk ends at the first other identifier.
        for (int prc = p.SeekId(familyId); prc == r4success && p.m_FamilyId.getLong() == familyId;
             prc = p.skip(1)) {
            const long member = p.m_Member.getLong();
            if ((member == MEMBER_FATHER || member == MEMBER_MOTHER)
                && p.m_PersonId.getLong() >= m_nFirstPersonId)
                parents.push_back(p.recNo());
        }
        for (const long rec : parents) {
            if (p.go(rec) != r4success)
                continue;
            gone.push_back({ p.m_PersonId.getLong(), QString(), m_ReconTable.GetXref() });
            p.deleteRec();
        }
    }
    p.select("PERSON_ID");
    if (progress)
        progress->Close();
    // The parents' own cross-references, looked up once for all of them.
    std::map<long, QString> xrefs;
    for (const Gone& g : gone)
        xrefs.emplace(g.personId, QString());
    m_XrefTable.FindXrefs('I', xrefs);
    // Named as the file names them: the import gave a wife her family's
    // surname, and the tables hold names fitted to the reunion file.
    for (Gone& g : gone)
        g.name = m_IndiTable.Name(xrefs[g.personId]);
    for (const Gone& g : gone)
        LogLeftOut(0, xrefs[g.personId], g.name,
            { QStringLiteral("parent in family @%1@ of someone born 110 or more years ago").arg(g.family) });
}

// Gives a family to each new person who has none and to each child of 21 or more, who leaves the
// parents' family for one with the person's own names. Only people from m_nFirstPersonId on are
// visited, so earlier members of the reunion stay as they are.
void CGedcomImport::GiveFamilies()
{
    CPersonTable& p = g_PersonTable;
    CFamilyTable& f = g_FamilyTable;
    p.select("PERSON_ID");
    const QString today = GetToday(DATESTYLE_STORED);
    for (int rc = SeekPersonFrom(p, m_nFirstPersonId); rc == r4success && !Stopped(); rc = p.skip(1)) {
        const long member = p.m_Member.getLong();
        long age = 0;
        // A child whose age cannot be worked out stays with the parents. An age of 2099 hundredths
        // stays too, 2100 moves.
        const bool adultChild
            = member == MEMBER_CHILD && AgeInHundredths(p.GetBirthday(), today, age) && age >= kAdultAge;
        if (p.m_FamilyId.getLong() != 0 && !adultChild)
            continue;
        const long familyId = f.AppendNew();
        if (familyId <= 0) {
            Check(e4append);
            return;
        }
        f.m_Surname.assignField(p.m_Surname);
        f.m_Given.assignField(p.m_Given);
        Check(f.append());
        // The walk runs on PERSON_ID, so changing the family identifier does not move the record
        // within it.
        p.m_FamilyId.assignLong(familyId);
    }
}

void CGedcomImport::DeleteEmptyFamilies()
{
    CPersonTable& p = g_PersonTable;
    CFamilyTable& f = g_FamilyTable;
    // The last change of a family identifier must be in the tag before it is searched. Otherwise a
    // family could seem empty and be deleted while a person still names it.
    Check(p.flush());
    p.select("FAMILY_ID");
    f.select("FAMILY_ID");
    int rc = SeekFrom(f, m_nFirstFamilyId);
    while (rc == r4success && !Stopped()) {
        const long familyId = f.m_FamilyId.getLong();
        // Only an exact hit counts as a member; r4after would be the member of a later family.
        if (p.SeekId(familyId) == r4success) {
            rc = f.skip(1);
            continue;
        }
        // A deleted record leaves the tag at once: go on from the next key.
        f.deleteRec();
        rc = SeekFrom(f, familyId + 1);
    }
    p.select("PERSON_ID");
}

// Runs in two steps: it first gathers the addresses by family from the note table, then fills each
// family's fields from its members. Both cross-reference lookups are made once between the steps,
// for all the names the log may need.
void CGedcomImport::CopyAddresses()
{
    CPersonTable& p = g_PersonTable;
    CFamilyTable& f = g_FamilyTable;
    p.select("PERSON_ID");
    f.select("FAMILY_ID");
    // The order must match the parts joined in ImportIndividual, as one index serves for both a
    // part and its field.
    const std::array<Field4*, 8> fields { &f.m_Address1, &f.m_Address2, &f.m_City, &f.m_State, &f.m_PostCode,
        &f.m_Country, &f.m_Phone, &f.m_Email };
    // The addresses of each new family's members, in the order of the file.
    struct Member {
        long personId;
        GedcomAddressParts parts;
    };
    std::map<long, std::vector<Member>> families;
    for (int rc = m_NoteTable.top(); rc == r4success && !Stopped(); rc = m_NoteTable.skip(1)) {
        if (p.SeekId(m_NoteTable.Id()) != r4success)
            continue;
        const long familyId = p.m_FamilyId.getLong();
        if (familyId < m_nFirstFamilyId)
            continue;
        const QString note = FromCp1252(m_NoteTable.Note());
        Member member { m_NoteTable.Id(), {} };
        // GetPart counts from 1, the array from 0. The note's own length is passed as the limit,
        // so no part is shortened here; cuts are left to Fit.
        for (size_t n = 0; n < member.parts.size(); ++n)
            member.parts[n] = Trim(GetPart(note, static_cast<int>(n + 1), static_cast<int>(note.size())));
        // A phone or address line without a value gives no address.
        if (!IsEmptyAddress(member.parts))
            families[familyId].push_back(std::move(member));
    }
    if (Stopped() || families.empty())
        return;

    std::map<long, QString> personXrefs;
    std::map<long, QString> familyXrefs;
    for (const auto& [familyId, members] : families) {
        for (const Member& m : members)
            personXrefs.emplace(m.personId, QString());
        // With a single address nothing can be left over, so no log entry will ask for that
        // family's cross-reference.
        if (members.size() > 1)
            familyXrefs.emplace(familyId, QString());
    }
    m_XrefTable.FindXrefs('I', personXrefs);
    m_XrefTable.FindXrefs('F', familyXrefs);
    const auto who = [&](long personId) {
        const QString& xref = personXrefs[personId];
        const QString name = m_IndiTable.Name(xref);
        return (xref.isEmpty() ? QString() : QLatin1Char('@') + xref + QStringLiteral("@ "))
            + (name.isEmpty() ? QStringLiteral("(no name)") : name);
    };

    // A family's postal address (street lines, city, state, postal code,
    // country) is one member's whole postal address, the last member's with
    // one, so that parts of two addresses never make up a place where nobody
    // lives; its phone number and e-mail address are each the last member's
    // with one.  What another member's address holds beyond that goes to the
    // log.
    struct Group {
        size_t first;
        size_t end;
        const char* what; // as the log names it
    };
    // Each group covers the parts from first up to, but not including, end: 0 to 5 are the postal
    // address, 6 the phone number and 7 the e-mail address.
    static constexpr Group kGroups[]
        = { { 0, 6, "address" }, { 6, 7, "phone number" }, { 7, 8, "e-mail address" } };
    for (const auto& [familyId, members] : families) {
        if (Stopped())
            return;
        if (f.seekDouble(static_cast<double>(familyId)) != r4success)
            continue;
        // The member each group of the family's fields comes from (null:
        // no member has a value there).
        std::array<const Member*, std::size(kGroups)> sources {};
        // A later member overwrites an earlier one. If the first has an address and a phone number
        // and the second an address only, the family gets the second's address and the first's
        // phone number. The pointers stay good because families no longer changes.
        for (size_t g = 0; g < std::size(kGroups); ++g)
            for (const Member& m : members)
                for (size_t n = kGroups[g].first; n < kGroups[g].end; ++n)
                    if (!m.parts[n].isEmpty())
                        sources[g] = &m;
        GedcomAddressParts kept;
        for (size_t g = 0; g < std::size(kGroups); ++g)
            for (size_t n = kGroups[g].first; n < kGroups[g].end; ++n) {
                // kept takes the whole value, before any cut, so a part that Fit shortens is not
                // reported as unused below.
                const QString part = sources[g] ? sources[g]->parts[n] : QString();
                kept[n] = part;
                Field4& field = *fields[n];
                // A part longer than its field cannot be empty, so sources[g] is set whenever who
                // is asked for a name.
                field.assign(Bytes(part.size() > field.len()
                        ? Fit(part, field, QStringLiteral("F"), who(sources[g]->personId))
                        : part));
            }
        for (const Member& other : members) {
            const std::vector<size_t> lost = PartsNotUsed(other.parts, kept);
            if (lost.empty())
                continue;
            const QString& familyXref = familyXrefs[familyId];
            QString entry
                = QStringLiteral("ADDRESS OF A MEMBER NOT USED FOR FAMILY%1:\n    %2\n")
                      .arg(familyXref.isEmpty() ? QString() : QStringLiteral(" @%1@").arg(familyXref),
                          who(other.personId));
            for (const size_t n : lost)
                entry += QStringLiteral("    %1: %2\n")
                             .arg(QString::fromStdString(fields[n]->name()), other.parts[n]);
            for (size_t g = 0; g < std::size(kGroups); ++g)
                if (std::any_of(lost.begin(), lost.end(),
                        [&](size_t n) { return n >= kGroups[g].first && n < kGroups[g].end; }))
                    entry += QStringLiteral("    the family has the %1 of %2\n")
                                 .arg(QLatin1String(kGroups[g].what), who(sources[g]->personId));
            m_log.Write(entry + QLatin1Char('\n'));
            ++m_nMemberAddressesNotUsed;
        }
    }
}

// Counts what is really in the tables, from the first new identifiers on. People left out and
// families deleted again are not included, unlike in the counters shown during reading.
void CGedcomImport::CountAdded(GedcomImportResult& result)
{
    CPersonTable& p = g_PersonTable;
    CFamilyTable& f = g_FamilyTable;
    p.select("PERSON_ID");
    f.select("FAMILY_ID");
    result.people = 0;
    for (int rc = SeekPersonFrom(p, m_nFirstPersonId); rc == r4success; rc = p.skip(1))
        ++result.people;
    result.families = 0;
    for (int rc = SeekFrom(f, m_nFirstFamilyId); rc == r4success; rc = f.skip(1))
        ++result.families;
}
