#pragma once
// A reunion file with families, the user's and the program's data folders,
// the private temporary folder and a printer of fixed metrics for each
// report test; the reports' and the print document's questions answered by
// the test.

#include "PeopleTestSupport.h"
#include "PrintTestSupport.h"

#include "app/ToolRegistry.h"
#include "platform/desktop/PrivateTempFolder.h"
#include "print/PageRecords.h"
#include "print/PrintDoc.h"
#include "print/PrintLoop.h"
#include "print/PrintServices.h"
#include "reports/ReportLauncher.h"
#include "reports/ReportServices.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A wait dialog that answers Cancel from the given step on (0: never) and
// keeps what it was shown.
class CScriptedWait : public CReportWait {
public:
    CScriptedWait(int cancelAt, QStringList* steps, bool* closed)
        : m_nCancelAt(cancelAt)
        , m_pSteps(steps)
        , m_pClosed(closed)
    {
    }
    bool Step(const QString& status) override
    {
        m_pSteps->append(status);
        return m_nCancelAt > 0 && m_pSteps->size() >= m_nCancelAt;
    }
    void Close() override { *m_pClosed = true; }

private:
    int m_nCancelAt;
    QStringList* m_pSteps;
    bool* m_pClosed;
};

class CPreviewWnd;
class CReport;

// The context a command runs in from the tool registry: no window, no done
// mark.
class CommandContext : public CToolContext {
public:
    explicit CommandContext(int id)
        : m_nId(id)
    {
    }
    int CommandId() const override { return m_nId; }
    QWidget* ParentWindow() const override { return nullptr; }
    int GetDone() override { return 0; }
    void StoreDone(int) override { }

private:
    int m_nId;
};

// The preview windows open on the desktop, and closing all of them.
std::vector<CPreviewWnd*> OpenPreviews();
void CloseAllPreviews();

// The report run through the launcher with a printer that writes the PDF
// file, the document the preview is given kept in *shown.
LaunchResult LaunchToPdf(const QString& pdf, const ReportLaunch& launch, std::unique_ptr<CPrintDoc>* shown);
// Every page of the document printed once.
PrintResult PrintWhole(CPrintDoc& doc);
// The PDF's text laid out as on the page; *status is the converter's exit
// status.
QString PdfText(const QString& pdf, int* status);
// The lines of a text that are not blank, white space folded.
QStringList NonBlankLines(const QString& text);
// Every text of a page lies inside the document's text rectangle, and texts
// on one line keep apart (the alignment of each text taken as the renderer
// takes it).
::testing::AssertionResult TextsKeepToTheirColumns(CPrintDoc& doc, const QString& page);

// A page of a PDF file as pdftotext -bbox reads it: its words with their
// boxes, in points from the top left corner of the paper.
struct PdfWord {
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
    QString text;
};
struct PdfPage {
    double width = 0;
    double height = 0;
    std::vector<PdfWord> words;
    // The words of the line whose top is nearest y (within half a point).
    std::vector<PdfWord> LineAt(double y) const;
    // The first word that reads text, if any.
    const PdfWord* Find(const QString& text) const;
    // The first word that begins with text (a fill-in's label and its
    // underscores are one word), if any.
    const PdfWord* FindStart(const QString& text) const;
};
std::vector<PdfPage> PdfPages(const QString& pdf);

// Runs with PAPERSIZE set to the paper (the system's paper of a printer
// without a queue), and restores it afterwards.
class PaperScope {
public:
    explicit PaperScope(const char* paper);
    ~PaperScope();
    PaperScope(const PaperScope&) = delete;
    PaperScope& operator=(const PaperScope&) = delete;

private:
    QByteArray m_saved;
};

// The report built on the paper with its section's page layout and printed
// whole to the PDF file; the pages as pdftotext reads them.  inspect, when
// given, sees the document once it is printed.
std::vector<PdfPage> PrintedPages(const char* paper, const QString& pdf, CReport& report,
    const std::function<void(CPrintDoc&)>& inspect = {});

// Whether LibreOffice's soffice is installed.
bool HaveSoffice();
// Converts the files to PDF as LibreOffice reads them (headless, with a
// profile of its own in outDir); the PDF files' paths, in the same order.
QStringList ConvertWithLibreOffice(const QStringList& files, const QString& outDir);
// The page's lines that hold a word beginning with stem: the left end of
// each such line, top to bottom.
std::vector<double> LineStarts(const PdfPage& page, const QString& stem);
// A page number in the page's footer: a number alone near the middle of the
// page's last inch.
bool HasPageNumberFooter(const PdfPage& page);
// The words that begin with a and with b stand on one line, a before b.
bool OnOneLine(const PdfPage& page, const QString& a, const QString& b);

class ReportTest : public PeopleTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The user's copy of the report settings file.
    QString SettingsPath() const { return m_user.file(QStringLiteral("DEDODAV.INI")); }
    void WriteSettings(const QByteArray& text) const;
    QByteArray SettingsBytes() const;
    // The value of a key in the user's settings file, "-" where it has none.
    QString Key(const char* section, const char* key) const;

    // A document on the test printer: 600 dpi, letter, a quarter inch
    // unprintable at each edge.
    std::unique_ptr<CPrintDoc> Doc();
    // The same printer with A4 paper (4961 x 7016).
    std::unique_ptr<CPrintDoc> A4Doc();
    // The report built on a fresh document with the save dialog answering
    // that name in the test folder; what the build returned.  The document
    // is gone on return, so the file is complete.
    bool BuildToFile(CReport& report, const QString& name);
    // Answers the selection with the families given marked (true), or
    // Cancel (nullopt).
    void AnswerSelection(std::optional<std::vector<long>> marked);
    // Answers the selection of people with those marked (nullopt: Cancel).
    void AnswerPersons(std::optional<std::vector<long>> marked);
    // The text of each TEXT record of a page, in order, and the same as
    // "x:text".
    static QStringList Texts(const QString& page);
    static QStringList Placed(const QString& page);
    // The records of a kind on a page.
    static std::vector<pagerec::PageRecord> Records(const QString& page, pagerec::Tag tag);
    QStringList MarkFiles() const;
    // Nothing was built: no pages stored, no step of the wait dialog, no
    // mark table left behind.
    ::testing::AssertionResult NothingBuilt(const CPrintDoc& doc) const;

    kftest::TempFolder m_user;
    kftest::TempFolder m_program;
    std::optional<PrivateTempFolder> m_temp { std::in_place };
    QStringList m_messages; // the reports' messages
    QStringList m_printMessages; // the print document's messages
    QStringList m_waitSteps;
    bool m_bWaitClosed = false;
    int m_nCancelAt = 0;
    QStringList m_prompts;
    QString m_saveAs; // the file dialog's answer ("" cancels)
    QStringList m_opened; // files the document asked to open

private:
    // The selection of families or of people answered with a mark table.
    void AnswerMarks(bool persons, std::optional<std::vector<long>> marked);

    ReportServices m_previousReports;
    PrintServices m_previousPrint;
};
