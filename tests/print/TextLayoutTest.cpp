/*
 * Lays out text in a document with a fixed-pitch font and checks where each piece lands, so that
 * expected positions are a count of characters times one advance. A layout test typically sets the
 * text rectangle, begins output of kind 'P' for pages or 'T' for a text file, and then calls the
 * tab and print methods in order. The position, the current tab stop and the alignment carry over
 * from one call to the next, so the order of the calls is part of what is checked. Page results
 * are read back as records from PageText, text results from the file after EndOutput.
 */
#include "PrintTestSupport.h"
#include "TestSupport.h"

#include "util/TextWidth.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace printtest;

namespace {

// The document, the advance of one character and the line height are shared by the tests and set
// anew for each. m_temp is declared before m_doc and so outlives it.
class TextLayoutTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test's body from running, so the tests may rely on both
    // measures being above zero; one of them divides by m_adv.
    void SetUp() override
    {
        m_doc = MonoDoc();
        m_adv = Advance(*m_doc);
        ASSERT_GT(m_adv, 0);
        // The pinned font's widths are arithmetic.
        ASSERT_EQ(m_doc->TextWidth(0, QStringLiteral("iiiiiiiiii")), 10 * m_adv);
        // Capitals, punctuation and a blank together must also come to five advances, so neither
        // kerning nor a differing width can upset the sums below.
        ASSERT_EQ(m_doc->TextWidth(0, QStringLiteral("W, .W")), 5 * m_adv);
        m_lh = m_doc->m_Fonts[0].m_nLineHeight;
        ASSERT_GT(m_lh, 0);
    }
    // Text rectangle of the given width in characters, starting at x 600.
    void SetColumn(int chars, int lines = 100)
    {
        // Odd pages, even pages and the current page get the same rectangle, so a page break does
        // not move the column. The extra pixel at the bottom lets the last of the given lines fit;
        // with two lines, the third starts a new page.
        m_doc->m_rcOdd = m_doc->m_rcEven = m_doc->m_rcText
            = RECT { 600, 300, 600 + chars * m_adv, 300 + lines * m_lh + 1 };
    }
    PrivateTempFolder m_temp;
    std::unique_ptr<CPrintDoc> m_doc;
    int m_adv = 0;
    int m_lh = 0;
};

} // namespace

TEST_F(TextLayoutTest, NextLineBreaksAtBlanksCommasAndInsideLongWords)
{
    // Measures with the printer's font without any output having begun, so GetNextLine can be
    // tested by itself.
    const TextMeasure measure = m_doc->PrinterMeasure();
    // The result is 1 for a line broken for width, 2 for one ended by a line break, and 0 at the
    // end of the text. The blank at a break stays on its line and may stand past the edge: "abc
    // def " has 8 characters in 7 columns. "\r\n", "\n\r" and a lone "\r" each count as one break,
    // while "\n\n" counts as two.
    const struct {
        const char* text;
        int columns; // width in characters
        std::vector<std::pair<const char*, int>> lines; // line and result
    } cases[] = {
        { "abc def ghi", 7, { { "abc def ", 1 }, { "ghi", 0 } } },
        { "abc def ghi", 3, { { "abc ", 1 }, { "def ", 1 }, { "ghi", 0 } } },
        { "one,two three", 6, { { "one,", 1 }, { "two ", 1 }, { "three", 0 } } },
        { "abcdefghij", 4, { { "abcd", 1 }, { "efgh", 1 }, { "ij", 0 } } },
        { "ab\r\ncd\n\re\rf", 10, { { "ab", 2 }, { "cd", 2 }, { "e", 2 }, { "f", 0 } } },
        { "a\n\nb", 10, { { "a", 2 }, { "", 2 }, { "b", 0 } } },
        // No room at all still takes one character per line.
        { "xyz", 0, { { "x", 1 }, { "y", 1 }, { "z", 1 }, { "", 0 } } },
        { "xy", -5, { { "x", 1 }, { "y", 1 } } },
        { "", 5, { { "", 0 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        // Carried from call to call: each call reads on from where the one before stopped.
        int pos = 0;
        for (const auto& [line, result] : c.lines) {
            QString got;
            const int r = GetNextLine(measure, &got, text, &pos, c.columns * m_adv, true);
            EXPECT_EQ(got, QString::fromLatin1(line));
            EXPECT_EQ(r, result);
        }
        // Checks that no character was left over: for "abc def ghi" the position ends at 11.
        EXPECT_EQ(pos, text.size());
    }
}

TEST_F(TextLayoutTest, TabStopsInPrinterPixels)
{
    // A stop is given as a fraction of an inch: 3/2 at 300 dots an inch is 450 pixels.
    auto doc300 = std::make_unique<CPrintDoc>(Printer(300));
    EXPECT_EQ(doc300->SetTab(1, 3, 2, 'L'), 450);
    EXPECT_EQ(doc300->m_Tabs[1].chKind, 'L');
    // Outside the table, or a zero denominator, nothing is stored.
    EXPECT_EQ(doc300->SetTab(101, 1, 1, 'L'), 0);
    EXPECT_EQ(doc300->SetTab(-1, 1, 1, 'L'), 0);
    EXPECT_EQ(doc300->SetTab(2, 1, 0, 'L'), 0);
    // The refused call left the stop untouched, and 'X' is the kind of one that was never set.
    EXPECT_EQ(doc300->m_Tabs[2].chKind, 'X');
}

TEST_F(TextLayoutTest, TabMovesToTheNextStopWithItsAlignment)
{
    SetColumn(60);
    ASSERT_TRUE(m_doc->BeginOutput('P'));
    m_doc->SetTab(1, 1, 1, 'R');
    m_doc->SetTab(2, 2, 1, 'C');
    m_doc->SetTab(3, 3, 1, 'L');
    m_doc->SetJust(1);
    m_doc->Tab();
    // One inch from the left edge at 600: the document has 600 pixels to the inch.
    EXPECT_EQ(m_doc->m_x, 600 + 600);
    m_doc->Tab();
    m_doc->Tab();
    EXPECT_EQ(m_doc->m_nCurTab, 3);
    // No further stop: nothing moves and nothing is written.
    const QString before = m_doc->PageText(1);
    m_doc->Tab();
    EXPECT_EQ(m_doc->m_nCurTab, 3);
    EXPECT_EQ(m_doc->PageText(1), before);
    const int y = m_doc->m_y;
    // Each Tab records the alignment first and the move after it: 3 for the 'R' stop, 7 for 'C'
    // and 1 for 'L'. The moves go to 1200, 1800 and 2400, and the height stays the same.
    EXPECT_EQ(Lines(before),
        (QStringList { "JUST|1", "JUST|3", QStringLiteral("MOVE|1200|%1").arg(y), "JUST|7",
            QStringLiteral("MOVE|1800|%1").arg(y), "JUST|1", QStringLiteral("MOVE|2400|%1").arg(y) }));

    // The last stop of the table is the end: no stop beyond it is read.
    m_doc->SetTab(100, 9, 1, 'L');
    // Set by hand to reach the end of the table without filling the stops between.
    m_doc->m_nCurTab = 100;
    m_doc->Tab();
    EXPECT_EQ(m_doc->m_nCurTab, 100);
}

TEST_F(TextLayoutTest, PrintTextAdvancesLinesAndBreaksPages)
{
    SetColumn(40, 2);
    ASSERT_TRUE(m_doc->BeginOutput('P'));
    m_doc->SetFont(0);
    // Text is drawn this much below the top of its line, the line height less the font's height.
    // MOVE records carry the top of the line without it.
    const int lead = m_lh - m_doc->m_Fonts[0].m_nHeight;
    m_doc->PrintText(QStringLiteral("one"), false);
    m_doc->SetTab(1, 1, 1, 'L');
    m_doc->Tab();
    m_doc->PrintText(QStringLiteral("cell"), true, true); // no next stop: cut at the right edge
    // Set only now, so that "cell" had no next stop and "clipped" has one. The finished line put
    // the current stop back to the start, which is why the next Tab goes to stop 1 again.
    m_doc->SetTab(2, 2, 1, 'L');
    m_doc->Tab();
    m_doc->PrintText(QStringLiteral("clipped"), true, true);
    EXPECT_EQ(m_doc->m_nPageCount, 1);
    // Both lines of the page are taken, so the page changes before this text is drawn, and m_y
    // ends one line below the top of page 2.
    m_doc->PrintText(QStringLiteral("next page"), true);
    EXPECT_EQ(m_doc->m_nPageCount, 2);
    EXPECT_EQ(m_doc->m_y, 300 + m_lh);

    const int y0 = 300;
    const int y1 = 300 + m_lh;
    // An XTXT record holds left, top, right and bottom before its text. The cell on the first line
    // reaches to the right edge, the one on the second only to stop 2 at 1800.
    EXPECT_EQ(Lines(m_doc->PageText(1)),
        (QStringList { "FONT|0", QStringLiteral("TEXT|600|%1|one").arg(y0 + lead), "JUST|0",
            QStringLiteral("MOVE|1200|%1").arg(y0),
            QStringLiteral("XTXT|1200|%1|%2|%3|cell")
                .arg(y0 + lead)
                .arg(600 + 40 * m_adv)
                .arg(y0 + m_lh + lead),
            "JUST|0", "JUST|0", QStringLiteral("MOVE|1200|%1").arg(y1),
            QStringLiteral("XTXT|1200|%1|1800|%2|clipped").arg(y1 + lead).arg(y1 + m_lh + lead), "JUST|0" }));
    // Page 2 has its own FONT record at the top although SetFont was called only once, on page 1.
    EXPECT_EQ(Lines(m_doc->PageText(2)),
        (QStringList {
            "FONT|0", "JUST|0", QStringLiteral("TEXT|600|%1|next page").arg(y0 + lead), "JUST|0" }));
}

TEST_F(TextLayoutTest, APageWithoutRoomStillTakesItsLine)
{
    // Less than one line of room: each line goes on its page, no empty pages.
    SetColumn(40, 0);
    ASSERT_TRUE(m_doc->BeginOutput('P'));
    m_doc->PrintText(QStringLiteral("a"), true);
    m_doc->PrintText(QStringLiteral("b"), true);
    // The first line does not fit either, but it must not push its empty page aside, or the count
    // would be higher.
    EXPECT_EQ(m_doc->m_nPageCount, 2);
    // The raw page text separates its fields with form feeds, where Lines shows "|", so the
    // pattern is changed before the search.
    EXPECT_TRUE(m_doc->PageText(1).contains(QStringLiteral("|a").replace(u'|', u'\f')));
    EXPECT_TRUE(m_doc->PageText(2).contains(QStringLiteral("|b").replace(u'|', u'\f')));
}

TEST_F(TextLayoutTest, ParagraphWrapsWithinTheColumn)
{
    // Ten characters wide: "The quick " fills the column, "brown fox, " has its blank past the
    // edge, and "jumps" is left for the third line.
    SetColumn(10);
    ASSERT_TRUE(m_doc->BeginOutput('P'));
    m_doc->SetFont(0);
    m_doc->SetJust(1);
    // Goes to where the document already is, to put a MOVE record on the page. With alignment 1
    // the text records hold 0, 0 and are drawn at the current position, so they need it.
    m_doc->MoveTo(m_doc->m_x, m_doc->m_y);
    EXPECT_EQ(m_doc->PrintParagraph(QStringLiteral("The quick brown fox, jumps")), 0);
    const int y = 300;
    EXPECT_EQ(Lines(m_doc->PageText(1)),
        (QStringList { "FONT|0", "JUST|1", QStringLiteral("MOVE|600|%1").arg(y), "TEXT|0|0|The quick ",
            QStringLiteral("MOVE|600|%1").arg(y + m_lh), "TEXT|0|0|brown fox, ",
            QStringLiteral("MOVE|600|%1").arg(y + 2 * m_lh), "TEXT|0|0|jumps" }));
    // The paragraph leaves the position right after its last word, five characters in, so that
    // later text can continue the line.
    EXPECT_EQ(m_doc->m_x, 600 + 5 * m_adv);
    EXPECT_EQ(m_doc->m_y, y + 2 * m_lh);
    // An empty text gives -1, one ending in a line break 1, and any other 0.
    EXPECT_EQ(m_doc->PrintParagraph(QString()), -1);
}

TEST_F(TextLayoutTest, HardBreaksReturnLeftOrToTheHangingStop)
{
    SetColumn(40);
    ASSERT_TRUE(m_doc->BeginOutput('P'));
    m_doc->SetFont(0);
    // Half an inch is 300 pixels, which puts the hanging stop at 900.
    m_doc->SetTab(1, 1, 2, 'H');
    m_doc->SetJust(1);
    m_doc->Tab();
    const int y = 300;
    // After a hard break a line starting with a letter, an accented one
    // included, goes back to the hanging stop; one starting with a control
    // character stays at the left edge.
    EXPECT_EQ(m_doc->PrintParagraph(QStringLiteral("ab\r\ncd\r\n\u00c9f\r\n\tg")), 0);
    // Each break gives an alignment and a move to 600 on the next line. Where the line starts with
    // a letter, a second pair takes it on to 900; the last line lacks that pair and keeps its tab
    // character in the text.
    EXPECT_EQ(Lines(m_doc->PageText(1)),
        (QStringList { "FONT|0", "JUST|1", "JUST|1", QStringLiteral("MOVE|900|%1").arg(y), "TEXT|0|0|ab",
            "JUST|1", QStringLiteral("MOVE|600|%1").arg(y + m_lh), "JUST|1",
            QStringLiteral("MOVE|900|%1").arg(y + m_lh), "TEXT|0|0|cd", "JUST|1",
            QStringLiteral("MOVE|600|%1").arg(y + 2 * m_lh), "JUST|1",
            QStringLiteral("MOVE|900|%1").arg(y + 2 * m_lh), QStringLiteral("TEXT|0|0|\u00c9f"), "JUST|1",
            QStringLiteral("MOVE|600|%1").arg(y + 3 * m_lh), "TEXT|0|0|\tg" }));
}

// A paragraph's text that continues a line (a surname after a given name,
// a closing parenthesis after a date) never reaches past the right edge: a
// first word that no longer fits goes whole to the next line.
TEST_F(TextLayoutTest, AParagraphContinuingALineBreaksBeforeTheEdgeNotPastIt)
{
    const struct {
        const char* first;
        const char* then;
        QStringList lines; // the texts of each line, in order
    } cases[] = {
        // The line is full: the parenthesis starts the next one.
        { "abcdefghij", ")", { "abcdefghij", ")" } },
        // Two characters of room: the word moves whole, uncut.
        { "abcdefgh", "xyz", { "abcdefgh", "xyz" } },
        { "abcdefgh", "xy", { "abcdefghxy" } },
        // A blank may stand at the edge; the word after it moves on.
        { "abcdefgh", " wxyz", { "abcdefgh ", "wxyz" } },
        { "abcdefg", "xy zz", { "abcdefgxy ", "zz" } },
        // A word longer than the whole column is still cut at the edge,
        // on the line where it starts whole.
        { "abcdefgh", "klmnopqrstuvw", { "abcdefgh", "klmnopqrst", "uvw" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " + " + c.then);
        // A new document for each case, so that no text of the last one is on page 1. It brings
        // its own rectangles, hence SetColumn again; m_adv and m_lh still hold, as the font is the
        // same.
        m_doc = MonoDoc();
        SetColumn(10);
        ASSERT_TRUE(m_doc->BeginOutput('P'));
        m_doc->SetFont(0);
        m_doc->SetJust(1);
        m_doc->MoveTo(m_doc->m_x, m_doc->m_y);
        m_doc->PrintParagraph(QString::fromLatin1(c.first));
        m_doc->PrintParagraph(QString::fromLatin1(c.then));
        // The texts drawn at the current position, line by line, and where
        // each ends.
        std::map<int, QString> lines;
        // Follows the position as drawing would: a move sets it, and a text takes it on by its own
        // width.
        QPoint cp;
        for (const auto& r : pagerec::ParsePage(m_doc->PageText(1))) {
            if (r.tag == pagerec::Tag::Move)
                cp = QPoint(r.num(0), r.num(1));
            if (r.tag != pagerec::Tag::Text)
                continue;
            cp.rx() += m_doc->TextWidth(0, r.text);
            // One blank at the end is not counted, since it may stand past the edge. Anything more
            // reaching past it fails.
            EXPECT_LE(cp.x() - m_doc->TextWidth(0, QStringLiteral(" ")) * (r.text.endsWith(u' ') ? 1 : 0),
                m_doc->m_rcText.right)
                << r.text.toStdString();
            // Keyed by height, so pieces of one line join up, "abcdefgh" and "xy" into
            // "abcdefghxy", and the map yields the lines from top to bottom.
            lines[cp.y()] += r.text;
        }
        QStringList got;
        for (const auto& [y, text] : lines)
            got << text;
        EXPECT_EQ(got, c.lines);
    }
}

TEST_F(TextLayoutTest, ParagraphBreaksPagesAndEndsOnAColumnNarrowerThanACharacter)
{
    // Written out because SetColumn takes only whole characters. Half a character of width fits
    // nothing, so the paragraph ends only because each line takes one character all the same: five
    // lines at two a page make three pages.
    m_doc->m_rcOdd = m_doc->m_rcEven = m_doc->m_rcText
        = RECT { 600, 300, 600 + m_adv / 2, 300 + 2 * m_lh + 1 };
    ASSERT_TRUE(m_doc->BeginOutput('P'));
    m_doc->SetJust(1);
    EXPECT_EQ(m_doc->PrintParagraph(QStringLiteral("abcde")), 0);
    // One character a line, two lines a page.
    EXPECT_EQ(m_doc->m_nPageCount, 3);
}

TEST_F(TextLayoutTest, TextFilesKeepLineBreaksAndTabs)
{
    kftest::TempFolder dir;
    // Has to be in place before BeginOutput, as the path of the text file is given nowhere else.
    ServicesScope scope(SaveAs(dir.file("t.txt")));
    ASSERT_TRUE(m_doc->BeginOutput('T', true));
    m_doc->SetTab(1, 1, 1, 'L');
    m_doc->SetTab(2, 1, 2, 'H');
    m_doc->PrintText(QStringLiteral("a"), false);
    m_doc->Tab();
    m_doc->PrintText(QStringLiteral("b"), true);
    EXPECT_EQ(m_doc->PrintParagraph(QStringLiteral("two\r\nwords")), 0);
    // The paragraph before ended without a line break and left its line open, so "ends" joins
    // "words" in the file as "wordsends".
    EXPECT_EQ(m_doc->PrintParagraph(QStringLiteral("ends\n")), 1);
    // Two tabs lead to the hanging stop. After the break inside the next paragraph "y" has to
    // return there, so the file shows two tabs before it as well.
    m_doc->Tab();
    m_doc->Tab();
    EXPECT_EQ(m_doc->m_nCurTab, 2);
    EXPECT_EQ(m_doc->PrintParagraph(QStringLiteral("x\ny\n")), 1);
    // The rule fills the field in whole characters: 12 less the 5 of the label gives 7
    // underscores. The next field, three and a half wide, gives 3.
    m_doc->PrintFillIn(QStringLiteral("Name:"), 12 * m_adv, true);
    m_doc->PrintFillIn(QString(), 3 * m_adv + m_adv / 2, true);
    // Ends the output before the file is read and compared.
    m_doc->EndOutput();
    EXPECT_EQ(kftest::readFile(dir.file("t.txt")),
        QByteArray("a\tb\r\ntwo\r\nwordsends\r\n\t\tx\r\n\t\ty\r\nName:_______\r\n___\r\n"));
}

TEST_F(TextLayoutTest, AFillInThatNoLongerFitsTakesItsRuleToTheNextPage)
{
    SetColumn(40, 2);
    ASSERT_TRUE(m_doc->BeginOutput('P'));
    m_doc->SetFont(0);
    // These two lines use up page 1, so the field below has to start page 2.
    m_doc->PrintText(QStringLiteral("one"), true);
    m_doc->PrintText(QStringLiteral("two"), true);
    m_doc->PrintFillIn(QStringLiteral("Name:"), 20 * m_adv, true);
    // The rule begins after the label's 5 characters, takes the other 15 of the 20, and lies at
    // the foot of the first line. Label and rule have to change pages together.
    const QString rule = QStringLiteral("HLIN|%1|%2|%3").arg(600 + 5 * m_adv).arg(300 + m_lh).arg(15 * m_adv);
    EXPECT_FALSE(Lines(m_doc->PageText(1)).contains(rule));
    EXPECT_TRUE(Lines(m_doc->PageText(2)).contains(rule));
    EXPECT_EQ(Lines(m_doc->PageText(2)).filter(QStringLiteral("|Name:")).size(), 1);
}

TEST_F(TextLayoutTest, FillInInPagesIsALabelAndARule)
{
    SetColumn(40);
    ASSERT_TRUE(m_doc->BeginOutput('P'));
    m_doc->SetFont(0);
    m_doc->PrintFillIn(QStringLiteral("Name:"), 20 * m_adv, true);
    const int lead = m_lh - m_doc->m_Fonts[0].m_nHeight;
    // The rule is recorded before the label. It lies at the bottom of the line, at 300 plus the
    // line height, while the label starts at 300 plus the lead.
    EXPECT_EQ(Lines(m_doc->PageText(1)),
        (QStringList { "FONT|0",
            QStringLiteral("HLIN|%1|%2|%3").arg(600 + 5 * m_adv).arg(300 + m_lh).arg(15 * m_adv),
            QStringLiteral("TEXT|600|%1|Name:").arg(300 + lead), "JUST|0" }));
}

TEST_F(TextLayoutTest, AParagraphBesideAnotherColumnWrapsBeforeItsStop)
{
    SetColumn(40);
    ASSERT_TRUE(m_doc->BeginOutput('P'));
    m_doc->SetFont(0);
    // At 600 pixels to the inch, a denominator of 600 makes the numerator a count of pixels, so
    // the stop stands exactly ten characters from the left edge.
    m_doc->SetTab(1, 10 * m_adv, 600, 'L');
    m_doc->SetJust(1);
    m_doc->MoveTo(m_doc->m_x, m_doc->m_y);
    // Ten characters to the stop, one blank kept before it.
    EXPECT_EQ(m_doc->PrintParagraph(QStringLiteral("12345678 abcdefghijkl"), 1), 0);
    QStringList texts;
    for (const auto& r : pagerec::ParsePage(m_doc->PageText(1)))
        if (r.tag == pagerec::Tag::Text)
            texts << r.text;
    // Nine characters are usable: "12345678 " takes all of them, and the word of twelve is cut
    // into nine and three.
    EXPECT_EQ(texts, (QStringList { "12345678 ", "abcdefghi", "jkl" }));
    for (const QString& t : texts)
        EXPECT_LE(m_doc->TextWidth(0, t.trimmed()), 9 * m_adv) << t.toStdString();
}

TEST_F(TextLayoutTest, AOneLineCellIsCutAtItsEdgeInEveryOutput)
{
    SetColumn(40);
    ASSERT_TRUE(m_doc->BeginOutput('P'));
    m_doc->SetFont(0);
    m_doc->SetTab(1, 10 * m_adv, 600, 'L');
    m_doc->SetTab(2, 30 * m_adv, 600, 'R');
    m_doc->SetTab(3, 35 * m_adv, 600, 'L');
    // Fifty characters are more than any cell here holds, and more than the whole column, so each
    // cell has to be cut.
    const QString wide(50, u'w');
    m_doc->PrintText(wide, false, true); // stop 0: cut at stop 1
    m_doc->Tab();
    m_doc->PrintText(wide, false, true); // stop 1: cut at stop 2
    m_doc->Tab();
    m_doc->PrintText(wide, false, true); // right-aligned at stop 2: back to stop 1
    m_doc->Tab();
    m_doc->PrintText(wide, true, true); // the last: cut at the right edge
    // Both kinds are gathered, because a left-aligned cell is recorded with its clip edges, and a
    // right-aligned one as plain text that is already shortened.
    std::vector<pagerec::PageRecord> cells;
    for (const auto& r : pagerec::ParsePage(m_doc->PageText(1)))
        if (r.tag == pagerec::Tag::ClipText || r.tag == pagerec::Tag::Text)
            cells.push_back(r);
    ASSERT_EQ(cells.size(), 4U);
    EXPECT_EQ(cells[0].tag, pagerec::Tag::ClipText);
    EXPECT_EQ(cells[0].num(0), 600);
    EXPECT_EQ(cells[0].num(2), 600 + 10 * m_adv);
    EXPECT_EQ(cells[1].num(0), 600 + 10 * m_adv);
    EXPECT_EQ(cells[1].num(2), 600 + 30 * m_adv);
    // From stop 2 at 30 characters back to stop 1 at 10 there is room for 20, so the text itself
    // is cut to 20 characters.
    EXPECT_EQ(cells[2].tag, pagerec::Tag::Text);
    EXPECT_EQ(cells[2].text, QString(20, u'w'));
    EXPECT_EQ(cells[3].num(0), 600 + 35 * m_adv);
    EXPECT_EQ(cells[3].num(2), 600 + 40 * m_adv);
    m_doc->EndOutput();

    // The text file carries the cells as the page cuts them.
    kftest::TempFolder dir;
    ServicesScope scope(SaveAs(dir.file("t.txt")));
    ASSERT_TRUE(m_doc->BeginOutput('T', true));
    // Set again after the new BeginOutput, so the cells of the text file do not depend on stops
    // left from the pages.
    m_doc->SetTab(1, 10 * m_adv, 600, 'L');
    m_doc->SetTab(2, 30 * m_adv, 600, 'R');
    m_doc->SetTab(3, 35 * m_adv, 600, 'L');
    m_doc->PrintText(wide, false, true);
    m_doc->Tab();
    m_doc->PrintText(wide, false, true);
    m_doc->Tab();
    m_doc->PrintText(wide, false, true);
    m_doc->Tab();
    m_doc->PrintText(wide, true, true);
    m_doc->EndOutput();
    // The widths are the distances between the edges: 10 to stop 1, 20 to stop 2, 20 back from it,
    // and 5 from stop 3 to the right edge at 40.
    EXPECT_EQ(kftest::readFile(dir.file("t.txt")),
        QByteArray(10, 'w') + '\t' + QByteArray(20, 'w') + '\t' + QByteArray(20, 'w') + '\t'
            + QByteArray(5, 'w') + "\r\n");
}

TEST_F(TextLayoutTest, AFillInLabelWiderThanItsFieldIsCutThereWithoutALine)
{
    SetColumn(40);
    ASSERT_TRUE(m_doc->BeginOutput('P'));
    m_doc->SetFont(0);
    // The label has 13 characters and the field 6, so "A long" fills it exactly and leaves no
    // width for a rule.
    m_doc->PrintFillIn(QStringLiteral("A long label:"), 6 * m_adv, true);
    const auto records = pagerec::ParsePage(m_doc->PageText(1));
    for (const auto& r : records)
        if (r.tag == pagerec::Tag::HLine)
            ADD_FAILURE() << "a line of length " << r.num(2);
    // Without this flag, a page with no text record at all would pass the loop below.
    bool label = false;
    for (const auto& r : records)
        if (r.tag == pagerec::Tag::Text) {
            EXPECT_EQ(r.text, QStringLiteral("A long"));
            label = true;
        }
    EXPECT_TRUE(label);
}

TEST_F(TextLayoutTest, AWrappedLineBreaksAtTheRightEdgeOnThePagesOnly)
{
    SetColumn(10);
    ASSERT_TRUE(m_doc->BeginOutput('P'));
    m_doc->SetFont(0);
    // Starts four characters in, as after earlier text, which leaves six on the first line. "one
    // two" would need seven, so "two" moves on.
    m_doc->m_x += 4 * m_adv;
    m_doc->PrintWrapped(QStringLiteral("one two three four"));
    QStringList placed;
    // The position is turned back into a column number, which makes "4:one " a text starting four
    // characters from the left edge.
    for (const auto& r : pagerec::ParsePage(m_doc->PageText(1)))
        if (r.tag == pagerec::Tag::Text)
            placed << QStringLiteral("%1:%2").arg((r.num(0) - 600) / m_adv).arg(r.text);
    EXPECT_EQ(placed, (QStringList { "4:one ", "0:two three ", "0:four" }));
    // PrintWrapped ends its line, so the position is back at the left edge.
    EXPECT_EQ(m_doc->m_x, 600);
    m_doc->EndOutput();

    kftest::TempFolder dir;
    ServicesScope scope(SaveAs(dir.file("w.txt")));
    ASSERT_TRUE(m_doc->BeginOutput('T', true));
    m_doc->PrintWrapped(QStringLiteral("one two three four"));
    m_doc->EndOutput();
    // The same text stays on one line here, although the column is still ten characters wide.
    EXPECT_EQ(kftest::readFile(dir.file("w.txt")), QByteArray("one two three four\r\n"));
}

TEST_F(TextLayoutTest, ALineWiderThanItsRoomGetsASmallerCopyOfItsFont)
{
    SetColumn(40);
    const QString text(60, u'x');
    const int room = 40 * m_adv;
    // A text that already fits gets the slot it came with, so the caller goes on using slot 0.
    EXPECT_EQ(m_doc->FitSlot(0, 3, QStringLiteral("short"), room), 0);
    const int slot = m_doc->FitSlot(0, 3, text, room);
    EXPECT_EQ(slot, 3);
    // The smaller size goes into slot 3 only; the font it was copied from keeps its 12 points.
    EXPECT_EQ(m_doc->m_Fonts[0].m_Spec.PointSize, 12);
    EXPECT_LE(m_doc->TextWidth(3, text), room);
    // The largest size that fits: a point more would not.
    const int points = m_doc->m_Fonts[3].m_Spec.PointSize;
    // Sixty characters in the room of forty call for about two thirds of 12 points, which is 8;
    // the bound leaves a point for the rounding of widths.
    EXPECT_GE(points, 7);
    // Slot 4 takes the fitted font one point larger, to show that FitSlot did not stop at a
    // smaller size than needed.
    m_doc->m_Fonts[4].m_Spec = m_doc->m_Fonts[3].m_Spec;
    m_doc->m_Fonts[4].m_Spec.PointSize = points + 1;
    EXPECT_GT(m_doc->TextWidth(4, text), room);
    // Nothing fits in no room: one point is the least.
    EXPECT_EQ(m_doc->FitSlot(0, 5, text, 0), 5);
    EXPECT_EQ(m_doc->m_Fonts[5].m_Spec.PointSize, 1);
}
