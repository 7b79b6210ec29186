/*
 * Pins down how CIniFile reads and writes settings files, mostly by comparing the exact bytes on
 * disk. A typical test makes its own temporary folder, writes through the class or puts raw bytes
 * there with writeBytes, then checks the file and reads the value back through the getters.
 * Together the tests fix the lookup rules, the CR LF line ends, the two encodings, the refusal of
 * unstorable input, and the "~~" and quote forms that let multi-line or padded text fit on one
 * line.
 */
#include "util/CIniFile.h"

#include "TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// ASSERT macros return from the function they stand in, which is why this returns void; a failure
// here is recorded, but the calling test runs on. The file closes with f, so the bytes are on disk
// before a CIniFile opens the path.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// A settings file as people and other programs write them: LF line ends,
// blanks around names and values, comments, quotes, an empty value.
const QByteArray kSettings = "; report settings\n"
                             "[PhoneList]\n"
                             "  FaceName = Times New Roman  \n"
                             "PointSize=12\n"
                             "Filter=\n"
                             "Quoted=\"  padded  \"\n"
                             "Hex=0x1F\n"
                             "Negative=-7\n"
                             "Junk=12abc\n"
                             "Word=abc\n"
                             "\n"
                             "[ Labels ]\n"
                             "PointSize=9\n"
                             "[PhoneList]\n"
                             "Later=1\n";

TEST(CIniFile, ReadsWithProfileSemantics)
{
    kftest::TempFolder tmp;
    const QString path = tmp.file(QStringLiteral("DEDODAV.INI"));
    writeBytes(path, kSettings);
    const CIniFile ini(path);

    // Section and key are found whatever their case, and the blanks around the name and the value
    // in the file are dropped.
    EXPECT_EQ(ini.GetString(QStringLiteral("phonelist"), QStringLiteral("FACENAME")),
        QStringLiteral("Times New Roman"));
    // Quotes are removed after trimming, so the blanks inside them survive.
    EXPECT_EQ(
        ini.GetString(QStringLiteral("PhoneList"), QStringLiteral("Quoted")), QStringLiteral("  padded  "));
    // A key that is present but empty yields the empty text; the default "d" is for a missing key
    // or section.
    EXPECT_EQ(
        ini.GetString(QStringLiteral("PhoneList"), QStringLiteral("Filter"), QStringLiteral("d")), QString());
    EXPECT_EQ(ini.GetString(QStringLiteral("PhoneList"), QStringLiteral("Missing"), QStringLiteral("d")),
        QStringLiteral("d"));
    EXPECT_EQ(ini.GetString(QStringLiteral("PhoneList"), QStringLiteral("Missing")), QString());
    EXPECT_EQ(ini.GetString(QStringLiteral("NoSection"), QStringLiteral("PointSize"), QStringLiteral("d")),
        QStringLiteral("d"));
    // The first of two equal sections counts.
    EXPECT_EQ(ini.GetString(QStringLiteral("PhoneList"), QStringLiteral("Later"), QStringLiteral("d")),
        QStringLiteral("d"));
    // The header "[ Labels ]" matches without its inner blanks, and the result must be that
    // section's 9, not the 12 of PhoneList.
    EXPECT_EQ(ini.GetInt(QStringLiteral("labels"), QStringLiteral("pointsize"), 0), 9);

    struct IntCase {
        const char* key;
        int expected;
    };
    // The default 42 differs from the stored numbers, so a fallback is easy to tell from a parsed
    // value. "0x1F" is 16 + 15 = 31, "12abc" stops at the first non-digit and gives 12, and "abc"
    // gives 0 rather than the default because the key does have a value.
    const IntCase ints[] = {
        { "PointSize", 12 },
        { "Filter", 42 }, // empty: the default
        { "Missing", 42 },
        { "Hex", 31 },
        { "Negative", -7 },
        { "Junk", 12 },
        { "Word", 0 },
    };
    for (const IntCase& c : ints)
        EXPECT_EQ(ini.GetInt(QStringLiteral("PhoneList"), QString::fromLatin1(c.key), 42), c.expected)
            << c.key;
}

TEST(CIniFile, MissingFileGivesDefaults)
{
    kftest::TempFolder tmp;
    // Opening a path that does not exist is no error; the getters simply fall back.
    const CIniFile ini(tmp.file(QStringLiteral("none.ini")));
    EXPECT_EQ(ini.GetInt(QStringLiteral("A"), QStringLiteral("B"), 5), 5);
    EXPECT_EQ(
        ini.GetString(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("x")), QStringLiteral("x"));
    // The default comes back untouched, lone LF included, whereas a stored text reads back with CR
    // LF breaks.
    EXPECT_EQ(ini.GetText(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("a\r\nb\nc")),
        QStringLiteral("a\r\nb\nc"));
}

TEST(CIniFile, WriteChangesOneLineAndKeepsTheRest)
{
    kftest::TempFolder tmp;
    const QString path = tmp.file(QStringLiteral("DEDODAV.INI"));
    writeBytes(path, kSettings);
    CIniFile ini(path);

    // The names are given in another case on purpose: the existing line must be changed in place
    // and keep its spelling, not be joined by a second one.
    ASSERT_TRUE(ini.WriteInt(QStringLiteral("PHONELIST"), QStringLiteral("pointsize"), 14));
    ASSERT_TRUE(
        ini.WriteString(QStringLiteral("Labels"), QStringLiteral("FaceName"), QStringLiteral("Arial")));
    ASSERT_TRUE(ini.WriteString(QStringLiteral("New"), QStringLiteral("Key"), QStringLiteral("v")));

    // The expected bytes are derived from the input, so any unintended change to comments, blanks,
    // quotes or the repeated section shows up. A new key goes at the end of its section, and a new
    // section follows a blank line at the end of the file.
    QByteArray expected = kSettings;
    expected.replace("PointSize=12\n", "PointSize=14\n");
    expected.replace("[ Labels ]\nPointSize=9\n", "[ Labels ]\nPointSize=9\nFaceName=Arial\n");
    expected += "\n[New]\nKey=v\n";
    // This must come last, since the replacements above match on bare LF. It also states that one
    // write turns the whole file to CR LF.
    expected.replace("\n", "\r\n");
    EXPECT_EQ(kftest::readFile(path), expected);

    EXPECT_EQ(ini.GetInt(QStringLiteral("PhoneList"), QStringLiteral("PointSize"), 0), 14);
    EXPECT_EQ(ini.GetString(QStringLiteral("labels"), QStringLiteral("facename")), QStringLiteral("Arial"));
    EXPECT_EQ(ini.GetString(QStringLiteral("new"), QStringLiteral("key")), QStringLiteral("v"));

    ASSERT_TRUE(ini.DeleteKey(QStringLiteral("new"), QStringLiteral("KEY")));
    EXPECT_EQ(ini.GetString(QStringLiteral("New"), QStringLiteral("Key"), QStringLiteral("gone")),
        QStringLiteral("gone"));
}

TEST(CIniFile, CreatesAFileWithCrLfLines)
{
    kftest::TempFolder tmp;
    const QString path = tmp.file(QStringLiteral("KINFLD.INI"));
    CIniFile ini(path);
    ASSERT_TRUE(ini.WriteInt(QStringLiteral("Options"), QStringLiteral("MaxOnStart"), 1));
    ASSERT_TRUE(ini.WriteString(
        QStringLiteral("Startup"), QStringLiteral("LastOpen"), QStringLiteral("/r/SMITH.KFX")));
    // Options is no longer the last section, so this key has to be inserted after MaxOnStart and
    // before the blank line ahead of [Startup].
    ASSERT_TRUE(ini.WriteInt(QStringLiteral("Options"), QStringLiteral("BackupOnExit"), 0));
    EXPECT_EQ(kftest::readFile(path),
        QByteArray(
            "[Options]\r\nMaxOnStart=1\r\nBackupOnExit=0\r\n\r\n[Startup]\r\nLastOpen=/r/SMITH.KFX\r\n"));
}

TEST(CIniFile, TextIsWindows1252)
{
    kftest::TempFolder tmp;
    const QString path = tmp.file(QStringLiteral("a.ini"));
    CIniFile ini(path);
    ASSERT_TRUE(
        ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("Caf\u00e9 \u20ac5")));
    // In Windows-1252 the e with acute is byte E9 and the euro sign is byte 80. The literal is
    // split because a 5 directly after \x80 would be read as one more hex digit.
    EXPECT_EQ(kftest::readFile(path),
        QByteArray("[S]\r\nK=Caf\xe9 \x80"
                   "5\r\n"));
    EXPECT_EQ(ini.GetString(QStringLiteral("S"), QStringLiteral("K")), QStringLiteral("Caf\u00e9 \u20ac5"));
    // A character the file cannot hold is refused rather than mangled.
    EXPECT_FALSE(ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("\u03a9")));
    // The refused write must leave the earlier value in place.
    EXPECT_EQ(ini.GetString(QStringLiteral("S"), QStringLiteral("K")), QStringLiteral("Caf\u00e9 \u20ac5"));
}

TEST(CIniFile, RefusesWritesThatWouldBreakTheFile)
{
    kftest::TempFolder tmp;
    const QString path = tmp.file(QStringLiteral("a.ini"));
    CIniFile ini(path);
    ASSERT_TRUE(ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v")));
    const QByteArray before = kftest::readFile(path);
    struct Case {
        QString section;
        QString key;
        QString value;
    };
    // Each case would be read back as something else: a line break starts a new line, "K=1" splits
    // at its first equals sign, "S]" closes the header early, "[K" looks like a header and ";K"
    // like a comment. An empty section or a blank key leaves no name to find.
    const Case cases[] = {
        { QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("a\r\n[Other]\r\nX=1") },
        { QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("a\nb") },
        { QStringLiteral("S"), QStringLiteral("K=1"), QStringLiteral("v") },
        { QStringLiteral("S]"), QStringLiteral("K"), QStringLiteral("v") },
        { QString(), QStringLiteral("K"), QStringLiteral("v") },
        { QStringLiteral("S"), QStringLiteral(" "), QStringLiteral("v") },
        { QStringLiteral("S"), QStringLiteral("[K"), QStringLiteral("v") },
        { QStringLiteral("S"), QStringLiteral(";K"), QStringLiteral("v") },
    };
    for (const Case& c : cases)
        EXPECT_FALSE(ini.WriteString(c.section, c.key, c.value)) << c.key.toStdString();
    // Comparing once after the loop is enough, because a change made by any of the cases would
    // still show in the bytes.
    EXPECT_EQ(kftest::readFile(path), before);
}

TEST(CIniFile, FailedWriteLeavesTheFileIntact)
{
    kftest::TempFolder tmp;
    CIniFile ini(tmp.file(QStringLiteral("missing-folder/a.ini")));
    // The parent folder is absent, so the write has to report failure, and it must not create the
    // folder as a side effect.
    EXPECT_FALSE(ini.WriteInt(QStringLiteral("S"), QStringLiteral("K"), 1));
    EXPECT_FALSE(QFileInfo::exists(tmp.file(QStringLiteral("missing-folder"))));
}

TEST(CIniFile, MultiLineTexts)
{
    kftest::TempFolder tmp;
    const QString path = tmp.file(QStringLiteral("a.ini"));
    CIniFile ini(path);
    ASSERT_TRUE(
        ini.WriteText(QStringLiteral("Letter"), QStringLiteral("Body"), QStringLiteral("Dear\r\nfriends")));
    // The break is stored as "~~", which keeps the text on a single line of the file.
    EXPECT_EQ(kftest::readFile(path), QByteArray("[Letter]\r\nBody=Dear~~friends\r\n"));
    EXPECT_EQ(ini.GetText(QStringLiteral("Letter"), QStringLiteral("Body"), QString()),
        QStringLiteral("Dear\r\nfriends"));
    EXPECT_EQ(ini.GetText(QStringLiteral("Letter"), QStringLiteral("Missing"), QStringLiteral("a\r\nb")),
        QStringLiteral("a\r\nb"));
    EXPECT_EQ(ini.GetString(QStringLiteral("Letter"), QStringLiteral("Missing")), QString());

    // Every kind of line break is stored as one line break; nothing after a
    // lone CR is lost, nor a CR at the very end.
    struct Case {
        QString text;
        QString stored;
        QString readBack;
    };
    // A CR LF pair counts as one break, so two pairs give four tildes, not eight. A single tilde
    // at the end is no break and stays as it is.
    const Case cases[] = {
        { QStringLiteral("a\nb"), QStringLiteral("a~~b"), QStringLiteral("a\r\nb") },
        { QStringLiteral("a\rb"), QStringLiteral("a~~b"), QStringLiteral("a\r\nb") },
        { QStringLiteral("end\r"), QStringLiteral("end~~"), QStringLiteral("end\r\n") },
        { QStringLiteral("a\r\n\r\nb"), QStringLiteral("a~~~~b"), QStringLiteral("a\r\n\r\nb") },
        { QStringLiteral("one~"), QStringLiteral("one~"), QStringLiteral("one~") },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CIniFile::EncodeText(c.text), c.stored) << c.text.toStdString();
        ASSERT_TRUE(ini.WriteText(QStringLiteral("T"), QStringLiteral("K"), c.text));
        // GetString returns the stored form with its tildes, while GetText decodes it; the two
        // together show which side of a round trip went wrong.
        EXPECT_EQ(ini.GetString(QStringLiteral("T"), QStringLiteral("K")), c.stored);
        EXPECT_EQ(ini.GetText(QStringLiteral("T"), QStringLiteral("K")), c.readBack) << c.text.toStdString();
    }
}

// Every text the user types comes back exactly: tildes of its own are told
// apart from the "~~" of a line break, and blanks at either end stay.
TEST(CIniFile, TypedTextsRoundTripExactly)
{
    kftest::TempFolder tmp;
    const QString path = tmp.file(QStringLiteral("a.ini"));
    CIniFile ini(path);
    struct Case {
        QString text;
        QString stored;
    };
    // A tilde gets a "^" after it when the next thing is another tilde, a line break or a "^". So
    // "a~~~b" marks its first two tildes and becomes "a~^~^~b", and "x~^y" becomes "x~^^y". In
    // "~approx~ 20" nothing needs a mark. Texts with a blank at either end, or already in quotes,
    // get an enclosing pair of quotes that reading takes off again.
    const Case cases[] = {
        { QStringLiteral("Cost ~~$20 each"), QStringLiteral("Cost ~^~$20 each") },
        { QStringLiteral("about~\r\nnext line"), QStringLiteral("about~^~~next line") },
        { QStringLiteral("a~~~b"), QStringLiteral("a~^~^~b") },
        { QStringLiteral("~\r\n~"), QStringLiteral("~^~~~") },
        { QStringLiteral("x~^y"), QStringLiteral("x~^^y") },
        { QStringLiteral("~approx~ 20"), QStringLiteral("~approx~ 20") },
        { QStringLiteral("~~"), QStringLiteral("~^~") },
        { QStringLiteral("  Dear friends,\r\n"), QStringLiteral("\"  Dear friends,~~\"") },
        { QStringLiteral("ends in a blank "), QStringLiteral("\"ends in a blank \"") },
        { QStringLiteral("\"quoted\""), QStringLiteral("\"\"quoted\"\"") },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(ini.WriteText(QStringLiteral("T"), QStringLiteral("K"), c.text));
        EXPECT_EQ(kftest::readFile(path), "[T]\r\nK=" + c.stored.toLatin1() + "\r\n") << c.text.toStdString();
        // Breaks come back as CR LF whatever was typed, so the expected text is normalised first.
        // The pattern tries the CR LF pair before the single characters, or one pair would turn
        // into two breaks.
        EXPECT_EQ(ini.GetText(QStringLiteral("T"), QStringLiteral("K")),
            QString(c.text).replace(QRegularExpression(QStringLiteral("\r\n|\r|\n")), QStringLiteral("\r\n")))
            << c.text.toStdString();
    }
}

// Files written before read as they always did: "~~" is a line break, a
// tilde standing alone is a tilde.
TEST(CIniFile, StoredTextsReadAsBefore)
{
    // Decoding runs from left to right: in "a~~~b" the first two tildes make the break and the
    // third stays a tilde. Text written now would mark such tildes with "^", so the old and new
    // forms can be told apart.
    const struct {
        const char* stored;
        QString text;
    } cases[] = {
        { "Dear~~friends", QStringLiteral("Dear\r\nfriends") },
        { "a~~~~b", QStringLiteral("a\r\n\r\nb") },
        { "a~~~b", QStringLiteral("a\r\n~b") },
        { "one~ two~", QStringLiteral("one~ two~") },
        { "~", QStringLiteral("~") },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CIniFile::DecodeText(QString::fromLatin1(c.stored)), c.text) << c.stored;
}

// Reading drops one pair of enclosing quotes, so a value or text that has its
// own must still read back as written.
TEST(CIniFile, QuotedValuesReadBackAsWritten)
{
    kftest::TempFolder tmp;
    const QString path = tmp.file(QStringLiteral("a.ini"));
    CIniFile ini(path);
    struct Case {
        QString value;
        QString line; // as stored in the file
        QString readBack;
    };
    // A value that starts and ends with the same kind of quote gets an extra double-quoted pair,
    // so two bare quotes are stored as four. Mismatched ends or a lone quote form no pair and stay
    // bare. WriteString drops outer blanks first, so the padded "x" comes back without them,
    // unlike a text given to WriteText.
    const Case cases[] = {
        { QStringLiteral("\"Welcome home!\""), QStringLiteral("K=\"\"Welcome home!\"\""),
            QStringLiteral("\"Welcome home!\"") },
        { QStringLiteral("'Smith'"), QStringLiteral("K=\"'Smith'\""), QStringLiteral("'Smith'") },
        { QStringLiteral("  \"x\"  "), QStringLiteral("K=\"\"x\"\""), QStringLiteral("\"x\"") },
        { QStringLiteral("\"\""), QStringLiteral("K=\"\"\"\""), QStringLiteral("\"\"") },
        { QStringLiteral("\"a'"), QStringLiteral("K=\"a'"), QStringLiteral("\"a'") },
        { QStringLiteral("\""), QStringLiteral("K=\""), QStringLiteral("\"") },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), c.value));
        EXPECT_EQ(kftest::readFile(path), "[S]\r\n" + c.line.toLatin1() + "\r\n") << c.value.toStdString();
        EXPECT_EQ(ini.GetString(QStringLiteral("S"), QStringLiteral("K")), c.readBack)
            << c.value.toStdString();
    }
    // Begins and ends with a quote and holds a break as well as quotes inside, so the enclosing
    // pair and the "~~" form have to work together.
    const QString letter = QStringLiteral("\"Hi,\" she said.\r\nSee you \"");
    ASSERT_TRUE(ini.WriteText(QStringLiteral("Letter"), QStringLiteral("Body"), letter));
    EXPECT_EQ(ini.GetText(QStringLiteral("Letter"), QStringLiteral("Body")), letter);
}

TEST(CIniFile, LongTextsAreKeptWhole)
{
    kftest::TempFolder tmp;
    CIniFile ini(tmp.file(QStringLiteral("a.ini")));
    QString text;
    // The lines are 8, 9 or 10 characters long with their break: 10 * 8 + 90 * 9 + 700 * 10 = 7890
    // in all. The check below keeps the text long if the loop is ever changed.
    for (int i = 0; i < 800; ++i)
        text += QStringLiteral("line %1\r\n").arg(i);
    ASSERT_GT(text.size(), 5000);
    ASSERT_TRUE(ini.WriteText(QStringLiteral("Letter"), QStringLiteral("Body"), text));
    EXPECT_EQ(ini.GetText(QStringLiteral("Letter"), QStringLiteral("Body")), text);
}

TEST(CIniFile, ConvertsToUtf8KeepingEveryLine)
{
    kftest::TempFolder tmp;
    const QString path = tmp.file(QStringLiteral("a.ini"));
    writeBytes(path, "; note\r\n[S]\r\nK=Caf\xe9\r\n");
    CIniFile ini(path);
    ASSERT_TRUE(ini.ConvertToUtf8());
    // The file gains the three-byte UTF-8 mark, and E9 becomes C3 A9; the comment line and the
    // order of lines stay the same.
    EXPECT_EQ(kftest::readFile(path), QByteArray("\xEF\xBB\xBF; note\r\n[S]\r\nK=Caf\xC3\xA9\r\n"));
    // Now it holds what Windows-1252 cannot.
    ASSERT_TRUE(ini.WriteString(
        QStringLiteral("S"), QStringLiteral("Dir"), QStringLiteral("/home/\u0421\u0435\u043c\u044c\u044f/")));
    EXPECT_EQ(ini.GetString(QStringLiteral("S"), QStringLiteral("Dir")),
        QStringLiteral("/home/\u0421\u0435\u043c\u044c\u044f/"));
    EXPECT_EQ(ini.GetString(QStringLiteral("S"), QStringLiteral("K")), QStringLiteral("Caf\u00e9"));
    // Once is enough; a missing file becomes an empty UTF-8 one.
    const QByteArray once = kftest::readFile(path);
    ASSERT_TRUE(ini.ConvertToUtf8());
    // A second conversion must neither add another mark nor decode the UTF-8 bytes as
    // Windows-1252, which would garble the accented letter.
    EXPECT_EQ(kftest::readFile(path), once);
    CIniFile fresh(tmp.file(QStringLiteral("new.ini")));
    ASSERT_TRUE(fresh.ConvertToUtf8());
    EXPECT_EQ(kftest::readFile(fresh.path()), QByteArray("\xEF\xBB\xBF"));
}

TEST(CIniFile, ReadsCrLfAndKeepsAUtf8File)
{
    kftest::TempFolder tmp;
    const QString crlf = tmp.file(QStringLiteral("crlf.ini"));
    writeBytes(crlf, "[A]\r\nK=1\r\n[B]\r\nK=2\r\n");
    // The second section is asked for so that a header followed by CR LF must be recognised; a CR
    // left on the line could hide "[B]" and its key.
    EXPECT_EQ(CIniFile(crlf).GetInt(QStringLiteral("B"), QStringLiteral("K"), 0), 2);

    const QString utf8 = tmp.file(QStringLiteral("utf8.ini"));
    writeBytes(utf8, "\xEF\xBB\xBF[A]\nName=Caf\xC3\xA9\n");
    CIniFile ini(utf8);
    EXPECT_EQ(ini.GetString(QStringLiteral("A"), QStringLiteral("Name")), QStringLiteral("Caf\u00e9"));
    // U+03A9 is the character that a Windows-1252 file refuses in an earlier test. Here the mark
    // at the start of the file makes it storable, as CE A9.
    ASSERT_TRUE(ini.WriteString(QStringLiteral("A"), QStringLiteral("Other"), QStringLiteral("\u03a9")));
    // The write keeps the single mark and the encoding, yet the LF line ends of the input become
    // CR LF.
    EXPECT_EQ(
        kftest::readFile(utf8), QByteArray("\xEF\xBB\xBF[A]\r\nName=Caf\xC3\xA9\r\nOther=\xCE\xA9\r\n"));
}

} // namespace
