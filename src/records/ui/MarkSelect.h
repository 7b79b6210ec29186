#pragma once
// Selections for the reports that print only some families or people.
//
// SelectFamilies shows every family with a mark column; true when the user
// pressed OK, the marks then being in the mark table QLWMARK (field
// FAMILY_ID) of the private temporary folder.  False when the address book
// has no family (after saying so; the mark table is not touched) or the
// user cancelled.  Table F must be closed when it is called and is closed
// on return.  SelectIndividuals does the same over the people (PERSON_ID,
// table P).
//
// The report then reads the marks:
//
//     CMarkTable marks;
//     marks.OpenForFamilies(QString::fromLatin1(kMarkTableName));
//     ... skip every family for which marks.IsMarked(id) is false ...
//     marks.Close();
//     marks.RemoveFiles();

#include "records/CMarkTable.h"

#include <QString>

bool SelectFamilies(const QString& prompt);
bool SelectIndividuals(const QString& prompt);
