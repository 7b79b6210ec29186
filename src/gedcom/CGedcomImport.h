#pragma once
// Adds the living people of a GEDCOM file, with their families, sexes,
// birth dates and addresses, to the open reunion file's tables P and F.
//
// The file is read to its trailer first (individuals go into table P as
// they come, family links into a work table); the families are linked once
// every record is known, so a family may come before its people.  A final
// pass then reshapes what this import added, and only that: parents of
// people born 110 or more years ago leave, loners and adult children get
// families of their own, families that nobody names go, and each family
// takes the whole address of its last member with one.  Anything the importer does not use
// goes to the log beside the reunion file, and so does every value whose
// characters had to be approximated for the Windows-1252 tables.
//
// A file or log that cannot be read or written, or an engine error, stops
// the import with one message and takes back what it had added: tables P
// and F are put back as they were before the import, byte for byte, also
// after a kill (by the next open of the reunion file).

#include "gedcom/CGedcomLineReader.h"
#include "gedcom/GedcomLog.h"
#include "gedcom/GedcomName.h"
#include "gedcom/GedcomWorkTables.h"

#include <QString>
#include <QStringList>

#include <vector>

class CGedcomUi;

struct GedcomImportResult {
    enum class Status {
        Declined, // the user kept the reunion file as it was
        Imported,
        Failed, // stopped with a message; nothing of the file was kept
    };
    Status status = Status::Declined;
    long people = 0; // people and families added (after the final pass)
    long families = 0;
    long changedChars = 0; // characters approximated for the tables
    long unreadChars = 0; // byte sequences the file's encoding does not define
    long leftOut = 0; // people of the file not imported (died, too old, ...)
    long cutValues = 0; // values cut to fit their fields
    long controlChars = 0; // control characters taken out of values
    long birthDatesNotStored = 0; // of people imported
    long linkProblems = 0; // family links to no record, or made by the family alone
    long laterNotUsed = 0; // a person's further addresses, address lines, phones and e-mails
    long memberAddressesNotUsed = 0; // members' addresses that their family did not take
    QString logPath;
    QString message; // the closing message shown to the user
};

class CGedcomImport {
public:
    explicit CGedcomImport(CGedcomUi& ui);
    virtual ~CGedcomImport();
    CGedcomImport(const CGedcomImport&) = delete;
    CGedcomImport& operator=(const CGedcomImport&) = delete;

    // The whole import of the file at path into the open reunion file; tables
    // P and F must be closed.  Shows its questions, progress and closing
    // message through the interface given at construction.
    GedcomImportResult Import(const QString& path);

    // The log's name for a GEDCOM file: its name with the extension LST.
    static QString LogNameFor(const QString& gedcomPath);
    // Where the log of an import of that file into folder goes: the log's
    // name, or when an earlier import's log is there, the first free one of
    // name-2, name-3, ... beside it, so that no log replaces another.
    static QString LogPathIn(const QString& folder, const QString& gedcomPath);

private:
    void ReadRecords();
    void ImportIndividual();
    void ImportFamily();
    void ReadName();
    void ReadSex();
    // birth: the event is a birth, whose date not stored goes to the log.
    void ReadEvent(bool birth);
    void ReadAddress();
    void ReadPhone();
    void ReadEmail();
    // Whether the current individual has an address part already.
    bool HasAddressParts() const;
    // Skips the current line with its sub-lines, and notes them for the log
    // under the person as a later one of its tag, not used.
    void NoteLater();
    void SkipSubLines(int level, bool log);
    // Logs a record's cross-reference that is too long to be linked.
    void NoteXref(const QString& xref);
    // The pointer text of the current value ("@I1@" gives I1); empty when
    // the value is no such pointer.
    QString PointerText() const;
    // The current line's value as the tables can hold it, on one line and
    // without control characters; a value that had to change is noted for
    // the log.
    QString TableValue(const QString& value);
    // The value as field holds it; a value cut to fit is written to the log
    // under who, with the field and the whole value, and counted.
    QString Fit(const QString& value, const Field4& field, const QString& table, const QString& who);
    // An entry about the current individual, written with the name the file
    // gives it when the individual is imported.
    void NotePerson(const QString& heading, const QStringList& lines);
    // "@I1@ Given /Surname/" as the file writes it.
    QString CurrentLabel(const QString& xref) const;
    // Writes the log entry of a person of the file that is not imported
    // (lineNo 0: the entry names no line).
    void LogLeftOut(long lineNo, const QString& xref, const QString& nameText, const QStringList& rules);
    // "Given /Surname/"; empty when both are.
    static QString NameText(const QString& given, const QString& surname);

    void LinkFamilies();
    // Logs each FAMS and FAMC line whose family is not in the file or does
    // not name the person.
    void CheckPersonLinks();
    void FinalProcessing();
    void DeleteParentsOfTheOld();
    void GiveFamilies();
    void DeleteEmptyFamilies();
    void CopyAddresses();
    void CountAdded(GedcomImportResult& result);

    // Notes an engine error code (below 0); the import stops at the next
    // record.
    bool Stopped() const;
    void Check(int rc);
    const GedcomLine& Cur() const { return m_reader.Current(); }

    CGedcomUi& m_ui;
    CGedcomLog m_log;
    CGedcomLineReader m_reader;
    CXrefTable m_XrefTable;
    CReconTable m_ReconTable;
    CTempNoteTable m_NoteTable;
    CFamilyLinkTable m_LinkTable;
    CIndividualTable m_IndiTable;

    // The current individual.
    bool m_bHasAddress = false;
    QString m_strAdr1, m_strAdr2, m_strCity, m_strStae, m_strPost, m_strCtry, m_strPhon, m_strEmail;
    QString m_szSurname;
    QString m_szNameValue; // the NAME value as the file writes it
    GedcomNameLines m_nameLines;
    QString m_szGiven;
    QString m_szSex;
    QString m_szEventDate;
    QString m_szEventValue; // the DATE value it was read from, as written
    QString m_szBirthday;
    QStringList m_famc; // family cross-references of its FAMC lines
    bool m_bBirthDated = false; // a BIRT with a stored date was read
    struct PersonNote {
        QString heading; // with its line
        QStringList lines;
    };
    std::vector<PersonNote> m_personNotes;
    long m_nPendingControls = 0; // control characters taken out of its values
    long m_nControlChars = 0; // in the people kept
    long m_nCutValues = 0;
    long m_nPendingBirthDates = 0; // birth dates of the current individual not stored
    long m_nBirthDatesNotStored = 0; // in the people kept
    long m_nLinkProblems = 0;
    long m_nPendingLater = 0; // further addresses, phones and e-mails of the current individual
    long m_nLaterNotUsed = 0; // in the people kept
    long m_nMemberAddressesNotUsed = 0;
    QStringList m_dropRules; // why it is left out (empty: it is imported)
    QStringList m_changes; // log entries of its approximated values
    long m_nPendingChanged = 0; // and how many characters they changed
    long m_nChangedChars = 0; // in the people kept

    long m_nIndividuals = 0;
    long m_nFamilies = 0;
    long m_nLeftOut = 0; // people of the file left out, with a log entry each
    long m_nFirstPersonId = 1; // identifiers from these on are this import's
    long m_nFirstFamilyId = 1;
    long m_nOldPersonRecs = 0; // record counts before the import
    long m_nOldFamilyRecs = 0;
    int m_nError = 0; // the first engine error
};
