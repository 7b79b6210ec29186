#pragma once
// The mark table QLWMARK: the identifiers of the families or people the
// user marked in a selection list, kept in a small temporary table in the
// program's private temporary folder.  A record that is not deleted marks
// its identifier; unmarking deletes the record, marking again recalls it.
//
// The selection list creates the table anew and empty; the report that
// asked for the selection opens it, tests each identifier it walks with
// IsMarked, closes it and removes its files.

#include "platform/xbase/Xbase.h"

#include <QString>

inline constexpr char kMarkTableName[] = "QLWMARK";

class CMarkTable {
public:
    CMarkTable() = default;
    ~CMarkTable();
    CMarkTable(const CMarkTable&) = delete;
    CMarkTable& operator=(const CMarkTable&) = delete;

    // Creates the table, empty, replacing any earlier one: one numeric
    // field FAMILY_ID (PERSON_ID) of width 10 with a tag of the same name.
    // False when it cannot be made (no private temporary folder, or the
    // engine failed).
    bool CreateForFamilies(const QString& name);
    bool CreateForPersons(const QString& name);
    // Opens an existing table.
    bool OpenForFamilies(const QString& name);
    bool OpenForPersons(const QString& name);

    bool isOpen() const { return m_data.isValid(); }
    // Whether the identifier is marked; false while closed.
    bool IsMarked(long id);
    // Marks or unmarks the identifier; identifier 0 is never marked.
    void SetMark(long id, bool on);
    // Closes the table (its files stay).
    int Close();
    // Deletes the table's files; the caller has closed it.
    void RemoveFiles();

    const QString& path() const { return m_szPath; }

private:
    bool Create(const char* field, const QString& name);
    bool Open(const char* field, const QString& name);

    Data4 m_data;
    Field4 m_MarkId;
    QString m_szPath; // folder and table name, without extension
};
