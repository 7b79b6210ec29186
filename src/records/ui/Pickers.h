#pragma once
// Choosing one family or one person of the address book.
//
// The table a picker lists (F for SelectFamily, P for SelectPerson) must be
// closed when it is called, and is closed again on return: a caller that
// holds it open closes it first and opens it again afterwards.

#include <QString>

// Shows the families; true, with the chosen family's FAMILY_ID written to
// *pId, when the user selects one.  False, with *pId untouched, when the
// address book has no family (after saying so) or the user closes the list.
bool SelectFamily(long* pId, const QString& caption);

// The same over the people, giving a PERSON_ID.
bool SelectPerson(long* pId, const QString& caption);
