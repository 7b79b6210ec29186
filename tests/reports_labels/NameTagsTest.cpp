#include "LabelTestSupport.h"

#include "reports/BoxStyleProfile.h"
#include "reports/NameTagsReport.h"
#include "store/StoreGlobals.h"

#include <QImage>
#include <QPainter>

namespace {

using pagerec::Tag;

class NameTagsTest : public LabelTest {
protected:
    std::unique_ptr<CPrintDoc> Build(bool expected = true)
    {
        auto doc = Doc();
        doc->SetupPage(QString::fromLatin1(CNameTagsReport::kSection));
        CNameTagsReport report;
        EXPECT_EQ(report.Build(doc.get()), expected);
        return doc;
    }
    // The y of the name in a cell whose top is top: the name and the city
    // line centred together.
    static int NameY(CPrintDoc& doc, int top, int cellHeight = 600)
    {
        return top
            + std::max(0, (cellHeight - doc.m_Fonts[0].m_nLineHeight - doc.m_Fonts[1].m_nLineHeight) / 2);
    }
    static int CentredX(CPrintDoc& doc, int slot, int cellLeft, const QString& text, int cellWidth = 1578)
    {
        return cellLeft + cellWidth / 2 - doc.TextWidth(slot, text) / 2;
    }
};

TEST_F(NameTagsTest, NameAndCityCentredInTheBadge)
{
    const long adams = AddFamily({ "Adams", "", "", "Springfield", "IL", "62701" });
    AddPerson(adams, { "Ann", "Adams" });
    AddPerson(adams, { "Al", "Adams" });
    auto doc = Build();
    EXPECT_TRUE(doc->m_szTitle.isEmpty());
    EXPECT_EQ(doc->m_Layout, PAGELAYOUT::Zero());
    const QString page = doc->PageText(1);
    EXPECT_EQ(Records(page, Tag::PreviewRect).size(), 30U);
    const auto texts = Records(page, Tag::Text);
    ASSERT_EQ(texts.size(), 4U);
    EXPECT_EQ(texts[0].text, QStringLiteral("Al Adams"));
    EXPECT_EQ(texts[1].text, QStringLiteral("Springfield, IL"));
    EXPECT_EQ(texts[2].text, QStringLiteral("Ann Adams"));
    const int y = NameY(*doc, 150);
    EXPECT_EQ(texts[0].num(0), CentredX(*doc, 0, -36, texts[0].text));
    EXPECT_EQ(texts[0].num(1), y);
    EXPECT_EQ(texts[1].num(0), CentredX(*doc, 1, -36, texts[1].text));
    EXPECT_EQ(texts[1].num(1), y + doc->m_Fonts[0].m_nLineHeight);
    EXPECT_EQ(texts[2].num(0), CentredX(*doc, 0, 1614, texts[2].text));
    // The name font as stored (bold by default), the city line regular and
    // three points smaller.
    EXPECT_EQ(doc->m_Fonts[0].m_Spec.Bold, 1);
    EXPECT_EQ(doc->m_Fonts[0].m_Spec.PointSize, 14);
    EXPECT_EQ(doc->m_Fonts[1].m_Spec.Bold, 0);
    EXPECT_EQ(doc->m_Fonts[1].m_Spec.PointSize, 11);
    EXPECT_EQ(m_waitSteps, QStringList(2, QStringLiteral("Page 1")));
    EXPECT_TRUE(m_bWaitClosed);
}

TEST_F(NameTagsTest, FontSlotsFollowTheStoredFont)
{
    AddPerson(0, { "Ann", "Adams" });
    WriteSettings("[NameTags]\r\nFaceName=Liberation Sans\r\nPointSize=20\r\nBold=0\r\nItalics=1\r\n");
    auto doc = Build();
    for (int slot = 0; slot < 2; ++slot) {
        const FONTSPEC& spec = doc->m_Fonts[static_cast<size_t>(slot)].m_Spec;
        EXPECT_EQ(spec.FaceName, QStringLiteral("Liberation Sans"));
        EXPECT_EQ(spec.Bold, 0);
        EXPECT_EQ(spec.Italics, 1);
        EXPECT_EQ(spec.PointSize, slot == 0 ? 20 : 17);
    }
}

TEST_F(NameTagsTest, CityLineFromThePersonsFamily)
{
    const long state = AddFamily({ "Baker", "", "", "", "OR" });
    const long none = AddFamily({ "Carter", "" });
    const long city = AddFamily({ "Diaz", "", "", "Austin", "" });
    AddPerson(state, { "Bo", "Baker" });
    AddPerson(none, { "Cy", "Carter" });
    AddPerson(city, { "Di", "Diaz" });
    AddPerson(999, { "Ed", "Evans" }); // a family that is not there
    AddPerson(0, { "Flo", "Fox" });
    for (int include : { 1, 0 }) {
        SCOPED_TRACE(include);
        WriteSettings(QByteArray("[NameTags]\r\nIncludeCity=") + QByteArray::number(include) + "\r\n");
        auto doc = Build();
        QStringList shown;
        const auto texts = Records(doc->PageText(1), Tag::Text);
        for (const auto& t : texts)
            shown << t.text;
        if (include) {
            // Neither city nor state: an empty line is still placed.
            EXPECT_EQ(shown,
                QStringList(
                    { "Bo Baker", "OR", "Cy Carter", "", "Di Diaz", "Austin", "Ed Evans", "Flo Fox" }));
        } else {
            EXPECT_EQ(shown, QStringList({ "Bo Baker", "Cy Carter", "Di Diaz", "Ed Evans", "Flo Fox" }));
        }
        // The name stays where two lines would be centred.
        EXPECT_EQ(texts[0].num(1), NameY(*doc, 150));
    }
}

TEST_F(NameTagsTest, BorderOfTheProfilesStyleEndsAnEighthInchInsideTheCell)
{
    AddPerson(0, { "Ann", "Adams" });
    // Cell 0 is -36,150 .. 1542,750; an eighth of an inch is 75 pixels and
    // the print engine's offset unit a sixteenth, 37.
    const struct {
        const char* profile;
        bool border;
        const char* rect;
        int style, shadow;
    } cases[] = {
        { "", true, "76,262,1392,600", 3, 1 },
        { "[BoxStyle]\r\nStyle=0\r\n", false, "", 0, 0 },
        { "[BoxStyle]\r\nStyle=1\r\nShadow=0\r\n", true, "39,225,1467,675", 1, 0 },
        { "[BoxStyle]\r\nStyle=1\r\nShadow=1\r\n", true, "39,225,1430,638", 1, 1 },
        { "[BoxStyle]\r\nStyle=2\r\nShadow=0\r\n", true, "76,262,1430,638", 2, 0 },
        { "[BoxStyle]\r\nStyle=3\r\nShadow=0\r\n", true, "76,262,1430,638", 3, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        WriteProfile(c.profile);
        auto doc = Build();
        const QString page = doc->PageText(1);
        const auto borders = Records(page, Tag::Border);
        const auto texts = Records(page, Tag::Text);
        ASSERT_EQ(texts.size(), 1U); // no family: no city line
        // The name is centred whatever the border.
        EXPECT_EQ(texts[0].num(0), CentredX(*doc, 0, -36, texts[0].text));
        if (!c.border) {
            EXPECT_TRUE(borders.empty());
            continue;
        }
        ASSERT_EQ(borders.size(), 1U);
        EXPECT_EQ(Box(borders[0]), QString::fromLatin1(c.rect));
        EXPECT_EQ(borders[0].num(4), c.style);
        EXPECT_EQ(borders[0].num(5), 37);
        EXPECT_EQ(borders[0].num(6), 37);
        EXPECT_EQ(borders[0].num(7), c.shadow);
        EXPECT_EQ(static_cast<COLORREF>(borders[0].num(8)), RGB(255, 255, 255));
        EXPECT_EQ(static_cast<COLORREF>(borders[0].num(9)), RGB(192, 192, 192));
    }
}

// The badge drawn as it goes to paper and as the preview shows it: the
// border in its colours, the name inside it, the cell guides on screen
// only.
TEST_F(NameTagsTest, PrintedBadgeHasItsBorderAndNoGuides)
{
    AddPerson(0, { "Ann", "Adams" });
    WriteProfile("[BoxStyle]\r\nStyle=1\r\nShadow=0\r\nBoxRed=255\r\nBoxGreen=255\r\nBoxBlue=0\r\n");
    auto doc = Build();
    const auto render = [&doc](bool printing) {
        QImage image(1700, 900, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        doc->RenderPage(
            painter, printing ? doc->PaperTarget() : doc->ScreenTarget(1, 1, QPoint(), 600, 600, &image), 1);
        return image;
    };
    const auto rgb = [](const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
    for (bool printing : { true, false }) {
        SCOPED_TRACE(printing);
        const QImage image = render(printing);
        // The border 39,225 .. 1467,675 (the page records' outlines take
        // in both edges): outline black, filled yellow.
        EXPECT_EQ(rgb(image, 39, 400), 0u);
        EXPECT_EQ(rgb(image, 1467, 400), 0u);
        EXPECT_EQ(rgb(image, 700, 675), 0u);
        EXPECT_EQ(rgb(image, 700, 225), 0u);
        EXPECT_EQ(rgb(image, 100, 250), qRgb(255, 255, 0) & 0xFFFFFFu);
        EXPECT_EQ(rgb(image, 1468, 400), 0xFFFFFFu);
        // The name is drawn inside.
        int dark = 0;
        for (int y = 225; y < 675; ++y)
            for (int x = 400; x < 1100; ++x)
                if (qGray(image.pixel(x, y)) < 100)
                    ++dark;
        EXPECT_GT(dark, 100);
        // The guide on the cell's top edge, above the border.
        EXPECT_EQ(rgb(image, 800, 150), printing ? 0xFFFFFFu : (qRgb(224, 224, 224) & 0xFFFFFFu));
    }
}

TEST_F(NameTagsTest, BoxStyleProfileKeys)
{
    BOXSTYLE style;
    style.dx = 7;
    style.dy = 9;
    LoadBoxStyle(&style);
    EXPECT_EQ(style.nStyle, 3);
    EXPECT_TRUE(style.bShadow);
    EXPECT_EQ(style.crFill, RGB(255, 255, 255));
    EXPECT_EQ(style.crShadow, RGB(192, 192, 192));

    WriteProfile("[BoxStyle]\r\nStyle=2\r\nShadow=0\r\nBoxRed=300\r\nBoxGreen=16\r\nBoxBlue=-1\r\n"
                 "ShadowRed=1\r\nShadowGreen=2\r\nShadowBlue=3\r\n");
    LoadBoxStyle(&style);
    EXPECT_EQ(style.nStyle, 2);
    EXPECT_FALSE(style.bShadow);
    // Each component keeps its low eight bits.
    EXPECT_EQ(style.crFill, RGB(300 & 0xFF, 16, 0xFF));
    EXPECT_EQ(style.crShadow, RGB(1, 2, 3));
    // The offsets belong to whoever draws.
    EXPECT_EQ(style.dx, 7);
    EXPECT_EQ(style.dy, 9);

    style.nStyle = 1;
    style.bShadow = true;
    style.crFill = RGB(10, 20, 30);
    style.crShadow = RGB(40, 50, 60);
    WriteProfile("[Options]\r\nMaxOnStart=0\r\n");
    ASSERT_TRUE(SaveBoxStyle(style));
    EXPECT_EQ(kftest::readFile(ProfilePath()),
        QByteArray("[Options]\r\nMaxOnStart=0\r\n\r\n[BoxStyle]\r\nStyle=1\r\nShadow=1\r\nBoxRed="
                   "10\r\nBoxGreen=20\r\n"
                   "BoxBlue=30\r\nShadowRed=40\r\nShadowGreen=50\r\nShadowBlue=60\r\n"));
    BOXSTYLE back;
    LoadBoxStyle(&back);
    EXPECT_EQ(back.nStyle, 1);
    EXPECT_EQ(back.crFill, style.crFill);
    EXPECT_EQ(back.crShadow, style.crShadow);
    // A null record is left alone.
    LoadBoxStyle(nullptr);

    // Without a user data folder there is no profile: the defaults, and
    // nothing can be stored.
    const QString userDir = g_szUserDataDir;
    g_szUserDataDir.clear();
    BOXSTYLE none;
    none.nStyle = 1;
    LoadBoxStyle(&none);
    EXPECT_EQ(none.nStyle, 3);
    EXPECT_FALSE(SaveBoxStyle(style));
    g_szUserDataDir = userDir;
}

TEST_F(NameTagsTest, ANameWiderThanTheBadgeIsSetSmallerInsideItsBorderNeverCut)
{
    const long f = AddFamily(
        { "Adams", "", "", "Freiburg im Breisgau und Umgebung am Oberrhein", "Baden-Wuerttemberg" });
    AddPerson(f, { "Maximiliana Bartholomea Wolfeschlegelsteinhausen", "Featherstonehaugh-Cholmondeley" });
    AddPerson(0, { "Zed", "Zulu" });
    auto doc = Build();
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(QLatin1Char('\n')).toStdString();
    const QString page = doc->PageText(1);
    EXPECT_TRUE(Records(page, Tag::ClipText).empty());
    // The first cell runs from -36 to 1542 and 150 to 750; its border (the
    // profile's indented corners with a shadow) from 76 to 1392 and 262 to
    // 600, the text a sixteenth of an inch inside its sides.
    QStringList first;
    int slot = 0;
    for (const auto& r : pagerec::ParsePage(page)) {
        if (r.tag == Tag::Font)
            slot = r.num(0);
        if (r.tag != Tag::Text || r.num(1) >= 750)
            continue;
        SCOPED_TRACE(r.text.toStdString());
        if (r.text == QStringLiteral("Zed Zulu")) {
            // A name that fits stays centred in its own cell, at the
            // report's size.
            EXPECT_EQ(r.num(0), CentredX(*doc, 0, 1614, r.text));
            EXPECT_EQ(slot, 0);
            continue;
        }
        first << r.text;
        EXPECT_GE(r.num(0), 76 + 37);
        EXPECT_LE(r.num(0) + doc->TextWidth(slot, r.text), 1392 - 37);
        EXPECT_GE(r.num(1), 262);
        EXPECT_LE(r.num(1) + doc->m_Fonts[static_cast<size_t>(slot)].m_nLineHeight, 600);
        EXPECT_LT(doc->m_Fonts[static_cast<size_t>(slot)].m_Spec.PointSize, 14);
        EXPECT_GE(doc->m_Fonts[static_cast<size_t>(slot)].m_Spec.PointSize, 6);
    }
    // Every word of the name and the city is printed whole.
    const QStringList words = first.join(QLatin1Char(' ')).split(QLatin1Char(' '));
    for (const char* word : { "Maximiliana", "Wolfeschlegelsteinhausen", "Featherstonehaugh-Cholmondeley",
             "Freiburg", "Breisgau", "Baden-Wuerttemberg" })
        EXPECT_TRUE(words.contains(QLatin1String(word))) << word << "\n"
                                                         << first.join(QLatin1Char('\n')).toStdString();
}

TEST_F(NameTagsTest, ATinyFontKeepsACityFontAndASmallCellGetsNoInvertedBorder)
{
    const long f = AddFamily({ "Adams", "", "", "Springfield", "IL" });
    AddPerson(f, { "Ann", "Adams" });
    // A badge a fifth of an inch square leaves no room for a border an
    // eighth of an inch inside it.
    WriteSettings("[NameTags]\r\nPointSize=2\r\nNumCols=3\r\nNumRows=10\r\nSizeX=20\r\nSizeY=20\r\n"
                  "PitchX=275\r\nPitchY=100\r\nMarginsX=19\r\nMarginsY=50\r\n");
    auto doc = Build();
    EXPECT_EQ(doc->m_Fonts[1].m_Spec.PointSize, 1);
    EXPECT_GT(doc->m_Fonts[1].m_nLineHeight, 0);
    EXPECT_TRUE(Records(doc->PageText(1), Tag::Border).empty());
}

TEST_F(NameTagsTest, SelectedPeopleOnlyAndCancelledSelection)
{
    const long f = AddFamily({ "Adams", "" });
    const long ann = AddPerson(f, { "Ann", "Adams" });
    AddPerson(f, { "Al", "Adams" });
    const long bo = AddPerson(f, { "Bo", "Baker" });
    WriteSettings("[NameTags]\r\nFilter=1\r\nIncludeCity=0\r\n");
    AnswerPersons(std::vector<long> { bo, ann });
    {
        auto doc = Build();
        QStringList names;
        for (const auto& t : Records(doc->PageText(1), Tag::Text))
            names << t.text;
        EXPECT_EQ(names, QStringList({ "Ann Adams", "Bo Baker" }));
        EXPECT_EQ(m_prompts, QStringList({ QStringLiteral("Select people to print nametags for") }));
        EXPECT_TRUE(MarkFiles().isEmpty());
    }
    AnswerPersons(std::nullopt);
    m_waitSteps.clear();
    auto doc = Build(false);
    EXPECT_TRUE(NothingBuilt(*doc));
}

TEST_F(NameTagsTest, BadgeSheetFromTheSectionOverflowsOntoANewSheet)
{
    for (const char* given : { "A", "B", "C", "D", "E", "F", "G", "H", "I" })
        AddPerson(0, { given, "Zed" });
    // 3 3/8 x 2 1/3 in badges, 2 x 4, from the last badge of the sheet.
    WriteSettings("[NameTags]\r\nNumCols=2\r\nNumRows=4\r\nSizeX=338\r\nSizeY=233\r\nPitchX=338\r\n"
                  "PitchY=233\r\nMarginsX=87\r\nMarginsY=84\r\nStartRow=4\r\nStartCol=2\r\n");
    WriteProfile("[BoxStyle]\r\nStyle=0\r\n");
    auto doc = Build();
    ASSERT_EQ(doc->m_nPageCount, 2);
    const auto first = Records(doc->PageText(1), Tag::Text);
    ASSERT_EQ(first.size(), 1U);
    EXPECT_EQ(first[0].text, QStringLiteral("A Zed"));
    // Cell 7: 2400,4548 .. 4428,5946.
    EXPECT_EQ(first[0].num(0), CentredX(*doc, 0, 2400, first[0].text, 2028));
    EXPECT_EQ(first[0].num(1), NameY(*doc, 4548, 1398));
    const auto second = Records(doc->PageText(2), Tag::Text);
    ASSERT_EQ(second.size(), 8U);
    EXPECT_EQ(second[0].text, QStringLiteral("B Zed"));
    EXPECT_EQ(second[0].num(1), NameY(*doc, 354, 1398));
    EXPECT_EQ(Records(doc->PageText(2), Tag::PreviewRect).size(), 8U);
}

TEST_F(NameTagsTest, ALayoutWithoutCellsIsRefused)
{
    AddPerson(0, { "Ann", "Adams" });
    WriteSettings("[NameTags]\r\nNumRows=0\r\n");
    auto doc = Build(false);
    EXPECT_EQ(m_messages, QStringList({ QString::fromLatin1(CNameTagsReport::kNoCells) }));
    EXPECT_FALSE(doc->m_PageStore.IsOpen());
    EXPECT_TRUE(m_waitSteps.isEmpty());
}

} // namespace
