#pragma once
// Label and name-tag tests: catalogues written into the program's data
// folder, families with every address line, people, the selection of
// people answered by the test, and the records of a built page by kind.

#include "ReportTestSupport.h"

#include "print/PageRecords.h"

#include <QByteArray>

#include <vector>

struct CatalogueRow {
    const char* desc1;
    const char* desc2;
    const char* desc3;
    const char* parm;
};

class LabelTest : public ReportTest {
protected:
    void SetUp() override;

    // Writes a catalogue file with the rows as Lab1, Lab2, ...
    void WriteCatalogue(const char* file, const char* countKey, const std::vector<CatalogueRow>& rows) const;
    void WriteProgramFile(const char* file, const QByteArray& text) const;
    // The user's profile KINFLD.INI.
    void WriteProfile(const QByteArray& text) const;
    QString ProfilePath() const;

    // A family with both street lines and a country.
    long AddFullFamily(const FamilyRow& row, const char* address2, const char* country);
    // The rectangle fields of a record as "left,top,right,bottom".
    static QString Box(const pagerec::PageRecord& r);
};
