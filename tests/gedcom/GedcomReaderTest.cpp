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
    CGedcomLineReader reader(ui, log);
    QStringList rows;
    if (!reader.Open(path))
        return { QStringLiteral("cannot open") };
    for (int guard = 0; guard < 1000; ++guard) {
        reader.ReadLine();
        const GedcomLine& l = reader.Current();
        QString value = l.value;
        value.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        rows << QStringLiteral("%1|%2|%3|%4|%5").arg(l.level).arg(l.xref, l.tag, value).arg(l.lineNo);
        if (l.IsTrailer())
            break;
    }
    return rows;
}

class GedcomReaderTest : public ::testing::Test {
protected:
    QStringList Read(const QByteArray& bytes)
    {
        const QString path = m_dir.file(QStringLiteral("T.GED"));
        EXPECT_TRUE(WriteBytes(path, bytes));
        return ReadAll(path, m_ui, m_log);
    }

    kftest::TempFolder m_dir;
    CScriptedGedcomUi m_ui;
    CGedcomLog m_log;
};

TEST_F(GedcomReaderTest, LinesAreParsedIntoLevelXrefTagAndValue)
{
    struct Case {
        const char* line;
        const char* row;
    };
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
    const QString text = QStringLiteral("0 HEAD\r\n1 NAME Zoë /Łukasz/\r\n0 TRLR\r\n");
    const QStringList expected { "0||HEAD||1", QStringLiteral("1||NAME|Zoë /Łukasz/|2"), "0||TRLR||3" };
    auto utf16 = [&](bool little, bool bom) {
        QByteArray out;
        if (bom)
            out += little ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
        for (const QChar c : text) {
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
        { "UTF-8 named, Windows-1252 written",
            "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME " + cp1252Name + "\n0 TRLR\n",
            QStringLiteral("René Müller") },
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
        const QStringList rows = Read(c.bytes).filter(QStringLiteral("|NAME|"));
        ASSERT_EQ(rows.size(), 1) << c.name;
        EXPECT_EQ(rows[0].section(QLatin1Char('|'), 3, 3), c.name1) << c.name;
    }
}

TEST_F(GedcomReaderTest, LongLinesAreCutAfterDecodingNeverInsideACharacter)
{
    // 300 characters of two bytes each in UTF-8, then a character beyond the
    // basic plane exactly at the limit.
    const QString longValue = QString(300, QChar(u'é'));
    QString atLimit
        = QString(255 - 7 - 1, QLatin1Char('x')) + QString::fromUcs4(U"\U0001F600") + QStringLiteral("tail");
    const QByteArray bytes
        = "0 HEAD\n1 NOTE " + longValue.toUtf8() + "\n1 NOTE " + atLimit.toUtf8() + "\n0 TRLR\n";
    const QStringList rows = Read(bytes);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[1].section(QLatin1Char('|'), 3, 3), QString(255 - 7, QChar(u'é')));
    EXPECT_EQ(rows[1].section(QLatin1Char('|'), 4, 4), QStringLiteral("2"));
    EXPECT_EQ(rows[2].section(QLatin1Char('|'), 3, 3), QString(255 - 7 - 1, QLatin1Char('x')));
    EXPECT_EQ(rows[3], QStringLiteral("0||TRLR||4"));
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
    reader.ReadLine();
    reader.SkipRecord(0, true);
    EXPECT_EQ(reader.Current().xref, QStringLiteral("S1"));
    reader.SkipRecord(0, false);
    EXPECT_TRUE(reader.Current().IsTrailer());
    ASSERT_TRUE(m_log.Close());
    EXPECT_EQ(QString::fromUtf8(kftest::readFile(logPath)),
        QStringLiteral("UNKNOWN RECORD AT LINE 1:\n    0 HEAD\n    1 SOUR X\n    2 VERS 1\n\n"));
}

class ContinuationTest : public GedcomReaderTest {
protected:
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
    EXPECT_EQ(rows.mid(3), (QStringList { "1||SEX|F|4", "0||TRLR||5" }));
    EXPECT_EQ(m_ui.fileCaptions, (QStringList { "Where is FAMILY.G00?", "Where is FAMILY.G00?" }));
    EXPECT_EQ(m_ui.asked.last(), m_more + disk.file(QStringLiteral("FAMILY.G01")));
}

TEST_F(ContinuationTest, AnEmptyContinuationFileIsAskedForAgain)
{
    ASSERT_TRUE(WriteBytes(m_dir.file(QStringLiteral("FAMILY.G00")), "\r\n \r\n"));
    m_ui.answers = { true }; // then the default: Cancel
    const QStringList rows = ReadFamily();
    EXPECT_EQ(rows.last(), QStringLiteral("0||TRLR||5"));
    EXPECT_EQ(m_ui.asked,
        (QStringList { m_more + m_dir.file(QStringLiteral("FAMILY.G00")),
            QStringLiteral("The continuation file does not have any data in it."),
            m_more + m_dir.file(QStringLiteral("FAMILY.G00")) }));
}

} // namespace
