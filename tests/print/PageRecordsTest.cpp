/*
 * Checks the line records that a print document writes for each page, and their way back into
 * parsed form. In page mode the Put and Set calls append tagged lines of fields to the page being
 * built; PageText reads a page back, and ParsePage splits it into records. Output has to be
 * started with BeginOutput first, and in file mode the same calls write no records. Expected lines
 * show a bar where the stored text has a form feed, which Lines exchanges for easier reading.
 */
#include "PrintTestSupport.h"
#include "TestSupport.h"

#include "print/PageRecords.h"
#include "util/TextWidth.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>

using namespace printtest;

namespace {

class PageRecordsTest : public ::testing::Test {
protected:
    PrivateTempFolder m_temp;
};

} // namespace

TEST_F(PageRecordsTest, EachEmitterWritesItsExactLine)
{
    auto doc = MonoDoc();
    ASSERT_TRUE(doc->m_bPrinterOK);
    ASSERT_TRUE(doc->BeginOutput('P'));
    const QString before = doc->PageText(1);
    EXPECT_TRUE(before.isEmpty());

    BOXSTYLE box;
    box.nStyle = 2;
    box.bShadow = true;
    box.crFill = RGB(255, 255, 255);
    box.crShadow = RGB(1, 2, 3);
    // The space between the font's line height and its character height. The calls ending in At
    // move the text down by it, so both top and bottom of the clip box shift.
    const int lead = doc->m_Fonts[1].m_nLineHeight - doc->m_Fonts[1].m_nHeight;

    // In the border line, 16777215 is white, 0xFFFFFF, and 197121 is the shadow colour with red in
    // the low byte: 1 + 2 * 256 + 3 * 65536. The cases share a page, so their order is the order
    // of the expected lines.
    const struct {
        std::function<void(CPrintDoc&)> call;
        QString line;
    } cases[] = {
        { [](CPrintDoc& d) { d.PutText(100, 200, QStringLiteral("abcd")); },
            QStringLiteral("TEXT|100|200|abcd") },
        { [](CPrintDoc& d) { d.PutText(-5, 0, QString()); }, QStringLiteral("TEXT|-5|0|") },
        { [](CPrintDoc& d) { d.PutClipText(1, 2, 3, 4, QStringLiteral("x")); },
            QStringLiteral("XTXT|1|2|3|4|x") },
        { [](CPrintDoc& d) { d.PutTextAt(10, 20, QStringLiteral("y"), 1); },
            QStringLiteral("TEXT|10|%1|y").arg(20 + lead) },
        { [](CPrintDoc& d) { d.PutClipTextAt(10, 20, 30, 40, QStringLiteral("z"), 1); },
            QStringLiteral("XTXT|10|%1|30|%2|z").arg(20 + lead).arg(40 + lead) },
        { [](CPrintDoc& d) { d.MoveTo(7, 8); }, QStringLiteral("MOVE|7|8") },
        { [](CPrintDoc& d) { d.SetFont(3); }, QStringLiteral("FONT|3") },
        { [](CPrintDoc& d) { d.SetJust(14); }, QStringLiteral("JUST|14") },
        { [](CPrintDoc& d) { d.PutRect(1, 2, 3, 4, QStringLiteral("G")); },
            QStringLiteral("RECT|1|2|3|4|G") },
        { [](CPrintDoc& d) { d.PutPreviewRect(1, 2, 3, 4, QString()); }, QStringLiteral("PRCT|1|2|3|4|") },
        { [&](CPrintDoc& d) { d.PutBorder(1, 2, 3, 4, box); },
            QStringLiteral("BORD|1|2|3|4|2|37|37|1|16777215|197121") },
        { [](CPrintDoc& d) { d.PutHLine(5, 6, -7); }, QStringLiteral("HLIN|5|6|-7") },
        { [](CPrintDoc& d) { d.PutPhoto(1, 2, 3, 4, QStringLiteral("/p/a b.jpg"), -1, -1, true); },
            QStringLiteral("FOTO|1|2|3|4|-1|-1|1|/p/a b.jpg") },
        { [](CPrintDoc& d) { d.PutPhoto(1, 2, 3, 4, QStringLiteral("/p/c.png"), 0, 1, false); },
            QStringLiteral("FOTO|1|2|3|4|0|1|0|/p/c.png") },
        // Line feeds and form feeds inside a text would split the record.
        { [](CPrintDoc& d) { d.PutText(1, 1, QStringLiteral("a\nb\fc\rd")); },
            QStringLiteral("TEXT|1|1|a b c d") },
    };
    QStringList expected;
    for (const auto& c : cases) {
        c.call(*doc);
        expected << c.line;
    }
    EXPECT_EQ(Lines(doc->PageText(1)), expected);
    // The raw bytes of the first record, separators and line end included.
    EXPECT_TRUE(doc->PageText(1).startsWith(QStringLiteral("TEXT\f100\f200\fabcd\n")));
}

TEST_F(PageRecordsTest, RecordsTheFormatCannotCarryAreCutOrRefused)
{
    auto doc = MonoDoc();
    ASSERT_TRUE(doc->BeginOutput('P'));
    // A path cut short or with its line feed replaced would name another file, so the whole photo
    // record is left out.
    doc->PutPhoto(0, 0, 1, 1, QStringLiteral("/") + QString(300, u'p'), 0, 0, false);
    doc->PutPhoto(0, 0, 1, 1, QStringLiteral("/a\nb.jpg"), 0, 0, false);
    doc->SetFont(10);
    doc->SetFont(-1);
    EXPECT_TRUE(doc->PageText(1).isEmpty());
}

TEST_F(PageRecordsTest, ATextLongerThanARecordGoesInPiecesWhereItStands)
{
    auto doc = MonoDoc();
    ASSERT_TRUE(doc->BeginOutput('P'));
    const int adv = Advance(*doc);
    doc->SetFont(0);
    const int x = 100;
    // The 600 characters are cut at 450. Right-aligned text ends at x, so the b's end there and
    // the a's 150 advances earlier. Centred text starts 300 advances left of x, so the middles of
    // the pieces lie at 225 and at 450 + 75 from that start. With kJustUpdateCP both records carry
    // the given x.
    struct Case {
        int just;
        int first; // where the first piece is placed
        int second; // and the second
    } cases[] = {
        { 0, x, x + pagerec::kMaxText * adv },
        { pagerec::kJustRight, x - 150 * adv, x },
        { pagerec::kJustCenter, x - 300 * adv + 225 * adv, x - 300 * adv + 450 * adv + 75 * adv },
        { pagerec::kJustUpdateCP, x, x },
    };
    for (const Case& c : cases) {
        doc->SetJust(c.just);
        doc->PutText(x, 7, QString(450, u'a') + QString(150, u'b'));
    }
    const auto texts = pagerec::ParsePage(doc->PageText(1));
    std::vector<pagerec::PageRecord> records;
    // SetFont and SetJust put records on the page too, so only the text records are kept, two for
    // each case.
    for (const auto& r : texts)
        if (r.tag == pagerec::Tag::Text)
            records.push_back(r);
    ASSERT_EQ(records.size(), 2 * std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].just);
        EXPECT_EQ(records[2 * i].text, QString(450, u'a'));
        EXPECT_EQ(records[2 * i].num(0), cases[i].first);
        EXPECT_EQ(records[2 * i + 1].text, QString(150, u'b'));
        EXPECT_EQ(records[2 * i + 1].num(0), cases[i].second);
    }
}

TEST_F(PageRecordsTest, TheLimitCountsCharactersNotTheirEncoding)
{
    auto doc = MonoDoc();
    ASSERT_TRUE(doc->BeginOutput('P'));
    // Three hundred accented letters are 600 bytes in UTF-8 but fit a
    // record; a clipped text beside numbers as large as they come keeps as
    // much as the line has room for.
    const QString accents(300, QChar(0x00E9));
    doc->PutText(10, 20, accents);
    // Unlike PutText, a clipped text is not continued in a second record: what does not fit is
    // dropped. Each number here takes 11 characters, so the four use up 44 of the line.
    doc->PutClipText(-2000000000, -2000000000, -2000000000, -2000000000, QString(450, u'c'));
    const QStringList lines = Lines(doc->PageText(1));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("TEXT|10|20|") + accents);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("XTXT|-2000000000|")));
    // The line end, which Lines takes off, counts towards the limit.
    EXPECT_EQ(lines[1].size() + 1, pagerec::kMaxLine);
    const QString kept = lines[1].section(u'|', -1);
    EXPECT_GT(kept.size(), 400);
    EXPECT_EQ(kept, QString(kept.size(), u'c'));
}

TEST_F(PageRecordsTest, FileModesEmitNoRecords)
{
    kftest::TempFolder dir;
    // Has to be in place before BeginOutput, so that the text output goes to this file name.
    ServicesScope scope(SaveAs(dir.file("out.txt")));
    auto doc = MonoDoc();
    ASSERT_TRUE(doc->BeginOutput('T', true));
    doc->PutText(1, 1, QStringLiteral("x"));
    doc->PutRect(1, 1, 2, 2, QStringLiteral("G"));
    doc->MoveTo(1, 1);
    doc->SetJust(2);
    doc->PutHLine(1, 1, 5);
    doc->SetFont(1);
    // The font number is remembered even in file mode, while the alignment stays at 0 although 2
    // was set.
    EXPECT_EQ(doc->m_nCurFont, 1);
    EXPECT_EQ(doc->m_nCurJust, 0);
    doc->EndOutput();
    EXPECT_TRUE(QFileInfo::exists(dir.file("out.txt")));
    EXPECT_EQ(kftest::readFile(dir.file("out.txt")), QByteArray());
}

TEST_F(PageRecordsTest, ParsingReadsFieldsAndSkipsUnknownLines)
{
    // An empty field and a field that is not a number, like x, read as 0. A tag must match the
    // whole first field, so TEXTLONGER is skipped like NOPE and the blank line, which leaves four
    // records.
    const QString page = QStringLiteral(
        "TEXT\f1\f2\fhi\n\nNOPE\f1\nRECT\f-3\f\fx\f4\fG\nFOTO\f1\f2\f3\f4\f-1\f-1\f1\f/a.jpg\n"
        "TEXTLONGER\f1\f2\fno\nHLIN\f5");
    const auto recs = pagerec::ParsePage(page);
    ASSERT_EQ(recs.size(), 4u);
    EXPECT_EQ(recs[0].tag, pagerec::Tag::Text);
    EXPECT_EQ(recs[0].n, (std::vector<int> { 1, 2 }));
    EXPECT_EQ(recs[0].text, QStringLiteral("hi"));
    EXPECT_EQ(recs[1].tag, pagerec::Tag::Rect);
    EXPECT_EQ(recs[1].n, (std::vector<int> { -3, 0, 0, 4 }));
    EXPECT_EQ(recs[1].text, QStringLiteral("G"));
    EXPECT_EQ(recs[2].tag, pagerec::Tag::Photo);
    EXPECT_EQ(recs[2].n, (std::vector<int> { 1, 2, 3, 4, -1, -1, 1 }));
    EXPECT_EQ(recs[2].text, QStringLiteral("/a.jpg"));
    // A line without its line end still counts; missing fields read as 0.
    EXPECT_EQ(recs[3].tag, pagerec::Tag::HLine);
    EXPECT_EQ(recs[3].n, (std::vector<int> { 5, 0, 0 }));
}

TEST_F(PageRecordsTest, PagesAreCountedAndEachStartsWithFontAndAlignment)
{
    auto doc = MonoDoc();
    ASSERT_TRUE(doc->BeginOutput('P'));
    EXPECT_EQ(doc->m_nPageCount, 1);
    doc->SetFont(2);
    doc->SetJust(1);
    doc->PutText(1, 1, QStringLiteral("one"));
    // NewPage repeats the font and alignment in force at the top of the new page, so that the page
    // can be drawn by itself; hence FONT|2 and JUST|1 on page 2.
    doc->NewPage();
    EXPECT_EQ(doc->m_nPageCount, 2);
    doc->PutText(1, 1, QStringLiteral("two"));
    // A second start on the open store starts a new page, with no font yet.
    ASSERT_TRUE(doc->BeginOutput('P'));
    EXPECT_EQ(doc->m_nPageCount, 3);
    doc->PutText(1, 1, QStringLiteral("three"));

    EXPECT_EQ(Lines(doc->PageText(1)), (QStringList { "FONT|2", "JUST|1", "TEXT|1|1|one" }));
    EXPECT_EQ(Lines(doc->PageText(2)), (QStringList { "FONT|2", "JUST|1", "TEXT|1|1|two" }));
    EXPECT_EQ(Lines(doc->PageText(3)), (QStringList { "JUST|0", "TEXT|1|1|three" }));
    EXPECT_EQ(doc->m_PageStore.PageCount(), 3);
}

TEST_F(PageRecordsTest, EveryDocumentHasItsOwnStoreRemovedWithIt)
{
    auto first = MonoDoc();
    auto second = MonoDoc();
    ASSERT_TRUE(first->BeginOutput('P'));
    ASSERT_TRUE(second->BeginOutput('P'));
    first->PutText(1, 1, QStringLiteral("first"));
    second->PutText(2, 2, QStringLiteral("second"));
    const QString firstPath = first->m_PageStore.path();
    const QString secondPath = second->m_PageStore.path();
    EXPECT_NE(firstPath, secondPath);
    EXPECT_TRUE(firstPath.startsWith(TempTableDir()));
    EXPECT_TRUE(QFileInfo::exists(firstPath + ".DBF") || QFileInfo::exists(firstPath + ".dbf"));

    // Destroying a document removes its folder and must leave the other one's alone.
    second.reset();
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(secondPath).absolutePath()));
    // The first document still reads its own page.
    EXPECT_EQ(Lines(first->PageText(1)), (QStringList { "TEXT|1|1|first" }));
    const QString folder = QFileInfo(firstPath).absolutePath();
    first.reset();
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(PageRecordsTest, BorderInsetsByStyle)
{
    auto doc = MonoDoc(600);
    // Styles 2 and 3 take 37 units on each side at 600 dpi, and a shadow widens only the right and
    // bottom. With both, these are 75 and not 74, so the sum is not built from two rounded parts.
    // Style 0 has no insets even with a shadow.
    const struct {
        int style;
        bool shadow;
        int l, t, r, b;
    } cases[] = {
        { 0, false, 0, 0, 0, 0 },
        { 0, true, 0, 0, 0, 0 },
        { 1, false, 0, 0, 0, 0 },
        { 1, true, 0, 0, 37, 37 },
        { 2, false, 37, 37, 37, 37 },
        { 3, true, 37, 37, 75, 75 },
        { 7, true, -1, -1, -1, -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        BOXSTYLE box;
        box.nStyle = c.style;
        box.bShadow = c.shadow;
        // The start value of -1 shows whether a result was written: for style 7 all four stay as
        // they were.
        int l = -1, t = -1, r = -1, b = -1;
        doc->GetBorderInsets(box, &l, &t, &r, &b);
        EXPECT_EQ(l, c.l);
        EXPECT_EQ(t, c.t);
        EXPECT_EQ(r, c.r);
        EXPECT_EQ(b, c.b);
    }
}
