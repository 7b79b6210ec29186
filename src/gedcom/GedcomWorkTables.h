#pragma once
// The import's work tables in the private temporary folder: created over
// any old files at the start of an import and removed at its end (also when
// it stops early).  Cross-references are stored as the UTF-8 bytes of their
// upper-cased text, so no two of them meet under one key.

#include "platform/xbase/Xbase.h"

#include <QString>

#include <functional>
#include <map>
#include <string>
#include <vector>

class CGedcomWorkTable : public Data4 {
public:
    CGedcomWorkTable() = default;
    ~CGedcomWorkTable() { Remove(); }
    CGedcomWorkTable(const CGedcomWorkTable&) = delete;
    CGedcomWorkTable& operator=(const CGedcomWorkTable&) = delete;

    // Closes the table and deletes its files.
    void Remove();

protected:
    // Creates the table name in the private temporary folder with the fields
    // and tags; r4success or the engine's error (e4create without a folder).
    int CreateTemp(
        const QString& name, const std::vector<FIELD4INFO>& fields, const std::vector<TAG4INFO>& tags);
    // Appends one blank row that fill completes (fill returns r4success or
    // the engine's error); r4success or the first error.
    int AppendRow(const std::function<int()>& fill);

private:
    QString m_stem;
};

// The longest cross-reference that can be linked, in UTF-8 bytes.
inline constexpr int kMaxXrefBytes = 64;

// The bytes of a cross-reference as the work tables keep it; empty when it
// is empty or longer than kMaxXrefBytes.
std::string XrefKey(const QString& xref);

// QLWXREF: identifier of every imported individual ("I") and family ("F")
// under its cross-reference.
class CXrefTable : public CGedcomWorkTable {
public:
    int Create();
    // r4success, or the engine's error; an unusable cross-reference adds
    // nothing and succeeds.
    int Add(const QString& xref, long id, char type);
    // The identifier, 0 when the cross-reference of that type is absent.
    long Find(const QString& xref, char type);
    // Fills in the cross-reference of every identifier of that type that
    // xrefs holds, in one pass over the table; one not found stays empty.
    void FindXrefs(char type, std::map<long, QString>& xrefs);

private:
    Field4 m_Xref, m_RecordId, m_RecordTyp;
    std::string m_key;
};

// QLWRECON: the families named in a FAMC line of someone born 110 or more
// years ago (type 1).
class CReconTable : public CGedcomWorkTable {
public:
    int Create();
    int Add(int type, long owner, const QString& xref);
    int Type() const { return static_cast<int>(m_ReconType.getLong()); }
    QString GetXref() const;

private:
    Field4 m_ReconType, m_OwnerId, m_Xref;
};

// QLWTNOTE: the address parts of every imported individual with an address,
// joined by form feeds, in table bytes.
class CTempNoteTable : public CGedcomWorkTable {
public:
    int Create();
    int Add(long id, const std::string& note);
    long Id() const { return m_Id.getLong(); }
    std::string Note() const { return m_Note.str(); }

private:
    Field4 m_Id;
    Field4memo m_Note;
};

// QLWFLINK: every family in file order, linked once every record has been
// read: one row with role 'F' and the family's own cross-reference, then
// one row per HUSB ('H'), WIFE ('W') and CHIL ('C') line with the person's,
// each with the number of its line.
class CFamilyLinkTable : public CGedcomWorkTable {
public:
    int Create();
    int Add(long seq, char role, const QString& xref, long lineNo);
    long Seq() const { return m_Seq.getLong(); }
    char Role() const;
    QString Xref() const;
    long LineNo() const { return m_Line.getLong(); }

private:
    Field4 m_Seq, m_Role, m_Xref, m_Line;
};

// QLWINDI: the links between the file's records, so that each can be
// checked from the other side once every record has been read.  Rows by
// type: 'I' an individual record, imported or left out, with the name the
// file gives it; 'S' and 'C' a FAMS or FAMC line of an individual (the
// individual's cross-reference, then the family's); 'F' a family record;
// 's' and 'c' a HUSB or WIFE line and a CHIL line of a family (the
// person's cross-reference, then the family's).  Each line's number comes
// with it.
class CIndividualTable : public CGedcomWorkTable {
public:
    int Create();
    // r4success, or the engine's error; an unusable cross-reference adds
    // nothing and succeeds.
    int AddRecord(char type, const QString& xref, const QString& name);
    int AddLink(char type, const QString& xref, const QString& family, long lineNo);
    bool HasRecord(char type, const QString& xref);
    // The name the file gives the individual; empty when it has none or
    // there is no such record.
    QString Name(const QString& xref);
    bool HasLink(char type, const QString& xref, const QString& family);
    // Calls visit with the cross-references and line of every row of type,
    // in the order of their cross-references.
    void ForEachLink(
        char type, const std::function<void(const QString& xref, const QString& family, long lineNo)>& visit);

private:
    bool Seek(char type, const QString& xref, const QString& family);

    Field4 m_Type, m_Xref, m_Family, m_Line;
    Field4memo m_Name;
    std::string m_key;
};
