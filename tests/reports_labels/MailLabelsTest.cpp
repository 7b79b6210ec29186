/*
 * Builds mailing labels into a print document and checks the records of its pages: cell guides,
 * fonts and texts with their positions. Each test first adds families and, where it needs another
 * layout, writes the [MailLabels] settings, then calls Build, which sets up the page from that
 * section and runs the report. Expected positions are worked out in pixels at 600 to the inch,
 * with text heights and widths taken from the fonts the document really loaded. Messages, prompts
 * and wait steps recorded by the base fixture show what the user would have seen.
 */
#include "LabelTestSupport.h"

#include "reports/MailLabelsReport.h"

#include <map>
#include <set>

namespace {

using pagerec::Tag;

class MailLabelsTest : public LabelTest {
protected:
    // The cell rectangle of the default sheet (2 5/8 x 1 in, 3 x 10) on the
    // test printer.
    static QString DefaultCell(int i)
    {
        // Cells count from zero along the rows. Cell 4 is column 1, row 1: left -36 + 1650 = 1614,
        // top 150 + 600 = 750. The left edge is negative because the cell starts outside the
        // printable area, whose corner is the origin.
        const int left = -36 + (i % 3) * 1650;
        const int top = 150 + (i / 3) * 600;
        return QStringLiteral("%1,%2,%3,%4").arg(left).arg(top).arg(left + 1578).arg(top + 600);
    }
    // Builds the labels; the document stays for the checks.
    std::unique_ptr<CPrintDoc> Build(bool expected = true)
    {
        auto doc = Doc();
        doc->SetupPage(QString::fromLatin1(CMailLabelsReport::kSection));
        CMailLabelsReport report;
        // EXPECT_EQ rather than ASSERT_EQ, since a fatal assertion can't be used in a function
        // that returns a value. A wrong result is reported and the test goes on with the document.
        EXPECT_EQ(report.Build(doc.get()), expected);
        return doc;
    }
    static int NameHeight(CPrintDoc& doc) { return doc.m_Fonts[0].m_nLineHeight; }
    static int AddressHeight(CPrintDoc& doc) { return doc.m_Fonts[1].m_nLineHeight; }
    // Where the text of a label in a cell starts.
    static int TextX(CPrintDoc& doc, int cellLeft)
    {
        // Column 0 starts at -36, so a narrow average character would give a negative x; the clamp
        // holds the text at the printable edge.
        return std::max(0, cellLeft + doc.m_Fonts[0].m_nAveCharWidth);
    }
};

TEST_F(MailLabelsTest, ThirtyFamiliesFillOneSheetTheThirtyFirstStartsTheNext)
{
    // The given names are padded to two digits so that sorting as text agrees with the counting
    // order; unpadded, "10" would sort before "2".
    for (int i = 0; i < 31; ++i)
        AddFamily({ "Family", qPrintable(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))) });
    auto doc = Build();
    ASSERT_EQ(doc->m_nPageCount, 2);
    EXPECT_TRUE(doc->m_szTitle.isEmpty());
    // The page layout is cleared: the whole printable area, no header.
    EXPECT_EQ(doc->m_Layout, PAGELAYOUT::Zero());
    EXPECT_EQ(doc->m_rcText, (RECT { 0, 0, 4800, 6300 }));

    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        const QString text = doc->PageText(page);
        // The guides of every cell, columns outer and rows inner.
        const auto guides = Records(text, Tag::PreviewRect);
        ASSERT_EQ(guides.size(), 30U);
        // Guides run down a column before moving right, while DefaultCell counts along the rows.
        // Guide 1 is therefore cell 3, and guide 10, the top of the second column, is cell 1.
        EXPECT_EQ(Box(guides[0]), DefaultCell(0));
        EXPECT_EQ(Box(guides[1]), DefaultCell(3));
        EXPECT_EQ(Box(guides[10]), DefaultCell(1));
        EXPECT_EQ(Box(guides[29]), DefaultCell(29));
        for (const auto& g : guides)
            EXPECT_EQ(g.text, QStringLiteral("N"));
        EXPECT_TRUE(Records(text, Tag::Rect).empty());
    }
    const auto first = Records(doc->PageText(1), Tag::Text);
    ASSERT_EQ(first.size(), 30U);
    EXPECT_EQ(first[0].text, QStringLiteral("00 Family"));
    EXPECT_EQ(first[29].text, QStringLiteral("29 Family"));
    // A label of one line sits in the middle of its cell, one average
    // character in from its left edge (not left of the printable area).
    const int offset = (600 - NameHeight(*doc)) / 2;
    // Labels, unlike the guides, fill the sheet row by row: the fifth label is in cell 4, at
    // 1614,750.
    EXPECT_EQ(first[0].num(0), TextX(*doc, -36));
    EXPECT_EQ(first[0].num(1), 150 + offset);
    EXPECT_EQ(first[4].num(0), TextX(*doc, 1614));
    EXPECT_EQ(first[4].num(1), 750 + offset);
    const auto second = Records(doc->PageText(2), Tag::Text);
    ASSERT_EQ(second.size(), 1U);
    EXPECT_EQ(second[0].text, QStringLiteral("30 Family"));
    EXPECT_EQ(second[0].num(1), 150 + offset);
    // One wait step for each family, naming the page its label goes on; the 31st is the first to
    // say page 2.
    EXPECT_EQ(m_waitSteps.size(), 31);
    EXPECT_EQ(m_waitSteps.first(), QStringLiteral("Page 1"));
    EXPECT_EQ(m_waitSteps.last(), QStringLiteral("Page 2"));
    EXPECT_TRUE(m_bWaitClosed);
}

TEST_F(MailLabelsTest, FirstLabelAtTheStartingRowAndColumn)
{
    AddFamily({ "Adams", "Ann" });
    AddFamily({ "Baker", "Bo" });
    // The expected cell is (row - 1) * 3 + (column - 1): row 2, column 3 gives 5, and row 10,
    // column 3 gives 29. Row 11 is past the ten rows of the sheet, and printing then starts at
    // cell 0.
    const struct {
        const char* start;
        int cell;
    } cases[] = {
        { "", 0 },
        { "StartRow=2\r\nStartCol=3\r\n", 5 },
        { "StartRow=10\r\nStartCol=3\r\n", 29 },
        { "StartRow=11\r\nStartCol=1\r\n", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        // The settings have to be in place before Build, which creates a new document for each
        // case.
        WriteSettings(QByteArray("[MailLabels]\r\n") + c.start);
        auto doc = Build();
        const auto texts = Records(doc->PageText(1), Tag::Text);
        ASSERT_FALSE(texts.empty());
        const int left = -36 + (c.cell % 3) * 1650;
        const int top = 150 + (c.cell / 3) * 600;
        EXPECT_EQ(texts[0].text, QStringLiteral("Ann Adams"));
        EXPECT_EQ(texts[0].num(0), TextX(*doc, left));
        EXPECT_EQ(texts[0].num(1), top + (600 - NameHeight(*doc)) / 2);
        if (c.cell == 29) {
            // The last cell of the sheet: the next label starts a new one.
            EXPECT_EQ(doc->m_nPageCount, 2);
            const auto next = Records(doc->PageText(2), Tag::Text);
            ASSERT_EQ(next.size(), 1U);
            EXPECT_EQ(next[0].text, QStringLiteral("Bo Baker"));
            EXPECT_EQ(Records(doc->PageText(2), Tag::PreviewRect).size(), 30U);
        } else {
            EXPECT_EQ(doc->m_nPageCount, 1);
            ASSERT_EQ(texts.size(), 2U);
        }
    }
}

TEST_F(MailLabelsTest, AddressLinesCentredWithTheNameFontsHeight)
{
    // Only the first family has every line. The other two leave out street and city, to show that
    // empty lines are dropped and that a state or postal code alone has no stray comma or space.
    AddFullFamily({ "Adams", "Ann", "1 Main St", "Springfield", "IL", "62701" }, "Apt 4", "USA");
    AddFamily({ "Baker", "Bo", "", "", "OR", "" });
    AddFamily({ "Carter", "Cy", "", "", "", "97000" });
    auto doc = Build();
    const auto texts = Records(doc->PageText(1), Tag::Text);
    QStringList shown;
    for (const auto& t : texts)
        shown << t.text;
    EXPECT_EQ(shown,
        QStringList({ "Ann Adams", "1 Main St", "Apt 4", "Springfield, IL 62701", "USA", "Bo Baker", "OR",
            "Cy Carter", "97000" }));
    const int name = NameHeight(*doc);
    const int line = AddressHeight(*doc);
    // Five lines, counted with the name font's height.
    const int top = 150 + (600 - 5 * name) / 2;
    // The block is centred as if all its lines had the name's height, but only the first step down
    // is that high; the address lines follow at their own line height.
    const int ys[] = { top, top + name, top + name + line, top + name + 2 * line, top + name + 3 * line };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(texts[static_cast<size_t>(i)].num(1), ys[i]) << i;
        EXPECT_EQ(texts[static_cast<size_t>(i)].num(0), TextX(*doc, -36)) << i;
    }
    EXPECT_EQ(texts[5].num(1), 150 + (600 - 2 * name) / 2);
    EXPECT_EQ(texts[5].num(0), TextX(*doc, 1614));
    // The name in the bold slot, the address lines in the regular one.
    const auto records = pagerec::ParsePage(doc->PageText(1));
    std::vector<int> fonts;
    // Font records carry the slot number in their first field. At least three are expected because
    // the type changes from name to address and back for the next label.
    for (const auto& r : records)
        if (r.tag == Tag::Font)
            fonts.push_back(r.num(0));
    ASSERT_GE(fonts.size(), 3U);
    EXPECT_EQ(doc->m_Fonts[0].m_Spec.Bold, 1);
    EXPECT_EQ(doc->m_Fonts[1].m_Spec.Bold, 0);
    EXPECT_EQ(doc->m_Fonts[0].m_Spec.PointSize, 10);
}

TEST_F(MailLabelsTest, ABlockTallerThanTheLabelIsSetSmallerUntilItFitsOrSaidCut)
{
    AddFullFamily({ "Adams", "Ann", "1 Main St", "Springfield", "IL", "62701" }, "Apt 4", "USA");
    AddFamily({ "Baker", "Bo", "2 Elm St", "Salem", "OR", "97301" });
    // 14-point type on labels half an inch and a quarter inch high: the
    // three lines fit the half inch in smaller type; the five lines fit
    // neither, not even at six points, and the quarter inch holds no
    // block whole.
    const struct {
        const char* layout;
        bool adamsWhole;
        bool bakerWhole;
    } cases[] = {
        { "SizeY=50\r\nPitchY=50\r\n", false, true },
        { "SizeY=25\r\nPitchY=25\r\n", false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        WriteSettings(QByteArray("[MailLabels]\r\nPointSize=14\r\n") + c.layout);
        // Messages pile up across builds, so each case starts from an empty list; the comparison
        // at the end expects exactly one.
        m_messages.clear();
        auto doc = Build();
        // Sizes are in hundredths of an inch: 50 gives 300 pixels and 25 gives 150. With the inset
        // of 600 / 32 = 18 pixels at top and bottom, 264 and 114 pixels are left for the lines.
        const int height = QByteArray(c.layout).startsWith("SizeY=50") ? 300 : 150;
        const int inset = 600 / 32;
        // Each label's lines inside its cell, a thirty-second of an inch in.
        int slot = 0;
        std::map<std::pair<int, int>, QStringList> shown; // cell row and column -> lines
        // A text record doesn't say which font it uses; the last font record before it decides.
        // The page is therefore walked in order, with the slot carried along, instead of being
        // filtered by kind.
        for (const auto& r : pagerec::ParsePage(doc->PageText(1))) {
            if (r.tag == Tag::Font)
                slot = r.num(0);
            if (r.tag != Tag::Text && r.tag != Tag::ClipText)
                continue;
            const CPrintFont& f = doc->m_Fonts[static_cast<size_t>(slot)];
            // Integer division finds the cell's top from the line's y: with a height of 300, a
            // line at 330 gives 180 / 300 = 0 and so the top 150.
            const int top = 150 + (r.num(1) - 150) / height * height;
            SCOPED_TRACE(r.text.toStdString());
            EXPECT_GE(r.num(1), top + inset);
            EXPECT_LE(r.num(1) + f.m_nLineHeight, top + height - inset);
            EXPECT_GE(f.m_Spec.PointSize, 6);
            EXPECT_LE(f.m_Spec.PointSize, 14);
            // The key sorts by top and then by column. Both labels are in the first row, so Adams
            // in column 0 comes first in the map and Baker second.
            shown[{ top, (r.num(0) + 36) / 1650 }] << r.text;
        }
        ASSERT_EQ(shown.size(), 2U);
        const QStringList adams = shown.begin()->second;
        const QStringList baker = std::next(shown.begin())->second;
        const QStringList adamsAll { "Ann Adams", "1 Main St", "Apt 4", "Springfield, IL 62701", "USA" };
        const QStringList bakerAll { "Bo Baker", "2 Elm St", "Salem, OR 97301" };
        // Only whether the block is complete is compared; which lines of a cut block remain is
        // left open. The size check above still demands at least one line from each label.
        EXPECT_EQ(adams == adamsAll, c.adamsWhole);
        EXPECT_EQ(baker == bakerAll, c.bakerWhole);
        QStringList cut;
        if (!c.adamsWhole)
            cut << QStringLiteral("Ann Adams");
        if (!c.bakerWhole)
            cut << QStringLiteral("Bo Baker");
        EXPECT_EQ(m_messages,
            QStringList({ QString::fromLatin1(CMailLabelsReport::kNotFitted)
                              .arg(6)
                              .arg(cut.join(QLatin1Char('\n'))) }));
    }
}

TEST_F(MailLabelsTest, AnotherStockFromTheSection)
{
    for (const char* given : { "A", "B", "C", "D", "E", "F", "G" })
        AddFamily({ "Zed", given, "1 Road" });
    // 4 x 2 in, 2 x 2 on the sheet, from the second row: seven labels
    // need three sheets.
    WriteSettings("[MailLabels]\r\nNumCols=2\r\nNumRows=2\r\nSizeX=400\r\nSizeY=200\r\nPitchX=413\r\n"
                  "PitchY=200\r\nMarginsX=19\r\nMarginsY=50\r\nStartRow=2\r\nStartCol=1\r\n");
    auto doc = Build();
    ASSERT_EQ(doc->m_nPageCount, 3);
    const auto guides = Records(doc->PageText(1), Tag::PreviewRect);
    ASSERT_EQ(guides.size(), 4U);
    EXPECT_EQ(Box(guides[0]), QStringLiteral("-36,150,2364,1350"));
    EXPECT_EQ(Box(guides[1]), QStringLiteral("-36,1350,2364,2550"));
    // The pitch of 413 is 2478 pixels, so the second column starts at -36 + 2478 = 2442. Its right
    // edge, 4842, lies beyond the printable width of 4800, and the guide is recorded unclipped.
    EXPECT_EQ(Box(guides[2]), QStringLiteral("2442,150,4842,1350"));
    const auto page1 = Records(doc->PageText(1), Tag::Text);
    ASSERT_EQ(page1.size(), 4U); // cells 2 and 3, two lines each
    EXPECT_EQ(page1[0].text, QStringLiteral("A Zed"));
    EXPECT_EQ(page1[0].num(1), 1350 + (1200 - 2 * NameHeight(*doc)) / 2);
    EXPECT_EQ(page1[2].num(0), TextX(*doc, 2442));
    EXPECT_EQ(Records(doc->PageText(2), Tag::Text).size(), 8U);
    const auto page3 = Records(doc->PageText(3), Tag::Text);
    ASSERT_EQ(page3.size(), 2U);
    EXPECT_EQ(page3[0].text, QStringLiteral("G Zed"));
}

TEST_F(MailLabelsTest, SelectedFamiliesOnlyAndCancelledSelection)
{
    const long adams = AddFamily({ "Adams", "Ann" });
    AddFamily({ "Baker", "Bo" });
    const long carter = AddFamily({ "Carter", "Cy" });
    WriteSettings("[MailLabels]\r\nFilter=1\r\n");
    // The ids are answered in reverse, so the names below also show that labels follow the name
    // order and not the order of selection.
    AnswerSelection(std::vector<long> { carter, adams });
    {
        auto doc = Build();
        QStringList names;
        for (const auto& t : Records(doc->PageText(1), Tag::Text))
            names << t.text;
        EXPECT_EQ(names, QStringList({ "Ann Adams", "Cy Carter" }));
        EXPECT_EQ(m_prompts, QStringList({ QStringLiteral("Select families to print addresses for") }));
        EXPECT_TRUE(MarkFiles().isEmpty());
    }
    AnswerSelection(std::nullopt);
    // The steps of the first build are dropped so that they can't be taken for steps of the
    // cancelled one.
    m_waitSteps.clear();
    {
        auto doc = Build(false);
        EXPECT_TRUE(NothingBuilt(*doc));
    }
}

TEST_F(MailLabelsTest, CancelInTheWaitDialogKeepsTheLabelsPlaced)
{
    for (const char* given : { "A", "B", "C", "D" })
        AddFamily({ "Zed", given });
    // The cancel comes at the third wait step, before that family's label is placed, so two labels
    // remain. Build still reports success, and the sheet keeps its full set of guides.
    m_nCancelAt = 3;
    auto doc = Build();
    const auto texts = Records(doc->PageText(1), Tag::Text);
    ASSERT_EQ(texts.size(), 2U);
    EXPECT_EQ(texts[1].text, QStringLiteral("B Zed"));
    EXPECT_EQ(Records(doc->PageText(1), Tag::PreviewRect).size(), 30U);
    EXPECT_TRUE(m_bWaitClosed);
}

TEST_F(MailLabelsTest, ALayoutWithoutCellsIsRefusedBeforeAnyOutput)
{
    AddFamily({ "Adams", "Ann" });
    // The last layout has two negative counts whose product is a positive 10, so looking at the
    // product alone would not refuse it.
    for (const char* layout : { "NumCols=0\r\n", "NumRows=0\r\n", "NumCols=-2\r\nNumRows=-5\r\n" }) {
        SCOPED_TRACE(layout);
        // With the filter on, a build that got as far as the selection would prompt; the empty
        // prompt list below proves that the refusal comes first.
        WriteSettings(QByteArray("[MailLabels]\r\nFilter=1\r\n") + layout);
        AnswerSelection(std::vector<long> {});
        m_prompts.clear();
        m_messages.clear();
        auto doc = Build(false);
        EXPECT_EQ(m_messages, QStringList({ QString::fromLatin1(CMailLabelsReport::kNoCells) }));
        EXPECT_TRUE(m_prompts.isEmpty());
        EXPECT_FALSE(doc->m_PageStore.IsOpen());
    }
}

TEST_F(MailLabelsTest, AnEmptyAddressBookGivesTheGuidesOnly)
{
    auto doc = Build();
    EXPECT_EQ(doc->m_nPageCount, 1);
    EXPECT_EQ(Records(doc->PageText(1), Tag::PreviewRect).size(), 30U);
    EXPECT_TRUE(Records(doc->PageText(1), Tag::Text).empty());
}

} // namespace

TEST_F(MailLabelsTest, LinesWiderThanTheLabelAreSetSmallerThenBrokenNeverCut)
{
    // The long surname and the street of three wide words test the width; the second family is
    // short and must keep the normal type beside its shrunken neighbour.
    AddFamily({ "Wolfeschlegelsteinhausen", "Maximiliana Wilhelmina", "WWWWWWWWWW WWWWWWWWWW WWWWWWWWWW",
        "Freiburg im Breisgau", "Baden-Wuerttemberg", "79098" });
    AddFamily({ "Zz", "Al" });
    auto doc = Build();
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(QLatin1Char('\n')).toStdString();
    const QString page = doc->PageText(1);
    EXPECT_TRUE(Records(page, Tag::ClipText).empty());
    // Cell 0 runs from -36 to 1542, cell 1 from 1614; the lines keep one
    // average character of their type from either side.
    int slot = 0;
    QStringList first;
    std::set<int> xs;
    for (const auto& r : pagerec::ParsePage(page)) {
        if (r.tag == Tag::Font)
            slot = r.num(0);
        if (r.tag != Tag::Text)
            continue;
        SCOPED_TRACE(r.text.toStdString());
        const CPrintFont& f = doc->m_Fonts[static_cast<size_t>(slot)];
        if (r.text == QStringLiteral("Al Zz")) {
            EXPECT_EQ(r.num(0), TextX(*doc, 1614));
            EXPECT_EQ(slot, 0);
            continue;
        }
        first << r.text;
        EXPECT_GT(r.num(0), -36);
        // The right margin must be at least as wide as the left one, which is x + 36. A line at x
        // = 10 is 46 pixels in from the cell's edge and may reach 1542 - 46 = 1496.
        EXPECT_LE(r.num(0) + doc->TextWidth(slot, r.text), 1542 - (r.num(0) + 36));
        xs.insert(r.num(0));
        EXPECT_GE(r.num(1), 150 + 600 / 32);
        EXPECT_LE(r.num(1) + f.m_nLineHeight, 750 - 600 / 32);
        EXPECT_LT(f.m_Spec.PointSize, 10);
    }
    // A single x for all lines means that the whole block shares one left edge, even where a line
    // was broken.
    EXPECT_EQ(xs.size(), 1U);
    // The surname and the postal code whole, every word of the street.
    const QStringList words = first.join(QLatin1Char(' ')).split(QLatin1Char(' '));
    EXPECT_TRUE(words.contains(QStringLiteral("Wolfeschlegelsteinhausen")));
    EXPECT_EQ(words.count(QStringLiteral("WWWWWWWWWW")), 3);
    EXPECT_TRUE(words.contains(QStringLiteral("79098")));
}

TEST_F(MailLabelsTest, TheMessageNamesTheFirstTwentyFamiliesCutAndCountsTheRest)
{
    // Labels a tenth of an inch high hold no name whole, not even at six
    // points.
    for (int i = 0; i < 23; ++i)
        AddFamily({ "Zed", qPrintable(QStringLiteral("G%1").arg(i, 2, 10, QLatin1Char('0'))) });
    // Ten hundredths of an inch are 60 pixels; less 18 at top and bottom, 24 remain, while
    // six-point type is 50 pixels high at this resolution.
    WriteSettings("[MailLabels]\r\nSizeY=10\r\nPitchY=10\r\n");
    auto doc = Build();
    QStringList names;
    // Of the 23 families, G00 to G19 are named and the last line stands for the other three.
    for (int i = 0; i < 20; ++i)
        names << QStringLiteral("G%1 Zed").arg(i, 2, 10, QLatin1Char('0'));
    names << QStringLiteral("and 3 more");
    EXPECT_EQ(m_messages,
        QStringList({ QString::fromLatin1(CMailLabelsReport::kNotFitted)
                          .arg(6)
                          .arg(names.join(QLatin1Char('\n'))) }));
    // Nothing is printed beyond a label's own room.
    EXPECT_TRUE(Records(doc->PageText(1), Tag::Text).empty());
}
