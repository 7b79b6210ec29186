#pragma once
// What the address book, the family sheet and the member dialog do to
// tables F, P and M, without any window: the values of a family and of a
// person as the dialogs show them, and the operations that write them.
//
// Functions that work on the families take table F open (the address book's
// list keeps it open in NAME order) and leave it in NAME order; those that
// work on people open and close table P themselves.

#include <QString>

#include <optional>
#include <vector>

class CFamilyTable;
class CPersonTable;

// The editable values of a family, trimmed as read.
struct CFamilyFields {
    QString m_strGiven; // at most 65
    QString m_strSurname; // 40
    QString m_strAddress1; // 40
    QString m_strAddress2; // 40
    QString m_strCity; // 40
    QString m_strState; // 20
    QString m_strPostCode; // 20
    QString m_strCountry; // 25
    QString m_strPhone; // 30
    QString m_strEmail; // 50
    QString m_strWebsite; // 100
    QString m_strNote; // 2000

    // From the current record of an open table F.
    static CFamilyFields Read(const CFamilyTable& family);
    // Into the current record (INVITED and RSVP are left alone).
    void Write(CFamilyTable& family) const;
};

// The values of a person as the member dialog holds them.
struct CPersonFields {
    QString m_strGiven; // at most 65
    QString m_strSurname; // 40
    int m_nSex = -1; // 0 or -1 none, 1 male, 2 female
    int m_nMember = -1; // the relationship code; -1 none chosen
    QString m_strBirthday; // as typed, at most 20
    QString m_strNote; // 2000

    // From the current record of an open table P; the birthday in the short
    // style (1/5/2005).
    static CPersonFields Read(const CPersonTable& person);
    // Into the current record: the birthday read as a date of birth (blank
    // when empty; the dialog refuses one that does not read), the sex as
    // "M", "F" or a blank, the relationship 0 when none is chosen.
    // PERSON_ID and FAMILY_ID are left alone.
    void Write(CPersonTable& person) const;
    // Whether the birthday is empty or reads as a date.
    bool BirthdayReads() const;
};

// The stored form of a birthday text: eight blanks for an empty text, the
// date read with ParseBirthday, or nullopt when the text is no date of
// birth: no date, a date after today ("1/1/2027" in 2026), or a negative
// number ("-3/14/1958").
std::optional<QString> StoredBirthday(const QString& text);

// A stored birthday as the member dialog (style 1) and the member list
// (style 3) show it: a date given without its day is written without it,
// so a year alone is the year ("1958", not "0/0/1958") and a month and year
// are "3/1958"; every text reads back as the same date.
QString BirthdayText(const QString& stored, int style);

// One line of a family's member list.
struct CMemberLine {
    QString m_strGiven; // trimmed given names
    QString m_strBirthday; // 01/05/2005, or empty
    long m_nRecNo = 0; // record of table P
};

// The members of a family in the order of P's FAMILY_ID tag (relationship,
// then birthday).
std::vector<CMemberLine> ReadMembers(long familyId);

// Appends a family with the given names (table F open); its record number,
// 0 on failure.  Every other field stays blank.
long AppendFamily(const QString& surname, const QString& given);

// Seeks the family with that identifier (table F open) on the FAMILY_ID tag
// and returns its record number, 0 when there is none; NAME is selected
// again afterwards.
long FindFamilyRecNo(long familyId);

// Deletes the family of record recNo (table F open) completely: first each
// member through DeleteCurrentPerson, then the family record; income items
// that name the family are set to name none, so that a family given the
// same identifier later does not inherit them.  Tables P, T and M are
// opened first: when one cannot be, nothing is deleted.  All or nothing:
// the files of P, T, M and F are copied aside under the reunion file's
// operation journal first (table F is closed and opened again meanwhile,
// and left in NAME order on record recNo); a step that fails puts them
// back and is described in *error, the whole family then kept, and a
// delete that the program does not live to finish is taken back at the
// next open.
bool DeleteFamily(long recNo, QString* error);

// The members of a family, each deleted through DeleteCurrentPerson; false
// at the first that cannot be.
bool DeleteMembersOf(long familyId);

// Income items naming the family are set to name none; false on failure.
bool ClearIncomeOf(long familyId);

// Member operations; each opens and closes table P.
long AddMember(long familyId, const CPersonFields& fields); // the new PERSON_ID, 0 on failure
bool UpdateMember(long recNo, const CPersonFields& fields);
bool DeleteMember(long recNo);
bool MoveMember(long recNo, long familyId);

// A person that Find asks about.
struct CFoundPerson {
    QString m_strGiven;
    QString m_strSurname;
    long m_nFamilyId = 0;
};

// Every person, in the order of P's NAME tag, whose given names contain
// given and whose surname contains surname, compared in lower case (an empty
// text matches everybody).  Opens and closes table P.
std::vector<CFoundPerson> FindPeople(const QString& given, const QString& surname);
