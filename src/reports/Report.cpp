/*
 * Carries a report from its stored settings to finished output and prints the rows of its lists.
 * RunBuild drives the order and calls the steps a report hands it; the report's body in turn calls
 * back into the walks and the list helpers. These share m_pDoc, the font slots and the settings
 * that BeginBuild prepares, so it has to run before them. CReportSelection owns the temporary mark
 * table for the length of one build. The settings dialog goes another way, on a copy of the values
 * that is separate from the build's.
 */
#include "reports/Report.h"

#include <algorithm>
#include <vector>

#include "platform/desktop/PrivateTempFolder.h"
#include "print/PrintDoc.h"
#include "print/SettingsWrite.h"
#include "store/CFamilyTable.h"
#include "store/CPersonTable.h"
#include "store/CTableOpen.h"
#include "store/FAMILYADDRESS.h"
#include "util/CIniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// City Austin, state TX and post code 78701 give "Austin, TX 78701"; without the city the line is
// "TX 78701".
QString PlaceLine(const FAMILYADDRESS& address, bool withPostCode)
{
    QString line = address.szCity;
    if (!address.szState.isEmpty()) {
        if (!line.isEmpty())
            line += QStringLiteral(", ");
        line += address.szState;
    }
    if (withPostCode && !address.szPostCode.isEmpty()) {
        if (!line.isEmpty())
            line += QLatin1Char(' ');
        line += address.szPostCode;
    }
    return line;
}

QStringList AddressBlock(const FAMILYADDRESS& address, bool phone, bool email, bool website)
{
    QStringList lines;
    for (const QString& line :
        { address.szAddress1, address.szAddress2, PlaceLine(address, true), address.szCountry })
        if (!line.isEmpty())
            lines << line;
    if (phone && !address.szPhone.isEmpty())
        lines << QStringLiteral("Phone: ") + address.szPhone;
    if (email && !address.szEmail.isEmpty())
        lines << QStringLiteral("Email: ") + address.szEmail;
    if (website && !address.szWebsite.isEmpty())
        lines << QStringLiteral("Website: ") + address.szWebsite;
    return lines;
}

CReport::CReport(QString section, QString title, int maxPrintTo)
    : m_strSection(std::move(section))
    , m_strTitle(std::move(title))
    , m_nMaxPrintTo(maxPrintTo)
{
}

std::unique_ptr<CReportSettings> CReport::ReadSettings() const
{
    // A fresh object is filled here, so reading for the dialog leaves the build's own Settings()
    // as they are.
    auto settings = NewSettings();
    settings->Load(CIniFile(CPrintDoc::SettingsFile()), Section());
    return settings;
}

std::unique_ptr<CReportSettings> CReport::DialogSettings() const
{
    auto values = ReadSettings();
    values->m_nPrintTo = PrintToScreen;
    return values;
}

bool CReport::WriteSettings(const CReportSettings& settings) const
{
    const QString path = CPrintDoc::SettingsFile();
    const QString unstorable = FirstUnstorableText(settings.Texts());
    // A text the file cannot hold stops the save before WriteSettingsFile is called. Otherwise the
    // section is saved into the copy whose path it hands over, and the result of Save goes back to
    // it.
    const bool written = unstorable.isEmpty() && WriteSettingsFile(path, [&](const QString& copy) {
        CIniFile ini(copy);
        return settings.Save(ini, Section());
    });
    if (!written)
        GetReportServices().message(SettingsWriteFailure(path, unstorable));
    return written;
}

bool CReport::EditSettings(CPrintDoc* pDoc)
{
    auto values = DialogSettings();
    const SettingsCommit commit = [this](const CReportSettings& chosen) { return WriteSettings(chosen); };
    return GetReportServices().editSettings(*this, pDoc, *values, commit);
}

void CReport::LoadSettings()
{
    ResetSettings();
    CReportSettings& settings = Settings();
    settings.Load(CIniFile(CPrintDoc::SettingsFile()), Section());
    // With a highest target of 2, a stored 3 falls back to the screen; a stored filter of 2
    // becomes 0. The later steps compare these values without checking them again.
    if (settings.m_nPrintTo < 0 || settings.m_nPrintTo > m_nMaxPrintTo)
        settings.m_nPrintTo = PrintToScreen;
    settings.m_nFilter = settings.m_nFilter == 1 ? 1 : 0;
}

void CReport::FillFontSlots()
{
    for (int slot = 0; slot < 2; ++slot) {
        CPrintFont& f = m_pDoc->m_Fonts[static_cast<size_t>(slot)];
        f.m_Spec = Settings().m_font;
        // The weight is set over the copied spec, so a report font chosen in bold still comes out
        // regular in slot 1.
        f.m_Spec.Bold = slot == 0 ? 1 : 0;
        f.CreateForDC(m_pDoc->m_dcPrinter, m_pDoc->m_dcPrinter);
    }
}

void CReport::BeginBuild(CPrintDoc* pDoc)
{
    m_pDoc = pDoc;
    LoadSettings();
    m_listCells.Reset();
    // The fonts come first: the page rectangles keep room for a line of
    // the tallest one.
    FillFontSlots();
    m_pDoc->ComputePageRects();
    m_pDoc->m_szTitle = m_strTitle;
}

void CReport::BeginLetter(CPrintDoc* pDoc)
{
    // Switched off before BeginBuild, because the page rectangles are computed there.
    pDoc->m_Layout.PrintHeader = 0;
    pDoc->m_Layout.PrintFooter = 0;
    BeginBuild(pDoc);
}

void CReport::BeginOnSheet(CPrintDoc* pDoc)
{
    BeginBuild(pDoc);
    m_pDoc->m_Layout = PAGELAYOUT::Zero();
    m_pDoc->m_nPageOffset = m_pDoc->m_Layout.StartPage - 1;
    // BeginBuild computed the rectangles while the loaded layout was still in place, so they are
    // computed again for the empty one.
    m_pDoc->ComputePageRects();
}

bool CReport::OpenOutput()
{
    static constexpr char kModes[] = { 'P', 'R', 'T', 'M' };
    // The target is an index into the modes: 0 gives 'P', 2 gives 'T'. The clamp keeps the index
    // inside the four entries.
    const char mode = kModes[std::clamp(Settings().m_nPrintTo, 0, 3)];
    return m_pDoc->BeginOutput(mode, false);
}

bool CReport::SelectAndOpenOutput(CReportSelection& selection, const char* prompt)
{
    // Asked before the output is opened, so cancelling the selection opens none.
    if (Settings().m_nFilter == 1 && !selection.Select(QString::fromLatin1(prompt)))
        return false;
    return OpenOutput();
}

QString CReport::PageStatus() const
{
    return QStringLiteral("Page ") + QString::number(m_pDoc->m_nPageCount);
}

void CReport::ReportModelFailure(const QString& why)
{
    if (!why.isEmpty())
        GetReportServices().message(why);
}

int CReport::ListWidth() const
{
    return m_pDoc->m_chMode == 'R' ? m_pDoc->RtfTextWidth() : m_pDoc->m_rcText.width();
}

void CReport::SetListTab(int index, int num, int den, TabKind kind)
{
    constexpr int kLaidOutInches = 7;
    const int width = ListWidth();
    const int dpi = m_pDoc->m_nDpiX;
    const bool laidOut = m_pDoc->m_chMode == 'P' || m_pDoc->m_chMode == 'R';
    // At 600 dots an inch, a text 3600 wide is narrower than 4200, so a stop at 4 inches becomes 4
    // * 3600 / (7 * 600), about 3.43 inches. The test on dpi and den also keeps zero out of the
    // scaled fraction.
    if (!laidOut || dpi <= 0 || den <= 0 || width >= kLaidOutInches * dpi)
        m_pDoc->SetTab(index, num, den, kind);
    else
        m_pDoc->SetTab(index, num * width, den * kLaidOutInches * dpi, kind);
}

void CReport::PrintListRow(const QStringList& cells)
{
    m_listCells.Print(*m_pDoc, m_listCells.Lay(*m_pDoc, cells, false, ListWidth()));
}

int CReport::ListRowLines(const QStringList& cells)
{
    // Lays the row out without printing it, with the same width as PrintListRow. The font must be
    // the one the row will print in, or the height will not match.
    return m_listCells.Lay(*m_pDoc, cells, false, ListWidth()).height;
}

void CReport::ListHeader(const QStringList& titles)
{
    m_pDoc->SetFont(0);
    m_listCells.Print(*m_pDoc, m_listCells.Lay(*m_pDoc, titles, true, ListWidth()));
    m_pDoc->SetFont(1);
    m_pDoc->PutHLine(m_pDoc->m_rcText.left, m_pDoc->m_y, m_pDoc->m_rcText.width());
}

void CReport::ListPageBreak(const QStringList& titles, int rowLines)
{
    // The first line counts at slot 0's height, each further one at slot 1's. With both 100 high
    // and the bottom at 6000, a row of three lines needs 300, so it turns the page from y = 5700
    // on.
    const int below = (std::max(1, rowLines) - 1) * m_pDoc->m_Fonts[1].m_nLineHeight;
    if (m_pDoc->m_y + m_pDoc->m_Fonts[0].m_nLineHeight + below < m_pDoc->m_rcText.bottom)
        return;
    m_pDoc->NewPage();
    ListHeader(titles);
}

void CReport::WalkRecords(Data4& table, CReportSelection* selection, const std::function<long()>& recordId,
    CReportWait& wait, const std::function<void()>& row)
{
    WalkRecords(table, selection, recordId, wait, {}, row);
}

void CReport::WalkRecords(Data4& table, CReportSelection* selection, const std::function<long()>& recordId,
    CReportWait& wait, const std::function<void()>& place, const std::function<void()>& row)
{
    for (int rc = table.top(); rc == r4success; rc = table.skip(1)) {
        if (selection && !selection->IsMarked(recordId()))
            continue;
        if (place)
            place();
        // Cancel ends only the walk: RunBuild still runs its closing steps, and a build for the
        // screen still returns true with the pages made so far. As place has already run, it may
        // have turned a page for a record that is then not printed.
        if (wait.Step(PageStatus()))
            break;
        row();
    }
}

bool CReport::RunBuild(CPrintDoc* pDoc, const BuildSteps& steps)
{
    // Stored before begin is called, so that a report's own begin can use it. Such a begin
    // replaces BeginBuild and has to call it, or BeginLetter or BeginOnSheet, itself.
    m_pDoc = pDoc;
    if (!steps.begin)
        BeginBuild(pDoc);
    else if (!steps.begin())
        return false;
    CReportSelection selection(steps.selection);
    // Returning here destroys the selection, whose destructor removes any files the list has made.
    if (!(steps.prompt ? SelectAndOpenOutput(selection, steps.prompt) : OpenOutput()))
        return false;
    if (steps.opened)
        steps.opened();
    const std::unique_ptr<CReportWait> wait = GetReportServices().openWait();
    if (steps.start)
        steps.start();
    m_pDoc->SetFont(steps.font);
    // A stored filter of 1 has no effect in a report without a prompt: nothing was selected, so
    // the body gets a null selection and prints every record.
    const bool filtered = steps.prompt && Settings().m_nFilter == 1;
    if (filtered)
        selection.Open();
    if (steps.body)
        steps.body(*wait, filtered ? &selection : nullptr);
    // Released here rather than left to the destructor, so the mark table is gone before the end
    // step runs.
    selection.Release();
    if (steps.end)
        steps.end();
    wait->Close();
    return Settings().m_nPrintTo == PrintToScreen;
}

void CReport::WalkFamilies(CReportSelection* selection, CReportWait& wait, const std::function<void()>& row,
    const std::function<void()>& place)
{
    // The callbacks change places: WalkFamilies takes row first because place is optional,
    // WalkRecords takes place first. The identifier is read anew for each record the table stands
    // on.
    WalkRecords(
        g_FamilyTable, selection, [] { return g_FamilyTable.m_FamilyId.getLong(); }, wait, place, row);
}

void CReport::WalkPersons(CReportSelection* selection, CReportWait& wait, const std::function<void()>& row,
    const std::function<void()>& place)
{
    WalkRecords(
        g_PersonTable, selection, [] { return g_PersonTable.m_PersonId.getLong(); }, wait, place, row);
}

// ---------------------------------------------------------------------------

CReportSelection::~CReportSelection()
{
    Release();
}

bool CReportSelection::Select(const QString& prompt)
{
    // Whatever the answer, the files the list may have made go with this
    // object.
    m_bSelected = true;
    const ReportServices& s = GetReportServices();
    return m_kind == Kind::Families ? s.selectFamilies(prompt) : s.selectIndividuals(prompt);
}

bool CReportSelection::Open()
{
    const QString name = QString::fromLatin1(kMarkTableName);
    return m_kind == Kind::Families ? m_marks.OpenForFamilies(name) : m_marks.OpenForPersons(name);
}

void CReportSelection::Release()
{
    // Without a call to Select there is nothing to remove. Clearing the flag makes a second call,
    // such as the destructor's after RunBuild, do nothing.
    if (!m_bSelected)
        return;
    m_bSelected = false;
    if (m_marks.isOpen())
        m_marks.Close();
    // The table may never have been opened (a file dialog cancelled after
    // the selection): its files are found by name.
    const QString path = TempTablePath(QString::fromLatin1(kMarkTableName));
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    const QDir dir = info.dir();
    // The names are compared without regard to case, so the files are found however their names
    // were written on disk. Other files in the folder stay.
    for (const QString& file : dir.entryList(QDir::Files))
        if (file.compare(info.fileName() + QStringLiteral(".DBF"), Qt::CaseInsensitive) == 0
            || file.compare(info.fileName() + QStringLiteral(".CDX"), Qt::CaseInsensitive) == 0)
            QFile::remove(dir.filePath(file));
}
