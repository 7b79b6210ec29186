/*
 * Builds the phone list report from families added to a test database and checks what comes out as
 * preview pages, text files and Rich Text files. A test adds families, writes the PhoneList
 * section, sets the answers for the selection and save dialogs, and then calls Build on a new
 * document. Pages are read back as records of texts, lines and fonts, whose positions are compared
 * with worked-out columns. Build returns true when there are pages to show, and false when it was
 * stopped or when the output went to a file, so the file tests look at the written file instead.
 */
#include "ReportTestSupport.h"

#include "reports/PhoneListReport.h"
#include "store/CFamilyTable.h"
#include "util/DateTime.h"

#include <QFile>
#include <QFileInfo>

#include <map>

namespace {

// Fixture that holds the ids of four sample families, so that the selection tests can mark them.
class PhoneListTest : public ReportTest {
protected:
    // Four families entered out of name order: with city and state, state
    // only, city only without phone, and nothing but the name.
    void AddFourFamilies()
    {
        // The strings are last name, first name, street, city, state, ZIP code and phone; those
        // left off at the end are empty. Diaz comes first here but last in the list, so rows in
        // order of entry would be noticed.
        m_diaz = AddFamily({ "Diaz", "Di" });
        m_baker = AddFamily({ "Baker", "Bo", "", "", "OR", "97000", "555-0102" });
        m_adams = AddFamily({ "Adams", "Ann", "1 Main St", "Springfield", "IL", "62701", "555-0101" });
        m_carter = AddFamily({ "Carter", "Cy", "", "Austin", "", "", "" });
    }
    // Taken from the report itself, so the tests follow its titles; the wording is checked
    // separately where the placed texts are compared.
    static QStringList Header() { return CPhoneListReport::Columns(); }

public:
    // Public because the selection test forms pointers such as &PhoneListTest::m_carter inside a
    // class derived from this one, which C++ does not allow for protected members named through
    // the base.
    long m_adams = 0, m_baker = 0, m_carter = 0, m_diaz = 0;
};

// The "x:text" of each text under the header's rule.
QStringList PlacedRows(const QString& page)
{
    // Column titles come before the rule and are skipped. A page without a rule gives an empty
    // list. A name at the left edge comes out as "450:Adams, Ann".
    QStringList texts;
    bool rule = false;
    for (const pagerec::PageRecord& r : pagerec::ParsePage(page)) {
        rule = rule || r.tag == pagerec::Tag::HLine;
        if (rule && r.tag == pagerec::Tag::Text)
            texts << QStringLiteral("%1:%2").arg(r.num(0)).arg(r.text);
    }
    return texts;
}

// Three texts for each family but the last, which has two. Tests that cut this list by count rely
// on that: the first six entries are Adams and Baker.
const QStringList kFourRows = {
    "Adams, Ann",
    "Springfield, IL",
    "555-0101", //
    "Baker, Bo",
    "OR",
    "555-0102", //
    "Carter, Cy",
    "Austin",
    "", //
    "Diaz, Di", // an empty place prints nothing but its tab
    "",
};

TEST_F(PhoneListTest, EveryFamilyInNameOrderUnderTheHeader)
{
    AddFourFamilies();
    auto doc = Doc();
    doc->SetupPage(QStringLiteral("PhoneList"));
    CPhoneListReport report;
    ASSERT_TRUE(report.Build(doc.get()));
    EXPECT_EQ(doc->m_szTitle, QStringLiteral("Phone List"));
    ASSERT_EQ(doc->m_nPageCount, 1);
    const QString page = doc->PageText(1);
    EXPECT_EQ(Texts(page), Header() + kFourRows);

    // Columns at the text's left edge and 4 and 6 inches from it: one inch
    // of margin less the quarter inch the printer cannot reach.
    const QStringList placed = Placed(page);
    // Positions are in 600ths of an inch: the left edge is (1 - 0.25) * 600 = 450, and the stops
    // are 450 + 4 * 600 = 2850 and 450 + 6 * 600 = 4050.
    EXPECT_EQ(placed.mid(0, 6),
        QStringList({ "450:Name", "2850:City, State", "4050:Phone", "450:Adams, Ann", "2850:Springfield, IL",
            "4050:555-0101" }));
    // The rule under the titles spans the text width.
    bool rule = false;
    for (const pagerec::PageRecord& r : pagerec::ParsePage(page))
        if (r.tag == pagerec::Tag::HLine) {
            EXPECT_EQ(r.num(0), 450);
            // The third number is the width, not the right end: 7 inches of text * 600 = 4200.
            EXPECT_EQ(r.num(2), 4200);
            rule = true;
        }
    EXPECT_TRUE(rule);
    // The wait dialog is stepped once for each family, and all four fit on page 1.
    EXPECT_EQ(m_waitSteps, QStringList(4, QStringLiteral("Page 1")));
    EXPECT_TRUE(m_bWaitClosed);
    EXPECT_TRUE(m_prompts.isEmpty());
}

TEST_F(PhoneListTest, SelectedFamiliesOnly)
{
    AddFourFamilies();
    WriteSettings("[PhoneList]\r\nFilter=1\r\n");
    const struct {
        const char* name;
        // Pointers to members, so that a row of the table can name a family whatever id it got.
        // Carter is marked before Adams to show that the rows follow the names and not the order
        // of marking.
        std::vector<long PhoneListTest::*> marked;
        QStringList rows;
    } cases[] = {
        { "two marked", { &PhoneListTest::m_carter, &PhoneListTest::m_adams },
            { "Adams, Ann", "Springfield, IL", "555-0101", "Carter, Cy", "Austin", "" } },
        { "one marked", { &PhoneListTest::m_diaz }, { "Diaz, Di", "" } },
        { "nothing marked", {}, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<long> ids;
        for (auto member : c.marked)
            ids.push_back(this->*member);
        AnswerSelection(ids);
        m_prompts.clear();
        auto doc = Doc();
        CPhoneListReport report;
        // Marking nothing is still an accepted selection: the report is built with its header and
        // no rows.
        ASSERT_TRUE(report.Build(doc.get()));
        EXPECT_EQ(m_prompts, QStringList({ QStringLiteral("Select families for phone list") }));
        EXPECT_EQ(Texts(doc->PageText(1)), Header() + c.rows);
        // Checked while the document still exists: the table of marks must be gone as soon as
        // Build returns.
        EXPECT_TRUE(MarkFiles().isEmpty());
    }
}

TEST_F(PhoneListTest, CancelledSelectionBuildsNothing)
{
    AddFourFamilies();
    WriteSettings("[PhoneList]\r\nFilter=1\r\nPrintTo=2\r\n");
    // No value means that the selection was cancelled, unlike an empty list, which means accepted
    // with nothing marked.
    AnswerSelection(std::nullopt);
    // A file name is ready, so a build that went on after the cancel would leave a file behind and
    // be noticed.
    m_saveAs = m_dir.file(QStringLiteral("phones.txt"));
    auto doc = Doc();
    CPhoneListReport report;
    EXPECT_FALSE(report.Build(doc.get()));
    EXPECT_FALSE(QFileInfo::exists(m_saveAs));
    EXPECT_TRUE(m_waitSteps.isEmpty());
    EXPECT_TRUE(MarkFiles().isEmpty());
}

TEST_F(PhoneListTest, SaveDialogCancelledAfterTheSelectionLeavesNoMarkTable)
{
    AddFourFamilies();
    // Target 1 writes Rich Text and target 2 plain text; both ask for a file name.
    for (const char* target : { "1", "2" }) {
        SCOPED_TRACE(target);
        WriteSettings(QByteArray("[PhoneList]\r\nFilter=1\r\nPrintTo=") + target + "\r\n");
        AnswerSelection(std::vector<long> { m_adams });
        // An empty name stands for a cancelled save dialog. The selection was already accepted by
        // then, so marks exist that this early way out has to remove.
        m_saveAs.clear();
        auto doc = Doc();
        CPhoneListReport report;
        EXPECT_FALSE(report.Build(doc.get()));
        EXPECT_EQ(m_prompts.size(), 1);
        m_prompts.clear();
        EXPECT_TRUE(MarkFiles().isEmpty()) << MarkFiles().join(QLatin1Char(' ')).toStdString();
        // The document is ended first, so that a file opened only at its end would be counted too.
        doc.reset();
        EXPECT_TRUE(m_opened.isEmpty());
    }
}

TEST_F(PhoneListTest, PagesThatCannotBeStoredStopTheBuild)
{
    AddFourFamilies();
    // No private folder, and a system temporary folder that is a file: the
    // page store cannot be made.
    m_temp.reset();
    const QByteArray tmp = qgetenv("TMPDIR");
    const QString notAFolder = m_dir.file(QStringLiteral("not-a-folder"));
    {
        // The block closes the file, leaving an ordinary empty file where a folder is expected.
        QFile file(notAFolder);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // This changes the whole process, so the old value has to come back before the test can end.
    // That is why the check on Build does not leave the test when it fails.
    qputenv("TMPDIR", notAFolder.toLocal8Bit());
    auto doc = Doc();
    CPhoneListReport report;
    EXPECT_FALSE(report.Build(doc.get()));
    if (tmp.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmp);
    EXPECT_EQ(
        m_printMessages, QStringList({ QStringLiteral("The pages of the document could not be stored.") }));
    // The failure comes before the first row is processed.
    EXPECT_TRUE(m_waitSteps.isEmpty());
    EXPECT_FALSE(doc->m_PageStore.IsOpen());
}

TEST_F(PhoneListTest, HeaderOnEveryPageOfThePreviewButOnceInFiles)
{
    // The numbers are padded to three digits so that name order equals counting order: "010" sorts
    // after "009", while a plain "10" would come before "9". City, state and phone are all filled,
    // so that each row gives exactly three texts.
    for (int i = 0; i < 130; ++i)
        AddFamily({ "Family", qPrintable(QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'))), "", "Town",
            "ST", "", "555" });
    {
        auto doc = Doc();
        doc->SetupPage(QStringLiteral("PhoneList"));
        CPhoneListReport report;
        ASSERT_TRUE(report.Build(doc.get()));
        ASSERT_GE(doc->m_nPageCount, 3);
        QStringList names;
        for (int n = 1; n <= doc->m_nPageCount; ++n) {
            SCOPED_TRACE(n);
            const QStringList texts = Texts(doc->PageText(n));
            ASSERT_GE(texts.size(), 6);
            EXPECT_EQ(texts.mid(0, 3), Header());
            EXPECT_EQ(texts.mid(3).indexOf(QStringLiteral("City, State")), -1);
            // Skips the three titles and then takes each third text, which is the name.
            for (qsizetype i = 3; i < texts.size(); i += 3)
                names << texts[i];
            // Every row lies inside the page's text rectangle.
            for (const pagerec::PageRecord& r : pagerec::ParsePage(doc->PageText(n)))
                if (r.tag == pagerec::Tag::Text) {
                    EXPECT_LT(r.num(1), doc->m_rcOdd.bottom);
                }
        }
        // The names of all pages together: a row lost or repeated at a page break would change the
        // count.
        EXPECT_EQ(names.size(), 130);
        EXPECT_EQ(names.first(), QStringLiteral("Family, 000"));
        EXPECT_EQ(names.last(), QStringLiteral("Family, 129"));
        EXPECT_EQ(m_waitSteps.last(), QStringLiteral("Page %1").arg(doc->m_nPageCount));
    }

    WriteSettings("[PhoneList]\r\nPrintTo=2\r\n");
    // The extension given here is replaced: the file is written as phones.TXT.
    m_saveAs = m_dir.file(QStringLiteral("phones.doc"));
    {
        auto doc = Doc();
        CPhoneListReport report;
        // False although all went well: the rows went to the file, so there are no pages to show.
        EXPECT_FALSE(report.Build(doc.get()));
    }
    const QString written = m_dir.file(QStringLiteral("phones.TXT"));
    EXPECT_EQ(m_opened, QStringList({ written }));
    const QStringList lines = QString::fromUtf8(kftest::readFile(written)).split(QStringLiteral("\r\n"));
    // Title, dashes and column titles make 3 lines, then 130 rows, and one empty piece after the
    // last line break.
    ASSERT_EQ(lines.size(), 3 + 130 + 1);
    EXPECT_EQ(lines[0], QStringLiteral("Phone List - ") + GetToday(6));
    EXPECT_EQ(lines[1], QString(79, QLatin1Char('-')));
    EXPECT_EQ(lines[2], QStringLiteral("Name\tCity, State\tPhone"));
    EXPECT_EQ(lines[3], QStringLiteral("Family, 000\tTown, ST\t555"));
    EXPECT_EQ(lines.mid(3).indexOf(QStringLiteral("Name\tCity, State\tPhone")), -1);
    EXPECT_EQ(lines.last(), QString());
}

TEST_F(PhoneListTest, TextAndRichTextRows)
{
    AddFourFamilies();
    WriteSettings("[PhoneList]\r\nPrintTo=2\r\n");
    // Without an extension, so each target adds its own. The name serves both builds below.
    m_saveAs = m_dir.file(QStringLiteral("phones"));
    {
        auto doc = Doc();
        CPhoneListReport report;
        EXPECT_FALSE(report.Build(doc.get()));
    }
    const QStringList lines = QString::fromUtf8(kftest::readFile(m_dir.file(QStringLiteral("phones.TXT"))))
                                  .split(QStringLiteral("\r\n"));
    // Starts after the title and the dashes. In a file empty fields keep their tabs, so Diaz has
    // two, while the page leaves out the text of the empty place.
    EXPECT_EQ(lines.mid(2),
        QStringList({ "Name\tCity, State\tPhone", "Adams, Ann\tSpringfield, IL\t555-0101",
            "Baker, Bo\tOR\t555-0102", "Carter, Cy\tAustin\t", "Diaz, Di\t\t", "" }));

    WriteSettings("[PhoneList]\r\nPrintTo=1\r\n");
    {
        auto doc = Doc();
        CPhoneListReport report;
        EXPECT_FALSE(report.Build(doc.get()));
    }
    const QString rtf = QString::fromLatin1(kftest::readFile(m_dir.file(QStringLiteral("phones.RTF"))));
    EXPECT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf1")));
    // Rich Text measures tab stops in 1440ths of an inch: 4 * 1440 = 5760 and 6 * 1440 = 8640. A
    // blank between the two is accepted as well.
    EXPECT_TRUE(
        rtf.contains(QStringLiteral("\\tx5760\\tx8640")) || rtf.contains(QStringLiteral("\\tx5760 \\tx8640")))
        << rtf.toStdString();
    EXPECT_EQ(rtf.count(QStringLiteral("City, State")), 1);
    for (const char* text : { "Adams, Ann", "Springfield, IL", "555-0101", "Carter, Cy", "Diaz, Di" })
        EXPECT_TRUE(rtf.contains(QLatin1String(text))) << text;
    // An independent reader sees the rows in name order.
    int status = -1;
    // Needs the unrtf program on the machine that runs the tests.
    const QString html = QString::fromUtf8(
        kftest::runCommand("unrtf", { "--html", m_dir.file(QStringLiteral("phones.RTF")) }, &status));
    ASSERT_EQ(status, 0);
    const qsizetype adams = html.indexOf(QStringLiteral("Adams, Ann"));
    const qsizetype diaz = html.indexOf(QStringLiteral("Diaz, Di"));
    // A missing name gives -1, which would pass the order check below, so it is ruled out first.
    EXPECT_GE(adams, 0);
    EXPECT_GT(diaz, adams);
}

TEST_F(PhoneListTest, NarrowAndLandscapeLayoutsKeepTheColumnsOnThePage)
{
    AddFamily({ "Adams", "Ann", "", "Springfield", "IL", "", "555-0101" });
    // With 3 inch margins the text starts at (3 - 0.25) * 600 = 1650. Upright it is 2.5 inches or
    // 1500 units wide, so the stops shrink to 1650 + 857 = 2507 and 1650 + 1285 = 2935. Turned it
    // is 5 inches or 3000 units wide, which gives 3364 and 4221.
    const struct {
        const char* layout;
        int nameX, cityX, phoneX;
    } cases[] = {
        // Default: 7 inches of text, stops at 4 and 6 inches.
        { "", 450, 2850, 4050 },
        // 2.5 inches of text: the stops keep their proportions of 7 inches.
        { "LeftMargin=300\r\nRightMargin=300\r\n", 1650, 1650 + 4 * 1500 / 7, 1650 + 6 * 1500 / 7 },
        // Landscape: 9.5 inches, the stops as they are.
        { "Orientation=1\r\n", 450, 2850, 4050 },
        // Landscape with wide margins: 5 inches.
        { "Orientation=1\r\nLeftMargin=300\r\nRightMargin=300\r\n", 1650, 1650 + 4 * 3000 / 7,
            1650 + 6 * 3000 / 7 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        WriteSettings(QByteArray("[PhoneList]\r\n") + c.layout);
        auto doc = Doc();
        doc->SetupPage(QStringLiteral("PhoneList"));
        CPhoneListReport report;
        ASSERT_TRUE(report.Build(doc.get()));
        const QStringList placed = Placed(doc->PageText(1));
        ASSERT_GE(placed.size(), 6);
        // Where a column is narrower than its value, the value wraps to
        // further lines inside the column (2.5 inches of text leave the
        // place 0.7 inch); the phone number stays whole on one line, its
        // column widened to hold it where it must be.
        std::map<int, QString> columns;
        // Pieces of a wrapped value share the same x, so they are joined under it in page order.
        // Blanks are dropped because a line may break at one.
        for (const QString& cell : PlacedRows(doc->PageText(1))) {
            const int colon = static_cast<int>(cell.indexOf(u':'));
            columns[cell.left(colon).toInt()] += cell.mid(colon + 1).remove(u' ');
        }
        EXPECT_EQ(columns[c.nameX], QStringLiteral("Adams,Ann"));
        EXPECT_EQ(columns[c.cityX], QStringLiteral("Springfield,IL"));
        const QStringList phone = placed.filter(QStringLiteral(":555-0101"));
        ASSERT_EQ(phone.size(), 1);
        const int phoneX = phone[0].left(phone[0].indexOf(u':')).toInt();
        // The worked-out stop is an upper limit: the phone column may begin further left to make
        // room for the number, but must stay right of the place column.
        EXPECT_LE(phoneX, c.phoneX);
        EXPECT_GT(phoneX, c.cityX);
        EXPECT_LE(phoneX + doc->TextWidth(1, QStringLiteral("555-0101")), doc->m_rcText.right);
        EXPECT_TRUE(TextsKeepToTheirColumns(*doc, doc->PageText(1)));
        // The phone column starts inside the text rectangle.
        EXPECT_LT(c.phoneX, doc->m_rcText.right);
    }
    // A Rich Text file has its own page: its stops stay at 4 and 6 inches.
    WriteSettings("[PhoneList]\r\nPrintTo=1\r\nLeftMargin=300\r\nRightMargin=300\r\n");
    m_saveAs = m_dir.file(QStringLiteral("narrow"));
    {
        auto doc = Doc();
        doc->SetupPage(QStringLiteral("PhoneList"));
        CPhoneListReport report;
        EXPECT_FALSE(report.Build(doc.get()));
    }
    const QString rtf = QString::fromLatin1(kftest::readFile(m_dir.file(QStringLiteral("narrow.RTF"))));
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\tx5760")) && rtf.contains(QStringLiteral("\\tx8640")))
        << rtf.toStdString();
}

// A long name or city and state wraps inside its column: it never runs
// over the column beside it, and the phone number stands whole inside the
// margin, on Letter, with wide margins and turned.
TEST_F(PhoneListTest, LongValuesWrapInTheirColumnsAndPhonesStayWhole)
{
    // The bytes C3 BC are the UTF-8 form of the u with two dots in the expected text. The phone
    // number is longer than its field: "+49 761 " takes eight of the 30 characters, so 22 zeros
    // are kept.
    AddFamily({ "Schwarzwaldmaedelhausen-Oberkirchberger", "Wilhelmina Friederike Charlotte", "",
        "Freiburg im Breisgau", "Baden-W\xC3\xBCrttemberg", "", "+49 761 000000000000000000000000" });
    // A short family that sorts first, so each column must begin with its values and continue with
    // the long ones.
    AddFamily({ "Li", "Bo", "", "Ulm", "BW", "", "555" });
    const struct {
        const char* layout;
        bool phoneOnOneLine;
    } cases[] = {
        { "", true },
        // 2.5 inches of text: even at 6 points the long number does not fit
        // its column, and takes further lines.
        { "LeftMargin=300\r\nRightMargin=300\r\n", false },
        { "Orientation=1\r\n", true },
    };
    for (const auto& [layout, phoneOnOneLine] : cases) {
        SCOPED_TRACE(layout);
        WriteSettings(QByteArray("[PhoneList]\r\n") + layout);
        auto doc = Doc();
        doc->SetupPage(QStringLiteral("PhoneList"));
        CPhoneListReport report;
        ASSERT_TRUE(report.Build(doc.get()));
        const QString page = doc->PageText(1);
        EXPECT_TRUE(TextsKeepToTheirColumns(*doc, page));
        // Each column read top to bottom, blanks left out.
        std::map<int, QString> columns;
        QStringList texts;
        for (const QString& cell : PlacedRows(page)) {
            const int colon = static_cast<int>(cell.indexOf(u':'));
            columns[cell.left(colon).toInt()] += cell.mid(colon + 1).remove(u' ');
            texts << cell.mid(colon + 1);
        }
        // Three different x positions and no more: each continued line has to start at the left
        // edge of its own column.
        ASSERT_EQ(columns.size(), 3u);
        // The map is ordered by x, so stepping through it gives names, places and phones from left
        // to right. The steps below depend on being made in this order.
        auto column = columns.begin();
        EXPECT_EQ(column->second,
            QStringLiteral("Li,BoSchwarzwaldmaedelhausen-Oberkirchberger,WilhelminaFriederikeCharlotte"));
        EXPECT_EQ((++column)->second, QStringLiteral("Ulm,BWFreiburgimBreisgau,Baden-W\u00fcrttemberg"));
        // Each phone number whole (as stored: the field holds 30
        // characters), in one text where the smaller type holds it, else
        // going on in further lines of its column.
        EXPECT_EQ((++column)->second, QStringLiteral("555+497610000000000000000000000"));
        // Looks for the whole number as a single text, which a number broken over lines does not
        // give.
        EXPECT_EQ(texts.contains(QStringLiteral("+49 761 0000000000000000000000")), phoneOnOneLine);
        EXPECT_TRUE(texts.contains(QStringLiteral("555")));
        // Nothing smaller than 6 points.
        for (const pagerec::PageRecord& r : pagerec::ParsePage(page))
            if (r.tag == pagerec::Tag::Font) {
                // A font record holds an index into the document's fonts, where the point size is
                // found.
                EXPECT_GE(doc->m_Fonts[static_cast<size_t>(r.num(0))].m_Spec.PointSize, 6);
            }
    }
}

TEST_F(PhoneListTest, CancelInTheWaitDialogKeepsTheRowsBuilt)
{
    AddFourFamilies();
    // The dialog is cancelled at its third step, so the rows of the first two families stay and
    // the third is not printed.
    m_nCancelAt = 3;
    auto doc = Doc();
    CPhoneListReport report;
    // Unlike a cancelled selection, this still counts as built, and the pages made so far can be
    // shown.
    EXPECT_TRUE(report.Build(doc.get()));
    EXPECT_EQ(Texts(doc->PageText(1)), Header() + kFourRows.mid(0, 6));
    EXPECT_TRUE(m_bWaitClosed);
}

TEST_F(PhoneListTest, FontSlotsComeFromTheSectionWithFixedWeights)
{
    AddFourFamilies();
    // Face, size and italics come from the section, with Times New Roman at 10 points when it is
    // empty. Bold is given once as 1 and once as 0 to show that it has no effect.
    const struct {
        const char* section;
        const char* face;
        int points;
        int italics;
    } cases[] = {
        { "", "Times New Roman", 10, 0 },
        { "FaceName=Liberation Sans\r\nPointSize=14\r\nBold=1\r\nItalics=1\r\n", "Liberation Sans", 14, 1 },
        { "Bold=0\r\n", "Times New Roman", 10, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        WriteSettings(QByteArray("[PhoneList]\r\n") + c.section);
        auto doc = Doc();
        CPhoneListReport report;
        ASSERT_TRUE(report.Build(doc.get()));
        for (int slot = 0; slot < 2; ++slot) {
            const FONTSPEC& spec = doc->m_Fonts[static_cast<size_t>(slot)].m_Spec;
            EXPECT_EQ(spec.FaceName, QString::fromLatin1(c.face));
            EXPECT_EQ(spec.PointSize, c.points);
            EXPECT_EQ(spec.Italics, c.italics);
            // Slot 0 is bold and slot 1 is not, whatever the section says.
            EXPECT_EQ(spec.Bold, slot == 0 ? 1 : 0);
        }
    }
}

} // namespace
