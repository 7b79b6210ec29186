/*
 * Drives CPrintDoc through whole outputs to Rich Text, text, HTML and mail merge files and
 * compares the bytes on disk with the expected ones. A test queues file names, builds a document,
 * calls BeginOutput with a mode letter, prints, calls EndOutput and reads the file. The fixture's
 * hooks answer the dialogs from lists and record the questions, so tests can also check what was
 * asked, reported and opened. Several tests make the output fail or drop it part way and require
 * the older file to survive.
 */
#include "PrintTestSupport.h"
#include "SmallDisk.h"
#include "TestSupport.h"

#include "platform/printer/FixedPrinterDevice.h"
#include "print/DocWriter.h"
#include "util/DateTime.h"
#include "util/WriteSeam.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace printtest;

namespace {

// File output with the questions answered by the test: the names the file
// dialog gives in turn, the replace answers, and what was asked and opened.
class WritersTest : public ::testing::Test {
protected:
    // Installs the hooks before a test builds its document. They capture this and look at the
    // fixture's members when they are called, so a test may still change m_names, m_bReplace or
    // m_profile afterwards.
    void SetUp() override
    {
        PrintServices s;
        s.askSaveFileName = [this](const QString& title, const QString& filter, const QString& ext) {
            m_asked << title + u'|' + filter + u'|' + ext;
            // An empty name means Cancel, so a dialog shown more often than names were queued ends
            // the output. takeFirst uses a name up: each dialog needs its own entry.
            return m_names.isEmpty() ? QString() : m_names.takeFirst();
        };
        s.confirmReplace = [this](const QString& path) {
            m_replaceAsked << path;
            return m_bReplace;
        };
        s.message = [this](const QString& text) { m_messages << text; };
        // Only the key is looked up, the section is ignored; a key that is not in m_profile gives
        // the caller's default.
        s.profileInt
            = [this](const QString&, const QString& key, int def) { return m_profile.value(key, def); };
        s.openFile = [this](const QString& path) { m_opened << path; };
        m_scope = std::make_unique<ServicesScope>(std::move(s));
    }
    std::unique_ptr<CPrintDoc> Doc()
    {
        auto doc = std::make_unique<CPrintDoc>(Printer());
        return doc;
    }
    PrivateTempFolder m_temp;
    kftest::TempFolder m_dir;
    QStringList m_names;
    QStringList m_asked;
    QStringList m_replaceAsked;
    QStringList m_messages;
    QStringList m_opened;
    QMap<QString, int> m_profile;
    bool m_bReplace = true;
    // Declared last and so destroyed first, while the lists that the hooks write to still exist.
    std::unique_ptr<ServicesScope> m_scope;
};

// Returns the bytes behind the first marker, or an empty array if the marker is missing. Tests use
// it to skip the Rich Text prolog, which ends with \margb720 and a line end.
QByteArray After(const QByteArray& text, const QByteArray& marker)
{
    const qsizetype at = text.indexOf(marker);
    return at < 0 ? QByteArray() : text.mid(at + marker.size());
}

} // namespace

TEST_F(WritersTest, RichTextPrologFontTableAndEscapes)
{
    const QString name = m_dir.file(QStringLiteral("Caf\u00e9 list.doc"));
    m_names << name;
    auto doc = Doc();
    // The high four bits of PitchFamily pick the family word in the font table: 49 is 0x31 and
    // gives \fmodern, 18 is 0x12 and gives \froman, 0 gives \fnil. Fonts left at their default
    // give \fswiss.
    doc->m_Fonts[1].m_Spec.PitchFamily = 49;
    doc->m_Fonts[1].m_Spec.Bold = 1;
    // Rich Text counts font sizes in half points, so 12 points come out as \fs24 and the default
    // 10 as \fs20.
    doc->m_Fonts[1].m_Spec.PointSize = 12;
    doc->m_Fonts[2].m_Spec.PitchFamily = 18;
    doc->m_Fonts[3].m_Spec.PitchFamily = 0;
    // A raw brace in a face name would open or close a group inside the font table, so names are
    // escaped like body text.
    doc->m_Fonts[4].m_Spec.FaceName = QStringLiteral("Caf\u00e9 {Sans}");
    ASSERT_TRUE(doc->BeginOutput('R'));
    // The Rich Text writer's own text and tab.
    CDocWriter* writer = doc->Writer();
    ASSERT_NE(writer, nullptr);
    // Text sent to the writer and text printed through the document land in one file in the order
    // of the calls.
    writer->Text(QStringLiteral("a{b}\\c"), false);
    writer->Text(QStringLiteral("\u00e9"), true);
    doc->PrintText(QStringLiteral("x"), false);
    writer->Tab();
    writer->Tab();
    // Bold font 1 opens a group, and the change to font 0 closes it before naming its own font, so
    // bold can't run on into later text.
    doc->SetFont(1);
    doc->SetFont(0);
    doc->EndOutput();
    // The typed extension .doc is replaced by .RTF, not kept in front of it.
    const QString written = m_dir.file(QStringLiteral("Caf\u00e9 list.RTF"));
    EXPECT_EQ(doc->m_strFileName, written);
    const QByteArray rtf = kftest::readFile(written);
    // 12240 by 15840 twips is 8.5 by 11 inches. The left margin is one inch, the other three are
    // half an inch.
    const QByteArray prolog = "{\\rtf1\\ansi{\\fonttbl\r\n"
                              "{\\f0 \\fswiss Arial;}\r\n"
                              "{\\f1 \\fmodern Arial;}\r\n"
                              "{\\f2 \\froman Arial;}\r\n"
                              "{\\f3 \\fnil Arial;}\r\n"
                              "{\\f4 \\fswiss Caf\\'e9 \\{Sans\\};}\r\n"
                              "{\\f5 \\fswiss Arial;}\r\n{\\f6 \\fswiss Arial;}\r\n{\\f7 \\fswiss Arial;}\r\n"
                              "{\\f8 \\fswiss Arial;}\r\n{\\f9 \\fswiss Arial;}\r\n"
                              "{\\f10 \\fswiss Arial;}\r\n}\r\n"
                              "{\\colortbl ;\\red0\\green0\\blue0 ;}\r\n"
                              "\\paperw12240\\paperh15840\\margl1440\\margr720\\margt720\\margb720\r\n";
    EXPECT_TRUE(rtf.startsWith(prolog)) << rtf.toStdString();
    // No title: no header group, but the page-number footer.
    EXPECT_EQ(rtf.mid(prolog.size()),
        QByteArray("{\\footer \\pard \\qc {\\f10\\fs20 \\chpgn \\par}} a\\{b\\}\\\\c\\'e9\\par "
                   "x\\tab\\tab{\\b\\f1\\fs24\r\n"
                   "}\\f0\\fs20\\par}\r\n"));
    // The file must be plain ASCII. Without the cast, a byte above 127 would be negative where
    // char is signed and would pass.
    for (char c : rtf)
        EXPECT_LT(static_cast<unsigned char>(c), 128);
    // The desktop opens the finished file unless the profile says no.
    doc.reset();
    // Looked at after the document is destroyed, so an opening done that late is counted too.
    EXPECT_EQ(m_opened, QStringList { written });
}

TEST_F(WritersTest, RichTextTitleTabStopsAndPageBreaks)
{
    m_names << m_dir.file("t");
    m_profile.insert("AutoWordProc", 0);
    auto doc = Doc();
    doc->m_szTitle = QStringLiteral("Reunion \u20ac");
    ASSERT_TRUE(doc->BeginOutput('R'));
    // A stop's place is a fraction of an inch: 1/2 gives \tx720, 3/1 gives \tx4320 and 2/1 gives
    // \tx2880. R and C put \tqr and \tqc in front, L needs no prefix.
    doc->SetTab(1, 1, 2, 'L');
    doc->SetTab(2, 3, 1, 'R');
    doc->SetTab(3, 2, 1, 'C');
    // H sets a hanging indent. A quarter inch is 360 twips, written as a left indent of 360, a
    // first line pulled back by as much and a tab stop at the same place.
    doc->SetTab(4, 1, 4, 'H');
    doc->WriteRtfTabs();
    doc->ResetRtfParagraph();
    doc->NewPage();
    doc->EndOutput();
    const QByteArray rtf = After(kftest::readFile(m_dir.file("t.RTF")), "\\margb720\r\n");
    // The euro sign is written as \'80, its Windows-1252 byte. \pard comes from ResetRtfParagraph
    // and \page from NewPage; EndOutput adds the final \par and the closing brace.
    EXPECT_EQ(rtf,
        QByteArray(
            "{\\header \\pard \\qc \\brdrb\\brdrs\\brdrw15\\brsp20 {\\b\\f10\\fs28 Reunion \\'80\\par}}"
            "{\\footer \\pard \\qc {\\f10\\fs20 \\chpgn \\par}}\r\n"
            "\\tx720\\tqr\\tx4320\\tqc\\tx2880\\fi-360\\li360\\tx360\\pard\\page\\par}\r\n"));
    doc.reset();
    EXPECT_TRUE(m_opened.isEmpty());
}

// The file names the printer's paper, so that a word processor lays its text
// out on the page the report has on paper: Letter, A4, turned in landscape.
TEST_F(WritersTest, RichTextNamesThePrintersPaper)
{
    // Paper sizes are pixels * 1440 / 600, cut to whole twips: 4961 gives 11906.4, so 11906. The
    // text width takes off margins of 1440 + 720 twips and goes back to pixels: 9746 * 600 / 1440
    // = 4060.8, so 4060.
    const struct {
        QSize page;
        bool landscape;
        const char* paper;
        int textWidth; // printer pixels between the file's margins
    } cases[] = {
        { QSize(5100, 6600), false, "\\paperw12240\\paperh15840\\margl", 4200 },
        { QSize(4961, 7016), false, "\\paperw11906\\paperh16838\\margl", 4060 },
        { QSize(5100, 6600), true, "\\paperw15840\\paperh12240\\landscape\\margl", 5700 },
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString name = m_dir.file(QStringLiteral("paper%1.rtf").arg(++n));
        m_names << name;
        auto doc = std::make_unique<CPrintDoc>(std::make_unique<CFixedPrinterDevice>(
            600, 600, c.page, QRect(150, 150, c.page.width() - 300, c.page.height() - 300)));
        // Turned before BeginOutput, so that the prolog shows it. The page is given upright and
        // the turn swaps its sides: a width of 15840 twips less 2160 leaves 13680, which is 5700
        // pixels.
        doc->m_pPrinter->SetOrientation(c.landscape);
        ASSERT_TRUE(doc->BeginOutput('R'));
        EXPECT_EQ(doc->RtfTextWidth(), c.textWidth) << c.paper;
        doc->EndOutput();
        EXPECT_TRUE(kftest::readFile(name).contains(c.paper)) << c.paper;
    }
}

// The file's header and footer follow the layout's switches, as the pages'
// do: a letter, which switches both off, gets no page-number footer.
TEST_F(WritersTest, RichTextHeaderAndFooterFollowTheLayout)
{
    const struct {
        int header;
        int footer;
        bool hasHeader;
        bool hasFooter;
    } cases[]
        = { { 1, 1, true, true }, { 0, 0, false, false }, { 1, 0, true, false }, { 0, 1, false, true } };
    int n = 0;
    for (const auto& c : cases) {
        const QString name = m_dir.file(QStringLiteral("hf%1.rtf").arg(++n));
        m_names << name;
        auto doc = Doc();
        // With a title in each case, a missing header can only be due to the switch.
        doc->m_szTitle = QStringLiteral("Title");
        doc->m_Layout.PrintHeader = static_cast<unsigned char>(c.header);
        doc->m_Layout.PrintFooter = static_cast<unsigned char>(c.footer);
        ASSERT_TRUE(doc->BeginOutput('R'));
        doc->EndOutput();
        const QByteArray rtf = kftest::readFile(name);
        EXPECT_EQ(rtf.contains("{\\header"), c.hasHeader) << n;
        EXPECT_EQ(rtf.contains("{\\footer"), c.hasFooter) << n;
        EXPECT_EQ(rtf.contains("\\chpgn"), c.hasFooter) << n;
    }
}

// Paragraphs hang at the hanging stop only from where that is switched on,
// and start at the left edge again where it is switched off; a change is
// written once.
TEST_F(WritersTest, RichTextHangingIndentOnAndOff)
{
    m_names << m_dir.file("hang.rtf");
    auto doc = Doc();
    // With neither title nor footer, nothing stands between the prolog and the body, so the
    // expected bytes begin with the first indent.
    doc->m_Layout.PrintFooter = 0;
    ASSERT_TRUE(doc->BeginOutput('R'));
    doc->SetRtfHanging(true); // no hanging stop yet: nothing to hang at
    doc->SetTab(1, 3, 2, 'H');
    // Writes the indent along with the stop, 3/2 inch or 2160 twips, and leaves hanging switched
    // on. The SetRtfHanging(true) that follows therefore adds nothing to the file.
    doc->WriteRtfTabs();
    doc->SetRtfHanging(true);
    doc->PrintText(QStringLiteral("a"), true);
    doc->SetRtfHanging(false);
    doc->SetRtfHanging(false);
    doc->PrintText(QStringLiteral("b"), true);
    doc->SetRtfHanging(true);
    doc->PrintText(QStringLiteral("c"), true);
    // \pard already removes the indent and the hanging state follows it, so switching off
    // afterwards writes no second \fi0\li0.
    doc->ResetRtfParagraph();
    doc->SetRtfHanging(false);
    doc->EndOutput();
    const QByteArray rtf = After(kftest::readFile(m_dir.file("hang.rtf")), "\\margb720\r\n");
    // The blank before a, b and c only ends the control word in front of it; a reader does not
    // show it.
    EXPECT_EQ(rtf,
        QByteArray(
            "\\fi-2160\\li2160\\tx2160 a\\par\\fi0\\li0 b\\par\\fi-2160\\li2160 c\\par\\pard\\par}\r\n"));
}

// Fill-ins in a Rich Text file leave the word processor room: fields that
// share a line on paper add up to less than the file's text width.
TEST_F(WritersTest, RichTextFillInsEndShortOfTheirWidth)
{
    const struct {
        int leftMargin; // hundredths of an inch
        int rightMargin;
    } cases[] = { { 100, 50 }, { 25, 25 } };
    int n = 0;
    for (const auto& c : cases) {
        const QString name = m_dir.file(QStringLiteral("fill%1.rtf").arg(++n));
        m_names << name;
        auto doc = Doc();
        doc->m_Layout.LeftMargin = c.leftMargin;
        doc->m_Layout.RightMargin = c.rightMargin;
        // Works out the text rectangle from the margins just set; m_rcText is read below.
        doc->ComputePageRects();
        ASSERT_TRUE(doc->BeginOutput('R'));
        // TextWidth measures with font 1 below, so the fields have to be printed in the same font
        // for the sums to compare.
        doc->SetFont(1);
        const int w = doc->m_rcText.width();
        const QStringList labels
            = { QStringLiteral("City:"), QStringLiteral("  State:"), QStringLiteral("  Zip:") };
        const int widths[] = { w / 2, w / 4, w / 4 };
        int total = 0;
        // The last argument is true for the third field alone, which keeps the three on one line.
        for (int i = 0; i < 3; ++i)
            doc->PrintFillIn(labels[i], widths[i], i == 2);
        doc->EndOutput();
        const QString rtf = QString::fromLatin1(kftest::readFile(name));
        // Matches a label with its run of underscores and passes over the Rich Text codes between
        // fields, which take up no width.
        const QRegularExpression field(QStringLiteral("(City:|  State:|  Zip:)_+"));
        for (auto it = field.globalMatch(rtf); it.hasNext();)
            total += doc->TextWidth(1, it.next().captured(0));
        const int underscore = doc->TextWidth(1, QStringLiteral("_"));
        // Together the three fields must stay at least three underscores short of the text width,
        // but less than seven, so the blanks neither wrap nor shrink more than they need to.
        EXPECT_LE(total, doc->RtfTextWidth() - 3 * underscore) << n;
        EXPECT_GT(total, doc->RtfTextWidth() - 7 * underscore) << n;
    }
}

// The external unrtf program reads the file back, so an escape that is wrong in both the writer
// and the expected bytes of the other tests would still show here.
TEST_F(WritersTest, RichTextReadsBackInAnIndependentReader)
{
    m_names << m_dir.file("back.rtf");
    auto doc = Doc();
    doc->m_szTitle = QStringLiteral("Family list");
    ASSERT_TRUE(doc->BeginOutput('R'));
    doc->SetFont(0);
    doc->PrintText(QStringLiteral("Jos\u00e9 M\u00fcller {braces} \\ back"), true);
    doc->PrintText(QStringLiteral("second line"), true);
    doc->EndOutput();
    // Starts at -1 so that a run which sets no exit code can't count as success.
    int status = -1;
    const QString html
        = QString::fromUtf8(kftest::runCommand("unrtf", { "--html", m_dir.file("back.rtf") }, &status));
    ASSERT_EQ(status, 0);
    // The accented letters may arrive as HTML entities or as plain characters; both are right.
    EXPECT_TRUE(html.contains(QStringLiteral("Jos&eacute; M&uuml;ller {braces} \\ back"))
        || html.contains(QStringLiteral("Jos\u00e9 M\u00fcller {braces} \\ back")))
        << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("second line")));
}

TEST_F(WritersTest, TextFileTitleBlockUtf8AndCrLf)
{
    // The title line carries today's date. Fixing the date keeps the file and the GetToday(6) in
    // the expected text on the same day.
    const ScopedToday today(QDate(2005, 1, 5));
    m_names << m_dir.file(QStringLiteral("Liste \u00e9t\u00e9"));
    auto doc = Doc();
    doc->m_szTitle = QStringLiteral("Caf\u00e9 list");
    ASSERT_TRUE(doc->BeginOutput('T'));
    doc->PrintText(QStringLiteral("Cr\u00e8me \u20ac"), true);
    doc->NewPage(); // no page mark in a text file
    doc->PrintText(QStringLiteral("end"), false);
    doc->EndOutput();
    const QString written = m_dir.file(QStringLiteral("Liste \u00e9t\u00e9.TXT"));
    ASSERT_TRUE(QFileInfo::exists(written));
    // The title with the date, a rule of 79 dashes, then the text. The last line has no CR LF
    // because it was printed without a line end.
    const QByteArray expected
        = (QStringLiteral("Caf\u00e9 list - ") + GetToday(6) + QStringLiteral("\r\n")).toUtf8()
        + QByteArray(79, '-') + "\r\n" + QStringLiteral("Cr\u00e8me \u20ac\r\nend").toUtf8();
    EXPECT_EQ(kftest::readFile(written), expected);
    EXPECT_FALSE(kftest::readFile(written).startsWith("\xEF\xBB\xBF"));
    doc.reset();
    EXPECT_EQ(m_opened, QStringList { written });
    // The hook joins title, filter and extension with bars. The filter ends in two bars of its
    // own, hence three before txt.
    EXPECT_EQ(m_asked, QStringList { "Name of file to create?|Text files|*.txt|||txt" });
}

TEST_F(WritersTest, MailMergeHasNoTitleAndIsNeverOpened)
{
    m_names << m_dir.file(QStringLiteral("Adresses été.csv"));
    auto doc = Doc();
    doc->m_szTitle = QStringLiteral("Address list");
    ASSERT_TRUE(doc->BeginOutput('M'));
    // Mail merge runs as text mode: BeginOutput takes M and leaves m_chMode at T, so that field
    // alone does not tell the two apart.
    EXPECT_EQ(doc->m_chMode, 'T');
    // Quotes inside a field are doubled, and an empty field keeps its pair of quotes so that the
    // columns after it don't shift. The title set above must not appear in the file.
    doc->PrintText(
        MailMergeLine({ QStringLiteral("Ann \"Nan\""), QString(), QStringLiteral("Caf\u00e9") }), true);
    doc->EndOutput();
    EXPECT_EQ(kftest::readFile(m_dir.file(QStringLiteral("Adresses été.MMF"))),
        QStringLiteral("\"Ann \"\"Nan\"\"\",\"\",\"Caf\u00e9\"\r\n").toUtf8());
    doc.reset();
    EXPECT_TRUE(m_opened.isEmpty());
    EXPECT_EQ(m_asked, QStringList { "Name of file to create?|Mail merge files | *.mmf |||mmf" });
}

TEST_F(WritersTest, ReplaceQuestionIsAboutTheNameWritten)
{
    QFile old(m_dir.file("report.RTF"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // A refusal brings the file dialog back, which uses up the next queued name.
    m_bReplace = false;
    m_names << m_dir.file("report.doc") << m_dir.file("report.RTF");
    auto doc = Doc();
    // Both names end up as report.RTF: asked twice, refused twice, then the
    // dialog is cancelled.
    EXPECT_FALSE(doc->BeginOutput('R'));
    // The question names the file with its final extension, not report.doc as typed, since that is
    // the file which would be lost.
    EXPECT_EQ(m_replaceAsked, (QStringList { m_dir.file("report.RTF"), m_dir.file("report.RTF") }));
    EXPECT_EQ(kftest::readFile(m_dir.file("report.RTF")), QByteArray("old"));
    doc.reset();
    EXPECT_TRUE(m_opened.isEmpty());
}

TEST_F(WritersTest, AFileThatCannotBeCreatedIsReported)
{
    for (char mode : { 'R', 'T', 'H', 'M' }) {
        SCOPED_TRACE(mode);
        // The folder does not exist, so the file can't be created in any of the modes. The name is
        // queued again for each one because the dialog hook removes it.
        m_names << m_dir.file("no such folder/out");
        m_messages.clear();
        auto doc = Doc();
        EXPECT_FALSE(doc->BeginOutput(mode));
        EXPECT_FALSE(doc->m_bFileOpen);
        EXPECT_EQ(m_messages.size(), 1);
        // The message shows the name with the extension already added. Matching up to the dot fits
        // all four modes.
        EXPECT_TRUE(m_messages.value(0).contains(m_dir.file("no such folder/out.")));
        doc.reset();
        EXPECT_TRUE(m_opened.isEmpty());
    }
    // Cancel writes nothing and says nothing.
    m_messages.clear();
    // The name list is empty by now, which the dialog hook reports as Cancel.
    auto doc = Doc();
    EXPECT_FALSE(doc->BeginOutput('T'));
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(WritersTest, HtmlEscapesAndClosesWhatItOpened)
{
    m_names << m_dir.file(QStringLiteral("page \u00e9"));
    auto doc = Doc();
    doc->m_szTitle = QStringLiteral("A<B \u00e9");
    doc->m_Fonts[1].m_Spec.Bold = 1;
    doc->m_Fonts[2].m_Spec.Bold = 1;
    // This font is bold as well as superscript, yet its text is expected in a superscript element
    // alone, with the bold of font 1 closed before it.
    doc->m_Fonts[2].m_Spec.Superscript = 1;
    ASSERT_TRUE(doc->BeginOutput('H'));
    doc->SetFont(0);
    doc->PrintText(QStringLiteral("x<y & \"q\" \u00e9\u20ac"), true);
    doc->SetFont(1);
    doc->PrintText(QStringLiteral("bold"), false);
    doc->SetFont(2);
    doc->PrintText(QStringLiteral("sup"), false);
    // The change back to the plain font closes the superscript before the tab, which goes into the
    // file as a tab character.
    doc->SetFont(0);
    doc->SetTab(1, 1, 1, 'L');
    doc->Tab();
    doc->PrintText(QStringLiteral("after tab"), false);
    doc->EndOutput();
    const QString written = m_dir.file(QStringLiteral("page \u00e9.HTM"));
    const QByteArray html = kftest::readFile(written);
    // Accented letters and the euro sign have to become numeric references, which read the same in
    // any encoding based on ASCII.
    for (char c : html)
        EXPECT_LT(static_cast<unsigned char>(c), 128);
    EXPECT_TRUE(html.startsWith("<HTML>\r\n<HEAD>\r\n<TITLE>A&lt;B &#233;</TITLE>\r\n</HEAD>\r\n<BODY>\r\n"))
        << html.toStdString();
    EXPECT_TRUE(html.contains("<H1>A&lt;B &#233;</H1>"));
    EXPECT_TRUE(html.contains("<HR>"));
    EXPECT_TRUE(html.contains("x&lt;y &amp; &quot;q&quot; &#233;&#8364;"));
    EXPECT_TRUE(html.contains("<B>bold</B><SUP>sup</SUP>\t")) << html.toStdString();
    EXPECT_FALSE(html.contains("sup</SUP></B>"));
    EXPECT_TRUE(html.endsWith("</BODY>\r\n</HTML>\r\n"));
    // The HTML file is not opened afterwards.
    doc.reset();
    EXPECT_TRUE(m_opened.isEmpty());
    int status = -1;
    kftest::runCommand("tidy", { "-q", "-e", written }, &status);
    EXPECT_LT(status, 2); // warnings at most, no errors
}

TEST_F(WritersTest, AFileThatCannotBeWrittenWholeIsReportedAndLeavesTheOldFile)
{
    // The disk fills up after some bytes of the new file: at the first
    // write, in the middle, and near the end.
    struct Case {
        char mode;
        const char* ext;
    };
    const Case modes[] = { { 'T', "TXT" }, { 'R', "RTF" }, { 'H', "HTM" }, { 'M', "MMF" } };
    for (const Case& c : modes) {
        // A line is 700 letters plus CR LF, so the mail merge file, which has no title, needs
        // 70200 bytes. 300 runs out inside the first line and 70100 inside the last.
        for (const qint64 room : { qint64(0), qint64(300), qint64(70100) }) {
            SCOPED_TRACE(std::string(1, c.mode) + " " + std::to_string(room));
            const QString name = QStringLiteral("full-%1").arg(QLatin1Char(c.mode));
            const QString written = m_dir.file(name + u'.' + QLatin1String(c.ext));
            {
                // The block closes this file, so its bytes are written before the output starts.
                QFile old(written);
                ASSERT_TRUE(old.open(QIODevice::WriteOnly));
                old.write("the old report");
            }
            m_names << m_dir.file(name);
            m_messages.clear();
            auto doc = Doc();
            doc->m_szTitle = QStringLiteral("Phone list");
            {
                // The limit ends with this block, before the results are checked.
                const writeseam::CFullDiskScope full(room);
                // BeginOutput succeeds even with no room at all. The failure has to be known once
                // EndOutput returns, and FileFailed then reports it.
                ASSERT_TRUE(doc->BeginOutput(c.mode));
                for (int i = 0; i < 100; ++i)
                    doc->PrintText(QString(700, u'x'), true);
                doc->EndOutput();
            }
            EXPECT_TRUE(doc->FileFailed());
            // One message for the whole output, however many of the hundred lines could not be
            // written.
            ASSERT_EQ(m_messages.size(), 1);
            EXPECT_TRUE(m_messages[0].contains(QStringLiteral("could not be written")));
            EXPECT_EQ(kftest::readFile(written), QByteArray("the old report"));
            // Nothing is left beside it.
            EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).filter(name).size(), 1);
            doc.reset();
            EXPECT_TRUE(m_opened.isEmpty());
        }
    }
    // With room enough the same report replaces the old file.
    m_names << m_dir.file(QStringLiteral("full-T"));
    // full-T.TXT still holds the old text from the loop, and m_bReplace is true, so the replace
    // question is answered with yes.
    auto doc = Doc();
    ASSERT_TRUE(doc->BeginOutput('T', true));
    doc->PrintText(QStringLiteral("new"), false);
    doc->EndOutput();
    EXPECT_FALSE(doc->FileFailed());
    EXPECT_EQ(kftest::readFile(m_dir.file(QStringLiteral("full-T.TXT"))), QByteArray("new"));
}

// The same on a real full disk, where the bytes are refused only when the
// file is written out at its end: every mode, at each count of free pages
// from none up to enough.
TEST_F(WritersTest, AReportFileOnARealFullDiskIsReportedAndLeavesTheOldFile)
{
    const QString mount = m_dir.file(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(mount));
    // The lambda hands its findings back as text, and an empty text means success. The ASSERT
    // macros can't be used in a function that returns a value. Each early return builds a
    // std::string, as the deduced return type must be the same throughout.
    const kftest::SmallDiskRun run = kftest::RunOnSmallDisk(mount, 256, [this](const QString& folder) {
        std::string report;
        const struct {
            char mode;
            const char* ext;
        } modes[] = { { 'T', "TXT" }, { 'R', "RTF" }, { 'H', "HTM" }, { 'M', "MMF" } };
        for (const auto& c : modes) {
            const QString written = folder + QStringLiteral("/report.") + QLatin1String(c.ext);
            bool done = false;
            int failures = 0;
            // In mail merge mode the twenty long lines make 8190 bytes and the last line brings
            // them to 8205, just over two pages of 4096. The other modes add a title or markup, so
            // the loop has pages to spare.
            for (int pages = 0; pages <= 8 && !done; ++pages) {
                const std::string point
                    = std::string(1, c.mode) + " with " + std::to_string(pages) + " pages free; ";
                // The previous round's filler goes first to make room for the old file. The disk
                // is filled only after that file is closed, so its 14 bytes are already stored.
                QFile::remove(folder + QStringLiteral("/filler"));
                QFile old(written);
                if (!old.open(QIODevice::WriteOnly) || old.write("the old report") != 14)
                    return std::string("could not set up");
                old.close();
                if (!kftest::FillDisk(folder, pages * 4096LL))
                    return std::string("could not fill the disk");
                m_names << folder + QStringLiteral("/report");
                m_messages.clear();
                auto doc = Doc();
                doc->m_szTitle = QStringLiteral("Phone list");
                // Output must start at each page count, none included; a full disk is expected to
                // show only later.
                if (!doc->BeginOutput(c.mode))
                    return std::string("no output");
                for (int i = 0; i < 20; ++i)
                    doc->PrintText(QStringLiteral("line %1 ").arg(i) + QString(400, u'x'), true);
                doc->PrintText(QStringLiteral("the last line"), true);
                doc->EndOutput();
                const QByteArray after = kftest::readFile(written);
                if (!doc->FileFailed()) {
                    done = true;
                    // An output that claims success must hold its last line and must not have
                    // given a message.
                    if (!after.contains("the last line") || !m_messages.isEmpty())
                        report += "said written but it is not whole: " + point;
                } else {
                    ++failures;
                    // The content is compared whole, so a file cut short or emptied counts as
                    // changed too.
                    if (after != "the old report")
                        report += "failed and the old file changed (" + std::to_string(after.size())
                            + " bytes): " + point;
                    if (m_messages.size() != 1
                        || m_messages[0] != QStringLiteral("The file %1 could not be written.").arg(written))
                        report += "not said: " + point;
                }
                // The reports of the other modes stand beside it; nothing else.
                const QStringList names
                    = QDir(folder)
                          .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                          .filter(QRegularExpression(QStringLiteral("^(?!filler$|report\\.)")));
                // The pattern leaves out filler and names that begin with "report." and keeps the
                // rest. Hidden entries are listed as well, so a temporary file with a leading dot
                // is noticed.
                if (!names.isEmpty())
                    report += "left " + names.join(u' ').toStdString() + ": " + point;
            }
            // A mode must have failed at least once and then succeeded; otherwise the page counts
            // tried did not cross the point where the file fits.
            if (failures == 0 || !done)
                report += std::string(1, c.mode) + ": the disk was never too full or never had room; ";
            QFile::remove(folder + QStringLiteral("/filler"));
        }
        return report;
    });
    if (!run.ran)
        GTEST_SKIP() << "no small file system here: " << run.failure;
    EXPECT_EQ(run.failure, "");
}

// An output dropped part way, in every mode: a file being written leaves
// the older file of its name as it was, nothing beside it and nothing
// opened, and what the report still writes goes nowhere; the pages' store
// goes with its folder.
TEST_F(WritersTest, AnAbandonedOutputLeavesTheOlderFileAndOpensNothing)
{
    struct Case {
        char mode;
        const char* ext;
    };
    const Case modes[] = { { 'T', "TXT" }, { 'R', "RTF" }, { 'H', "HTM" }, { 'M', "MMF" } };
    for (const Case& c : modes) {
        SCOPED_TRACE(std::string(1, c.mode));
        const QString name = QStringLiteral("dropped-%1").arg(QLatin1Char(c.mode));
        const QString written = m_dir.file(name + u'.' + QLatin1String(c.ext));
        {
            QFile old(written);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("the old report");
        }
        m_names << m_dir.file(name);
        auto doc = Doc();
        doc->m_szTitle = QStringLiteral("Phone list");
        ASSERT_TRUE(doc->BeginOutput(c.mode));
        doc->SetFont(1);
        doc->PrintText(QString(400, u'x'), true);
        EXPECT_TRUE(doc->m_bFileOpen);
        // Gives up the file without touching the older one and clears the name, so the EndOutput
        // below has nothing left to finish.
        doc->AbandonOutput();
        EXPECT_FALSE(doc->m_bFileOpen);
        EXPECT_TRUE(doc->m_strFileName.isEmpty());
        // A report may go on printing after the drop; these calls must neither fail nor bring the
        // file back.
        doc->PrintText(QStringLiteral("after"), true);
        doc->Tab();
        doc->EndOutput();
        doc.reset();
        EXPECT_EQ(kftest::readFile(written), QByteArray("the old report"));
        // The filter takes any name that contains the report's, so a leftover file named after it
        // would raise the count.
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).filter(name).size(), 1);
        EXPECT_TRUE(m_opened.isEmpty());
    }
    // Dropping an output is not a failure, so no mode gives a message.
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(u'|').toStdString();

    auto doc = Doc();
    // Mode P keeps its pages in a store and needs no file name: the name list is empty here, yet
    // BeginOutput succeeds.
    ASSERT_TRUE(doc->BeginOutput('P'));
    doc->PrintText(QStringLiteral("page"), true);
    // Taken before the drop, as the path is needed afterwards to check that the folder around the
    // store is gone.
    const QString store = doc->m_PageStore.path();
    ASSERT_FALSE(store.isEmpty());
    doc->AbandonOutput();
    EXPECT_FALSE(doc->m_PageStore.IsOpen());
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(store).path()));
}

TEST_F(WritersTest, NoPrinterIsReported)
{
    CPrintDoc doc(nullptr);
    EXPECT_FALSE(doc.m_bPrinterOK);
    EXPECT_FALSE(doc.ResetLayout());
    // The constructor and ResetLayout together give one message, not one each.
    EXPECT_EQ(m_messages, QStringList { "You need to select a printer." });
}

// The text is put together from short pieces because a hex escape takes in all the hex digits that
// follow: \x07b in one piece would be a single character, not a bell and a b.
TEST_F(WritersTest, ControlCharactersOfARecordNeverReachAFileRaw)
{
    // A record's text as another program may have left it: bell, escape,
    // form feed, vertical tab, a NUL and a tab among the letters.
    const QString hostile = QStringLiteral("a\x07"
                                           "b\x1b"
                                           "c\x0c"
                                           "d\x0b"
                                           "e")
        + QChar(0) + QStringLiteral("f\tg");
    struct Case {
        char mode;
        const char* ext;
        QByteArray body; // what the text must read as
    };
    // The control characters disappear and the letters close up, while the tab survives. Rich Text
    // writes it as \tab, and the blank behind that only ends the control word.
    const Case cases[] = {
        { 'T', "TXT", "abcdef\tg" },
        { 'M', "MMF", "abcdef\tg" },
        { 'R', "RTF", "abcdef\\tab g" },
        { 'H', "HTM", "abcdef\tg" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const QString name = QStringLiteral("controls-%1").arg(QLatin1Char(c.mode));
        m_names << m_dir.file(name);
        auto doc = Doc();
        doc->m_szTitle = QStringLiteral("t");
        ASSERT_TRUE(doc->BeginOutput(c.mode, true));
        doc->PrintText(hostile, true);
        doc->EndOutput();
        const QByteArray bytes = kftest::readFile(m_dir.file(name + u'.' + QLatin1String(c.ext)));
        ASSERT_FALSE(bytes.isEmpty());
        for (char ch : bytes) {
            const auto b = static_cast<unsigned char>(ch);
            EXPECT_TRUE(b >= 0x20 || b == '\r' || b == '\n' || b == '\t') << int(b);
        }
        EXPECT_TRUE(bytes.contains(c.body)) << bytes.toStdString();
    }
}
