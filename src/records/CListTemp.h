#pragma once
// A list model: a temporary table that gives a planning list window, or a
// report, a sorted view of one kind of record of a reunion table.  Each row
// mirrors one source record (its record number is in REC_NO), copies the
// fields the list shows, adds the owner's or payer's name where the list
// needs it, and is indexed in display order.
//
// One class serves every list; a ListTempSpec describes a model's fields,
// tags, source records and how each row is filled.  The named models
// (ListTemps.h) only add their getters and accessors.

#include "records/CListSource.h"

#include "platform/xbase/Xbase.h"

#include <QString>

#include <vector>

// How a model field gets its value from the source record.
enum class ListFill {
    Copy, // the engine's field-to-field assignment from a source field
    OwnerName, // "Surname, Given" of the P record whose PERSON_ID is OWNER_ID
    PayerName, // "Surname, Given" of the F record whose FAMILY_ID is CATEGORY
};

struct ListTempField {
    const char* name;
    char type;
    int len;
    ListFill fill = ListFill::Copy;
    const char* from = nullptr; // the source field of a copy
};

struct ListTempTag {
    const char* name;
    const char* expression;
};

struct ListTempSpec {
    std::vector<ListTempField> fields; // after REC_NO, in file order
    std::vector<ListTempTag> tags;
    const char* displayTag;
    ListSourceKind source;
    // The record kind mirrored (RECTYPE of M or ASSIGNTYPE of T, found on the
    // source's sourceTag); nullptr: every record in sourceTag order.
    const char* kind;
    const char* sourceTag;
};

// The longest "Surname, Given" of a person or family: 40 + 2 + 65.
inline constexpr int kNameLastFirstLen = 107;

class CListTemp {
public:
    explicit CListTemp(const ListTempSpec& spec);
    // Closes the table and removes its files when it still exists.
    virtual ~CListTemp();
    CListTemp(const CListTemp&) = delete;
    CListTemp& operator=(const CListTemp&) = delete;

    // The open temporary table; closed while the model has none.
    Data4 m_data;

    // Builds the table named tableName in the private temporary folder and
    // fills it from the source; leaves it open with its display tag
    // selected.  False when it could not be built (errorString() says why;
    // the engine has shown its own box for its failures), and then nothing
    // is open and no file is left.
    bool Create(const QString& tableName);

    // Copies the source table's current record into a new row (bAppend) or
    // into the current row.  The source is open and positioned; for the task
    // lists P is open on its tag PERSON_ID.  Nothing happens while the model
    // has no table.
    void PutRow(bool bAppend);

    // Deletes the table's DBF and CDX files; the table is closed first.
    void RemoveFiles();
    // Closes the table (when open) and unbinds the accessors.
    void Close();

    bool isReady() const { return m_data.isValid(); }
    QString errorString() const { return m_strError; }
    // The table's path without extension.
    QString path() const { return m_szPath; }
    const ListTempSpec& spec() const { return m_spec; }

    // Record number in the source of the current row.
    long SourceRecNo() const;

protected:
    // The accessor of a field by name (REC_NO included).
    Field4& FieldNamed(const char* name);
    // The trimmed text of a field of the current row; empty while closed.
    QString Text(const Field4& field) const;

private:
    bool Fill();
    void FillRow();

    const ListTempSpec& m_spec;
    std::vector<Field4> m_fields; // [0] REC_NO, then the spec's fields
    QString m_szPath;
    QString m_strError;

public:
    // REC_NO of the current row; declared after m_fields, which holds it.
    Field4& m_RecNo;
};
