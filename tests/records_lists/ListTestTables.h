#pragma once
// Small writers of reunion records for the list tests.

#include <QString>

namespace listtest {

// Each opens its table, appends one record and closes the table again;
// returns the new record's number in its table.
long AddPerson(long familyId, const QString& surname, const QString& given);
long AddFamily(const QString& surname, const QString& given);
long AddMoney(const char* kind, const QString& descript, long cents, const QString& date = {},
    long category = 0, const QString& checkNum = {});
long AddTask(const char* kind, long ownerId, const QString& descript);
long AddActivity(const char* type, const QString& name, const QString& date, const QString& time);

// The identifier of a person or family record (its first field).
long PersonIdOf(long recNo);
long FamilyIdOf(long recNo);
// Marks a family record deleted.
void DeleteFamily(long recNo);

} // namespace listtest
