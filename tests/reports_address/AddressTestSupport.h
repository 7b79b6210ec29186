#pragma once
// The address reports' fixture: families and people with the fields the
// shared helpers leave out (second address line, country, web site, notes),
// and the page records read back as placed pieces of text.

#include "ReportTestSupport.h"

#include <QString>
#include <QStringList>

#include <vector>

struct FamilyExtras {
    const char* address2 = "";
    const char* country = "";
    const char* website = "";
    const char* note = "";
};

// A run of text records after one MOVE (or one placed TEXT record): where
// it starts and what it reads.
struct TextRun {
    int x = 0;
    int y = 0;
    int font = -1;
    QString text;
};

class AddressReportTest : public ReportTest {
protected:
    // Sets the fields of an existing family.
    void SetFamilyExtras(long familyId, const FamilyExtras& extras);
    void SetPersonNote(long personId, const QString& note);

    // The page's texts as runs: a TEXT record with its own position starts
    // a run there; with the current position in use (JUST 1), the texts
    // after a MOVE make one run.  Runs of nothing but empty texts are left
    // out.
    static std::vector<TextRun> Runs(const QString& page);
    static QStringList RunTexts(const QString& page);
};
