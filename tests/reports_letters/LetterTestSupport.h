#pragma once
// A reunion file whose information records, dates and schedule the test
// fills, and the letters' pages read back as the renderer places them.

#include "ReportTestSupport.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class CReport;

// One text of a page where the renderer draws it: a text that follows the
// current position takes it from the last move.
struct PlacedText {
    int x = 0;
    int y = 0;
    int slot = 0;
    QString text;
};

class LetterTest : public ReportTest {
protected:
    void SetUp() override;

    static void SetContacts(const QString& title, const QString& logo, const QString& returnAddress,
        const QString& webSite = QString(), const QString& phone = QString(),
        const QString& email = QString());
    static void SetLocation(const QString& where, const QString& directions, const QString& address);
    static void SetLodging(const QString& text);
    static void SetDates(const QString& start, const QString& end);
    static void AddActivity(const char* type, const QString& name, const QString& date, const QString& time);

    // A square or oblong picture file of the given pixels.
    QString Picture(const QString& name, int width, int height) const;

    // The texts of a page that are not empty, in order, where they are
    // drawn.
    static std::vector<PlacedText> Placed(const QString& page);
    // The first of the placed texts that reads the text, if any.
    static std::optional<PlacedText> Find(const std::vector<PlacedText>& placed, const QString& text);
    static QStringList Shown(const QString& page);
    // The lines of a written text file (CR LF ends).
    static QStringList FileLines(const QString& path);

    // The letter built into the text file of that name in the test's
    // folder, the file dialog answering with it; the file's lines once the
    // report and its document are gone.
    QStringList BuildText(std::unique_ptr<CReport> report, const QString& name);
    // The letter built into the pages of its section.
    std::unique_ptr<CPrintDoc> BuildPages(std::unique_ptr<CReport> report, const char* section);
};
