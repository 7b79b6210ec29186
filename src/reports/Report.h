#pragma once
// What every report shares.  A report is set up with EditSettings (its
// settings dialog on its section of the report settings file) and built
// with Build into a print document; the launcher does the rest.  The base
// carries the road of every build (RunBuild): the settings read again from
// the file, the font slots, the title, the family or person selection,
// opening the output, the wait dialog, the walk over the records and the
// closing steps; and the standard list header and its page breaks.  Each
// report reads one settings object of its own class (CReportWith below)
// and its Build gives RunBuild its own steps.

#include "print/FontSpec.h"
#include "records/CMarkTable.h"
#include "reports/ListCells.h"
#include "reports/ReportServices.h"
#include "reports/ReportSettings.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

class CPrintDoc;
enum class TabKind : char;
class Data4;
struct FAMILYADDRESS;

// The place line under a family's street lines: the city; ", " and the
// state when there is one (the comma only after a city); a blank and the
// post code when asked for and there is one (the blank only after text).
QString PlaceLine(const FAMILYADDRESS& address, bool withPostCode);
// A family's address block: the street lines, the place line with the post
// code and the country, each only when not empty; then "Phone: ",
// "Email: " and "Website: " lines for those asked for that are on file.
QStringList AddressBlock(const FAMILYADDRESS& address, bool phone, bool email, bool website);

// The selection of families or people that a filtered report prints: runs
// the selection list, opens its mark table for the build, and on every way
// out closes the table and deletes its files.
class CReportSelection {
public:
    enum class Kind { Families, Persons };
    explicit CReportSelection(Kind kind)
        : m_kind(kind)
    {
    }
    ~CReportSelection();
    CReportSelection(const CReportSelection&) = delete;
    CReportSelection& operator=(const CReportSelection&) = delete;

    // The selection list with the prompt as caption; false when there was
    // nothing to choose from or the user cancelled.
    bool Select(const QString& prompt);
    // Opens the marks the selection left.
    bool Open();
    bool IsMarked(long id) { return m_marks.IsMarked(id); }
    // Closes the table and deletes its files (also done on destruction).
    void Release();

private:
    Kind m_kind;
    CMarkTable m_marks;
    bool m_bSelected = false;
};

class CReport {
public:
    virtual ~CReport() = default;
    CReport(const CReport&) = delete;
    CReport& operator=(const CReport&) = delete;

    // The section of the report settings file.
    virtual const QString& Section() const { return m_strSection; }
    // The section whose page layout the launcher loads (the settings
    // section unless the report shares another report's layout).
    virtual QString LayoutSection() const { return Section(); }
    const QString& Title() const { return m_strTitle; }
    // The highest PrintTo the report offers (0: preview only).
    int MaxPrintTo() const { return m_nMaxPrintTo; }

    // Runs the settings dialog on the section; false on Cancel (nothing
    // written), true once every key of the dialog was written.  The dialog
    // always opens on the screen target.
    bool EditSettings(CPrintDoc* pDoc);
    // Writes the report into the document: true when the document holds
    // pages to preview, false when a file was written or the build stopped
    // before any output was opened.
    virtual bool Build(CPrintDoc* pDoc) = 0;

    // The section's settings with the report's defaults, and the same read
    // from the settings file.
    virtual std::unique_ptr<CReportSettings> NewSettings() const = 0;
    std::unique_ptr<CReportSettings> ReadSettings() const;
    // The values the settings dialog opens with: the section as read, on
    // the screen target.  Reports whose dialog offers texts of its own when
    // the section holds none, or leaves a stored value out, say so here.
    virtual std::unique_ptr<CReportSettings> DialogSettings() const;
    // Stores settings in the section all at once; false (after saying why)
    // when the file could not hold or take them.
    bool WriteSettings(const CReportSettings& settings) const;

    CPrintDoc* m_pDoc = nullptr;

protected:
    CReport(QString section, QString title, int maxPrintTo);

    // The settings the build reads: the report's own object, of its own
    // class, read from the section by LoadSettings at the start of a build.
    virtual CReportSettings& Settings() = 0;
    // The build's settings back to the report's defaults.
    virtual void ResetSettings() = 0;
    // Reads the section into Settings(), starting from the defaults: a
    // target the report does not offer counts as the screen, a filter other
    // than 1 as all records.
    void LoadSettings();

    // The first steps of every build: stores the document, reads the
    // section again (LoadSettings), fills the font slots, computes the page
    // rectangles and sets the title.
    void BeginBuild(CPrintDoc* pDoc);
    // BeginBuild on the page without its header and footer (the letters).
    void BeginLetter(CPrintDoc* pDoc);
    // BeginBuild, then the page laid out on the sheet itself: no margins,
    // header or footer (the mailer and the certificate).
    void BeginOnSheet(CPrintDoc* pDoc);
    // Font slot 0 the report font in bold, slot 1 the same regular.
    virtual void FillFontSlots();
    // "Page " and the number of the page being built.
    QString PageStatus() const;
    // Shows why a report's model of its records could not be built (a
    // failure without a reason shows nothing).
    static void ReportModelFailure(const QString& why);
    // A list's column stop at num/den inches from the left edge of the text,
    // as laid out for a text 7 inches wide: on a page whose text is
    // narrower (A4, wider margins) the stops close up in proportion, so that
    // the last column still ends inside the text; so do they in a Rich Text
    // file on paper narrower than Letter.  The other files keep the inches.
    void SetListTab(int index, int num, int den, TabKind kind);
    // The width of a list line: the text rectangle's, in a Rich Text file
    // the width of the file's own page's text.
    int ListWidth() const;
    // One row of a list in the current font: on the pages each text wraps
    // inside its column and the row grows, a value of a whole column (see
    // SetWholeColumns) keeps to one line, in a smaller type where it would
    // not fit; the files carry each value whole.  The cells are separated
    // by tab moves, the last one ending the line; an empty cell other than
    // the last prints nothing but its tab.
    void PrintListRow(const QStringList& cells);
    // The lines the row takes on the page.
    int ListRowLines(const QStringList& cells);
    // The columns whose values are read whole (phone numbers, amounts,
    // dates, times), by index.
    void SetWholeColumns(std::vector<bool> whole) { m_listCells.SetWholeColumns(std::move(whole)); }
    // The standard list header: the titles in slot 0 as a list line, then
    // slot 1 and a rule across the text width.
    void ListHeader(const QStringList& titles);
    // Before each row of a list: a new page with the header again when a
    // row of that many lines (the first in slot 0) no longer fits.
    void ListPageBreak(const QStringList& titles, int rowLines = 1);
    // Walks the open table from its first record in the selected order.  A
    // record whose identifier the selection does not mark is skipped (no
    // selection: none is); for each other one the wait dialog shows the
    // page being built, Cancel there ending the walk, then row emits it.
    void WalkRecords(Data4& table, CReportSelection* selection, const std::function<long()>& recordId,
        CReportWait& wait, const std::function<void()>& row);
    // The same walk with place run for each record kept before the wait
    // step: a label sheet that turns to a new page there shows the page the
    // label goes on.
    void WalkRecords(Data4& table, CReportSelection* selection, const std::function<long()>& recordId,
        CReportWait& wait, const std::function<void()>& place, const std::function<void()>& row);

    // The steps a report gives RunBuild, the road every build takes: the
    // settings read and the page set up, the selection asked for when the
    // filter is on, the output opened, the wait dialog, the font slot, the
    // marks opened, the body, the marks released and the wait closed.
    struct BuildSteps {
        // Reads the settings and sets up the page; false ends the build
        // before anything is asked or opened.  Empty: BeginBuild.
        std::function<bool()> begin;
        // The records the filter selects from, and the selection list's
        // caption; without a prompt the report has no selection and prints
        // every record.
        CReportSelection::Kind selection = CReportSelection::Kind::Families;
        const char* prompt = nullptr;
        // Run once the output is open, before the wait dialog shows.
        std::function<void()> opened;
        // Run once the wait dialog shows, before the font slot is set.
        std::function<void()> start;
        // The font slot the body starts in.
        int font = 1;
        // Prints the report, walking its records (WalkRecords) with the wait
        // dialog and the selection (null when every record is printed).
        std::function<void(CReportWait& wait, CReportSelection* selection)> body;
        // Run after the body, the marks released, before the wait closes.
        std::function<void()> end;
    };
    // The whole build along the steps.  False when begin stopped it or the
    // selection or the output was cancelled; otherwise whether the output
    // is the screen.
    bool RunBuild(CPrintDoc* pDoc, const BuildSteps& steps);
    // WalkRecords over the open family table (people table), the record's
    // identifier the family's (person's).
    void WalkFamilies(CReportSelection* selection, CReportWait& wait, const std::function<void()>& row,
        const std::function<void()>& place = {});
    void WalkPersons(CReportSelection* selection, CReportWait& wait, const std::function<void()>& row,
        const std::function<void()>& place = {});

private:
    // Opens the output for PrintTo; false when it could not be opened (a
    // file dialog cancelled, a page store that could not be made).
    bool OpenOutput();
    // With the filter on marked records, asks for the selection (false when
    // it is cancelled); then opens the output as OpenOutput does.
    bool SelectAndOpenOutput(CReportSelection& selection, const char* prompt);

    QString m_strSection;
    QString m_strTitle;
    int m_nMaxPrintTo;
    CListCells m_listCells;
};

// A report whose build reads one settings object of the class S (Base is
// CReport or a family of reports between): the defaults are the report's
// DefaultSettings, the dialog gets a copy of them read from the section,
// and each build reads the section into the report's own object.
template <class S, class Base = CReport> class CReportWith : public Base {
    static_assert(std::is_same_v<typename S::CopiedAs, S>,
        "a report's settings class derives from CSettingsOf<itself>, so that saving keeps its own keys");

public:
    std::unique_ptr<CReportSettings> NewSettings() const final
    {
        return std::make_unique<S>(DefaultSettings());
    }

protected:
    using Base::Base;

    // The build's settings (the defaults until a build has read them).
    S& Settings() override
    {
        if (!m_settings)
            ResetSettings();
        return *m_settings;
    }
    // The section's values before anything is read from it.
    virtual S DefaultSettings() const = 0;

private:
    void ResetSettings() final { m_settings.emplace(DefaultSettings()); }

    // Made on first use: the defaults may depend on the report's own
    // members, set after construction.
    std::optional<S> m_settings;
};
