#pragma once
// Table R: a store of named memo texts.  One record per key (at most 10
// characters, upper case as the callers write them), its text in NOTE.  The
// reunion information records and the checklist done flags ("X" + item key,
// "DONE" or "NOT_DONE") live here.  Records are never deleted.

#include "platform/xbase/Xbase.h"

#include <QString>

inline constexpr int kInfoKeyMax = 10;
inline constexpr char kDatesKey[] = "DATES";

class CReunionInfoTable : public Data4 {
public:
    Field4 m_Name;
    Field4memo m_Note;

    // Opens table R on g_code4 and selects tag NAME.  r4success or an error.
    int Open();
    // Closes the table and unbinds the fields.
    int Close();

    // Stores text under key: replaces the text of the record with exactly
    // that key, or appends a new record.  e4parm for an empty key or one
    // longer than kInfoKeyMax.
    int Put(const QString& key, const QString& text);
    // The text of the record with exactly that key (a longer key that begins
    // with it never counts); the empty text when there is none.
    QString Get(const QString& key);

    // The reunion's first and last day, YYYYMMDD each or empty.
    void GetDates(QString& start, QString& end);
    // Trims both dates and stores them joined by one form feed under DATES.
    int SetDates(const QString& start, const QString& end);

    // True only when the flag "X" + key holds exactly "DONE" (trimmed).
    bool GetChecklistFlag(const QString& key);
    // Stores "DONE" or "NOT_DONE" under "X" + key.
    int SetChecklistFlag(const QString& key, bool done);

private:
    // Seeks key and checks the record found has exactly that key.
    bool SeekExact(const QString& key);
};

extern CReunionInfoTable g_ReunionInfoTable;
