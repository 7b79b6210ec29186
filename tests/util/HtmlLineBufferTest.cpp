/*
 * Pins down where CHtmlLineBuffer breaks HTML into lines, and what the escape helpers make of
 * special characters. Text and Raw both add to one pending line; when a rule ends that line it
 * goes to the device with CR LF, and Flush writes what is left. Text escapes markup and breaks at
 * blanks, while Raw keeps markup as it is and breaks at line ends or after a closed tag. RunCalls
 * returns the written bytes and the pending line side by side, so a table row shows exactly where
 * the break fell.
 */
#include "util/HtmlLineBuffer.h"
#include "util/HtmlEscape.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The bytes written for a run of calls, and the line still pending after it.
struct Outcome {
    std::string written;
    std::string pending;
};

// The device is declared before the buffer that points to it, so it outlives it. Flush is not
// called here: a line that no rule has ended shows up in pending, not in written.
Outcome RunCalls(const std::function<void(CHtmlLineBuffer&)>& calls)
{
    QBuffer device;
    device.open(QIODevice::WriteOnly);
    CHtmlLineBuffer buffer(&device);
    calls(buffer);
    EXPECT_FALSE(buffer.Failed());
    return { device.data().toStdString(), buffer.Pending() };
}

std::string Repeat(char c, int n)
{
    // n must not be negative, as the cast would turn it into a huge length.
    return std::string(static_cast<std::size_t>(n), c);
}

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

TEST(HtmlLineBuffer, TextRules)
{
    struct Case {
        const char* name;
        QString text;
        std::string written;
        std::string pending;
    };
    // The limit looks at the length already pending when a blank arrives: 76 is past 75, so the
    // blank ends the line and is dropped, while at 75 it is kept.
    const std::string a76 = Repeat('a', 76);
    const std::string a75 = Repeat('a', 75);
    // A line break writes the pending line and then a <BR> line, so the second LF of "x\n\n" ends
    // an empty line and leaves a blank one in the output. In the row with 70 w's, the first blank
    // comes at 70 and stays; the next comes at 70 + 1 + 8 = 79 and breaks, and the count starts
    // again for "ij kl". Some literals are split because a hex escape in C++ takes in the hex
    // digits that follow, such as the 5 after \xac.
    const Case cases[] = {
        { "short text stays pending", QStringLiteral("Hello there"), "", "Hello there" },
        { "markup characters", QStringLiteral("a<b>&\"c'"), "", "a&lt;b&gt;&amp;&quot;c'" },
        { "byte 233 and 127", QString::fromUtf8("caf\xc3\xa9\x7f"), "", "caf&#233;&#127;" },
        { "euro by code point",
            QString::fromUtf8("\xe2\x82\xac"
                              "5"),
            "", "&#8364;5" },
        { "character outside the basic plane", QString::fromUtf8("\xf0\x9f\x98\x80"), "", "&#128512;" },
        { "LF", QStringLiteral("one\ntwo"), "one\r\n<BR>\r\n", "two" },
        { "CR LF counts once", QStringLiteral("one\r\ntwo"), "one\r\n<BR>\r\n", "two" },
        { "LF CR counts once", QStringLiteral("one\n\rtwo"), "one\r\n<BR>\r\n", "two" },
        { "CR alone", QStringLiteral("one\rtwo"), "one\r\n<BR>\r\n", "two" },
        { "two LF are two breaks", QStringLiteral("x\n\n"), "x\r\n<BR>\r\n\r\n<BR>\r\n", "" },
        { "blank after 76 characters ends the line and is dropped", Q(a76 + " next word"), a76 + "\r\n",
            "next word" },
        { "blank at exactly 75 is kept", Q(a75 + " b"), "", a75 + " b" },
        { "first blank past 75 breaks, later ones stay", Q(Repeat('w', 70) + " abcdefgh ij kl"),
            Repeat('w', 70) + " abcdefgh\r\n", "ij kl" },
        { "a word is never broken, however long", Q(Repeat('z', 260)), "", Repeat('z', 260) },
        { "a long word ends at the next blank", Q(Repeat('z', 260) + " q"), Repeat('z', 260) + "\r\n", "q" },
        { "control characters are left out, tabs kept",
            QStringLiteral("a\x01"
                           "b\x1f"
                           "c\x0c"
                           "d\x1b"
                           "e\tf")
                + QChar(0) + QStringLiteral("g"),
            "", "abcde\tfg" },
    };
    for (const Case& c : cases) {
        // A new buffer for each row, so no pending text leaks into the next one.
        const Outcome got = RunCalls([&](CHtmlLineBuffer& b) { b.Text(c.text); });
        EXPECT_EQ(got.written, c.written) << c.name;
        EXPECT_EQ(got.pending, c.pending) << c.name;
    }
}

TEST(HtmlLineBuffer, RawRules)
{
    struct Case {
        const char* name;
        QString markup;
        std::string written;
        std::string pending;
    };
    // Raw text past 75 characters is written at the end of the call if it ends with a closed tag:
    // 73 + 3 = 76 goes out, while 76 plain characters wait. A ">" inside a quoted value does not
    // close the tag, so the IMG row passes 250 without a cut and is written whole. The BODY row is
    // long too, but its tag is open, so it stays pending for a later call to finish.
    const Case cases[] = {
        { "short markup stays pending", QStringLiteral("<P>"), "", "<P>" },
        { "markup is not escaped", QStringLiteral("<A HREF=\"x&y\">"), "", "<A HREF=\"x&y\">" },
        { "LF ends the line, no BR", QStringLiteral("<HTML>\n<HEAD>\n"), "<HTML>\r\n<HEAD>\r\n", "" },
        { "CR LF counts once", QStringLiteral("a\r\nb"), "a\r\n", "b" },
        { "75 characters at the end stay", Q(Repeat('r', 75)), "", Repeat('r', 75) },
        { "76 characters ending a tag are written", Q(Repeat('r', 73) + "<P>"), Repeat('r', 73) + "<P>\r\n",
            "" },
        { "76 characters of raw text stay", Q(Repeat('r', 76)), "", Repeat('r', 76) },
        { "blanks do not break raw markup", Q("<A " + Repeat('r', 40) + " " + Repeat('r', 40) + ">"),
            "<A " + Repeat('r', 40) + " " + Repeat('r', 40) + ">\r\n", "" },
        { "cut after the tag that reaches 250", Q([] {
             // 86 tags of three characters make 258, enough to pass 250 with some tags to spare.
             std::string tags;
             for (int i = 0; i < 86; ++i)
                 tags += "<P>";
             return tags;
         }()),
            [] {
                // 83 tags end at 249 and 84 at 252, the first tag end to reach 250, so the cut
                // falls there. The two tags left are 6 characters, well under 75, and stay
                // pending.
                std::string tags;
                for (int i = 0; i < 84; ++i)
                    tags += "<P>";
                return tags + "\r\n";
            }(),
            "<P><P>" },
        { "never inside a tag or its quoted value", Q("<IMG ALT=\"" + Repeat('r', 260) + "> \">"),
            "<IMG ALT=\"" + Repeat('r', 260) + "> \">\r\n", "" },
        { "a tag left open stays pending", Q("<BODY background=\"" + Repeat('r', 80)), "",
            "<BODY background=\"" + Repeat('r', 80) },
        { "non-ASCII becomes a reference", QString::fromUtf8("\xc3\xa9"), "", "&#233;" },
    };
    for (const Case& c : cases) {
        const Outcome got = RunCalls([&](CHtmlLineBuffer& b) { b.Raw(c.markup); });
        EXPECT_EQ(got.written, c.written) << c.name;
        EXPECT_EQ(got.pending, c.pending) << c.name;
    }
}

TEST(HtmlLineBuffer, CallsJoinOnOneLineUntilARuleEndsIt)
{
    // The five pieces add up to 19 characters, so neither length rule applies, and the blank at
    // the end of " and " must survive the join.
    const Outcome got = RunCalls([](CHtmlLineBuffer& b) {
        b.Raw(QStringLiteral("<B>"));
        b.Text(QStringLiteral("Bold"));
        b.Raw(QStringLiteral("</B>"));
        b.Text(QStringLiteral(" and "));
        b.Raw(QStringLiteral("<P>"));
    });
    EXPECT_EQ(got.written, "");
    EXPECT_EQ(got.pending, "<B>Bold</B> and <P>");

    // A text leaves a long pending line; the next raw write ends it at its end.
    const Outcome longer = RunCalls([](CHtmlLineBuffer& b) {
        // Without a blank, Text has no place to break, so 80 characters stay pending. The tag
        // brings the line to 83 and closes it.
        b.Text(QString(80, QLatin1Char('t')));
        b.Raw(QStringLiteral("<P>"));
        b.Text(QStringLiteral("x"));
    });
    EXPECT_EQ(longer.written, std::string(80, 't') + "<P>\r\n");
    EXPECT_EQ(longer.pending, "x");
}

TEST(HtmlLineBuffer, ALongTitleOfAccentedWordsKeepsItsEndTagWhole)
{
    // 99 characters: words of accented letters joined by no-break spaces,
    // each written as a reference of six characters.
    QString title;
    // Gives ten words of nine letters with nine no-break spaces between them, 594 bytes once
    // escaped. That is past both 75 and 250, yet it holds no ordinary blank at which Text may
    // break.
    while (title.size() < 99)
        title += title.size() % 10 == 9 ? QChar(0xA0) : QChar(0xE9);
    const Outcome got = RunCalls([&](CHtmlLineBuffer& b) {
        b.Raw(QStringLiteral("<HTML>\n<HEAD>\n"));
        b.Raw(QStringLiteral("<TITLE>"));
        b.Text(title);
        b.Raw(QStringLiteral("</TITLE>\n</HEAD>\n"));
        // The tag is split over two calls on purpose: its first half must wait in the pending line
        // so that the ">" joins it.
        b.Raw(QStringLiteral("<BODY bgcolor=\"#FFFFFF\""));
        b.Raw(QStringLiteral(">"));
    });
    // Written and pending are searched as one text, so the checks do not depend on which part the
    // last tag is in.
    const std::string all = got.written + got.pending;
    const std::size_t open = all.find("<TITLE>");
    const std::size_t close = all.find("</TITLE>");
    // These must stop the test: with npos as a position, the substr below would throw or take a
    // wrong length.
    ASSERT_NE(open, std::string::npos);
    ASSERT_NE(close, std::string::npos) << all;
    // Nothing breaks the title's text either.
    EXPECT_EQ(all.substr(open, close - open).find('\n'), std::string::npos);
    EXPECT_NE(all.find("</HEAD>\r\n<BODY bgcolor=\"#FFFFFF\">"), std::string::npos) << all;
}

TEST(HtmlLineBuffer, FlushAndDirectWrites)
{
    // A Flush with nothing pending must not write an empty line, or the second one after "end"
    // would leave a gap before </BODY>. WriteDirect turns each LF into CR LF and adds no <BR>.
    const Outcome got = RunCalls([](CHtmlLineBuffer& b) {
        b.Flush(); // nothing pending: nothing written
        b.Text(QStringLiteral("end"));
        b.Flush();
        b.Flush();
        b.WriteDirect("</BODY>\n</HTML>\n");
    });
    EXPECT_EQ(got.written, "end\r\n</BODY>\r\n</HTML>\r\n");
    EXPECT_EQ(got.pending, "");
}

TEST(HtmlLineBuffer, ReportsWritesThatFail)
{
    CHtmlLineBuffer none;
    // Text merely fills the pending line, so the absent device goes unnoticed until Flush tries to
    // write.
    none.Text(QStringLiteral("x"));
    EXPECT_FALSE(none.Failed());
    none.Flush();
    EXPECT_TRUE(none.Failed());

    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    CHtmlLineBuffer buffer(&readOnly);
    // The LF forces a write within this call, so the failure shows without a Flush.
    buffer.Raw(QStringLiteral("<P>\n"));
    EXPECT_TRUE(buffer.Failed());
    // Setting a device, even a null one, clears the failure flag; the pending line is empty
    // afterwards.
    buffer.SetDevice(nullptr);
    EXPECT_FALSE(buffer.Failed());
    EXPECT_EQ(buffer.Pending(), "");
}

TEST(HtmlEscape, TextAttributesAndAddresses)
{
    struct Case {
        QString input;
        const char* text;
        const char* attribute;
    };
    // Text and attribute forms differ for CR, LF and tab: text keeps them, while an attribute gets
    // references, so its value holds no raw line break. Other control characters are dropped from
    // both.
    const Case cases[] = {
        { QStringLiteral("plain"), "plain", "plain" },
        { QStringLiteral("a\"b&c<d>e"), "a&quot;b&amp;c&lt;d&gt;e", "a&quot;b&amp;c&lt;d&gt;e" },
        { QString::fromUtf8("Ren\xc3\xa9\xe2\x82\xac"), "Ren&#233;&#8364;", "Ren&#233;&#8364;" },
        { QStringLiteral("two\r\nlines\t"), "two\r\nlines\t", "two&#13;&#10;lines&#9;" },
        { QStringLiteral("bell\x07"
                         "esc\x1b"
                         "ff\x0c"
                         "end"),
            "bellescffend", "bellescffend" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HtmlEscapeText(c.input).toStdString(), c.text);
        EXPECT_EQ(HtmlEscapeAttribute(c.input).toStdString(), c.attribute);
    }

    struct Url {
        QString path;
        const char* url;
    };
    // Bytes of the UTF-8 form are percent-encoded, so one accented letter becomes %C3%A9. The
    // slash stays, to keep the folders apart, but "#" and "?" must be encoded because they would
    // start a fragment or a query in a URL.
    const Url urls[] = {
        { QStringLiteral("photo.jpg"), "photo.jpg" },
        { QStringLiteral("my photo.jpg"), "my%20photo.jpg" },
        { QStringLiteral("a\"b&c<d>#e?.jpg"), "a%22b%26c%3Cd%3E%23e%3F.jpg" },
        { QString::fromUtf8("caf\xc3\xa9.jpg"), "caf%C3%A9.jpg" },
        { QStringLiteral("/home/ann/pic 1.gif"), "/home/ann/pic%201.gif" },
    };
    for (const Url& u : urls)
        EXPECT_EQ(HtmlFileUrl(u.path).toStdString(), u.url);

    // Unlike the general characters above, "+" and "@" must come through unchanged in a mail
    // address.
    EXPECT_EQ(HtmlMailtoUrl(QStringLiteral("ann+list@example.com")).toStdString(), "ann+list@example.com");
    EXPECT_EQ(HtmlMailtoUrl(QStringLiteral("a\"b&<c@x.org")).toStdString(), "a%22b%26%3Cc@x.org");
}

} // namespace
