#pragma once
// What the five numbered tables (P, F, A, M, T) share: the next identifier
// and AppendNew.  The identifier is the table's first field.

#include "platform/xbase/Xbase.h"

#include <string>

class CIdTable : public Data4 {
public:
    // One more than the highest identifier of the records not marked deleted,
    // computed afresh by every Open; 1 for an empty table.
    long m_nNextId = 1;

    // Starts a new blank record in the append buffer, writes m_nNextId into
    // the identifier field and returns it; m_nNextId moves on.  The caller
    // fills the other fields and appends the record (or gives up, and the
    // identifier stays used).  0 when the table is not open or the append
    // buffer cannot be started.
    long AppendNew();

protected:
    // Opens the table of letter on g_code4, selects mainTag and computes
    // m_nNextId from the bottom of that tag.  r4success or the engine's error.
    int OpenNumbered(char letter, const std::string& mainTag);
    // Reads the identifier of the current record.
    long CurrentId() const;
};
