/*
 * Writes small GEDCOM files byte by byte into a temporary folder, reads them back through
 * CGedcomLineReader and compares every parsed line with an expected row of text. Most cases go
 * through the fixture's Read, which saves the bytes and hands them to ReadAll; that function
 * flattens each line into fields joined by bars until the trailer comes. Tests about skipping,
 * joining and unreadable characters drive the reader directly, because they also check the log
 * file or the count of invalid characters. A derived fixture starts from a file with no trailer,
 * so the reader has to ask a scripted user interface for the next file. The line number in the
 * last field is part of the expectation throughout, so a line that is lost or counted twice shows
 * up even when its text is right.
 */
#include "GedcomTestSupport.h"
#include "TestSupport.h"

#include "gedcom/CGedcomLineReader.h"
#include "gedcom/GedcomLog.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// "level|xref|tag|value|line" of every line up to and including the trailer.
QStringList ReadAll(const QString& path, CGedcomUi& ui, CGedcomLog& log)
{
    // A new reader for each call, so line numbers start at 1 again and no encoding carries over
    // from the case before.
    CGedcomLineReader reader(ui, log);
    QStringList rows;
    // A file that cannot be opened gives one odd row instead of an empty list, so the comparison
    // that fails shows the cause.
    if (!reader.Open(path))
        return { QStringLiteral("cannot open") };
    // The bound ends the loop if a trailer never comes: the test then fails on 1000 rows instead
    // of hanging.
    for (int guard = 0; guard < 1000; ++guard) {
        reader.ReadLine();
        const GedcomLine& l = reader.Current();
        QString value = l.value;
        // A value joined with CONT holds real line feeds. Written as backslash and n, they keep
        // one row on one line of a failure message.
        value.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        // The three strings are filled in by one arg call, so a percent sign in the xref or tag is
        // not taken for the place of the next string.
        rows << QStringLiteral("%1|%2|%3|%4|%5").arg(l.level).arg(l.xref, l.tag, value).arg(l.lineNo);
        if (l.IsTrailer())
            break;
    }
    return rows;
}

class GedcomReaderTest : public ::testing::Test {
protected:
    // Every call overwrites the same T.GED, so a test can call this in a loop. EXPECT is used
    // because the ASSERT macros return without a value and do not compile in a function that
    // returns one.
    QStringList Read(const QByteArray& bytes)
    {
        const QString path = m_dir.file(QStringLiteral("T.GED"));
        EXPECT_TRUE(WriteBytes(path, bytes));
        return ReadAll(path, m_ui, m_log);
    }

    kftest::TempFolder m_dir;
    // Answers and file names are queued here before reading; what the reader asked is collected
    // for checking afterwards.
    CScriptedGedcomUi m_ui;
    // Stays unopened in tests that look only at rows. Tests that check the log open it themselves
    // and close it before reading the file.
    CGedcomLog m_log;
};

TEST_F(GedcomReaderTest, LinesAreParsedIntoLevelXrefTagAndValue)
{
    struct Case {
        const char* line;
        const char* row;
    };
    // The rows fix the parsing rules. Xref and tag become upper case, and an xref loses its at
    // signs while a pointer in a value keeps them. One separator after the tag is dropped and
    // further ones belong to the value, so two spaces before "1 JAN 1900" leave one. A missing
    // level counts as 0, a doubled at sign becomes one, and an xref that is never closed takes the
    // rest of the line, leaving the tag empty.
    const Case cases[] = {
        { "0 @i1@ indi", "0|I1|INDI||1" },
        { "1NAME x", "1||NAME|x|1" },
        { "2   DATE  1 JAN 1900", "2||DATE| 1 JAN 1900|1" },
        { "0 @I12@INDI", "0|I12|INDI||1" },
        { "   1 SEX M   ", "1||SEX|M|1" },
        { "NOTE no level", "0||NOTE|no level|1" },
        { "1 EMAIL a@@b.example", "1||EMAIL|a@b.example|1" },
        { "0 @N1 NOTE", "0|N1 NOTE|||1" },
        { "1 HUSB @I1@", "1||HUSB|@I1@|1" },
        { "1\tNAME\tTab /Sep/", "1||NAME|Tab /Sep/|1" },
    };
    for (const Case& c : cases) {
        // The added trailer ends ReadAll's loop normally, so each case gives exactly two rows with
        // the tested line first.
        const QStringList rows = Read(QByteArray(c.line) + "\r\n0 TRLR\r\n");
        ASSERT_EQ(rows.size(), 2) << c.line;
        EXPECT_EQ(rows[0], QString::fromLatin1(c.row)) << c.line;
    }
}

TEST_F(GedcomReaderTest, EveryLineEndGivesTheSameLinesAndCountsBlankLines)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList rows;
    };
    const QStringList plain { "0||HEAD||1", "1||NOTE|a|2", "0||TRLR||3" };
    const QStringList withBlank { "0||HEAD||1", "1||NOTE|a|3", "0||TRLR||4" };
    const Case cases[] = {
        { "CR", "0 HEAD\r1 NOTE a\r0 TRLR\r", plain },
        { "LF", "0 HEAD\n1 NOTE a\n0 TRLR\n", plain },
        { "CR LF", "0 HEAD\r\n1 NOTE a\r\n0 TRLR\r\n", plain },
        { "LF CR", "0 HEAD\n\r1 NOTE a\n\r0 TRLR\n\r", plain },
        { "none at the end", "0 HEAD\n1 NOTE a\n0 TRLR", plain },
        { "LF CR at the end", "0 HEAD\n\r1 NOTE a\n\r0 TRLR\n\r", plain },
        { "blank line CR LF", "0 HEAD\r\n  \r\n1 NOTE a\r\n0 TRLR\r\n", withBlank },
        { "blank line LF", "0 HEAD\n\n1 NOTE a\n0 TRLR", withBlank },
        { "CR CR is two ends", "0 HEAD\r\r1 NOTE a\r0 TRLR", withBlank },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.bytes), c.rows) << c.name;
}

TEST_F(GedcomReaderTest, ByteOrderMarksAndNulBytesChooseTheEncoding)
{
    // Ł is U+0141, so its high byte is not zero. Code that merely dropped the zero bytes of UTF-16
    // would pass on plain English text but fail here.
    const QString text = QStringLiteral("0 HEAD\r\n1 NAME Zoë /Łukasz/\r\n0 TRLR\r\n");
    const QStringList expected { "0||HEAD||1", QStringLiteral("1||NAME|Zoë /Łukasz/|2"), "0||TRLR||3" };
    // Without a mark, the place of the zero bytes has to tell the byte order: the leading "0" is
    // 30 00 in little endian and 00 30 in big endian.
    auto utf16 = [&](bool little, bool bom) {
        QByteArray out;
        if (bom)
            out += little ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
        for (const QChar c : text) {
            // Ł splits into 01 and 41, and is written 41 01 for little endian or 01 41 for big
            // endian.
            const char hi = static_cast<char>(c.unicode() >> 8);
            const char lo = static_cast<char>(c.unicode() & 0xFF);
            out.append(little ? lo : hi);
            out.append(little ? hi : lo);
        }
        return out;
    };
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        { "UTF-8 with BOM", QByteArray("\xEF\xBB\xBF") + text.toUtf8() },
        { "UTF-8 without BOM or CHAR", text.toUtf8() },
        { "UTF-16 LE with BOM", utf16(true, true) },
        { "UTF-16 BE with BOM", utf16(false, true) },
        { "UTF-16 LE without BOM", utf16(true, false) },
        { "UTF-16 BE without BOM", utf16(false, false) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.bytes), expected) << c.name;
}

TEST_F(GedcomReaderTest, HeaderCharsetDecidesFor8BitFiles)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QString name1;
    };
    const QByteArray cp1252Name("Ren\xE9 M\xFCller", 11);
    // Bytes that form valid UTF-8 are read as UTF-8 even under ANSI or ANSEL; E9 before a space is
    // not valid, so those files fall back to Windows-1252. C6 and B5 are ã and Á in code page 850
    // but box-drawing characters in 437. In ANSEL the accent moves behind its letter and stays a
    // separate character: E2 65 becomes e followed by U+0301. The literal is broken after \xE2
    // because the "e" that follows would otherwise be read as another hex digit.
    const Case cases[] = {
        { "ANSI in Windows-1252", "0 HEAD\n1 CHAR ANSI\n0 @I1@ INDI\n1 NAME " + cp1252Name + "\n0 TRLR\n",
            QStringLiteral("René Müller") },
        { "ANSI that is valid UTF-8",
            "0 HEAD\n1 CHAR ANSI\n0 @I1@ INDI\n1 NAME " + QStringLiteral("René").toUtf8() + "\n0 TRLR\n",
            QStringLiteral("René") },
        { "no CHAR, Windows-1252", "0 HEAD\n0 @I1@ INDI\n1 NAME " + cp1252Name + "\n0 TRLR\n",
            QStringLiteral("René Müller") },
        { "IBM WINDOWS", "0 HEAD\n1 CHAR IBM WINDOWS\n0 @I1@ INDI\n1 NAME " + cp1252Name + "\n0 TRLR\n",
            QStringLiteral("René Müller") },
        { "UTF-8 named",
            "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME " + QStringLiteral("Ærøskøbing").toUtf8()
                + "\n0 TRLR\n",
            QStringLiteral("Ærøskøbing") },
        // Named UTF-8, it is read as UTF-8: the bytes that are not UTF-8
        // are replaced where they stand.
        { "UTF-8 named, Windows-1252 written",
            "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME " + cp1252Name + "\n0 TRLR\n",
            QStringLiteral("Ren\uFFFD M\uFFFDller") },
        { "IBM PC", "0 HEAD\n1 CHAR IBMPC\n0 @I1@ INDI\n1 NAME M\x81ller Fran\x87ois\n0 TRLR\n",
            QStringLiteral("Müller François") },
        { "IBM PC, code page 850", "0 HEAD\n1 CHAR IBMPC\n0 @I1@ INDI\n1 NAME Jo\xC6o \xB5lvarez\n0 TRLR\n",
            QStringLiteral("João Álvarez") },
        { "Macintosh",
            "0 HEAD\n1 CHAR MACINTOSH\n0 @I1@ INDI\n1 NAME Jos\x8E M\x9F"
            "ller\n0 TRLR\n",
            QStringLiteral("José Müller") },
        { "ANSEL named, UTF-8 written",
            "0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME " + QStringLiteral("Łukasz").toUtf8() + "\n0 TRLR\n",
            QStringLiteral("Łukasz") },
        // ANSEL: the acute (E2) and the diaeresis (E8) stand before their letters.
        { "ANSEL",
            QByteArray("0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME Ren\xE2"
                       "e M\xE8uller \xB1"
                       "od\xA1\n0 TRLR\n"),
            QStringLiteral("Rene\u0301 Mu\u0308ller łodŁ") },
    };
    for (const Case& c : cases) {
        // The files differ in whether they have a CHAR line, so the NAME row is found by its tag,
        // not by its position. Field 3, counted from 0, is the value.
        const QStringList rows = Read(c.bytes).filter(QStringLiteral("|NAME|"));
        ASSERT_EQ(rows.size(), 1) << c.name;
        EXPECT_EQ(rows[0].section(QLatin1Char('|'), 3, 3), c.name1) << c.name;
    }
}

TEST_F(GedcomReaderTest, LongLinesAreReadWholeInEveryEncoding)
{
    // 300 characters of two bytes each in UTF-8, a character beyond the
    // basic plane where the old limit of 255 fell, and a line far longer
    // than a read buffer.
    const QString twoByte = QString(300, QChar(u'é'));
    // "1 NOTE " takes 7 characters and the x's 247, so 254 stand before the emoji. Its two UTF-16
    // units are then the 255th and 256th, and a cut at 255 would split the pair.
    const QString acrossOldLimit = QString(255 - 7 - 1, QLatin1Char('x')) + QString::fromUcs4(U"\U0001F600")
        + QStringLiteral("tail /Surname/");
    const QString huge = QString(70000, QLatin1Char('y')) + QStringLiteral(" /End/");
    const QString text = QStringLiteral("0 HEAD\n1 NOTE ") + twoByte + QStringLiteral("\n1 NOTE ")
        + acrossOldLimit + QStringLiteral("\n1 NOTE ") + huge + QStringLiteral("\n0 TRLR\n");
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    QByteArray utf16le("\xFF\xFE");
    // Goes through UTF-16 units, not characters, so the emoji is written as its two surrogates,
    // low byte first.
    for (const char16_t c : text.toStdU16String()) {
        utf16le += static_cast<char>(c & 0xFF);
        utf16le += static_cast<char>(c >> 8);
    }
    const Case cases[] = { { "UTF-8", text.toUtf8() }, { "UTF-16 LE", utf16le } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList rows = Read(c.bytes);
        ASSERT_EQ(rows.size(), 5);
        EXPECT_EQ(rows[1].section(QLatin1Char('|'), 3, 3), twoByte);
        // The line number is checked as well as the value: a long line handed out in pieces would
        // upset the count.
        EXPECT_EQ(rows[1].section(QLatin1Char('|'), 4, 4), QStringLiteral("2"));
        EXPECT_EQ(rows[2].section(QLatin1Char('|'), 3, 3), acrossOldLimit);
        EXPECT_EQ(rows[3].section(QLatin1Char('|'), 3, 3), huge);
        EXPECT_EQ(rows[4], QStringLiteral("0||TRLR||5"));
    }
}

TEST_F(GedcomReaderTest, ContinuationLinesJoinTheirValue)
{
    const QByteArray bytes = "0 HEAD\n"
                             "1 NOTE This is split \n"
                             "2 CONC in the mid\n"
                             "2 CONC dle\n"
                             "2 CONT second line\n"
                             "2 CONT\n"
                             "2 CONT fourth\n"
                             "1 NAME After\n"
                             "0 TRLR\n";
    EXPECT_EQ(Read(bytes),
        (QStringList { "0||HEAD||1", "1||NOTE|This is split in the middle\\nsecond line\\n\\nfourth|2",
            "1||NAME|After|8", "0||TRLR||9" }));
}

TEST_F(GedcomReaderTest, SkippedRecordsGoToTheLogWithTheirLineNumbers)
{
    const QString path = m_dir.file(QStringLiteral("S.GED"));
    ASSERT_TRUE(WriteBytes(path, "0 HEAD\n1 SOUR X\n\n2 VERS 1\n0 @S1@ SOUR\n1 TITL T\n0 TRLR\n"));
    const QString logPath = m_dir.file(QStringLiteral("S.LST"));
    ASSERT_TRUE(m_log.Open(logPath));
    CGedcomLineReader reader(m_ui, m_log);
    ASSERT_TRUE(reader.Open(path));
    // SkipRecord works from the current line, so one line must be read first.
    reader.ReadLine();
    // Skips HEAD and the deeper lines below it and stops at the next line of level 0, which
    // becomes the current one. With true, the skipped lines are logged.
    reader.SkipRecord(0, true);
    EXPECT_EQ(reader.Current().xref, QStringLiteral("S1"));
    // With false the S1 record is passed over silently, which is why it is missing from the
    // expected log.
    reader.SkipRecord(0, false);
    EXPECT_TRUE(reader.Current().IsTrailer());
    ASSERT_TRUE(m_log.Close());
    EXPECT_EQ(QString::fromUtf8(kftest::readFile(logPath)),
        QStringLiteral("UNKNOWN RECORD AT LINE 1:\n    0 HEAD\n    1 SOUR X\n    2 VERS 1\n\n"));
}

class ContinuationTest : public GedcomReaderTest {
protected:
    // The file ends without a trailer, which is what makes the reader ask for a continuation. A
    // failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(
            WriteBytes(m_dir.file(QStringLiteral("FAMILY.GED")), "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n"));
    }
    QStringList ReadFamily() { return ReadAll(m_dir.file(QStringLiteral("FAMILY.GED")), m_ui, m_log); }
    const QString m_more = QStringLiteral("There is more data on another disk.  Insert the disk with ");
};

TEST_F(ContinuationTest, NextFileIsReadWhenTheUserSaysOk)
{
    // Written in lower case while the reader asks for FAMILY.G00, so on a file system that tells
    // case apart the name must be matched regardless of case.
    ASSERT_TRUE(
        WriteBytes(m_dir.file(QStringLiteral("family.g00")), QStringLiteral("1 NAME Zoë\n").toUtf8()));
    ASSERT_TRUE(WriteBytes(m_dir.file(QStringLiteral("FAMILY.G01")), "\n\n0 TRLR"));
    m_ui.answers = { true, true };
    EXPECT_EQ(ReadFamily(),
        (QStringList { "0||HEAD||1", "1||CHAR|UTF-8|2", "0|I1|INDI||3", QStringLiteral("1||NAME|Zoë|4"),
            "0||TRLR||7" }));
    EXPECT_EQ(m_ui.asked,
        (QStringList { m_more + m_dir.file(QStringLiteral("FAMILY.G00")),
            m_more + m_dir.file(QStringLiteral("FAMILY.G01")) }));
}

TEST_F(ContinuationTest, TheDefaultAnswerEndsTheFileAtOnce)
{
    // No queued answer: the box's default, Cancel.
    EXPECT_EQ(ReadFamily(), (QStringList { "0||HEAD||1", "1||CHAR|UTF-8|2", "0|I1|INDI||3", "0||TRLR||3" }));
    // After Cancel there is no second question. The reader supplies a trailer itself, with the
    // number of the last line read, so callers that loop until the trailer still finish.
    EXPECT_EQ(m_ui.asked, QStringList { m_more + m_dir.file(QStringLiteral("FAMILY.G00")) });
}

TEST_F(ContinuationTest, AMissingFileIsLookedForWithAFileDialog)
{
    kftest::TempFolder disk;
    ASSERT_TRUE(WriteBytes(disk.file(QStringLiteral("FAMILY.G00")), "1 SEX F\n"));
    ASSERT_TRUE(WriteBytes(disk.file(QStringLiteral("FAMILY.G01")), "0 TRLR\n"));
    // OK, file dialog cancelled, box again: OK, the file shown; then OK for
    // G01, which lies beside it on the moved disk.
    m_ui.answers = { true, true, true };
    m_ui.files = { QString(), disk.file(QStringLiteral("FAMILY.G00")) };
    const QStringList rows = ReadFamily();
    // The first three rows come from the file written in SetUp, so only what the moved disk added
    // is compared.
    EXPECT_EQ(rows.mid(3), (QStringList { "1||SEX|F|4", "0||TRLR||5" }));
    EXPECT_EQ(m_ui.fileCaptions, (QStringList { "Where is FAMILY.G00?", "Where is FAMILY.G00?" }));
    // After a file is picked in the dialog, the next one is expected in that file's folder, not in
    // the first one.
    EXPECT_EQ(m_ui.asked.last(), m_more + disk.file(QStringLiteral("FAMILY.G01")));
}

TEST_F(ContinuationTest, AnEmptyContinuationFileIsAskedForAgain)
{
    ASSERT_TRUE(WriteBytes(m_dir.file(QStringLiteral("FAMILY.G00")), "\r\n \r\n"));
    m_ui.answers = { true }; // then the default: Cancel
    const QStringList rows = ReadFamily();
    // The two blank lines of the empty file stay counted, so the trailer made after Cancel stands
    // at 3 + 2 = 5.
    EXPECT_EQ(rows.last(), QStringLiteral("0||TRLR||5"));
    EXPECT_EQ(m_ui.asked,
        (QStringList { m_more + m_dir.file(QStringLiteral("FAMILY.G00")),
            QStringLiteral("The continuation file does not have any data in it."),
            m_more + m_dir.file(QStringLiteral("FAMILY.G00")) }));
}

} // namespace

namespace {

TEST_F(GedcomReaderTest, ContinuationLinesAreJoinedBeforeTheyAreDecoded)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QString value;
    };
    // é is C3 A9 and í is C3 AD. Decoded line by line, each half would be invalid on its own;
    // joined as bytes first, the pairs are whole again. The ANSEL accents need the same, since
    // each must find its letter on the following line.
    const Case cases[] = {
        // é and í each split between two lines.
        { "UTF-8",
            "0 HEAD\n1 CHAR UTF-8\n1 NAME Jos\xC3\n2 CONC \xA9 /Garc\xC3\n2 CONC \xAD"
            "a/\n0 TRLR\n",
            QStringLiteral("José /García/") },
        // The acute and the diaeresis on one line, their letters on the next.
        { "ANSEL", "0 HEAD\n1 CHAR ANSEL\n1 NAME Ren\xE2\n2 CONC e /M\xE8\n2 CONC uller/\n0 TRLR\n",
            QStringLiteral("Rene\u0301 /Mu\u0308ller/") },
    };
    for (const Case& c : cases) {
        const QString path = m_dir.file(QStringLiteral("J.GED"));
        ASSERT_TRUE(WriteBytes(path, c.bytes));
        const QString logPath = m_dir.file(QStringLiteral("J.LST"));
        // Every case uses the same log name, so the comparison below also relies on Open starting
        // the file afresh.
        ASSERT_TRUE(m_log.Open(logPath));
        CGedcomLineReader reader(m_ui, m_log);
        ASSERT_TRUE(reader.Open(path));
        QString value;
        for (reader.ReadLine(); !reader.Current().IsTrailer(); reader.ReadLine())
            if (reader.Current().tag == QLatin1String("NAME"))
                value = reader.Current().value;
        EXPECT_EQ(value, c.value) << c.name;
        // The value alone is not enough: a reader that repaired the text later could still have
        // counted or logged the halves as errors.
        EXPECT_EQ(reader.InvalidCount(), 0) << c.name;
        ASSERT_TRUE(m_log.Close());
        EXPECT_EQ(QString::fromUtf8(kftest::readFile(logPath)), QString()) << c.name;
    }
}

TEST_F(GedcomReaderTest, WhatCannotBeReadIsCountedAndLoggedWithItsLine)
{
    // Copies the units unchanged, so a lone surrogate reaches the file as it is.
    auto utf16le = [](const std::u16string& text) {
        QByteArray out("\xFF\xFE", 2);
        for (const char16_t c : text) {
            out.append(static_cast<char>(c & 0xFF));
            out.append(static_cast<char>(c >> 8));
        }
        return out;
    };
    struct Case {
        const char* name;
        QByteArray bytes;
        long count;
        QString log;
    };
    const Case cases[] = {
        { "UTF-8",
            "0 HEAD\n1 CHAR UTF-8\n1 NAME Jos\xE9 /Garc\xC3\xAD"
            "a/\n1 NOTE a\xFF\xFE"
            "b\n2 CONT ok \x80\n0 TRLR\n",
            4,
            QStringLiteral("CHARACTERS NOT READ AS UTF-8 AT LINE 3:\n    1 NAME Jos\uFFFD /García/\n\n"
                           "CHARACTERS NOT READ AS UTF-8 AT LINE 4:\n    1 NOTE a\uFFFD\uFFFDb\n\n"
                           "CHARACTERS NOT READ AS UTF-8 AT LINE 5:\n    2 CONT ok \uFFFD\n\n") },
        { "Windows-1252", "0 HEAD\n1 NAME M\x81ller\n0 TRLR\n", 1,
            QStringLiteral("CHARACTERS NOT READ AS Windows-1252 AT LINE 2:\n    1 NAME M\uFFFDller\n\n") },
        { "UTF-16, a lone surrogate",
            utf16le(u"0 HEAD\r\n1 NAME A\xD800"
                    u"b\r\n0 TRLR\r\n"),
            1, QStringLiteral("CHARACTERS NOT READ AS UTF-16 AT LINE 2:\n    1 NAME A\uFFFDb\n\n") },
    };
    for (const Case& c : cases) {
        const QString path = m_dir.file(QStringLiteral("B.GED"));
        ASSERT_TRUE(WriteBytes(path, c.bytes));
        const QString logPath = m_dir.file(QStringLiteral("B.LST"));
        ASSERT_TRUE(m_log.Open(logPath));
        CGedcomLineReader reader(m_ui, m_log);
        ASSERT_TRUE(reader.Open(path));
        // The body is empty because reading alone does the counting and logging; the values are
        // not needed here.
        for (reader.ReadLine(); !reader.Current().IsTrailer(); reader.ReadLine()) { }
        EXPECT_EQ(reader.InvalidCount(), c.count) << c.name;
        // Closed before the file is read, so that everything logged has been written out, and so
        // that the next case can open it again.
        ASSERT_TRUE(m_log.Close());
        EXPECT_EQ(QString::fromUtf8(kftest::readFile(logPath)), c.log) << c.name;
    }
}

} // namespace
