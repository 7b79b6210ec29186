#pragma once
// The report tests' reunion file with writers for the planning records the
// list reports print: money records, tasks and schedule entries.

#include "ReportTestSupport.h"

class ListReportTest : public ReportTest {
protected:
    void TearDown() override;

public:
    using PeopleTest::AddFamily;
    using PeopleTest::AddPerson;

    // Each opens its table, appends one record, closes the table again and
    // returns the record's identifier.
    long AddMoney(const char* kind, const char* descript, long cents, const char* date = "",
        long category = 0, const char* checkNum = "");
    long AddTask(const char* kind, long personId, const char* descript, const char* assigned = "",
        const char* done = "", const QString& note = QString());
    long AddActivity(const char* type, const char* name, const char* date, const char* time);
    // Marks the money record with that identifier deleted.
    void DeleteMoney(long id);

    // The texts of a page that are not empty.
    static QStringList Shown(const QString& page);
    // The lines of the text file written, after the title and its rule.
    QStringList TextLines(const QString& path) const;
    // The list models' files left in the private temporary folder.
    QStringList ModelFiles() const;
};
