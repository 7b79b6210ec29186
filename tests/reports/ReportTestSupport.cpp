/*
 * Shared support for the report tests: a fixture that replaces dialogs, printers and directories
 * with scripted ones, and helpers that read back what a report produced. Output is examined at two
 * levels, as the page records a document stores and as the words that pdftotext finds in a printed
 * PDF. ReportTest::SetUp installs services that answer from members of the fixture, so a test
 * steers a build by setting those members and TearDown must put the former services back. The PDF
 * helpers turn pdftotext's output into pages of words with their boxes, on which the layout checks
 * are built.
 */
#include "ReportTestSupport.h"

#include "platform/printer/DefaultPrinter.h"
#include "platform/printer/QtPrinterDevice.h"
#include "print/PreviewWnd.h"
#include "records/CMarkTable.h"
#include "reports/Report.h"
#include "store/CFamilyTable.h"
#include "store/StoreGlobals.h"
#include "util/CIniFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <cmath>

std::vector<CPreviewWnd*> OpenPreviews()
{
    std::vector<CPreviewWnd*> previews;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<CPreviewWnd*>(w))
            previews.push_back(p);
    return previews;
}

// Walks a list made beforehand, because deleting a window changes the application's own list of
// top-level widgets.
void CloseAllPreviews()
{
    for (CPreviewWnd* p : OpenPreviews())
        delete p;
}

// The document is moved out to the caller when the launcher shows it, so it outlives the launch.
// The pointer shown must not be null, as it is written through unchecked; if nothing is shown, its
// target stays as it was.
LaunchResult LaunchToPdf(const QString& pdf, const ReportLaunch& launch, std::unique_ptr<CPrintDoc>* shown)
{
    return RunReportLauncher(std::make_unique<CPrintDoc>(std::make_unique<CQtPrinterDevice>(pdf)), launch,
        [shown](std::unique_ptr<CPrintDoc> doc) {
            *shown = std::move(doc);
            return true;
        });
}

// The old value is saved in the initializer, before the body overwrites it. The variable belongs
// to the whole process, so nested scopes must end in reverse order.
PaperScope::PaperScope(const char* paper)
    : m_saved(qgetenv("PAPERSIZE"))
{
    qputenv("PAPERSIZE", paper);
}

PaperScope::~PaperScope()
{
    // A null array means that the variable was not set at all; it is then removed again, not left
    // behind as an empty one.
    if (m_saved.isNull())
        qunsetenv("PAPERSIZE");
    else
        qputenv("PAPERSIZE", m_saved);
}

std::vector<PdfPage> PrintedPages(
    const char* paper, const QString& pdf, CReport& report, const std::function<void(CPrintDoc&)>& inspect)
{
    // Set before the printer device is made, so that the device is created under this paper size.
    PaperScope scope(paper);
    // Removes an older file, so that a print that fails cannot pass by means of the pages of an
    // earlier run.
    QFile::remove(pdf);
    {
        // The inner block destroys the document and its printer device before the PDF is read. The
        // inspection runs inside it, while the document still exists.
        auto doc = std::make_unique<CPrintDoc>(std::make_unique<CQtPrinterDevice>(pdf));
        EXPECT_TRUE(doc->m_bPrinterOK);
        doc->SetupPage(report.LayoutSection());
        EXPECT_TRUE(report.Build(doc.get()));
        EXPECT_EQ(PrintWhole(*doc), PrintResult::Printed);
        if (inspect)
            inspect(*doc);
    }
    return PdfPages(pdf);
}

PrintResult PrintWhole(CPrintDoc& doc)
{
    // The page count is read at the call, so the report must have been built by then.
    return PrintPageList(doc, PrintPageSequence(1, doc.m_nPageCount, PageFilter::All, 1));
}

QString PdfText(const QString& pdf, int* status)
{
    // The -layout option keeps columns side by side as on the page, and the final dash sends the
    // text to standard output.
    return QString::fromUtf8(kftest::runCommand(
        QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") }, status));
}

namespace {

// Where each text of a page lies, as the renderer draws it: the alignment
// of the last JUST record says which end of the text its x is.
struct TextExtent {
    int left;
    int right;
    int y;
    QString text;
};

std::vector<TextExtent> Extents(CPrintDoc& doc, const QString& page)
{
    std::vector<TextExtent> out;
    // Alignment and font slot carry over from record to record: each text uses the last ones set
    // before it, and both start at 0 on a new page.
    int flags = 0;
    int slot = 0;
    for (const pagerec::PageRecord& r : pagerec::ParsePage(page)) {
        if (r.tag == pagerec::Tag::Just)
            flags = r.num(0);
        else if (r.tag == pagerec::Tag::Font)
            slot = r.num(0);
        else if (r.tag == pagerec::Tag::Text && !r.text.isEmpty()) {
            const int w = doc.TextWidth(slot, r.text);
            const int x = r.num(0);
            // Two bits hold the horizontal alignment: 6 is centred, 2 is right, anything else
            // left. For x 1000 and width 200, the text spans 900 to 1100 centred, 800 to 1000 at
            // the right, and 1000 to 1200 at the left.
            const int horizontal = flags & 6;
            const int left = horizontal == 6 ? x - w / 2 : horizontal == 2 ? x - w : x;
            out.push_back({ left, left + w, r.num(1), r.text });
        }
    }
    return out;
}

} // namespace

::testing::AssertionResult TextsKeepToTheirColumns(CPrintDoc& doc, const QString& page)
{
    std::vector<TextExtent> texts = Extents(doc, page);
    // Ordered by line and then from left to right, so that the texts that could collide stand next
    // to each other.
    std::sort(texts.begin(), texts.end(),
        [](const TextExtent& a, const TextExtent& b) { return a.y != b.y ? a.y < b.y : a.left < b.left; });
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const TextExtent& t = texts[i];
        if (t.left < doc.m_rcText.left || t.right > doc.m_rcText.right)
            return ::testing::AssertionFailure()
                << "\"" << t.text.toStdString() << "\" lies at " << t.left << "-" << t.right << " outside "
                << doc.m_rcText.left << "-" << doc.m_rcText.right;
        // Looking at the next text is enough, since the order is by left edge and the first
        // overlap ends the check. Texts that just touch pass, and only texts with exactly the same
        // y count as one line.
        if (i + 1 < texts.size() && texts[i + 1].y == t.y && texts[i + 1].left < t.right)
            return ::testing::AssertionFailure() << "\"" << t.text.toStdString() << "\" runs into \""
                                                 << texts[i + 1].text.toStdString() << "\"";
    }
    return ::testing::AssertionSuccess();
}

// Takes the words whose top lies within 0.5 of y, so 100 takes in 99.5 to 100.5, and returns them
// from left to right. The result is empty if no word is there.
std::vector<PdfWord> PdfPage::LineAt(double y) const
{
    std::vector<PdfWord> line;
    for (const PdfWord& w : words)
        if (std::abs(w.yMin - y) <= 0.5)
            line.push_back(w);
    std::sort(line.begin(), line.end(), [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
    return line;
}

// Gives the first word that equals the text in full, or null. The pointer leads into this page's
// own words and is valid only as long as they are unchanged.
const PdfWord* PdfPage::Find(const QString& text) const
{
    for (const PdfWord& w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}

const PdfWord* PdfPage::FindStart(const QString& text) const
{
    for (const PdfWord& w : words)
        if (w.text.startsWith(text))
            return &w;
    return nullptr;
}

std::vector<PdfPage> PdfPages(const QString& pdf)
{
    const QString html = QString::fromUtf8(kftest::runCommand(
        QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), pdf, QStringLiteral("-") }));
    std::vector<PdfPage> pages;
    static const QRegularExpression page(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    // One pattern for both tags keeps pages and words in the order of the output, so a word
    // belongs to the last page seen. Joining them shifts the word's groups: 1 and 2 are the page
    // size, 3 to 6 the box, 7 the text.
    static const QRegularExpression either(page.pattern() + u'|' + word.pattern());
    for (auto it = either.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Group 1 is filled only by a page tag. Words that come before any page are dropped.
        if (!m.captured(1).isEmpty()) {
            pages.push_back({ m.captured(1).toDouble(), m.captured(2).toDouble(), {} });
        } else if (!pages.empty()) {
            // The ampersand is decoded last: "&amp;lt;" must end as "&lt;", while decoding it
            // first would turn it into "<".
            QString text = m.captured(7);
            text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            pages.back().words.push_back({ m.captured(3).toDouble(), m.captured(4).toDouble(),
                m.captured(5).toDouble(), m.captured(6).toDouble(), text });
        }
    }
    return pages;
}

bool HaveSoffice()
{
    return !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty();
}

// Returns one path for each input, worked out from its name. The exit status is not passed on, so
// the caller has to find out whether a PDF is really there.
QStringList ConvertWithLibreOffice(const QStringList& files, const QString& outDir)
{
    // A profile of its own, so that runs side by side never share one.
    const QString profile
        = QUrl::fromLocalFile(QDir(outDir).filePath(QStringLiteral("lo-profile"))).toString();
    QStringList args = { QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
        QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), outDir };
    args += files;
    int status = -1;
    kftest::runCommand(QStringLiteral("soffice"), args, &status);
    QStringList pdfs;
    // Only the last suffix is replaced, so list.v2.rtf gives list.v2.pdf. Inputs with the same
    // base name share one path, even from different directories.
    for (const QString& f : files)
        pdfs << QDir(outDir).filePath(QFileInfo(f).completeBaseName() + QStringLiteral(".pdf"));
    return pdfs;
}

// Gives the left edge of each line that holds a word starting with the stem, from top to bottom.
// The edge is that of the leftmost word on the line, which need not be the one with the stem.
std::vector<double> LineStarts(const PdfPage& page, const QString& stem)
{
    std::vector<double> tops;
    for (const PdfWord& w : page.words)
        if (w.text.startsWith(stem) && std::find(tops.begin(), tops.end(), w.yMin) == tops.end())
            tops.push_back(w.yMin);
    std::sort(tops.begin(), tops.end());
    std::vector<double> starts;
    // The line is never empty, because the word that supplied y is itself on it, so front() has
    // something to return.
    for (const double y : tops)
        starts.push_back(page.LineAt(y).front().xMin);
    return starts;
}

bool HasPageNumberFooter(const PdfPage& page)
{
    for (const PdfWord& w : page.words) {
        bool number = false;
        w.text.toInt(&number);
        // PDF sizes are in points, 72 to the inch: the number must start in the lowest inch and
        // lie within half an inch of the middle. On a page of 612 by 792 that means below 720 and
        // between 270 and 342.
        if (number && w.yMin > page.height - 72 && w.xMin > page.width / 2 - 36
            && w.xMax < page.width / 2 + 36)
            return true;
    }
    return false;
}

bool OnOneLine(const PdfPage& page, const QString& a, const QString& b)
{
    const PdfWord* first = page.FindStart(a);
    const PdfWord* second = page.FindStart(b);
    // Both words must exist before their boxes are compared. Beyond sharing a line, the first must
    // end before the second begins, so swapping the arguments changes the answer.
    return first && second && std::abs(first->yMin - second->yMin) < 1 && first->xMax < second->xMin;
}

QStringList NonBlankLines(const QString& text)
{
    QStringList lines;
    // Runs of blanks inside a line shrink to one, so expected lines can be written without regard
    // to column spacing.
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines << line.simplified();
    return lines;
}

void ReportTest::SetUp()
{
    PeopleTest::SetUp();
    ASSERT_TRUE(m_temp->isValid());
    // From here on the settings file and the program's copy are looked for in the test's own
    // directories.
    g_szUserDataDir = m_user.path();
    g_szProgramDir = m_program.path();

    ReportServices r;
    r.message = [this](const QString& text) { m_messages << text; };
    // The members are read when the dialog opens, not now, so a test can still choose m_nCancelAt
    // after SetUp. The steps shown are gathered through the pointers.
    r.openWait
        = [this] { return std::make_unique<CScriptedWait>(m_nCancelAt, &m_waitSteps, &m_bWaitClosed); };
    m_previousReports = SetReportServices(std::move(r));

    PrintServices p;
    p.message = [this](const QString& text) { m_printMessages << text; };
    // Answers with whatever m_saveAs holds at that moment; BuildToFile sets it just before the
    // build.
    p.askSaveFileName = [this](const QString&, const QString&, const QString&) { return m_saveAs; };
    p.confirmReplace = [](const QString&) { return true; };
    p.openFile = [this](const QString& path) { m_opened << path; };
    m_previousPrint = SetPrintServices(std::move(p));
    SetDefaultPrinterFactory([] { return std::make_unique<CFixedPrinterDevice>(); });
}

void ReportTest::TearDown()
{
    // The services installed by SetUp hold a pointer to this fixture, so they are taken out before
    // it is destroyed.
    SetDefaultPrinterFactory({});
    SetReportServices(m_previousReports);
    SetPrintServices(m_previousPrint);
    // A test must leave the family table closed; this is checked before the base takes its own
    // setup down.
    EXPECT_FALSE(g_FamilyTable.isValid());
    g_szUserDataDir.clear();
    g_szProgramDir.clear();
    PeopleTest::TearDown();
}

// Replaces the whole file. It is opened without text mode, so line ends are written as the test
// gives them. A failed open ends only this helper, not the calling test.
void ReportTest::WriteSettings(const QByteArray& text) const
{
    QFile file(SettingsPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

QByteArray ReportTest::SettingsBytes() const
{
    return kftest::readFile(SettingsPath());
}

std::unique_ptr<CPrintDoc> ReportTest::Doc()
{
    return std::make_unique<CPrintDoc>(std::make_unique<CFixedPrinterDevice>());
}

std::unique_ptr<CPrintDoc> ReportTest::A4Doc()
{
    // A4 at 600 dots per inch: 210 mm is about 4961 dots and 297 mm about 7016. The rectangle
    // leaves 150 dots, a quarter inch, on each side: 4961 - 300 = 4661 and 7016 - 300 = 6716.
    return std::make_unique<CPrintDoc>(
        std::make_unique<CFixedPrinterDevice>(600, 600, QSize(4961, 7016), QRect(150, 150, 4661, 6716)));
}

bool ReportTest::BuildToFile(CReport& report, const QString& name)
{
    m_saveAs = m_dir.file(name);
    const std::unique_ptr<CPrintDoc> doc = Doc();
    return report.Build(doc.get());
}

void ReportTest::AnswerSelection(std::optional<std::vector<long>> marked)
{
    AnswerMarks(false, std::move(marked));
}

void ReportTest::AnswerPersons(std::optional<std::vector<long>> marked)
{
    AnswerMarks(true, std::move(marked));
}

void ReportTest::AnswerMarks(bool persons, std::optional<std::vector<long>> marked)
{
    // Installing empty services is the way to get the current ones back. They are put in again
    // below with one function replaced, so the message and wait services stay as they were.
    ReportServices r = SetReportServices({});
    // The marks are captured by value, since the answer is given later, after this call has
    // returned.
    const std::function<bool(const QString&)> answer = [this, persons, marked](const QString& prompt) {
        m_prompts << prompt;
        // No value stands for a cancelled selection: it answers false and creates no table. An
        // empty list is different: it creates a table without marks and answers true.
        if (!marked)
            return false;
        CMarkTable marks;
        const QString name = QString::fromLatin1(kMarkTableName);
        EXPECT_TRUE(persons ? marks.CreateForPersons(name) : marks.CreateForFamilies(name));
        for (long id : *marked)
            marks.SetMark(id, true);
        // Closed before the answer is given, so that the table is not still held open here when
        // the report goes on.
        marks.Close();
        return true;
    };
    if (persons)
        r.selectIndividuals = answer;
    else
        r.selectFamilies = answer;
    SetReportServices(std::move(r));
}

std::vector<pagerec::PageRecord> ReportTest::Records(const QString& page, pagerec::Tag tag)
{
    std::vector<pagerec::PageRecord> found;
    for (const pagerec::PageRecord& r : pagerec::ParsePage(page))
        if (r.tag == tag)
            found.push_back(r);
    return found;
}

QStringList ReportTest::Texts(const QString& page)
{
    QStringList texts;
    for (const pagerec::PageRecord& r : pagerec::ParsePage(page))
        if (r.tag == pagerec::Tag::Text)
            texts << r.text;
    return texts;
}

// Gives each text with its x in front, so "Total" at 300 becomes "300:Total". The text is filled
// in last, so a percent sign in it is not taken for a placeholder.
QStringList ReportTest::Placed(const QString& page)
{
    QStringList texts;
    for (const pagerec::PageRecord& r : pagerec::ParsePage(page))
        if (r.tag == pagerec::Tag::Text)
            texts << QStringLiteral("%1:%2").arg(r.num(0)).arg(r.text);
    return texts;
}

// Opens the file anew on each call, so it sees what was last written. The default "-" tells a
// missing key from an empty one.
QString ReportTest::Key(const char* section, const char* key) const
{
    return CIniFile(SettingsPath())
        .GetString(QLatin1String(section), QLatin1String(key), QStringLiteral("-"));
}

QStringList ReportTest::MarkFiles() const
{
    return QDir(m_temp->path()).entryList({ QStringLiteral("QLWMARK.*") }, QDir::Files, QDir::Name);
}

::testing::AssertionResult ReportTest::NothingBuilt(const CPrintDoc& doc) const
{
    // Three traces of a build are looked for in turn: stored pages, steps in the wait dialog, and
    // mark files left in the temporary directory. The first one found is named in the failure.
    if (doc.m_PageStore.IsOpen())
        return ::testing::AssertionFailure() << "the pages are stored";
    if (!m_waitSteps.isEmpty())
        return ::testing::AssertionFailure()
            << "the wait dialog showed " << m_waitSteps.join(u',').toStdString();
    if (const QStringList marks = MarkFiles(); !marks.isEmpty())
        return ::testing::AssertionFailure() << "mark files are left: " << marks.join(u',').toStdString();
    return ::testing::AssertionSuccess();
}
