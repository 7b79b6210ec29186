/*
 * Builds the address list from test families and checks the outcome for each target: preview
 * pages, text, RTF and mail-merge files. A test adds families, writes the [AddressList] section,
 * scripts the answers of the selection, save and wait dialogs, and then builds; the section and
 * the answers must be in place before the build that uses them. Previews are checked through the
 * records of their pages, which give position, font and text, and files through their contents.
 * The fixture keeps the latest preview document, so a test can go on asking it for fonts and
 * rectangles after the build.
 */
#include "AddressTestSupport.h"

#include "reports/AddressListReport.h"
#include "store/CFamilyTable.h"
#include "util/DateTime.h"

#include <QDir>
#include <QFileInfo>

#include <map>

namespace {

// The four families' heading lines in the order the report prints them. The tests also use the
// list to tell a heading from the other lines of a block.
const QStringList kNames = { "Adams, Ann", "Baker, Bo", "Carter, Cy", "Diaz, Di" };

class AddressListTest : public AddressReportTest {
protected:
    // The document goes before the tables and folders it was built on.
    void TearDown() override
    {
        m_doc.reset();
        AddressReportTest::TearDown();
    }
    // Four families entered out of name order: every field; state and post
    // code with a phone; city and post code without state; a name alone.
    void AddFourFamilies()
    {
        m_diaz = AddFamily({ "Diaz", "Di" });
        m_baker = AddFamily({ "Baker", "Bo", "", "", "OR", "97000", "555-0102" });
        m_adams = AddFamily(
            { "Adams", "Ann", "1 Main St", "Springfield", "IL", "62701", "555-0101", "ann@example.com" });
        // Adds the second address line, the country and the website, so that this family has every
        // line a block can show.
        SetFamilyExtras(m_adams, { "Apt 2", "USA", "www.adams.example" });
        m_carter = AddFamily({ "Carter", "Cy", "", "Austin", "", "73301" });
    }
    // Builds the preview into a fresh document; the document is kept.
    bool BuildPreview()
    {
        // Assigning the new document destroys the one from the build before, so records and fonts
        // of an earlier preview must not be used after this.
        m_doc = Doc();
        // The page is set up from the report's own section, which can hold margins as well as
        // options, and this comes before Build so that the columns are worked out on the right
        // text rectangle.
        m_doc->SetupPage(QString::fromLatin1(CAddressListReport::kSection));
        CAddressListReport report;
        return report.Build(m_doc.get());
    }
    // Builds a file target with the save dialog answering name; the file's
    // bytes, or nothing when the build wrote none.
    QByteArray BuildFile(const char* name, const char* written)
    {
        // Takes two names: what the save dialog answers and what the file must then be called.
        // "merge" is expected on disk as merge.MMF, while "cancelled.mmf" keeps the extension it
        // has.
        CAddressListReport report;
        // Build returns false for a file target even when the file was written well, as there is
        // no preview to show. Whether a file exists is what tells the outcomes apart.
        EXPECT_FALSE(BuildToFile(report, QString::fromLatin1(name)));
        const QString path = m_dir.file(QString::fromLatin1(written));
        return QFileInfo::exists(path) ? kftest::readFile(path) : QByteArray();
    }

    // Zero until AddFourFamilies has run; the tests use the ids to mark families in the selection.
    long m_adams = 0, m_baker = 0, m_carter = 0, m_diaz = 0;
    std::unique_ptr<CPrintDoc> m_doc;
};

TEST_F(AddressListTest, BlocksInNameOrderWithTheContactLinesChosen)
{
    AddFourFamilies();
    const QStringList adamsHead = { "Adams, Ann", "1 Main St", "Apt 2", "Springfield, IL 62701", "USA" };
    // The lines after the first block. "%1" stands for Baker's phone line, which comes and goes
    // with the phone option, and each empty text is the blank line that ends a block.
    const QStringList rest
        = { "Baker, Bo", "OR 97000", "%1", "", "Carter, Cy", "Austin 73301", "", "Diaz, Di", "" };
    const struct {
        const char* section;
        QStringList adamsContacts;
        bool bakerPhone;
    } cases[] = {
        { "", { "Phone: 555-0101", "Email: ann@example.com", "Website: www.adams.example" }, true },
        { "IncludePhone=0\r\n", { "Email: ann@example.com", "Website: www.adams.example" }, false },
        { "IncludeEmail=0\r\nIncludeWebsite=0\r\n", { "Phone: 555-0101" }, true },
        { "IncludePhone=0\r\nIncludeEmail=0\r\nIncludeWebsite=0\r\nBold=1\r\n", {}, false },
    };
    // The file is written anew for each case, so an option a case does not name is back at its
    // default of 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        WriteSettings(QByteArray("[AddressList]\r\n") + c.section);
        ASSERT_TRUE(BuildPreview());
        EXPECT_EQ(m_doc->m_szTitle, QStringLiteral("Address List"));
        ASSERT_EQ(m_doc->m_nPageCount, 1);
        // The contact lines come after the country and before the blank line, in the order phone,
        // email, website.
        QStringList expected = adamsHead + c.adamsContacts + QStringList { "" };
        for (const QString& line : rest)
            if (line != QLatin1String("%1"))
                expected << line;
            else if (c.bakerPhone)
                expected << QStringLiteral("Phone: 555-0102");
        const QString page = m_doc->PageText(1);
        EXPECT_EQ(Texts(page), expected);
        // Names in slot 0 (bold), everything else in slot 1, all in the
        // first column at the text's left edge.
        for (const TextRun& p : Runs(page)) {
            // With so few lines everything stays in column 0, whose left edge is that of the text
            // rectangle.
            EXPECT_EQ(p.x, m_doc->m_rcText.left) << p.text.toStdString();
            EXPECT_EQ(p.font, kNames.contains(p.text) ? 0 : 1) << p.text.toStdString();
        }
        // The list of steps grows from case to case, so only the last four are looked at: one step
        // for each family, all on page 1.
        EXPECT_EQ(m_waitSteps.mid(m_waitSteps.size() - 4), QStringList(4, QStringLiteral("Page 1")));
        EXPECT_TRUE(m_bWaitClosed);
    }
    // Without Filter=1 no build may ask which families to print.
    EXPECT_TRUE(m_prompts.isEmpty());
    // The slots keep their weights whatever the section's Bold says.
    EXPECT_EQ(m_doc->m_Fonts[0].m_Spec.Bold, 1);
    // The document is that of the last case, whose section held Bold=1, so a weight of 0 here
    // shows that the key did not reach the second slot.
    EXPECT_EQ(m_doc->m_Fonts[1].m_Spec.Bold, 0);
}

TEST_F(AddressListTest, EachBuildOfOneReportReadsTheSectionAfreshFromTheDefaults)
{
    AddFourFamilies();
    // A single report object serves all three builds below; that is what could carry an option
    // over from one build to the next.
    CAddressListReport report;
    // Writes the section, builds into a new document and returns just the phone lines, so that
    // each build shows at once whether the phone option was on.
    const auto phones = [&](const QByteArray& section) {
        WriteSettings(QByteArray("[AddressList]\r\n") + section);
        m_doc = Doc();
        m_doc->SetupPage(QString::fromLatin1(CAddressListReport::kSection));
        EXPECT_TRUE(report.Build(m_doc.get()));
        return Texts(m_doc->PageText(1)).filter(QStringLiteral("Phone: "));
    };
    EXPECT_EQ(phones("IncludePhone=0\r\n"), QStringList());
    // A key the section no longer holds is the report's default again,
    // not what the build before read.
    EXPECT_EQ(phones(""), (QStringList { "Phone: 555-0101", "Phone: 555-0102" }));
    // The option goes off again after a build that had it on, so the change is followed in both
    // directions.
    EXPECT_EQ(phones("IncludePhone=0\r\n"), QStringList());
}

// One address block of a page as the records place it.
struct Block {
    QString name;
    int x = 0;
    int top = 0; // the current position when the block began
    int lines = 0; // the blank line after it included
    int page = 0;
    int bottom = 0; // of its page's text
};

TEST_F(AddressListTest, TwoColumnsFillInTurnAndEachPageDividesItsOwnText)
{
    // Blocks of four lines, and of six for every third family.
    for (int i = 0; i < 60; ++i) {
        // A short block is name, street, town and blank line, which makes 4 lines. Phone and email
        // bring a tall one to 6. Mixed heights make the columns end at different places, so a
        // break cannot be right by a fixed count of blocks.
        const bool tall = i % 3 == 0;
        // The numbers are padded to two digits, so name order is the same as the order of entry,
        // from "Family, 00" to "Family, 59".
        AddFamily({ "Family", qPrintable(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))), "1 Road",
            "Town", "ST", "", tall ? "555" : "", tall ? "f@example.com" : "" });
    }
    const struct {
        const char* layout;
        bool mirrored;
    } layouts[] = {
        { "", false },
        // Wider inner margins, mirrored on even pages: the even pages' text
        // starts further left, and their columns go with it.
        { "LeftMargin=150\r\nRightMargin=50\r\nReverseEven=1\r\n", true },
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.layout);
        WriteSettings(QByteArray("[AddressList]\r\n") + layout.layout);
        ASSERT_TRUE(BuildPreview());
        // Three pages are the least that show an odd page, an even one and the return to an odd
        // one, with two full pages before the last.
        ASSERT_GE(m_doc->m_nPageCount, 3);
        // Makes sure that the layout does what its case is for: only the mirrored one gives odd
        // and even pages different left edges.
        EXPECT_EQ(m_doc->m_rcOdd.left != m_doc->m_rcEven.left, layout.mirrored);
        const CPrintFont& name = m_doc->m_Fonts[0];
        const CPrintFont& body = m_doc->m_Fonts[1];
        QStringList names;
        std::vector<Block> all;
        for (int n = 1; n <= m_doc->m_nPageCount; ++n) {
            SCOPED_TRACE(n);
            // Each page is measured against its own rectangle. With mirrored margins, the odd
            // page's left edge would be wrong for the columns of an even page.
            const RECT rc = n % 2 != 0 ? m_doc->m_rcOdd : m_doc->m_rcEven;
            const int half = (rc.right - rc.left) / 2;
            std::vector<Block> blocks;
            int lastY = 0;
            for (const pagerec::PageRecord& r : Records(m_doc->PageText(n), pagerec::Tag::Text)) {
                // A name line opens a new block; every text up to the next name, the empty one
                // included, belongs to it.
                if (r.text.startsWith(QLatin1String("Family, "))) {
                    // A record's y lies below the current position by the font's line height less
                    // its height. Taking that difference off gives the position where the line
                    // began, so lines in the two fonts can be compared.
                    blocks.push_back({ r.text, r.num(0), r.num(1) - (name.m_nLineHeight - name.m_nHeight), 1,
                        n, rc.bottom });
                    lastY = blocks.back().top;
                    names << r.text;
                    continue;
                }
                // A page must start with a name: a line before it would mean a block split between
                // columns or pages, which blocks this short never need.
                ASSERT_FALSE(blocks.empty());
                Block& b = blocks.back();
                // Every line of a block lies under the one before, in the
                // same column.
                const int y = r.num(1) - (body.m_nLineHeight - body.m_nHeight);
                EXPECT_EQ(r.num(0), b.x) << r.text.toStdString();
                // The step down is the height of the line before. After the name, when the block
                // has one line so far, that is the name font's height; after that it is the body
                // font's.
                EXPECT_EQ(y, lastY + (b.lines == 1 ? name.m_nLineHeight : body.m_nLineHeight));
                lastY = y;
                ++b.lines;
            }
            ASSERT_FALSE(blocks.empty());
            // Column 0 first, then column 1, each starting at the top.
            EXPECT_EQ(blocks.front().x, rc.left);
            EXPECT_EQ(blocks.front().top, rc.top);
            // Runs on through both columns without being reset, so the blocks of column 1 are
            // expected right after those of column 0.
            size_t i = 0;
            for (const int x : { rc.left, rc.left + half }) {
                // The last page may end within column 0; then there is no second column to check.
                if (i == blocks.size())
                    break;
                EXPECT_EQ(blocks[i].top, rc.top) << blocks[i].name.toStdString();
                for (; i < blocks.size() && blocks[i].x == x; ++i) {
                    // Each block fits where it is...
                    const int end
                        = blocks[i].top + name.m_nLineHeight + (blocks[i].lines - 1) * body.m_nLineHeight;
                    // The fit is measured with every line at the body font's height, the name
                    // included, and the sum must stay strictly above the bottom. The check on
                    // column breaks below is the exact opposite of this condition, so both must
                    // change together.
                    EXPECT_LT(blocks[i].top + blocks[i].lines * body.m_nLineHeight, rc.bottom);
                    EXPECT_LE(end, rc.bottom);
                    // Blocks in one column follow without a gap; the blank line that parts them is
                    // already counted in the block above.
                    if (i + 1 < blocks.size() && blocks[i + 1].x == x) {
                        EXPECT_EQ(blocks[i + 1].top, end);
                    }
                }
            }
            // The walk stops at a block whose x is neither column's edge, or at one that went back
            // to column 0 on the same page; either leaves blocks uncounted.
            EXPECT_EQ(i, blocks.size()) << "a block outside both columns";
            // Any page but the last must have used its second column before the next page was
            // begun.
            if (n < m_doc->m_nPageCount) {
                EXPECT_EQ(blocks.back().x, rc.left + half);
            }
            all.insert(all.end(), blocks.begin(), blocks.end());
        }
        // ... and a column ends only when the next block would not fit
        // under the last one.
        int breaks = 0;
        // Looks at neighbours across the whole list, so a break from one page to the next is
        // judged like one between two columns.
        for (size_t k = 1; k < all.size(); ++k) {
            const Block& prev = all[k - 1];
            if (all[k].x == prev.x && all[k].page == prev.page)
                continue;
            ++breaks;
            const int end = prev.top + name.m_nLineHeight + (prev.lines - 1) * body.m_nLineHeight;
            // The next block's own size decides. After the same last block, a block of 4 lines may
            // still fit where one of 6 has to move on.
            EXPECT_GE(end + all[k].lines * body.m_nLineHeight, prev.bottom) << all[k].name.toStdString();
        }
        // Guards against a loop that found no breaks and so checked nothing.
        EXPECT_GE(breaks, 3);
        ASSERT_EQ(names.size(), 60);
        EXPECT_EQ(names.first(), QStringLiteral("Family, 00"));
        EXPECT_EQ(names.last(), QStringLiteral("Family, 59"));
        EXPECT_EQ(m_waitSteps.last(), QStringLiteral("Page %1").arg(m_doc->m_nPageCount));
        // The next layout's last step must not be confused with the steps of this one.
        m_waitSteps.clear();
    }
}

TEST_F(AddressListTest, MailMergeFileByteForByte)
{
    // The quotes within the first name test the escaping: in the file each is doubled, giving "Ann
    // ""Nan""".
    const long adams = AddFamily(
        { "Adams", "Ann \"Nan\"", "1 Main St", "Springfield", "IL", "62701", "555-0101", "ann@example.com" });
    SetFamilyExtras(adams, { "Apt 2", "USA", "www.adams.example", "A note is never merged." });
    // Müller, Zoë, "Café € 5" and Köln as UTF-8, which must reach the file as the same bytes. The
    // spaces around the first name are left out of the file.
    AddFamily({ "M\xC3\xBCller", "  Zo\xC3\xAB  ", "Caf\xC3\xA9 \xE2\x82\xAC 5", "K\xC3\xB6ln" });
    // A family with a name alone still gets all eleven fields, nine of them empty.
    AddFamily({ "Diaz", "Di" });
    // The include flags do not apply to the file.
    WriteSettings("[AddressList]\r\nPrintTo=3\r\nIncludePhone=0\r\nIncludeEmail=0\r\nIncludeWebsite=0\r\n");
    const QByteArray bytes = BuildFile("merge", "merge.MMF");
    const QByteArray expected
        = "\"FirstNames\",\"LastName\",\"Address1\",\"Address2\",\"City\",\"State\","
          "\"PostalCode\",\"Country\",\"Phone\",\"Email\",\"Website\"\r\n"
          "\"Ann \"\"Nan\"\"\",\"Adams\",\"1 Main St\",\"Apt 2\",\"Springfield\",\"IL\","
          "\"62701\",\"USA\",\"555-0101\",\"ann@example.com\",\"www.adams.example\"\r\n"
          "\"Di\",\"Diaz\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
          "\"Zo\xC3\xAB\",\"M\xC3\xBCller\",\"Caf\xC3\xA9 \xE2\x82\xAC 5\",\"\",\"K\xC3\xB6ln\","
          "\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
    EXPECT_EQ(bytes, expected);
    // A mail-merge file is not opened afterwards.
    EXPECT_TRUE(m_opened.isEmpty());
    // One step for each of the three families. A file has no pages to turn, so the text stays at
    // page 1.
    EXPECT_EQ(m_waitSteps, QStringList(3, QStringLiteral("Page 1")));
    EXPECT_TRUE(m_bWaitClosed);
}

TEST_F(AddressListTest, MailMergeHeaderEvenWithoutFamilies)
{
    const QByteArray header = "\"FirstNames\",\"LastName\",\"Address1\",\"Address2\",\"City\",\"State\","
                              "\"PostalCode\",\"Country\",\"Phone\",\"Email\",\"Website\"\r\n";
    WriteSettings("[AddressList]\r\nPrintTo=3\r\n");
    // The folder holds no families yet: the header must not depend on there being a row to write.
    EXPECT_EQ(BuildFile("empty", "empty.MMF"), header);

    AddFourFamilies();
    // Cancel in the wait dialog before the first family.
    m_nCancelAt = 1;
    // The first step already answers Cancel, and that is before the first row. The file is still
    // left with its header, and the lower-case extension in the answer is kept.
    EXPECT_EQ(BuildFile("cancelled.mmf", "cancelled.mmf"), header);
    // Back to never cancelling; otherwise the builds below would stop at their first family as
    // well.
    m_nCancelAt = 0;
    // Selected families, none of them marked.
    WriteSettings("[AddressList]\r\nPrintTo=3\r\nFilter=1\r\n");
    // An empty vector is OK with nothing marked, which still writes a file. Cancel would be
    // nullopt, and then no file is made.
    AnswerSelection(std::vector<long> {});
    EXPECT_EQ(BuildFile("none", "none.MMF"), header);
    EXPECT_TRUE(MarkFiles().isEmpty());
    // Two marked: their lines only, in name order.
    AnswerSelection(std::vector<long> { m_diaz, m_baker });
    // Diaz was marked before Baker, yet Baker's row comes first: the marks choose the families and
    // do not order them.
    const QByteArray two = BuildFile("two", "two.MMF");
    EXPECT_EQ(two,
        header
            + "\"Bo\",\"Baker\",\"\",\"\",\"\",\"OR\",\"97000\",\"\",\"555-0102\",\"\",\"\"\r\n"
              "\"Di\",\"Diaz\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
    // Two builds had Filter=1, so there are two prompts; the two builds before them asked nothing.
    EXPECT_EQ(m_prompts, QStringList(2, QStringLiteral("Select families to print addresses for")));
    EXPECT_TRUE(MarkFiles().isEmpty());
}

TEST_F(AddressListTest, FilesTakeTheBlocksInOneColumn)
{
    AddFourFamilies();
    // Forty more families of four lines each, far more than a page holds, so that a page or column
    // break in a file would show.
    for (int i = 0; i < 40; ++i)
        AddFamily(
            { "Zeta", qPrintable(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))), "1 Road", "Town" });
    WriteSettings("[AddressList]\r\nPrintTo=2\r\n");
    const QStringList lines = QString::fromUtf8(BuildFile("list", "list.TXT")).split(QStringLiteral("\r\n"));
    // The text file is opened once it is written, unlike a mail-merge file.
    EXPECT_EQ(m_opened, QStringList({ m_dir.file(QStringLiteral("list.TXT")) }));
    // Two heading lines, then 9 for Adams, 4 for Baker, 3 for Carter, 2 for Diaz and 4 for each of
    // the forty others. The last 1 is the empty piece that split leaves after the final line
    // break, so the sum is 181.
    ASSERT_EQ(lines.size(), 2 + 9 + 4 + 3 + 2 + 40 * 4 + 1);
    EXPECT_EQ(lines[0], QStringLiteral("Address List - ") + GetToday(6));
    EXPECT_EQ(lines[1], QString(79, QLatin1Char('-')));
    EXPECT_EQ(lines.mid(2, 18),
        QStringList({ "Adams, Ann", "1 Main St", "Apt 2", "Springfield, IL 62701", "USA", "Phone: 555-0101",
            "Email: ann@example.com", "Website: www.adams.example", "", "Baker, Bo", "OR 97000",
            "Phone: 555-0102", "", "Carter, Cy", "Austin 73301", "", "Diaz, Di", "" }));
    EXPECT_EQ(lines.mid(20, 4), QStringList({ "Zeta, 00", "1 Road", "Town", "" }));
    EXPECT_EQ(lines.last(), QString());

    WriteSettings("[AddressList]\r\nPrintTo=1\r\n");
    const QString rtf = QString::fromLatin1(BuildFile("list", "list.RTF"));
    EXPECT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf1")));
    // The file leaves the paging to the word processor, even with this many families.
    EXPECT_FALSE(rtf.contains(QStringLiteral("\\page")));
    int status = -1;
    // Reads the RTF through unrtf, so the check is on the text a reader would see and not on the
    // control words.
    const QString text = QString::fromUtf8(
        kftest::runCommand("unrtf", { "--text", m_dir.file(QStringLiteral("list.RTF")) }, &status));
    ASSERT_EQ(status, 0);
    qsizetype at = 0;
    for (const char* line : { "Adams, Ann", "Apt 2", "Springfield, IL 62701", "Website: www.adams.example",
             "Baker, Bo", "Carter, Cy", "Diaz, Di", "Zeta, 00", "Zeta, 39" }) {
        // Each search starts where the last one found its text, so the lines must come in this
        // order and not merely be present.
        const qsizetype next = text.indexOf(QLatin1String(line), at);
        EXPECT_GE(next, at) << line;
        // A miss returns -1; keeping the larger value lets the remaining searches go on from the
        // last good place.
        at = std::max(at, next);
    }
}

TEST_F(AddressListTest, CancelledSelectionOrSaveDialogBuildsNothing)
{
    AddFourFamilies();
    WriteSettings("[AddressList]\r\nPrintTo=3\r\nFilter=1\r\n");
    AnswerSelection(std::nullopt);
    // The selection comes before the save dialog's file is made: after Cancel there is no file at
    // all, not even one with a header.
    EXPECT_EQ(BuildFile("merge", "merge.MMF"), QByteArray());
    EXPECT_EQ(m_prompts, QStringList({ QStringLiteral("Select families to print addresses for") }));
    EXPECT_TRUE(m_waitSteps.isEmpty());
    EXPECT_TRUE(MarkFiles().isEmpty());

    // The three file targets: 1 is RTF, 2 is text and 3 is mail merge.
    for (const char* target : { "1", "2", "3" }) {
        SCOPED_TRACE(target);
        WriteSettings(QByteArray("[AddressList]\r\nFilter=1\r\nPrintTo=") + target + "\r\n");
        AnswerSelection(std::vector<long> { m_adams });
        // An empty answer is Cancel in the save dialog. The selection has been answered by then,
        // so its mark table must still be removed.
        m_saveAs.clear();
        auto doc = Doc();
        CAddressListReport report;
        EXPECT_FALSE(report.Build(doc.get()));
        EXPECT_TRUE(MarkFiles().isEmpty());
        // The document goes before the list of opened files is read, so a file it asked for while
        // being destroyed would be seen as well.
        doc.reset();
        EXPECT_TRUE(m_opened.isEmpty());
        EXPECT_TRUE(m_waitSteps.isEmpty());
    }
    // No build in this test may leave a file behind, whatever its extension.
    EXPECT_TRUE(QDir(m_dir.path()).entryList({ QStringLiteral("merge*") }).isEmpty());
}

TEST_F(AddressListTest, SelectedFamiliesAndACancelledWaitInThePreview)
{
    AddFourFamilies();
    WriteSettings("[AddressList]\r\nFilter=1\r\n");
    // Marked in the reverse of name order, to show that the preview sorts by name too.
    AnswerSelection(std::vector<long> { m_carter, m_adams });
    ASSERT_TRUE(BuildPreview());
    QStringList names;
    for (const QString& t : Texts(m_doc->PageText(1)))
        if (kNames.contains(t))
            names << t;
    EXPECT_EQ(names, QStringList({ "Adams, Ann", "Carter, Cy" }));
    EXPECT_TRUE(MarkFiles().isEmpty());

    // Cancel at the third family: the first two stay, and the preview
    // still shows them.
    WriteSettings("[AddressList]\r\n");
    m_nCancelAt = 3;
    // The scripted wait dialog counts the entries in this list, not its own calls. With the two
    // steps of the build before still in it, the first family here would be the third step and the
    // preview would stay empty.
    m_waitSteps.clear();
    // Build returns true after a Cancel in the wait dialog: what was printed up to then is still
    // worth showing.
    ASSERT_TRUE(BuildPreview());
    EXPECT_EQ(Texts(m_doc->PageText(1)),
        QStringList({ "Adams, Ann", "1 Main St", "Apt 2", "Springfield, IL 62701", "USA", "Phone: 555-0101",
            "Email: ann@example.com", "Website: www.adams.example", "", "Baker, Bo", "OR 97000",
            "Phone: 555-0102", "" }));
    EXPECT_TRUE(m_bWaitClosed);
    // The text rectangle is the page's again once the build is over.
    EXPECT_EQ(m_doc->m_rcText.left, m_doc->m_rcOdd.left);
    // Both edges are checked, since a rectangle left at the width of one column would differ in
    // one of them.
    EXPECT_EQ(m_doc->m_rcText.right, m_doc->m_rcOdd.right);
}

} // namespace

TEST_F(AddressListTest, BlocksTallerThanAColumnGoOnInTheNextColumnAndLongLinesWrapInTheirOwn)
{
    // Every line of these blocks is far wider than a column; in a 12-point
    // font five such families overflow column after column.
    for (const char* surname : { "Aa", "Bb", "Cc", "Dd", "Ee" }) {
        const long id = AddFamily({ surname, "Wilhelmina Wolfgang", "WWWW WWWW WWWW WWWW WWWW WWWW WWWW WWWW",
            "Mmmmmmmmmm Mmmmmmmmmm", "Wwwwwwwwww", "W1234", "555-0101", "wwwwwwwwww@wwwwwwwwww.example" });
        SetFamilyExtras(id,
            { "Mmmm Mmmm Mmmm Mmmm Mmmm Mmmm Mmmm Mmmm", "Wwwwwwwwww",
                "www.wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww."
                "example" });
    }
    WriteSettings("[AddressList]\r\nPointSize=28\r\n");
    ASSERT_TRUE(BuildPreview());
    // The section sets no mirrored margins, so the odd page's rectangle holds for the even pages
    // too.
    const RECT rc = m_doc->m_rcOdd;
    const int half = (rc.right - rc.left) / 2;
    int lines = 0;
    int pagesWithText = 0;
    QString all;
    for (int n = 1; n <= m_doc->m_nPageCount; ++n) {
        SCOPED_TRACE(n);
        const auto texts = Records(m_doc->PageText(n), pagerec::Tag::Text);
        bool any = false;
        for (const pagerec::PageRecord& r : texts) {
            // Blank lines between blocks take no part: a page that holds nothing else must count
            // as blank.
            if (r.text.isEmpty())
                continue;
            any = true;
            ++lines;
            // The pieces are joined with nothing between them, so a value broken over several
            // lines or columns can be found whole at the end.
            all += r.text;
            // Each line starts at a column's left edge and ends inside it.
            const int column = r.num(0) == rc.left ? 0 : 1;
            // Any x other than the left edge is taken for column 1 and must then match that
            // column's edge exactly, so an indented line fails here.
            EXPECT_EQ(r.num(0), rc.left + column * half) << r.text.toStdString();
            const int slot = r.text.startsWith(QLatin1String("Aa, "))
                    || r.text.startsWith(QLatin1String("Bb, ")) || r.text.startsWith(QLatin1String("Cc, "))
                    || r.text.startsWith(QLatin1String("Dd, ")) || r.text.startsWith(QLatin1String("Ee, "))
                ? 0
                : 1;
            // The width is measured in the font the line was printed in, names in slot 0 and the
            // rest in slot 1, without the spaces at its ends. The 20 units are the least gap kept
            // before the next column.
            EXPECT_LE(r.num(0) + m_doc->TextWidth(slot, r.text.trimmed()), r.num(0) + half - 20)
                << r.text.toStdString();
            EXPECT_LT(r.num(1), rc.bottom);
        }
        if (any)
            ++pagesWithText;
    }
    // No page is left blank, and no typed value is lost in the wrapping.
    EXPECT_EQ(pagesWithText, m_doc->m_nPageCount);
    // Unwrapped, a family has 8 lines with text, 40 for the five. More than 45 therefore proves
    // that lines were wrapped.
    EXPECT_GT(lines, 5 * 9);
    // A value may break at a space, so spaces are taken out of the page text, and the values
    // looked for are written without them.
    all.remove(u' ');
    // Each value is looked for whole and must occur once for each of the five families: fewer
    // means that characters were lost at a break, more that a piece was printed twice.
    for (const char* value :
        { "Website:www.wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww."
          "example",
            "Email:wwwwwwwwww@wwwwwwwwww.example", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW" })
        EXPECT_EQ(all.count(QLatin1String(value)), 5) << value;
}
