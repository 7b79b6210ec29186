/*
 * Builds the thank-you letter from written settings and contact records and checks what comes out,
 * once as the lines of a text file and otherwise as the page records of a print document. Each
 * test first stores contacts or settings, then runs the report through TextLetter, Pages or a
 * direct Build, because the build reads what was stored before it. The page tests compare
 * positions with the document's own text rectangle and font metrics, so the expected places follow
 * from the layout. The date is held at one day for the whole fixture.
 */
#include "LetterTestSupport.h"

#include "reports/ThankYouReport.h"
#include "util/DateTime.h"

namespace {

class ThankYouTest : public LetterTest {
protected:
    QStringList TextLetter()
    {
        return BuildText(std::make_unique<CThankYouReport>(), QStringLiteral("thanks.txt"));
    }
    std::unique_ptr<CPrintDoc> Pages()
    {
        return BuildPages(std::make_unique<CThankYouReport>(), CThankYouReport::kSection);
    }

    // Lives as long as the fixture, so "July 20, 2027" in the expected texts holds on whatever day
    // the tests run.
    ScopedToday m_today { QDate(2027, 7, 20) };
};

// Carries no PrintTo, so a test can append one. It ends with a line break, and an appended key
// therefore still falls into the [ThankYou] section. The four tildes in the body come out as a
// paragraph break with one empty line.
const QByteArray kLetter
    = "[ThankYou]\r\nName=Ann\r\nBody=Thank you for the games.~~~~See you "
      "next year.\r\nSalutation=Sincerely,\r\nSignature=Bo Smith\r\nTitle=Reunion chairman\r\n";

TEST_F(ThankYouTest, TheWholeLetterInATextFile)
{
    SetContacts(
        QStringLiteral("Smith Family Reunion"), QString(), QStringLiteral("12 Elm St\r\nSpringfield"));
    WriteSettings(kLetter + "PrintTo=2\r\n");
    // The contacts' title does not reach the first line: that line starts with " - " because
    // nothing stands before the dash.
    EXPECT_EQ(TextLetter(),
        QStringList({ " - July 20, 2027", QString(79, QLatin1Char('-')), "Smith Family Reunion", "12 Elm St",
            "Springfield", "", "July 20, 2027", "", "Dear Ann,", "",
            // The blank line between the body's paragraphs stays.
            "Thank you for the games.", "", "See you next year.", "", "Sincerely,",
            // Four empty lines for the signature.
            "", "", "", "", "Bo Smith", "Reunion chairman" }));
    EXPECT_TRUE(m_bWaitClosed);
    // The letter closes the wait window but reports no page steps.
    EXPECT_TRUE(m_waitSteps.isEmpty());
}

TEST_F(ThankYouTest, MissingLetterheadPartsAndAnEmptyName)
{
    const struct {
        const char* name;
        QString title;
        QString address;
        QByteArray settings;
        QStringList head; // the lines before the date's blank line
    } cases[] = {
        { "no return address wanted", "Reunion", "1 Main St", "ReturnAddress=0\r\n", { "Reunion" } },
        { "no title", "", "1 Main St", "", { "1 Main St" } },
        { "nothing", "", "", "", {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetContacts(c.title, QString(), c.address);
        WriteSettings("[ThankYou]\r\nPrintTo=2\r\n" + c.settings);
        const QStringList lines = TextLetter();
        EXPECT_EQ(lines.mid(2, c.head.size() + 3), c.head + QStringList({ "", "July 20, 2027", "" }));
        // An empty name: "Dear " right before the comma.
        EXPECT_EQ(lines.value(2 + c.head.size() + 3), QStringLiteral("Dear ,"));
    }
}

TEST_F(ThankYouTest, WithALogoTheLetterheadStandsBesideItAndTheDateBelowIt)
{
    SetContacts(QStringLiteral("Smith Family Reunion"), Picture(QStringLiteral("logo.png"), 200, 100),
        QStringLiteral("12 Elm St\r\nSpringfield"));
    WriteSettings(kLetter);
    auto doc = Pages();
    const QString page = doc->PageText(1);
    const RECT text = doc->m_rcText;
    // The picture is fitted into the square of an inch and a half in the
    // text's top left corner: 900 by 450 pixels at 600 dpi.
    const auto photos = Records(page, pagerec::Tag::Photo);
    ASSERT_EQ(photos.size(), 1u);
    EXPECT_EQ(
        photos[0].n, std::vector<int>({ text.left, text.top, text.left + 900, text.top + 450, 0, 0, 0 }));

    const auto placed = Placed(page);
    // The letterhead's left edge is the picture's right edge plus two average characters of the
    // body font in slot 1. The title is drawn with slot 0, yet it is indented by the same measure.
    const int beside = text.left + 900 + 2 * doc->m_Fonts[1].m_nAveCharWidth;
    const int line = doc->m_Fonts[1].m_nLineHeight;
    const auto title = Find(placed, QStringLiteral("Smith Family Reunion"));
    const auto street = Find(placed, QStringLiteral("12 Elm St"));
    const auto town = Find(placed, QStringLiteral("Springfield"));
    // The lookups may find nothing, so they are checked here before the lines below dereference
    // them.
    ASSERT_TRUE(title && street && town);
    EXPECT_EQ(title->slot, 0);
    EXPECT_EQ(title->y, text.top);
    for (const PlacedText* p : { &*title, &*street, &*town })
        EXPECT_EQ(p->x, beside) << p->text.toStdString();
    EXPECT_EQ(street->slot, 1);
    EXPECT_EQ(town->y, street->y + line);

    // The date at the normal left edge, one line below the lower of the
    // logo and the letterhead.
    const auto date = Find(placed, QStringLiteral("July 20, 2027"));
    ASSERT_TRUE(date);
    EXPECT_EQ(date->x, text.left);
    const int below = std::max(text.top + 450, town->y + line);
    // Accepts a gap of at least one full line and less than two. With the address ending above the
    // picture's bottom, the picture decides where the gap starts; otherwise the last address line
    // does.
    EXPECT_GE(date->y, below + line);
    EXPECT_LT(date->y, below + 2 * line);
    const auto dear = Find(placed, QStringLiteral("Dear Ann,"));
    ASSERT_TRUE(dear);
    EXPECT_EQ(dear->x, text.left);
    // Two line heights from the date to the greeting leave one empty line between them.
    EXPECT_EQ(dear->y, date->y + 2 * line);
}

TEST_F(ThankYouTest, AReturnAddressWithoutATitleAlsoStandsBesideTheLogo)
{
    SetContacts(
        QString(), Picture(QStringLiteral("logo.png"), 100, 100), QStringLiteral("12 Elm St\r\nSpringfield"));
    WriteSettings("[ThankYou]\r\n");
    auto doc = Pages();
    const auto placed = Placed(doc->PageText(1));
    // A 100 by 100 picture fills the whole square, so it is 900 pixels wide like the 2:1 picture
    // and the indent is the same.
    const int beside = doc->m_rcText.left + 900 + 2 * doc->m_Fonts[1].m_nAveCharWidth;
    for (const char* text : { "12 Elm St", "Springfield" }) {
        const auto p = Find(placed, QString::fromLatin1(text));
        ASSERT_TRUE(p) << text;
        EXPECT_EQ(p->x, beside) << text;
    }
}

TEST_F(ThankYouTest, WithoutALogoPathOrWithTheLogoOffTheLetterheadStartsAtTheLeftEdge)
{
    // The first round has no picture path; the second has a picture on disk but switches it off
    // with IncludeLogo=0. Both must leave no photo record and no indent.
    for (const bool logoOff : { false, true }) {
        SCOPED_TRACE(logoOff);
        SetContacts(QStringLiteral("Reunion"),
            logoOff ? Picture(QStringLiteral("logo.png"), 100, 100) : QString(), QStringLiteral("1 Main St"));
        WriteSettings(logoOff ? "[ThankYou]\r\nIncludeLogo=0\r\n" : "[ThankYou]\r\n");
        auto doc = Pages();
        const QString page = doc->PageText(1);
        EXPECT_TRUE(Records(page, pagerec::Tag::Photo).empty());
        const auto placed = Placed(page);
        const RECT text = doc->m_rcText;
        const int line = doc->m_Fonts[1].m_nLineHeight;
        const auto title = Find(placed, QStringLiteral("Reunion"));
        const auto street = Find(placed, QStringLiteral("1 Main St"));
        const auto date = Find(placed, QStringLiteral("July 20, 2027"));
        ASSERT_TRUE(title && street && date);
        EXPECT_EQ(title->x, text.left);
        EXPECT_EQ(title->y, text.top);
        EXPECT_EQ(street->x, text.left);
        // The step below the title is the title font's line height, while the steps after it use
        // the body font's.
        EXPECT_EQ(street->y, text.top + doc->m_Fonts[0].m_nLineHeight);
        // One blank line, then the date.
        EXPECT_EQ(date->y, street->y + 2 * line);
    }
}

TEST_F(ThankYouTest, ALongBodyWrapsAndGoesOnToTheNextPage)
{
    QStringList words;
    for (int i = 0; i < 500; ++i)
        words << QStringLiteral("thanks%1").arg(i % 10);
    const QString body = words.join(QLatin1Char(' '));
    // The same 500 words stand on both sides of the paragraph mark, so a lost or doubled paragraph
    // shows up in the joined text below.
    WriteSettings("[ThankYou]\r\nFaceName=Liberation Mono\r\nPitchFamily=49\r\nSignature=Bo\r\nBody="
        + body.toLatin1() + "~~~~" + body.toLatin1() + "\r\n");
    auto doc = Pages();
    ASSERT_GE(doc->m_nPageCount, 2);
    const RECT text = doc->m_rcText;
    QString joined;
    for (int n = 1; n <= doc->m_nPageCount; ++n)
        for (const PlacedText& p : Placed(doc->PageText(n))) {
            EXPECT_GE(p.y, text.top);
            EXPECT_LT(p.y, text.bottom);
            // The text is trimmed before measuring because a wrapped line keeps its last blank,
            // which may reach past the edge.
            EXPECT_LE(doc->TextWidth(p.slot, p.text.trimmed()), text.width());
            if (p.text.startsWith(QStringLiteral("thanks"))) {
                EXPECT_EQ(p.x, text.left);
                // Wrapped lines keep their trailing blanks, so plain joining restores the body. No
                // separator stands between the paragraphs: the first ends with "thanks9" and the
                // second's "thanks0" follows directly.
                joined += p.text;
            }
        }
    // Every word once, in order, the two paragraphs one after the other.
    EXPECT_EQ(joined, body + body);
    EXPECT_TRUE(Shown(doc->PageText(doc->m_nPageCount)).contains(QStringLiteral("Bo")));
}

TEST_F(ThankYouTest, ACancelledFileDialogBuildsNothing)
{
    WriteSettings("[ThankYou]\r\nPrintTo=1\r\n");
    // An empty save name stands for the file dialog being cancelled, and Build must then return
    // false.
    m_saveAs.clear();
    auto doc = Doc();
    CThankYouReport report;
    EXPECT_FALSE(report.Build(doc.get()));
    // The document goes first, so the checks below also cover whatever its end might open.
    doc.reset();
    EXPECT_TRUE(m_opened.isEmpty());
    EXPECT_FALSE(m_bWaitClosed);
}

} // namespace
