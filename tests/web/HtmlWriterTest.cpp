/*
 * Drives CHtmlWriter through its public calls and compares the finished page with the exact bytes
 * expected. A test sets the folder, opens a page, makes its calls and closes the page, and only
 * then reads the file, since the page is written out at its close. PageBody does this for the
 * table of tag helpers and strips the fixed head and tail, so that a case states just what its
 * calls add. The other tests look at file names, failed opens, replaced pages and a disk with too
 * little room.
 */
#include "web/CHtmlWriter.h"

#include "SmallDisk.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// These three match a page with the title "t", a background of RGB(255, 255, 224) and black text,
// so a test that compares with them must open its page with those values.
const std::string kHead = "<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE>\r\n</HEAD>\r\n";
const std::string kTail = "</BODY>\r\n</HTML>\r\n";
const std::string kBody = "<BODY bgcolor=\"#FFFFE0\" text=\"#000000\">";

// The bytes of a page with title "t" between its head and its closing tags.
std::string PageBody(const std::function<void(CHtmlWriter&)>& calls)
{
    kftest::TempFolder folder;
    CHtmlWriter writer;
    // The temporary folder's path already ends in a slash, so it can be handed over as it is.
    writer.m_szFolder = folder.path();
    EXPECT_TRUE(
        writer.OpenPage(QStringLiteral("p.htm"), QStringLiteral("t"), RGB(255, 255, 224), RGB(0, 0, 0)));
    // The calls run between open and close, so the text they leave pending is flushed by ClosePage
    // and is part of what comes back.
    calls(writer);
    EXPECT_TRUE(writer.ClosePage());
    const std::string all = kftest::readFile(folder.file(QStringLiteral("p.htm"))).toStdString();
    // Head and tail are checked on each use, so the table cases also cover the frame around their
    // markup.
    EXPECT_EQ(all.substr(0, kHead.size()), kHead);
    EXPECT_GE(all.size(), kHead.size() + kTail.size());
    EXPECT_EQ(all.substr(all.size() - kTail.size()), kTail);
    return all.substr(kHead.size(), all.size() - kHead.size() - kTail.size());
}

TEST(HtmlWriter, ColorToHex)
{
    struct Case {
        COLORREF color;
        const char* hex;
    };
    // The last colour checks order and padding. A COLORREF keeps red in its lowest byte, so RGB(1,
    // 2, 171) is the number 0xAB0201, while HTML wants red first and two digits for each part:
    // 0102AB.
    const Case cases[] = {
        { RGB(0, 0, 0), "000000" },
        { RGB(255, 255, 224), "FFFFE0" },
        { RGB(165, 42, 42), "A52A2A" },
        { RGB(1, 2, 171), "0102AB" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CHtmlWriter::ColorToHex(c.color).toStdString(), c.hex);
}

TEST(HtmlWriter, TagHelpersWriteTheirMarkup)
{
    struct Case {
        const char* name;
        std::function<void(CHtmlWriter&)> calls;
        std::string body;
    };
    // The BODY tag has no line end of its own: it waits on the pending line. With no calls the
    // close ends that line, a rule or link joins it, and a heading first flushes it, which is why
    // the heading cases start with a line end right after kBody.
    const Case cases[] = {
        { "nothing", [](CHtmlWriter&) {}, kBody + "\r\n" },
        { "short pieces join on one line",
            [](CHtmlWriter& w) {
                // Six calls come out as one line, because none of them ends it; the line end after
                // the last tag comes from the close.
                w.Center(true);
                w.Bold(true);
                w.WriteText(QStringLiteral("Hi"));
                w.Bold(false);
                w.Paragraph();
                w.Center(false);
            },
            kBody + "<CENTER><B>Hi</B><P></CENTER>\r\n" },
        { "rule ends the line", [](CHtmlWriter& w) { w.Rule(); }, kBody + "<HR>\r\n" },
        { "heading with colour flushes first",
            [](CHtmlWriter& w) { w.Heading(3, QStringLiteral("Lodging & more"), RGB(165, 42, 42)); },
            kBody + "\r\n<H3><font color=\"#A52A2A\">Lodging &amp; more</font></H3>\r\n" },
        { "heading without colour", [](CHtmlWriter& w) { w.Heading(1, QStringLiteral("Title")); },
            kBody + "\r\n<H1>Title</H1>\r\n" },
        { "link", [](CHtmlWriter& w) { w.Link(QStringLiteral("#INTRO"), QStringLiteral("Introduction")); },
            kBody + "<A HREF=\"#INTRO\">Introduction</A>\r\n" },
        { "anchor with empty text", [](CHtmlWriter& w) { w.Anchor(QStringLiteral("LODGING"), QString()); },
            kBody + "<A NAME=\"LODGING\"></A>\r\n" },
        { "image at the bottom",
            [](CHtmlWriter& w) { w.Image(QStringLiteral("family.jpg"), QStringLiteral("Our Family")); },
            kBody + "<IMG SRC=\"family.jpg\" ALT=\"Our Family\" ALIGN=\"BOTTOM\">\r\n" },
        { "image in the middle",
            [](CHtmlWriter& w) { w.Image(QStringLiteral("m.jpg"), QStringLiteral("Map"), true); },
            kBody + "<IMG SRC=\"m.jpg\" ALT=\"Map\" ALIGN=\"MIDDLE\">\r\n" },
        { "attribute values cannot break the tag",
            [](CHtmlWriter& w) { w.Link(QStringLiteral("a\"><b>&"), QStringLiteral("x<y")); },
            kBody + "<A HREF=\"a&quot;&gt;&lt;b&gt;&amp;\">x&lt;y</A>\r\n" },
        { "a text line break is a line end, BR and a line end",
            [](CHtmlWriter& w) { w.WriteText(QStringLiteral("one\ntwo")); },
            kBody + "one\r\n<BR>\r\ntwo\r\n" },
        { "text is ASCII with references by code point",
            [](CHtmlWriter& w) { w.WriteText(QString::fromUtf8("Caf\xc3\xa9 \xe2\x82\xac")); },
            kBody + "Caf&#233; &#8364;\r\n" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageBody(c.calls), c.body) << c.name;
}

// Naming a background picture replaces the bgcolor attribute, so the RGB(1, 1, 1) passed along
// must not show up in the page. The quotes in the title come out as references.
TEST(HtmlWriter, HeadWithBackgroundImage)
{
    kftest::TempFolder folder;
    CHtmlWriter writer;
    writer.m_szFolder = folder.path();
    ASSERT_TRUE(writer.OpenPage(QStringLiteral("p.htm"), QStringLiteral("A \"B\""), RGB(1, 1, 1),
        RGB(165, 42, 42), QStringLiteral("backgrnd.gif")));
    ASSERT_TRUE(writer.ClosePage());
    EXPECT_EQ(kftest::readFile(folder.file(QStringLiteral("p.htm"))).toStdString(),
        "<HTML>\r\n<HEAD>\r\n<TITLE>A &quot;B&quot;</TITLE>\r\n</HEAD>\r\n"
        "<BODY background=\"backgrnd.gif\" text=\"#A52A2A\">\r\n</BODY>\r\n</HTML>\r\n");
}

TEST(HtmlWriter, PageFileNameIsLowerCasedButNotTheFolder)
{
    kftest::TempFolder folder;
    // The folder has capitals and a space, so lower-casing the whole path instead of the page name
    // would send the page to a folder that doesn't exist.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Family Reunions")));
    CHtmlWriter writer;
    writer.m_szFolder = folder.path() + QStringLiteral("Family Reunions/");
    ASSERT_TRUE(writer.OpenPage(QStringLiteral("SMITH.HTM"), QStringLiteral("t"), 0, 0));
    ASSERT_TRUE(writer.ClosePage());
    EXPECT_TRUE(QFile::exists(folder.path() + QStringLiteral("Family Reunions/smith.htm")));
    // This can hold only on a file system that tells capitals from small letters.
    EXPECT_FALSE(QFile::exists(folder.path() + QStringLiteral("Family Reunions/SMITH.HTM")));
}

TEST(HtmlWriter, PageThatCannotBeCreatedIsReported)
{
    kftest::TempFolder folder;
    CHtmlWriter writer;
    writer.m_szFolder = folder.path() + QStringLiteral("missing/");
    EXPECT_FALSE(writer.OpenPage(QStringLiteral("p.htm"), QStringLiteral("t"), 0, 0));
    EXPECT_FALSE(writer.IsPageOpen());
    // After a failed open the writer must still accept calls and drop their text, so a caller may
    // go on and learn of the failure from ClosePage.
    writer.WriteText(QStringLiteral("nothing reaches a file"));
    writer.Rule();
    EXPECT_FALSE(writer.ClosePage());
    // An empty listing shows that the missing folder was not created either.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST(HtmlWriter, ReopeningReplacesTheOldPage)
{
    kftest::TempFolder folder;
    CHtmlWriter writer;
    writer.m_szFolder = folder.path();
    ASSERT_TRUE(writer.OpenPage(QStringLiteral("p.htm"), QStringLiteral("first page title"), 0, 0));
    // The first page is made longer than the second, so any part of it that survived would show
    // after the closing tags.
    writer.WriteText(QString(300, QLatin1Char('x')));
    ASSERT_TRUE(writer.ClosePage());
    ASSERT_TRUE(writer.OpenPage(QStringLiteral("p.htm"), QStringLiteral("t"), RGB(255, 255, 224), 0));
    ASSERT_TRUE(writer.ClosePage());
    EXPECT_EQ(
        kftest::readFile(folder.file(QStringLiteral("p.htm"))).toStdString(), kHead + kBody + "\r\n" + kTail);
}

} // namespace

// On a real full disk, where the bytes are refused only when the page is
// written out at its close: the old page stays and the close says it failed,
// at each count of free pages from none up to enough.
TEST(HtmlWriter, APageOnARealFullDiskFailsAndKeepsTheOldPage)
{
    kftest::TempFolder dir;
    const QString mount = dir.file(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(mount));
    // Faults are gathered in a string that the lambda returns, and an empty string means a pass.
    // Each entry names the count of free pages, as one run covers several.
    const kftest::SmallDiskRun run = kftest::RunOnSmallDisk(mount, 256, [](const QString& folder) {
        const QString page = folder + QStringLiteral("/smith.htm");
        std::string report;
        bool closed = false;
        int failures = 0;
        // Room grows by 4096 bytes a round, from none to 32,768, and the loop stops at the first
        // page that closes well.
        for (int pages = 0; pages <= 8 && !closed; ++pages) {
            const std::string point = " with " + std::to_string(pages) + " pages free; ";
            // The filler of the last round goes first, or there might be no room to store the old
            // page again.
            QFile::remove(folder + QStringLiteral("/filler"));
            QFile old(page);
            // 25 is the length of the old page: 6 + 12 + 7 characters.
            if (!old.open(QIODevice::WriteOnly) || old.write("<HTML>the old page</HTML>") != 25)
                return std::string("could not set up");
            old.close();
            if (!kftest::FillDisk(folder, pages * 4096LL))
                return std::string("could not fill the disk");
            CHtmlWriter writer;
            writer.m_szFolder = folder + QStringLiteral("/");
            // Opening must succeed even with no page free, because nothing has to reach the disk
            // before the close.
            if (!writer.OpenPage(QStringLiteral("smith.htm"), QStringLiteral("Smith"), 0, 0))
                return std::string("could not open the page") + point;
            // Ten paragraphs of 232 characters and thirty of 240 make 9,520, more than two free
            // pages can hold, so the first rounds are bound to fail.
            for (int i = 0; i < 40; ++i)
                writer.WriteText(QStringLiteral("Paragraph %1 of the new page. ").arg(i).repeated(8));
            closed = writer.ClosePage();
            const QByteArray after = kftest::readFile(page);
            if (closed && !after.endsWith("</BODY>\r\n</HTML>\r\n"))
                report += "closed but not whole (" + std::to_string(after.size()) + " bytes)" + point;
            if (!closed && after != "<HTML>the old page</HTML>")
                report += "failed and the old page changed" + point;
            failures += closed ? 0 : 1;
            const QStringList names
                = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
            // The names come sorted and include hidden ones, so a scratch file left by the failed
            // close would be seen.
            if (names != (QStringList { QStringLiteral("filler"), QStringLiteral("smith.htm") }))
                report += "left " + names.join(u' ').toStdString() + point;
        }
        // A run in which no close failed has tested nothing, so it counts as a fault.
        if (failures == 0)
            report += "the disk was never too full; ";
        if (!closed)
            report += "never closed even with room; ";
        return report;
    });
    // Where a small file system can't be set up the test is skipped, not failed.
    if (!run.ran)
        GTEST_SKIP() << "no small file system here: " << run.failure;
    EXPECT_EQ(run.failure, "");
}
