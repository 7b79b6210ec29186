/*
 * Checks page settings on their way from the INI file to the page rectangles that text is laid out
 * in. A layout is read or set by hand, SetupPage checks it against the paper, and ComputePageRects
 * turns margins, printing offset and header and footer heights into one rectangle for odd and one
 * for even pages. Margins are in hundredths of an inch and rectangles in printer units, counted
 * from the corner of the printable area, so at 600 dpi a margin of 50 is 300 units.
 */
#include "PrintTestSupport.h"
#include "TestSupport.h"

#include "store/StoreGlobals.h"
#include "util/CIniFile.h"
#include "util/DateTime.h"

#include <QDate>
#include <QFile>
#include <gtest/gtest.h>

#include <climits>

using namespace printtest;

namespace {

class PageLayoutTest : public ::testing::Test {
protected:
    PrivateTempFolder m_temp;
};

// A layout without header and footer, so that the rectangles depend on margins and offset alone.
PAGELAYOUT NoHeaderFooter()
{
    PAGELAYOUT l;
    l.PrintHeader = 0;
    l.PrintFooter = 0;
    return l;
}

} // namespace

TEST_F(PageLayoutTest, MissingSectionGivesTheDefaults)
{
    kftest::TempFolder dir;
    PAGELAYOUT layout;
    ReadPageLayout(layout, dir.file("NONE.INI"), QStringLiteral("Report"));
    EXPECT_EQ(layout, PAGELAYOUT());
    EXPECT_EQ(layout.LeftMargin, 100);
    EXPECT_EQ(layout.TopMargin, 50);
    EXPECT_EQ(layout.HeaderLeft, QStringLiteral("&[Auto]"));
    EXPECT_EQ(layout.HeaderRight, QStringLiteral("&[Date]"));
    EXPECT_EQ(layout.FooterCenter, QStringLiteral("&[Page]"));
    EXPECT_EQ(layout.FontHL.PointSize, 16);
    EXPECT_EQ(layout.FontFC.PointSize, 10);
    EXPECT_EQ(layout.FontFC.PitchFamily, 34);
}

TEST_F(PageLayoutTest, WrittenLayoutReadsBackAndKeepsKeyOrder)
{
    kftest::TempFolder dir;
    PAGELAYOUT layout;
    layout.LeftMargin = 125;
    layout.RightMargin = 75;
    layout.TopMargin = 60;
    layout.BottomMargin = 40;
    layout.PrintHeader = 0;
    layout.ReverseEven = 1;
    layout.SwitchFooter = 1;
    layout.Orientation = 1;
    layout.StartPage = 5;
    layout.HeaderCenter = QStringLiteral("Caf\u00e9 &[Page]");
    layout.FooterRight = QStringLiteral("x");
    layout.FontFR.FaceName = QStringLiteral("Liberation Serif");
    layout.FontFR.Bold = 1;
    layout.FontHC.Superscript = 1; // never stored
    ASSERT_TRUE(WritePageLayout(layout, dir.file("L.INI"), QStringLiteral("Phone List")));
    PAGELAYOUT back;
    // The section name differs in letter case from the one written and must still be found.
    ReadPageLayout(back, dir.file("L.INI"), QStringLiteral("phone list"));
    layout.FontHC.Superscript = 0;
    EXPECT_EQ(back, layout);

    const QByteArray text = kftest::readFile(dir.file("L.INI"));
    const QList<QByteArray> order = { "LeftMargin=", "RightMargin=", "TopMargin=", "BottomMargin=",
        "PrintHeader=", "PrintFooter=", "ReverseEven=", "SwitchHeader=", "SwitchFooter=", "Orientation=",
        "StartPage=", "HeaderLeft=", "HeaderCenter=", "HeaderRight=", "FooterLeft=", "FooterCenter=",
        "FooterRight=", "HLFaceName=", "HLPitchFamily=", "HLPointSize=", "HLItalics=", "HLUnderline=",
        "HLBold=", "HCFaceName=", "FRBold=" };
    qsizetype last = -1;
    for (const QByteArray& key : order) {
        SCOPED_TRACE(key.toStdString());
        // The line feed ties the match to the start of a line, so that a key is not found inside a
        // longer one. A missing key gives -1, which is not greater than last and so fails too.
        const qsizetype at = text.indexOf("\n" + key);
        EXPECT_GT(at, last);
        last = at;
    }
}

TEST_F(PageLayoutTest, MacrosInAnyLetterCase)
{
    const ScopedToday today(QDate(2005, 1, 5));
    const struct {
        const char* text;
        int page;
        const char* expected;
    } cases[] = {
        { "&[Page]", 3, "3" },
        { "&[PAGE] of &[page]", 4, "4 of 4" },
        { "&[Auto]", 1, "Phone list" },
        { "& [Page] &x &&[Page]", 2, "& [Page] &x &2" },
        { "&[Pag", 2, "&[Pag" },
        { "&", 2, "&" },
    };
    // An ampersand that does not begin a complete macro is kept as text. In &&[Page] the first one
    // stays and the second begins the macro, giving &2 on page 2, and the unfinished &[Pag is left
    // as it stands.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ExpandMacros(QString::fromLatin1(c.text), c.page, QStringLiteral("Phone list")),
            QString::fromLatin1(c.expected));
    }
    EXPECT_EQ(ExpandMacros(QStringLiteral("&[date]"), 1, QString()), GetToday(6));
    // Guards the line above, which would also hold if both sides were empty.
    EXPECT_FALSE(GetToday(6).isEmpty());
}

TEST_F(PageLayoutTest, TextRectanglesFromMarginsAndPrintingOffset)
{
    // The sheet is 5100 by 6600 units. An offset of 150 on both sides leaves 4800 printable, so
    // the left edge is 600 - 150 = 450 and the right edge is 4800 less the remaining 300 - 150,
    // which gives 4650.
    const struct {
        const char* name;
        QPoint offset;
        PAGELAYOUT layout;
        RECT odd;
        RECT even;
        int shift;
    } cases[] = {
        { "one inch left, half inch elsewhere", { 0, 0 }, NoHeaderFooter(),
            { 600, 300, 5100 - 300, 6600 - 300 }, { 600, 300, 5100 - 300, 6600 - 300 }, 0 },
        { "printing offset", { 150, 120 }, NoHeaderFooter(), { 450, 180, 4800 - 150, 6360 - 180 },
            { 450, 180, 4800 - 150, 6360 - 180 }, 0 },
        { "mirrored even pages", { 0, 0 },
            [] {
                PAGELAYOUT l = NoHeaderFooter();
                // Even pages swap the side margins: left becomes 300 and right 5100 - 600 = 4500,
                // so the text moves by 300 - 600 = -300.
                l.ReverseEven = 1;
                return l;
            }(),
            { 600, 300, 4800, 6300 }, { 300, 300, 4500, 6300 }, -300 },
        { "margins inside the offset clamp", { 150, 150 },
            [] {
                PAGELAYOUT l = NoHeaderFooter();
                // A margin of 10 is 60 units, less than the offset of 150, so the text edge stays
                // at the printable edge instead of going to -90.
                l.LeftMargin = l.TopMargin = l.RightMargin = l.BottomMargin = 10;
                return l;
            }(),
            { 0, 0, 4800, 6300 }, { 0, 0, 4800, 6300 }, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = MonoDoc(600, c.offset);
        doc->m_Layout = c.layout;
        doc->ComputePageRects();
        EXPECT_EQ(doc->m_rcOdd, c.odd);
        EXPECT_EQ(doc->m_rcEven, c.even);
        EXPECT_EQ(doc->m_nEvenShift, c.shift);
        EXPECT_EQ(doc->m_rcText, c.odd);
    }

    // Margins of a hand-edited file beyond any paper leave the text at the
    // printable area's right and bottom edges with room for one line, never
    // wrapped round onto the page.
    auto doc = MonoDoc(600, { 150, 150 });
    doc->m_Layout = NoHeaderFooter();
    // 2000000000 times 600 is far beyond int, so the conversion to units must not wrap.
    doc->m_Layout.LeftMargin = doc->m_Layout.TopMargin = 2000000000;
    doc->m_Layout.RightMargin = doc->m_Layout.BottomMargin = 2000000000;
    doc->ComputePageRects();
    for (const RECT& rc : { doc->m_rcOdd, doc->m_rcEven }) {
        EXPECT_EQ(rc.left, 4800);
        EXPECT_EQ(rc.right, 4800);
        EXPECT_EQ(rc.bottom, 6300);
        EXPECT_GE(rc.top, 6300 - 200);
        EXPECT_LT(rc.top, 6300);
    }
}

TEST_F(PageLayoutTest, HeaderAndFooterTakeTheirLineHeights)
{
    auto doc = MonoDoc();
    doc->m_Layout = PAGELAYOUT();
    doc->ComputePageRects();
    CPrintFont big;
    big.m_Spec = doc->m_Layout.FontHL; // 16 pt, the tallest header section
    big.CreateForDC(doc->m_dcPrinter, doc->m_dcPrinter);
    CPrintFont small;
    small.CreateForDC(doc->m_dcPrinter, doc->m_dcPrinter);
    EXPECT_EQ(doc->m_rcOdd.top, 300 + big.m_nLineHeight);
    EXPECT_EQ(doc->m_rcOdd.bottom, 6300 - small.m_nLineHeight);

    // Empty sections add nothing even with the header switched on.
    doc->m_Layout.HeaderLeft.clear();
    doc->m_Layout.HeaderRight.clear();
    doc->ComputePageRects();
    EXPECT_EQ(doc->m_rcOdd.top, 300);
}

TEST_F(PageLayoutTest, HugeHeaderAndFooterStillLeaveALine)
{
    auto doc = MonoDoc();
    doc->m_Layout = PAGELAYOUT();
    // Margins of 400 take 2400 units each and leave 1800 of 6600, while a 300 point line alone is
    // about 2500 units high, so header and footer cannot both have their height.
    doc->m_Layout.TopMargin = 400;
    doc->m_Layout.BottomMargin = 400;
    doc->m_Layout.FontHL.PointSize = 300;
    doc->m_Layout.FontFC.PointSize = 300;
    doc->ComputePageRects();
    const int room = doc->m_Fonts[0].m_nLineHeight;
    for (const RECT& rc : { doc->m_rcOdd, doc->m_rcEven }) {
        EXPECT_GE(rc.bottom - rc.top, room);
        EXPECT_GE(rc.top, 0);
        EXPECT_LE(rc.bottom, 6600);
    }
    ASSERT_TRUE(doc->BeginOutput('P'));
    // The rectangle has room for a single line, so the second text has to open a new page.
    doc->PrintText(QStringLiteral("a"), true);
    doc->PrintText(QStringLiteral("b"), true);
    EXPECT_EQ(doc->m_nPageCount, 2);
}

TEST_F(PageLayoutTest, StartPageChoosesTheFirstRectangle)
{
    for (int start : { 1, 2, 5 }) {
        SCOPED_TRACE(start);
        auto doc = MonoDoc();
        doc->m_Layout = NoHeaderFooter();
        doc->m_Layout.ReverseEven = 1;
        doc->m_Layout.StartPage = start;
        doc->SetupPage(QString());
        doc->ComputePageRects();
        // Page 1 of the output carries the number start, so with a start of 2 the offset is 1 and
        // the first page uses the even rectangle.
        EXPECT_EQ(doc->m_nPageOffset, start - 1);
        EXPECT_EQ(doc->m_rcText, start % 2 ? doc->m_rcOdd : doc->m_rcEven);
        EXPECT_EQ(doc->ExpandMacros(QStringLiteral("&[Page]"), 1), QString::number(start));
        // Pages alternate and the position follows the mirrored margin.
        ASSERT_TRUE(doc->BeginOutput('P'));
        const int x1 = doc->m_x;
        doc->NewPage();
        EXPECT_EQ(doc->m_rcText, start % 2 ? doc->m_rcEven : doc->m_rcOdd);
        EXPECT_EQ(doc->m_x, doc->m_rcText.left);
        EXPECT_EQ(x1, start % 2 ? doc->m_rcOdd.left : doc->m_rcEven.left);
    }
}

TEST_F(PageLayoutTest, SettingsComeFromTheUsersCopy)
{
    kftest::TempFolder program;
    kftest::TempFolder user;
    const QString savedProgram = g_szProgramDir;
    const QString savedUser = g_szUserDataDir;
    // Both folders are global, so they are saved above and put back at the end for the tests that
    // follow.
    g_szProgramDir = program.path();
    g_szUserDataDir = user.path() + "KinfoldData/";
    {
        CIniFile ini(program.file("DEDODAV.INI"));
        ASSERT_TRUE(ini.WriteInt("Phone", "LeftMargin", 150));
        ASSERT_TRUE(ini.WriteInt("Phone", "Orientation", 1));
    }
    // The program's file loses its write permission here, yet the copy made from it has to be
    // writable.
    QFile::setPermissions(program.file("DEDODAV.INI"), QFile::ReadOwner | QFile::ReadUser);
    const QByteArray programBytes = kftest::readFile(program.file("DEDODAV.INI"));

    auto doc = MonoDoc();
    doc->SetupPage(QStringLiteral("Phone"));
    EXPECT_EQ(doc->m_Layout.LeftMargin, 150);
    EXPECT_TRUE(doc->m_pPrinter->IsLandscape());
    EXPECT_EQ(doc->m_rcPrintable, (RECT { 0, 0, 6600, 5100 }));
    // The user now has a writable copy; saving goes there.
    const QString copy = g_szUserDataDir + "DEDODAV.INI";
    ASSERT_TRUE(QFile::exists(copy));
    EXPECT_EQ(CPrintDoc::SettingsFile(), copy);
    doc->m_Layout.LeftMargin = 175;
    EXPECT_TRUE(doc->WritePageLayout(copy, QStringLiteral("Phone")));
    // A new document has nothing in memory, so 175 can only come from the saved copy.
    auto again = MonoDoc();
    again->SetupPage(QStringLiteral("Phone"));
    EXPECT_EQ(again->m_Layout.LeftMargin, 175);
    EXPECT_EQ(kftest::readFile(program.file("DEDODAV.INI")), programBytes);

    g_szProgramDir = savedProgram;
    g_szUserDataDir = savedUser;
}

TEST_F(PageLayoutTest, MarginsThatDoNotFitFallBack)
{
    // Exactly the sheet still fits.
    auto fits = MonoDoc();
    fits->m_Layout.LeftMargin = 500;
    // 500 + 350 is 850, exactly the 8.5 inch width.
    fits->m_Layout.RightMargin = 350;
    fits->SetupPage(QString());
    EXPECT_EQ(fits->m_Layout.LeftMargin, 500);

    auto doc = MonoDoc();
    doc->m_Layout.LeftMargin = 500;
    // 900 is beyond the width of 850, and 600 + 501 below is one more than the height of 1100.
    // Both pairs then go back to their defaults.
    doc->m_Layout.RightMargin = 400;
    doc->m_Layout.TopMargin = 600;
    doc->m_Layout.BottomMargin = 501;
    doc->SetupPage(QString());
    EXPECT_EQ(doc->m_Layout.LeftMargin, 100);
    EXPECT_EQ(doc->m_Layout.RightMargin, 50);
    EXPECT_EQ(doc->m_Layout.TopMargin, 50);
    EXPECT_EQ(doc->m_Layout.BottomMargin, 50);

    // Margins whose sum is beyond int fall back too.
    auto huge = MonoDoc();
    // Each sum would be 4000000000, above the 2147483647 an int can hold; wrapped to a negative
    // number it could pass as fitting.
    huge->m_Layout.LeftMargin = huge->m_Layout.RightMargin = 2000000000;
    huge->m_Layout.TopMargin = huge->m_Layout.BottomMargin = 2000000000;
    huge->SetupPage(QString());
    EXPECT_EQ(huge->m_Layout.LeftMargin, 100);
    EXPECT_EQ(huge->m_Layout.RightMargin, 50);
    EXPECT_EQ(huge->m_Layout.TopMargin, 50);
    EXPECT_EQ(huge->m_Layout.BottomMargin, 50);
}
