/*
 * Checks helpers that trim, pad, search and edit text, and that pick one item out of a list held
 * in a string. Trimming exists for QString and for raw bytes, and both follow the same idea of a
 * blank. Character positions count from 0, while list parts and words count from 1. Arguments
 * beyond the end are expected to clip or to give an empty result.
 */
#include "util/TextUtil.h"

#include <gtest/gtest.h>

namespace {

TEST(Trim, BlanksAreCodesOneToThirtyTwo)
{
    struct Case {
        QString text;
        QString trimmed;
        QString trimmedRight;
    };
    // Control characters go the same way as spaces at the ends, but a blank between two letters
    // stays. TrimRight leaves the start alone.
    const Case cases[] = {
        { QStringLiteral("  abc  "), QStringLiteral("abc"), QStringLiteral("  abc") },
        { QStringLiteral("\t\r\nabc\x01\x1f"), QStringLiteral("abc"), QStringLiteral("\t\r\nabc") },
        { QStringLiteral("a b"), QStringLiteral("a b"), QStringLiteral("a b") },
        { QStringLiteral("    "), QString(), QString() },
        { QString(), QString(), QString() },
        // Characters from 128 up are never blanks, not even the no-break space.
        { QStringLiteral("\u00a0x\u00a0"), QStringLiteral("\u00a0x\u00a0"), QStringLiteral("\u00a0x\u00a0") },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Trim(c.text), c.trimmed) << c.text.toStdString();
        EXPECT_EQ(TrimRight(c.text), c.trimmedRight) << c.text.toStdString();
    }
}

TEST(Trim, TableBytesKeepHighBytes)
{
    EXPECT_EQ(TrimBytes("  Smith   "), "Smith");
    EXPECT_EQ(TrimRightBytes("  Smith   "), "  Smith");
    // Where char is signed, byte 0xA0 has the value -96, so a plain "at most 32" test would take
    // it for a blank and eat into the name.
    EXPECT_EQ(TrimBytes("\xa0M\xfcller\xa0 "), "\xa0M\xfcller\xa0");
    EXPECT_EQ(TrimBytes("   "), "");
}

TEST(TextEditing, PadFindDeleteInsertSubstring)
{
    // The width is the exact length of the result: short text is filled with blanks, long text is
    // cut.
    EXPECT_EQ(CopyPadded(QStringLiteral("abc"), 5), QStringLiteral("abc  "));
    EXPECT_EQ(CopyPadded(QStringLiteral("abcdef"), 3), QStringLiteral("abc"));
    EXPECT_EQ(CopyPadded(QStringLiteral("abc"), 0), QString());

    // The text sought comes first. The match at 3, inside "hello", wins over the one at 6, and an
    // empty text is found at 0.
    EXPECT_EQ(FindString(QStringLiteral("lo"), QStringLiteral("hello lo")), 3);
    EXPECT_EQ(FindString(QStringLiteral("xy"), QStringLiteral("hello")), -1);
    EXPECT_EQ(FindString(QString(), QStringLiteral("hello")), 0);

    QString s = QStringLiteral("abcdef");
    // Arguments are position and count, and each step edits the result of the one before. A count
    // past the end is clipped, and a position past the end changes nothing.
    DeleteChars(s, 1, 2);
    EXPECT_EQ(s, QStringLiteral("adef"));
    DeleteChars(s, 2, 100);
    EXPECT_EQ(s, QStringLiteral("ad"));
    DeleteChars(s, 5, 1);
    EXPECT_EQ(s, QStringLiteral("ad"));

    InsertString(s, QStringLiteral("XY"), 1);
    EXPECT_EQ(s, QStringLiteral("aXYd"));
    InsertString(s, QStringLiteral("/home/"), 0);
    EXPECT_EQ(s, QStringLiteral("/home/aXYd"));
    // A position past the end means append; QString::insert alone would fill the gap up to 99 with
    // spaces.
    InsertString(s, QStringLiteral("!"), 99);
    EXPECT_EQ(s, QStringLiteral("/home/aXYd!"));

    EXPECT_EQ(SubString(QStringLiteral("abcdef"), 2, 3), QStringLiteral("cde"));
    EXPECT_EQ(SubString(QStringLiteral("abcdef"), 4, 10), QStringLiteral("ef"));
    EXPECT_EQ(SubString(QStringLiteral("abcdef"), 2, 0), QString());
    // A negative count gives nothing, unlike QString::mid, where -1 means the rest of the text.
    EXPECT_EQ(SubString(QStringLiteral("abcdef"), 2, -1), QString());
}

TEST(GetPart, FormFeedLists)
{
    const QString list = QStringLiteral("aa\f\fcc");
    struct Case {
        int n;
        int maxLen;
        QString expected;
    };
    // The two form feeds in a row enclose an empty second part, so "cc" is the third. Part 0 is
    // read as part 1, a part past the last is empty, and maxLen cuts the part found.
    const Case cases[] = {
        { 0, 50, QStringLiteral("aa") },
        { 1, 50, QStringLiteral("aa") },
        { 2, 50, QString() },
        { 3, 50, QStringLiteral("cc") },
        { 4, 50, QString() },
        { 1, 1, QStringLiteral("a") },
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPart(list, c.n, c.maxLen), c.expected) << "part " << c.n;
    EXPECT_EQ(GetPart(QStringLiteral("abcdefghij"), 1, 3), QStringLiteral("abc"));
    EXPECT_EQ(GetPart(QStringLiteral("x\fabcdefghij"), 2, 3), QStringLiteral("abc"));
    EXPECT_EQ(GetPart(QString(), 1, 10), QString());
    EXPECT_EQ(GetPart(QString(), 2, 10), QString());
    EXPECT_EQ(GetPart(QStringLiteral("a\f"), 2, 10), QString());
}

TEST(GetWord, BlankSeparatedWords)
{
    EXPECT_EQ(GetWord(QStringLiteral("one two  three"), 1, 10), QStringLiteral("one"));
    EXPECT_EQ(GetWord(QStringLiteral("one two  three"), 2, 10), QStringLiteral("two"));
    // Each blank ends a word, so the double blank makes an empty third word and "three" is the
    // fourth. In the same way a leading blank makes the first word empty.
    EXPECT_EQ(GetWord(QStringLiteral("one two  three"), 3, 10), QString());
    EXPECT_EQ(GetWord(QStringLiteral("one two  three"), 4, 3), QStringLiteral("thr"));
    EXPECT_EQ(GetWord(QStringLiteral(" lead"), 1, 10), QString());
    EXPECT_EQ(GetWord(QStringLiteral(" lead"), 2, 10), QStringLiteral("lead"));
}

} // namespace
