/*
 * Builds the family directory as preview pages, a text file and an RTF file, and checks what is
 * written and where. A test adds families, writes settings where it needs them, then builds
 * through BuildPreview, TextLines or BuildToFile; settings and queued answers must be in place
 * before the build. Preview tests read the pages from m_doc, which stays alive after the build so
 * that fonts and margins can be compared with the records. File tests read the result back from
 * the test's folder, two of them also through outside programs.
 */
#include "AddressTestSupport.h"

#include "reports/FamilyDirectoryReport.h"
#include "util/DateTime.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace {

class FamilyDirectoryTest : public AddressReportTest {
protected:
    // The document goes before the tables and folders it was built on.
    void TearDown() override
    {
        m_doc.reset();
        AddressReportTest::TearDown();
    }
    // Adams: every part of an entry; members whose surnames match in
    // another case and differ, with and without birthdays and notes.
    // Baker: no address, a phone and nobody in the family.
    void AddTwoFamilies()
    {
        // Baker goes in before Adams, and the members below go in with places 3, 2, 1. An output
        // that merely followed the order of entry would therefore fail the tests.
        m_baker = AddFamily({ "Baker", "Bo", "", "", "", "", "555-0102" });
        m_adams = AddFamily(
            { "Adams", "Ann", "1 Main St", "Springfield", "IL", "62701", "555-0101", "ann@example.com" });
        SetFamilyExtras(m_adams, { "", "", "www.adams.example", "  Hosts the picnic.  " });
        const long cid = AddPerson(m_adams, { "Cid", "Baker", "M", 3, "19800704" });
        AddPerson(m_adams, { "Ann", "Adams", "F", 2, "19500105" });
        AddPerson(m_adams, { "Bob", "ADAMS", "M", 1, "" });
        SetPersonNote(cid, QStringLiteral("Allergic to nuts.\r\nBrings snacks."));
    }
    // Replaces the document of an earlier call, so pages have to be read before the next build.
    // The result is true when there are pages to show; the tests expect false for a cancelled
    // build.
    bool BuildPreview()
    {
        m_doc = Doc();
        m_doc->SetupPage(QString::fromLatin1(CFamilyDirectoryReport::kSection));
        CFamilyDirectoryReport report;
        return report.Build(m_doc.get());
    }
    // The text file's lines after its title and rule.
    QStringList TextLines(const QByteArray& options)
    {
        // The options are appended to the same section, so they must be plain key lines, each with
        // its own line break.
        WriteSettings("[FamilyDirectory]\r\nPrintTo=2\r\n" + options);
        CFamilyDirectoryReport report;
        // False is the normal result here: the report went to a file and leaves no pages to
        // preview.
        EXPECT_FALSE(BuildToFile(report, QStringLiteral("directory")));
        QStringList lines = QString::fromUtf8(kftest::readFile(m_dir.file(QStringLiteral("directory.TXT"))))
                                .split(QStringLiteral("\r\n"));
        // Title, rule and the empty piece after the last line break make three at the least. The
        // early return keeps the indexing below within the list, since EXPECT does not stop the
        // function.
        EXPECT_GE(lines.size(), 3);
        if (lines.size() < 3)
            return {};
        EXPECT_EQ(lines[0], QStringLiteral("Family Directory - ") + GetToday(6));
        // The file ends with a line break, so splitting leaves one empty string behind it. It is
        // removed here and is not a blank line of the report.
        EXPECT_EQ(lines.takeLast(), QString());
        return lines.mid(2);
    }

    // Ids filled in by AddTwoFamilies; they stay 0 in tests that add their own families.
    long m_adams = 0, m_baker = 0;
    std::unique_ptr<CPrintDoc> m_doc;
};

// Checks the full layout of two entries: text, font and exact position of every run, all derived
// from the document's own margins, resolution and line heights, so that no device's numbers are
// built in.
TEST_F(FamilyDirectoryTest, AnEntryOnThePage)
{
    AddTwoFamilies();
    ASSERT_TRUE(BuildPreview());
    EXPECT_EQ(m_doc->m_szTitle, QStringLiteral("Family Directory"));
    ASSERT_EQ(m_doc->m_nPageCount, 1);
    const QString page = m_doc->PageText(1);
    const int left = m_doc->m_rcText.left;
    const int dpi = m_doc->m_nDpiX;
    // The three stops are 3 inches, a quarter inch and half an inch from the left margin. At 600
    // dots per inch that is 1800, 150 and 300 dots.
    const int contact = left + 3 * dpi, member = left + dpi / 4, note = left + dpi / 2;
    const int lh1 = m_doc->m_Fonts[1].m_nLineHeight, lh2 = m_doc->m_Fonts[2].m_nLineHeight;

    const std::vector<pagerec::PageRecord> bands = Records(page, pagerec::Tag::Rect);
    // One shaded band per heading, as high as a line of the heading font and as wide as the text
    // area. The count must hold before bands[1] is used below.
    ASSERT_EQ(bands.size(), 2u);
    const int top = bands[0].num(1);
    EXPECT_EQ(top, m_doc->m_rcText.top);
    for (const pagerec::PageRecord& r : bands) {
        EXPECT_EQ(r.text, QStringLiteral("G"));
        EXPECT_EQ(r.num(0), left);
        EXPECT_EQ(r.num(2), m_doc->m_rcText.right);
        EXPECT_EQ(r.num(3), r.num(1) + lh2);
    }
    // Where each piece goes: its entry, and its line under the entry's
    // heading (-1 the heading itself, on its band).
    const struct {
        int x;
        int entry;
        int line;
        int font;
        const char* text;
    } expected[] = {
        { left, 0, -1, 2, " Adams, Ann" },
        { left, 0, 0, 1, "1 Main St" },
        { contact, 0, 0, 1, "Phone: 555-0101" },
        { left, 0, 1, 1, "Springfield, IL 62701" },
        { contact, 0, 1, 1, "Email: ann@example.com" },
        { contact, 0, 2, 1, "Web: www.adams.example" },
        // An empty line, then the members by their place in the family.
        { member, 0, 4, 0, "Bob ()" },
        { member, 0, 5, 0, "Ann (January 5, 1950)" },
        { member, 0, 6, 0, "Cid Baker (July 4, 1980)" },
        { note, 0, 7, 1, "Allergic to nuts." },
        { note, 0, 8, 1, "Brings snacks." },
        // The empty line after the members, then the family note.
        { left, 0, 10, 1, "Hosts the picnic." },
        // After an empty line, the next entry: an included item with no
        // value prints its label alone.
        { left, 1, -1, 2, " Baker, Bo" },
        { contact, 1, 0, 1, "Phone: 555-0102" },
        { contact, 1, 1, 1, "Email: " },
        { contact, 1, 2, 1, "Web: " },
    };
    const int entryTop[] = { top, top + lh2 + 12 * lh1 };
    EXPECT_EQ(bands[1].num(1), entryTop[1]);
    const std::vector<TextRun> runs = Runs(page);
    // Stops the test on a mismatch, since the loop uses one index for both lists. The message
    // shows all the texts that were found.
    ASSERT_EQ(runs.size(), std::size(expected)) << RunTexts(page).join(QLatin1Char('|')).toStdString();
    for (size_t i = 0; i < runs.size(); ++i) {
        const auto& e = expected[i];
        SCOPED_TRACE(e.text);
        EXPECT_EQ(runs[i].text, QString::fromUtf8(e.text));
        EXPECT_EQ(runs[i].x, e.x);
        EXPECT_EQ(runs[i].font, e.font);
        EXPECT_EQ(runs[i].y, entryTop[e.entry] + (e.line < 0 ? 0 : lh2 + e.line * lh1));
    }
    // Two steps were reported for two entries, both on the first page.
    EXPECT_EQ(m_waitSteps, QStringList(2, QStringLiteral("Page 1")));
    EXPECT_TRUE(m_bWaitClosed);
}

// Runs the same two families through eight sets of options and compares the complete text file
// each time. A tab stands for each stop, so a contact without an address beside it begins with one
// tab and a member's note with two.
TEST_F(FamilyDirectoryTest, TheTextFileCarriesThePartsChosen)
{
    AddTwoFamilies();
    const QStringList adamsHead = { "Adams, Ann", "1 Main St\tPhone: 555-0101",
        "Springfield, IL 62701\tEmail: ann@example.com", "\tWeb: www.adams.example", "" };
    const QStringList members = { "\tBob ()", "\tAnn (January 5, 1950)", "\tCid Baker (July 4, 1980)",
        "\t\tAllergic to nuts.", "\t\tBrings snacks.", "" };
    const QStringList famNote = { "Hosts the picnic.", "" };
    // The first empty string closes the address part and the second closes the members' part,
    // which is there even for a family with nobody in it. Leaving out members drops the second
    // one, hence mid(0, 5) further down.
    const QStringList baker = { "Baker, Bo", "\tPhone: 555-0102", "\tEmail: ", "\tWeb: ", "", "" };
    // Each row starts from the defaults, which include every part, and switches off just what it
    // names. The expected lists are put together from the blocks above, so a change to one block
    // reaches all the rows that share it.
    const struct {
        const char* options;
        QStringList lines;
    } cases[] = {
        { "", adamsHead + members + famNote + baker },
        // Without contact items every left-column line simply ends; an
        // entry without address lines keeps just its empty line.
        { "IncludePhone=0\r\nIncludeEmail=0\r\nIncludeWebsite=0\r\n",
            QStringList { "Adams, Ann", "1 Main St", "Springfield, IL 62701", "" } + members + famNote
                + QStringList { "Baker, Bo", "", "" } },
        // The phone alone: the lines after it end without an empty line
        // of their own.
        { "IncludeEmail=0\r\nIncludeWebsite=0\r\n",
            QStringList { "Adams, Ann", "1 Main St\tPhone: 555-0101", "Springfield, IL 62701", "" } + members
                + famNote + QStringList { "Baker, Bo", "\tPhone: 555-0102", "", "" } },
        // The web site alone comes beside the first address line.
        { "IncludePhone=0\r\nIncludeEmail=0\r\n",
            QStringList { "Adams, Ann", "1 Main St\tWeb: www.adams.example", "Springfield, IL 62701", "" }
                + members + famNote + QStringList { "Baker, Bo", "\tWeb: ", "", "" } },
        { "IncludeBirthdays=0\r\n",
            adamsHead
                + QStringList { "\tBob", "\tAnn", "\tCid Baker", "\t\tAllergic to nuts.",
                    "\t\tBrings snacks.", "" }
                + famNote + baker },
        { "IncludePersonNote=0\r\n",
            adamsHead
                + QStringList { "\tBob ()", "\tAnn (January 5, 1950)", "\tCid Baker (July 4, 1980)", "" }
                + famNote + baker },
        // Without members there is no empty line for them either.
        { "IncludeFamMembers=0\r\n", adamsHead + famNote + baker.mid(0, 5) },
        { "IncludeFamNote=0\r\n", adamsHead + members + baker },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        EXPECT_EQ(TextLines(c.options), c.lines);
    }
    // Every case has written one file and had it opened, so the count equals the number of rows.
    EXPECT_EQ(m_opened.size(), std::size(cases));
}

TEST_F(FamilyDirectoryTest, RichTextEntriesKeepTheirOwnTabStops)
{
    AddTwoFamilies();
    // A third family without address, contacts or members shows that an empty entry still gets
    // both of its paragraphs.
    AddFamily({ "Carter", "Cy", "", "", "", "", "", "" });
    WriteSettings("[FamilyDirectory]\r\nPrintTo=1\r\n");
    CFamilyDirectoryReport report;
    EXPECT_FALSE(BuildToFile(report, QStringLiteral("directory")));
    const QString rtf = QString::fromLatin1(kftest::readFile(m_dir.file(QStringLiteral("directory.RTF"))));
    ASSERT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf1")));
    // Each entry: its heading and address lines with the 3-inch stop, then
    // its members with the quarter-inch stop and the half-inch hanging one.
    // (The file's page header and footer have a paragraph each first.)  A
    // family note has a paragraph of its own, with no indent.
    QStringList paragraphs = rtf.split(QStringLiteral("\\pard")).mid(3);
    ASSERT_EQ(paragraphs.size(), 7);
    // Adams has pieces 0 and 1, so the note is piece 2. Taking it out leaves address and members
    // strictly alternating, which the loop's step of 2 depends on.
    const QString note = paragraphs.takeAt(2);
    EXPECT_TRUE(note.contains(QStringLiteral("Hosts the picnic."))) << note.toStdString();
    // This plain search would also find \line, so the note must hold neither an indent nor such a
    // line break.
    EXPECT_FALSE(note.contains(QStringLiteral("\\li"))) << note.toStdString();
    for (int i = 0; i < 6; i += 2) {
        SCOPED_TRACE(i);
        const QString& address = paragraphs[i];
        const QString& members = paragraphs[i + 1];
        // RTF measures in twips, 1440 to the inch: 4320 is 3 inches, 720 half an inch and 360 a
        // quarter inch.
        EXPECT_TRUE(address.contains(QStringLiteral("\\tx4320"))) << address.toStdString();
        EXPECT_FALSE(address.contains(QStringLiteral("\\li"))) << address.toStdString();
        EXPECT_FALSE(address.contains(QStringLiteral("\\tx720"))) << address.toStdString();
        EXPECT_TRUE(members.contains(QStringLiteral("\\tx360"))) << members.toStdString();
        // The left indent of 720 moves the paragraph in by half an inch and the first-line indent
        // of -720 takes its first line back to the margin. Lines that wrap then hang at the half
        // inch.
        EXPECT_TRUE(members.contains(QStringLiteral("\\fi-720\\li720\\tx720"))) << members.toStdString();
    }
    EXPECT_TRUE(paragraphs[0].contains(QStringLiteral("Adams, Ann")));
    EXPECT_TRUE(paragraphs[1].contains(QStringLiteral("Allergic to nuts.")));
    EXPECT_FALSE(paragraphs[1].contains(QStringLiteral("Hosts the picnic.")));
    EXPECT_TRUE(paragraphs[1].contains(QStringLiteral("(July 4, 1980)")));
    EXPECT_TRUE(paragraphs[2].contains(QStringLiteral("Baker, Bo")));
    EXPECT_TRUE(paragraphs[4].contains(QStringLiteral("Carter, Cy")));
    // An independent reader sees the entries in name order, the contact
    // items beside the address.
    int status = -1;
    const QString text = QString::fromUtf8(
        kftest::runCommand("unrtf", { "--text", m_dir.file(QStringLiteral("directory.RTF")) }, &status));
    ASSERT_EQ(status, 0);
    // The same forward search as in the PDF test: each piece must come at or after the one before
    // it, and a miss does not move the starting place.
    qsizetype at = 0;
    for (const char* piece :
        { "Adams, Ann", "1 Main St", "Phone: 555-0101", "Hosts the picnic.", "Baker, Bo", "Carter, Cy" }) {
        const qsizetype next = text.indexOf(QLatin1String(piece), at);
        EXPECT_GE(next, at) << piece;
        at = std::max(at, next);
    }
}

// A word processor lays the family note out as the paper has it: every line
// at the left margin, none hanging at the members' half inch; the members'
// notes still hang there.
TEST_F(FamilyDirectoryTest, AWordProcessorKeepsTheFamilyNoteAtTheLeftMargin)
{
    if (!HaveSoffice())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    // Makes numbered words such as "Fnote01 Fnote02", long enough in total to wrap. The stem tells
    // the two notes apart on the converted page.
    auto words = [](const char* stem, int count) {
        QStringList w;
        for (int i = 1; i <= count; ++i)
            w << QStringLiteral("%1%2").arg(QLatin1String(stem)).arg(i, 2, 10, QLatin1Char('0'));
        return w.join(u' ');
    };
    const long family = AddFamily({ "Adams", "Ann", "1 Main St", "Springfield", "IL", "62701", "555-0101" });
    // Kept in a variable because FamilyExtras holds bare pointers, and the bytes have to live
    // until the call has used them.
    const QByteArray note = words("Fnote", 60).toLatin1();
    SetFamilyExtras(family, { "", "", "", note.constData() });
    const long cid = AddPerson(family, { "Cid", "Adams", "M", 3, "19800704" });
    SetPersonNote(cid, words("Pnote", 40));
    WriteSettings("[FamilyDirectory]\r\nPrintTo=1\r\n");
    CFamilyDirectoryReport report;
    EXPECT_FALSE(BuildToFile(report, QStringLiteral("directory")));
    const QString out = m_dir.file(QStringLiteral("pdf"));
    ASSERT_TRUE(QDir().mkpath(out));
    const QStringList pdfs = ConvertWithLibreOffice({ m_dir.file(QStringLiteral("directory.RTF")) }, out);
    const std::vector<PdfPage> pages = PdfPages(pdfs[0]);
    ASSERT_FALSE(pages.empty());
    const std::vector<double> familyStarts = LineStarts(pages[0], QStringLiteral("Fnote"));
    // With fewer than two lines the note did not wrap, and the check on hanging lines would prove
    // nothing.
    ASSERT_GE(familyStarts.size(), 2u);
    int hanging = 0;
    for (const double x : familyStarts)
        hanging += std::fabs(x - 72) > 1 ? 1 : 0;
    EXPECT_EQ(hanging, 0);
    const std::vector<double> person = LineStarts(pages[0], QStringLiteral("Pnote"));
    ASSERT_GE(person.size(), 2u);
    for (const double x : person)
        EXPECT_NEAR(x, 72 + 36, 1);
}

// Checks the page break from both sides: no heading stands too low on its page, and no page but
// the last ends while there was still room for another entry.
TEST_F(FamilyDirectoryTest, AnEntryStartsOnANewPageWhenFewerThanSevenLinesAreLeft)
{
    // Short entries: a heading and its empty line.
    for (int i = 0; i < 60; ++i)
        AddFamily({ "Family", qPrintable(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))) });
    // Without contacts and members an entry is as short as it gets, so breaks come from the
    // seven-line rule and not from an entry running off the page.
    WriteSettings("[FamilyDirectory]\r\nIncludePhone=0\r\nIncludeEmail=0\r\nIncludeWebsite=0\r\n"
                  "IncludeFamMembers=0\r\n");
    ASSERT_TRUE(BuildPreview());
    ASSERT_GE(m_doc->m_nPageCount, 2);
    // Seven lines in the height of font 0. With a line height of 20 and a bottom of 1000, a
    // heading may start at 859 but no longer at 860.
    const int room = 7 * m_doc->m_Fonts[0].m_nLineHeight;
    int entries = 0;
    for (int n = 1; n <= m_doc->m_nPageCount; ++n) {
        SCOPED_TRACE(n);
        const QString page = m_doc->PageText(n);
        const std::vector<pagerec::PageRecord> bands = Records(page, pagerec::Tag::Rect);
        ASSERT_FALSE(bands.empty());
        // A new page opens with a heading at the very top, so the empty line of the entry before
        // it is not carried over.
        EXPECT_EQ(bands.front().num(1), m_doc->m_rcText.top);
        for (const pagerec::PageRecord& band : bands)
            EXPECT_LT(band.num(1) + room, m_doc->m_rcText.bottom);
        // Summed over the pages and compared with 60 below, which shows that no entry is lost or
        // printed twice at a break.
        entries += static_cast<int>(bands.size());
        // A page ends where seven more lines would not have fitted.
        if (n < m_doc->m_nPageCount) {
            const std::vector<pagerec::PageRecord> moves = Records(page, pagerec::Tag::Move);
            ASSERT_FALSE(moves.empty());
            // The last MOVE stands for the place where writing stopped. The last page is exempt
            // because it ends when the families run out.
            EXPECT_GE(moves.back().num(1) + room, m_doc->m_rcText.bottom);
        }
    }
    EXPECT_EQ(entries, 60);
    EXPECT_EQ(m_waitSteps.last(), QStringLiteral("Page %1").arg(m_doc->m_nPageCount));
}

// An entry longer than a page cannot be kept whole, so its note has to run on to the next page
// with no line lost, repeated or cut by the bottom margin.
TEST_F(FamilyDirectoryTest, ALongEntryIsBrokenByThePages)
{
    const long adams = AddFamily({ "Adams", "Ann", "1 Main St", "Springfield", "IL" });
    QString note;
    // Numbered lines make a gap or a repeat at the break show up as a wrong number. The line break
    // after the last one must not add a line of text.
    for (int i = 0; i < 120; ++i)
        note += QStringLiteral("Line %1\r\n").arg(i);
    SetFamilyExtras(adams, { "", "", "", qPrintable(note) });
    AddFamily({ "Baker", "Bo" });
    ASSERT_TRUE(BuildPreview());
    ASSERT_GE(m_doc->m_nPageCount, 2);
    QStringList lines;
    for (int n = 1; n <= m_doc->m_nPageCount; ++n) {
        SCOPED_TRACE(n);
        for (const TextRun& run : Runs(m_doc->PageText(n))) {
            lines << run.text;
            // Adding 1 to the bottom turns the strict comparison into "at most": a line may end
            // exactly on the margin. Font 1's height is used for every run, the headings included.
            EXPECT_LT(run.y + m_doc->m_Fonts[1].m_nLineHeight, m_doc->m_rcText.bottom + 1)
                << run.text.toStdString();
        }
    }
    // From here the list is read without gaps across pages: index first + i must hold "Line i",
    // and index first + 120 the next family's heading. Past the end, value() gives an empty
    // string, so a short list fails the comparison and does not crash.
    const qsizetype first = lines.indexOf(QStringLiteral("Line 0"));
    ASSERT_GE(first, 0);
    for (int i = 0; i < 120; ++i)
        EXPECT_EQ(lines.value(first + i), QStringLiteral("Line %1").arg(i));
    EXPECT_EQ(lines.value(first + 120), QStringLiteral(" Baker, Bo"));
    // The second page goes on where the first stopped, at the left edge.
    const std::vector<TextRun> second = Runs(m_doc->PageText(2));
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second.front().x, m_doc->m_rcText.left);
    EXPECT_EQ(second.front().y, m_doc->m_rcText.top);
}

// Goes through the family selection three times: once answered, once cancelled, and once answered
// with the save dialog cancelled afterwards.
TEST_F(FamilyDirectoryTest, SelectedFamiliesOnly)
{
    AddTwoFamilies();
    const long carter = AddFamily({ "Carter", "Cy" });
    WriteSettings("[FamilyDirectory]\r\nFilter=1\r\n");
    // Given as Carter before Adams to show that the report prints in name order and not in the
    // order of selection. Baker is left out of the choice and must not appear.
    AnswerSelection(std::vector<long> { carter, m_adams });
    ASSERT_TRUE(BuildPreview());
    QStringList headings;
    for (const TextRun& run : Runs(m_doc->PageText(1)))
        if (run.font == 2)
            headings << run.text;
    EXPECT_EQ(headings, QStringList({ " Adams, Ann", " Carter, Cy" }));
    EXPECT_EQ(m_prompts, QStringList({ QStringLiteral("Select families to print addresses for") }));
    EXPECT_TRUE(MarkFiles().isEmpty());

    // Cancel in the selection, and in the save dialog after it: nothing.
    m_prompts.clear();
    AnswerSelection(std::nullopt);
    // Cleared so that an empty list below speaks for the cancelled builds alone and not for the
    // finished one before them.
    m_waitSteps.clear();
    EXPECT_FALSE(BuildPreview());
    EXPECT_EQ(m_prompts.size(), 1);
    EXPECT_TRUE(m_waitSteps.isEmpty());
    WriteSettings("[FamilyDirectory]\r\nFilter=1\r\nPrintTo=2\r\n");
    AnswerSelection(std::vector<long> { m_adams });
    // With an answer waiting for the selection, the empty name stops the build at the save dialog,
    // one step later than in the case before.
    m_saveAs.clear();
    EXPECT_FALSE(BuildPreview());
    // The document goes first, so the checks that follow also cover whatever its release leaves
    // behind.
    m_doc.reset();
    EXPECT_TRUE(m_opened.isEmpty());
    EXPECT_TRUE(m_waitSteps.isEmpty());
    EXPECT_TRUE(MarkFiles().isEmpty());
}

// Follows one font setting into the three slots: slot 0 is always bold, slot 1 is as set, and slot
// 2 is two points larger and bold.
TEST_F(FamilyDirectoryTest, HeadingFontIsTwoPointsLargerAndBold)
{
    AddTwoFamilies();
    // Bold is off here so that the bold of slots 0 and 2 can only come from the report, while
    // italics is on and must reach all three. A size of 12 gives 14 for the headings.
    WriteSettings("[FamilyDirectory]\r\nFaceName=Liberation Sans\r\nPointSize=12\r\nItalics=1\r\nBold=0\r\n");
    ASSERT_TRUE(BuildPreview());
    const struct {
        int points;
        int bold;
    } fonts[] = { { 12, 1 }, { 12, 0 }, { 14, 1 } };
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        const FONTSPEC& spec = m_doc->m_Fonts[static_cast<size_t>(slot)].m_Spec;
        EXPECT_EQ(spec.FaceName, QStringLiteral("Liberation Sans"));
        EXPECT_EQ(spec.PointSize, fonts[slot].points);
        EXPECT_EQ(spec.Bold, fonts[slot].bold);
        EXPECT_EQ(spec.Italics, 1);
    }
    // The larger size has to show in the measured height as well, because headings and their bands
    // are spaced by it.
    EXPECT_GT(m_doc->m_Fonts[2].m_nLineHeight, m_doc->m_Fonts[1].m_nLineHeight);
}

} // namespace

// Covers two kinds of broken line: an address too wide for the space before the contacts, and a
// note whose second line starts with a letter outside ASCII.
TEST_F(FamilyDirectoryTest, ALongAddressWrapsBeforeTheContactsAndAnAccentedNoteLineHangs)
{
    // Groups of a very wide letter with spaces between them, so the address is too long for 3
    // inches but has places to break.
    const long f = AddFamily({ "Adams", "Ann", "WWWWWWWWWW WWWWWWWWWW WWWWWWWWWW WWWWWWWW", "Springfield",
        "IL", "62701", "555-0101" });
    const long cid = AddPerson(f, { "Cid", "Adams", "M", 3, "" });
    SetPersonNote(cid, QStringLiteral("Bakes.\r\n\u00c9mile brings the cake."));
    ASSERT_TRUE(BuildPreview());
    const QString page = m_doc->PageText(1);
    const int left = m_doc->m_rcText.left;
    const int contact = left + 3 * m_doc->m_nDpiX;
    const int note = left + m_doc->m_nDpiX / 2;
    int addressLines = 0;
    // Noted in the loop because a check inside an if passes unseen when no run matches; the
    // counter of address lines serves the same end.
    bool phone = false;
    for (const TextRun& run : Runs(page)) {
        SCOPED_TRACE(run.text.toStdString());
        if (run.text.startsWith(QLatin1String("WWW"))) {
            // The address stays left of the contacts' stop on every line.
            ++addressLines;
            EXPECT_EQ(run.x, left);
            // Measured in font 1, the one used for addresses. Trimming leaves out a space kept at
            // the break, which may reach past the stop without printing anything.
            EXPECT_LE(run.x + m_doc->TextWidth(1, run.text.trimmed()), contact);
        }
        if (run.text.startsWith(QLatin1String("Phone: "))) {
            phone = true;
            EXPECT_EQ(run.x, contact);
        }
        // After the note's line break the accented line hangs where the
        // note began.
        if (run.text.startsWith(QStringLiteral("\u00c9mile"))) {
            EXPECT_EQ(run.x, note);
        }
    }
    EXPECT_GE(addressLines, 2);
    EXPECT_TRUE(phone);
    // The position check in the loop is skipped if the accented letter was garbled, so the whole
    // line is looked for here too.
    EXPECT_TRUE(RunTexts(page).contains(QStringLiteral("\u00c9mile brings the cake.")));
}
