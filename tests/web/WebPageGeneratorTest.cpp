/*
 * Runs the web page generator on a test reunion and checks what it leaves on disk and what it
 * tells the user. A test fills in the info records and the settings, queues the answers to
 * expected questions in m_ui, calls Generate, and then reads the project folder and the messages,
 * questions and created paths that m_ui recorded. The cases cover exact page bytes, project names,
 * pictures, escaping, refused links and special files, and full disks. A thread through them is
 * that a failed run leaves the old site as it was and reports no created page. Answers, messages
 * and paths are shared by all runs within a test, so they are cleared or set between runs.
 */
#include "WebTestSupport.h"

#include "store/StoreGlobals.h"
#include "util/WriteSeam.h"
#include "web/CWebPageGenerator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <sys/stat.h>

#include <vector>

namespace {

const QString kUrl = QStringLiteral("http://www.kinfold.example/kinfold");
// The form feed separates the parts of an info record. Parts are found by position, so an empty
// one still needs its separator.
const QChar FF(0x0C);

// Adds to the reunion fixture what a run needs: a way to generate from settings and to look at the
// result. Paths passed to its helpers are relative to m_reunionDir, which ends in a slash.
class WebPageGeneratorTest : public WebReunionTest {
protected:
    bool Generate(const WEBPAGESETTINGS& settings)
    {
        // Each run gets a new generator, so what carries over to the next run is the disk and
        // m_ui, not the generator's own state.
        CWebPageGenerator generator(m_ui, kUrl);
        // The generator derives from WEBPAGESETTINGS, and this assigns just that base part,
        // leaving the rest as the constructor set it.
        static_cast<WEBPAGESETTINGS&>(generator) = settings;
        return generator.Generate();
    }
    std::string Read(const QString& relative) const
    {
        return kftest::readFile(m_reunionDir + relative).toStdString();
    }
    QStringList ProjectFiles(const QString& project) const
    {
        // Hidden files are included so that a leftover scratch file fails the comparison. Folders
        // are not listed, and a project folder that doesn't exist gives an empty list.
        return QDir(m_reunionDir + project).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // The lines of tidy's report on a page that name a broken character
    // reference or entity, a broken attribute or quote, a malformed address or
    // bytes that are not text.  The old-style markup itself (no DOCTYPE, FONT,
    // CENTER, presentational attributes) gives warnings too; those are not
    // faults of the writer.
    QString TidyFaults(const QString& relative) const
    {
        const QString report = m_temp.file(QStringLiteral("tidy.txt"));
        // Removing the last report keeps a run that writes none from being judged by an older one.
        QFile::remove(report);
        int status = -1;
        kftest::runCommand(QStringLiteral("tidy"),
            { QStringLiteral("-q"), QStringLiteral("-e"), QStringLiteral("-f"), report,
                m_reunionDir + relative },
            &status);
        // tidy exits with 1 for warnings and 2 for errors, so any status from zero up means that
        // it ran; the verdict comes from the report, not from the status.
        EXPECT_GE(status, 0) << "tidy did not run";
        const QStringList lines = QString::fromUtf8(kftest::readFile(report)).split(QLatin1Char('\n'));
        EXPECT_FALSE(lines.isEmpty());
        QStringList faults;
        for (const QString& line : lines) {
            // These are pieces of tidy's own messages, matched without regard to case. Warnings
            // about old markup contain none of them and drop out here.
            for (const char* fault : { "entity", "char. code", "character code", "invalid", "URI",
                     "quote mark", "missing '>'", "lacks value", "unexpected =", "Error" })
                if (line.contains(QString::fromLatin1(fault), Qt::CaseInsensitive)) {
                    faults << line;
                    // One match is enough, so a line that contains two of the words is listed
                    // once.
                    break;
                }
        }
        // An empty result means that no line named a fault.
        return faults.join(QLatin1Char('\n'));
    }
};

// The head, title, link bar and the part before the location section.
const std::string kTop = "<HTML>\r\n<HEAD>\r\n<TITLE>Smith Family Reunion</TITLE>\r\n</HEAD>\r\n"
                         "<BODY bgcolor=\"#FFFFE0\" text=\"#000000\"><small><font face=\"Arial\"><CENTER>\r\n"
                         "<H1><font color=\"#A52A2A\">Smith Family Reunion</font></H1>\r\n";
// The date and the program's name and version are literal text, so the page tests depend on the
// program seeing this date and calling itself this. The line end inside the link is where the
// writer breaks a long line.
const std::string kFooter
    = "<ADDRESS> Created January 15, 2027 with <A HREF=\"http://www.kinfold.example/kinfold\">\r\n"
      "Kinfold 1.0</A></ADDRESS></font></small><P><P><P><P>\r\n</BODY>\r\n</HTML>\r\n";

TEST_F(WebPageGeneratorTest, EverySectionByteForByte)
{
    // On the page the first part becomes the bold place name, the second the directions, the third
    // the map and the fourth the address. The spaces around the map's path check that it is
    // trimmed before the file is looked for.
    PutInfo(QStringLiteral("LOCATION"),
        QStringList { QStringLiteral("Oak Park Pavilion"),
            QStringLiteral("Take exit 4.\r\nTurn left at the mill."),
            QStringLiteral("  ") + m_temp.file(QStringLiteral("Maps/Reunion.PNG")) + QStringLiteral("  "),
            QStringLiteral("1 Park Road\r\nSpringfield"), QString(), QString(), QString(),
            QStringLiteral("T") }
            .join(FF));
    // Name, address, phone and e-mail are parts one, three, five and seven. The e-mail has a
    // quote, an ampersand and angle brackets because it is written twice under different rules:
    // percent codes in the link, character references in the text.
    PutInfo(QStringLiteral("CONTACTS"),
        QStringList { QStringLiteral("Smith <Family> Reunion"), QString(),
            QStringLiteral("12 Oak Lane\r\nSpringfield"), QString(), QStringLiteral("555-0199"), QString(),
            QStringLiteral("ann\"&<b>@example.com") }
            .join(FF));
    ASSERT_TRUE(QDir().mkpath(m_temp.file(QStringLiteral("Maps"))));
    ASSERT_TRUE(QDir().mkpath(m_temp.file(QStringLiteral("Photos"))));
    // Map and family picture share the stem "Reunion" and differ in type, so both want the name
    // reunion.jpg in the project folder.
    WritePicture(m_temp.file(QStringLiteral("Maps/Reunion.PNG")), "png");
    WritePicture(m_temp.file(QStringLiteral("Photos/Reunion.bmp")), "bmp");

    WEBPAGESETTINGS s = AllSections(QStringLiteral("smith"));
    // The apostrophe is U+2019, which is 8217 in decimal, hence &#8217; in the page. The line end
    // in the text becomes a BR.
    s.Introduction = QString::fromUtf8("Come one, come all!\r\nBring Grandma\xe2\x80\x99s pie.");
    s.FamilyPicturePath = m_temp.file(QStringLiteral("Photos/Reunion.bmp"));
    ASSERT_TRUE(Generate(s));

    // The line ends are part of the check. The writer breaks a long line after a tag or in place
    // of a space, as in "Softball" and "game", so a change to any text or tag can move the later
    // breaks. Schedule rows come out by date and time, with the undated one first and 8:30 am
    // before 2:00 pm. The family picture takes reunion.jpg and the map, which comes later, gets
    // reunion2.jpg.
    const std::string expected = kTop
        + "<A HREF=\"#INTRO\">Introduction</A> | <A HREF=\"#LOCATION\">Location</A> | <A "
          "HREF=\"#LODGING\">\r\n"
          "Lodging</A> | <A HREF=\"#SCHEDULE\">Schedule</A> | <A HREF=\"#CONTACT\">Contact</A>\r\n"
          "<P></CENTER><CENTER><IMG SRC=\"reunion.jpg\" ALT=\"Our Family\" ALIGN=\"BOTTOM\"></CENTER>\r\n"
          "\r\n<BR>\r\n"
          "<A NAME=\"INTRO\"></A><CENTER>Come one, come all!\r\n"
          "<BR>\r\n"
          "Bring Grandma&#8217;s pie.</CENTER><A NAME=\"LOCATION\"></A><HR>\r\n"
          "<H3><font color=\"#A52A2A\">Reunion Dates and Location</font></H3>\r\n"
          "<CENTER><B>July 3-5, 2027</B><P><B>Oak Park Pavilion\r\n"
          "<BR>\r\n"
          "</B>1 Park Road\r\n<BR>\r\nSpringfield\r\n<BR>\r\n"
          "<P>Take exit 4.\r\n<BR>\r\nTurn left at the mill.\r\n<BR>\r\n"
          "\r\n<BR>\r\n"
          "<IMG SRC=\"reunion2.jpg\" ALT=\"Directions\" ALIGN=\"BOTTOM\">\r\n<BR>\r\n"
          "</CENTER><A NAME=\"LODGING\"></A><HR>\r\n"
          "<H3><font color=\"#A52A2A\">Lodging</font></H3>\r\n"
          "<CENTER>Caf&#233; Motel, rooms held until June 1\r\n<BR>\r\n"
          "</CENTER><A NAME=\"SCHEDULE\"></A><HR>\r\n"
          "<H3><font color=\"#A52A2A\">Schedule</font></H3>\r\n"
          "<CENTER><table border=\"0\" width=\"90%\"><tr><td width=\"20%\"><B><small><font "
          "face=\"Arial\">\r\n"
          "Date</font></small></B></td><td width=\"20%\"><B><small><font "
          "face=\"Arial\">Time</font></small>\r\n"
          "</B></td><td width=\"60%\"><B><small><font face=\"Arial\">Activity</font></small>\r\n"
          "</B></td></tr><tr><td width=\"20%\"><small><font face=\"Arial\"></font></small></td>\r\n"
          "<td width=\"20%\"><small><font face=\"Arial\"></font></small></td><td width=\"60%\">\r\n"
          "<small><font face=\"Arial\">Campfire songs</font></small></td></tr><tr><td width=\"20%\">\r\n"
          "<small><font face=\"Arial\">Jul 3, 2027</font></small></td><td width=\"20%\"><small><font "
          "face=\"Arial\">\r\n"
          "</font></small></td><td width=\"60%\"><small><font face=\"Arial\">Welcome</font></small>\r\n"
          "</td></tr><tr><td width=\"20%\"><small><font face=\"Arial\">Jul 4, 2027</font></small>\r\n"
          "</td><td width=\"20%\"><small><font face=\"Arial\">8:30 am</font></small></td><td "
          "width=\"60%\">\r\n"
          "<small><font face=\"Arial\">Pancake breakfast</font></small></td></tr><tr><td width=\"20%\">\r\n"
          "<small><font face=\"Arial\">Jul 4, 2027</font></small></td><td width=\"20%\"><small><font "
          "face=\"Arial\">\r\n"
          "2:00 pm</font></small></td><td width=\"60%\"><small><font face=\"Arial\">Softball\r\n"
          "game</font></small></td></tr></table></CENTER><A NAME=\"CONTACT\"></A><HR>\r\n"
          "<H3><font color=\"#A52A2A\">Contact Information</font></H3>\r\n"
          "<CENTER><B>\r\n<BR>\r\nEmail:\r\n<BR>\r\n"
          "</B><A HREF=\"mailto:ann%22%26%3Cb%3E@example.com\">ann&quot;&amp;&lt;b&gt;@example.com</A>\r\n"
          "\r\n<BR>\r\n"
          "<B>\r\n<BR>\r\nPostal mail:\r\n<BR>\r\n"
          "</B>Smith &lt;Family&gt; Reunion\r\n<BR>\r\n12 Oak Lane\r\n<BR>\r\nSpringfield\r\n<BR>\r\n"
          "<B>\r\n<BR>\r\nPhone:\r\n<BR>\r\n</B>555-0199\r\n<BR>\r\n"
          "</CENTER><HR>\r\n"
        + kFooter;
    EXPECT_EQ(Read(QStringLiteral("smith/smith.htm")), expected);

    // A picture and a map of the same stem each keep their own JPEG file.
    EXPECT_EQ(ProjectFiles(QStringLiteral("smith")),
        (QStringList {
            QStringLiteral("reunion.jpg"), QStringLiteral("reunion2.jpg"), QStringLiteral("smith.htm") }));
    // QImageReader looks at the content, so a picture that was merely renamed to .jpg would give
    // itself away.
    for (const char* name : { "smith/reunion.jpg", "smith/reunion2.jpg" })
        EXPECT_EQ(QImageReader(m_reunionDir + QString::fromLatin1(name)).format(), QByteArray("jpeg"))
            << name;

    // This must stop the test on failure, since the next lines read the first element.
    ASSERT_EQ(m_ui.createdMessages.size(), 1);
    EXPECT_EQ(m_ui.createdMessages[0],
        QStringLiteral("The files for your web page have been generated in:\n\n ") + m_reunionDir
            + QStringLiteral("smith/\n\n"));
    // The message names the folder, while the path handed over is that of the page itself.
    EXPECT_EQ(m_ui.createdPaths[0], m_reunionDir + QStringLiteral("smith/smith.htm"));
    EXPECT_TRUE(m_ui.messages.isEmpty()) << m_ui.messages.join(QLatin1Char('|')).toStdString();
    // The project folder was new, so there was nothing to ask about.
    EXPECT_TRUE(m_ui.questions.isEmpty());
}

TEST_F(WebPageGeneratorTest, NothingChosenGivesTitleAndFooterOnly)
{
    WEBPAGESETTINGS s = AllSections(QStringLiteral("bare"));
    // With each section off, and no introduction or picture on the page, the link bar goes too.
    // kTop leaves its CENTER open, so the expected text begins by closing it.
    s.IncludeSchedule = s.IncludeLocation = s.IncludeLodging = 0;
    s.IncludeAddress = s.IncludePhone = s.IncludeEmail = 0;
    ASSERT_TRUE(Generate(s));
    EXPECT_EQ(Read(QStringLiteral("bare/bare.htm")), kTop + "</CENTER><HR>\r\n" + kFooter);
}

TEST_F(WebPageGeneratorTest, PhoneOnlyWithNoPhoneShowsTheHeadingAlone)
{
    // The fixture's CONTACTS record has no phone (its fifth part is absent).
    WEBPAGESETTINGS s = AllSections(QStringLiteral("phone"));
    // The phone stays the one contact item switched on.
    s.IncludeSchedule = s.IncludeLocation = s.IncludeLodging = 0;
    s.IncludeAddress = s.IncludeEmail = 0;
    ASSERT_TRUE(Generate(s));
    // Whether a section appears depends on the setting and not on the data: link and heading are
    // written, but the "Phone:" label is left out when there is no number. A single link has no
    // separator bar.
    EXPECT_EQ(Read(QStringLiteral("phone/phone.htm")),
        kTop
            + "<A HREF=\"#CONTACT\">Contact</A><P></CENTER><A NAME=\"CONTACT\"></A><HR>\r\n"
              "<H3><font color=\"#A52A2A\">Contact Information</font></H3>\r\n"
              "<CENTER></CENTER><HR>\r\n"
            + kFooter);
}

TEST_F(WebPageGeneratorTest, ProjectNameWithCapitalsAndHtml)
{
    // The capitals are there to show that both the folder and the page name are made lower case.
    WEBPAGESETTINGS s = AllSections(QStringLiteral("SmithClan"));
    s.Extension = QStringLiteral(".html");
    ASSERT_TRUE(Generate(s));
    // Only the names the program makes are lower case; the reunion's own
    // folder keeps its capitals.
    EXPECT_TRUE(QFileInfo(m_reunionDir + QStringLiteral("smithclan/smithclan.html")).isFile());
    ASSERT_EQ(m_ui.createdMessages.size(), 1);
    EXPECT_TRUE(m_ui.createdMessages[0].contains(m_reunionDir + QStringLiteral("smithclan/")));
    EXPECT_EQ(m_ui.createdPaths[0], m_reunionDir + QStringLiteral("smithclan/smithclan.html"));

    // A dot in the name: the page loses the last dot and what follows.
    s.ProjectName = QStringLiteral("Smith.2027");
    s.Extension = QStringLiteral(".htm");
    // The folder keeps the whole name, smith.2027, but the page name is cut at its last dot before
    // the extension goes on, which gives smith.htm and not smith.2027.htm.
    ASSERT_TRUE(Generate(s));
    EXPECT_TRUE(QFileInfo(m_reunionDir + QStringLiteral("smith.2027/smith.htm")).isFile());
}

TEST_F(WebPageGeneratorTest, ExistingFolderAsksBeforeOverwriting)
{
    WEBPAGESETTINGS s = AllSections(QStringLiteral("smith"));
    // The existing folder has a capital that the project name lacks. It must be recognised as the
    // same project, or a second folder "smith" would appear beside it.
    ASSERT_TRUE(QDir(m_reunionDir).mkdir(QStringLiteral("Smith")));
    QFile old(m_reunionDir + QStringLiteral("Smith/keep.txt"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    // No: nothing written.
    m_ui.answers = { false };
    // A refusal returns false without any error message being needed; the question itself is
    // checked next.
    EXPECT_FALSE(Generate(s));
    EXPECT_EQ(m_ui.questions,
        QStringList { QStringLiteral("The project directory already exists.  Overwrite with new project?") });
    EXPECT_EQ(ProjectFiles(QStringLiteral("Smith")), QStringList { QStringLiteral("keep.txt") });
    EXPECT_TRUE(m_ui.createdPaths.isEmpty());

    // Yes: the folder found without regard to case gets the page; old files stay.
    m_ui.answers = { true };
    ASSERT_TRUE(Generate(s));
    // The name on disk stays "Smith", while the page made in it is still lower case.
    EXPECT_EQ(ProjectFiles(QStringLiteral("Smith")),
        (QStringList { QStringLiteral("keep.txt"), QStringLiteral("smith.htm") }));
    // Kept to show that the next run really replaces the page.
    const std::string first = Read(QStringLiteral("Smith/smith.htm"));

    // Again, with another title: the page is rewritten in place.
    s.Title = QStringLiteral("Second");
    ASSERT_TRUE(Generate(s));
    // Three runs, three questions: an earlier yes is not remembered, even for a page the program
    // made itself.
    EXPECT_EQ(m_ui.questions.size(), 3);
    EXPECT_NE(Read(QStringLiteral("Smith/smith.htm")), first);
    EXPECT_NE(Read(QStringLiteral("Smith/smith.htm")).find("<TITLE>Second</TITLE>"), std::string::npos);
}

TEST_F(WebPageGeneratorTest, UnusableProjectNamesAndFoldersAreRefused)
{
    struct Case {
        QString name;
        const char* message;
    };
    // A name is refused if it could lead out of the reunion folder or into a deeper one. The empty
    // name has a message of its own.
    const Case cases[] = {
        { QStringLiteral("a/b"), "The project name cannot contain \"/\" or be \".\" or \"..\"" },
        { QStringLiteral("../escape"), "The project name cannot contain \"/\" or be \".\" or \"..\"" },
        { QStringLiteral("."), "The project name cannot contain \"/\" or be \".\" or \"..\"" },
        { QStringLiteral(".."), "The project name cannot contain \"/\" or be \".\" or \"..\"" },
        { QString(), "You must enter a project name" },
    };
    // Both folders are listed because "../escape" would put its project outside the reunion
    // folder, where a look at that folder alone would miss it.
    const QStringList before = QDir(m_temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const QStringList reunionBefore = QDir(m_reunionDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const Case& c : cases) {
        // Cleared each time, so that the comparison also proves that one refusal gives exactly one
        // message.
        m_ui.messages.clear();
        EXPECT_FALSE(Generate(AllSections(c.name))) << c.name.toStdString();
        EXPECT_EQ(m_ui.messages, QStringList { QString::fromLatin1(c.message) }) << c.name.toStdString();
    }
    EXPECT_EQ(QDir(m_temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    EXPECT_EQ(QDir(m_reunionDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), reunionBefore);

    // A file where the folder would go: the folder cannot be made.
    QFile blocker(m_reunionDir + QStringLiteral("blocked"));
    // Opening for writing creates the empty file that takes up the project's name.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    m_ui.messages.clear();
    EXPECT_FALSE(Generate(AllSections(QStringLiteral("blocked"))));
    EXPECT_EQ(m_ui.messages, QStringList { QStringLiteral("Couldn't create project directory") });
    EXPECT_TRUE(m_ui.createdPaths.isEmpty());

    // Without a reunion folder there is nowhere to put the project.
    const QString reunionDir = g_szReunionDir;
    // The reunion folder is a global that other code reads, so it is saved, emptied for a single
    // run and put back before anything else happens.
    g_szReunionDir.clear();
    m_ui.messages.clear();
    EXPECT_FALSE(Generate(AllSections(QStringLiteral("nowhere"))));
    g_szReunionDir = reunionDir;
    EXPECT_EQ(m_ui.messages, QStringList { QStringLiteral("Couldn't create project directory") });
    // With an empty folder name the path would be relative, and the project would land in the
    // current directory of the test run.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("nowhere")));
}

TEST_F(WebPageGeneratorTest, PageThatCannotBeWrittenIsNotReportedAsCreated)
{
    // A folder in the place of the home page: the page cannot be put there.
    ASSERT_TRUE(QDir().mkpath(m_reunionDir + QStringLiteral("smith/smith.htm")));
    // The project folder already exists, so the overwrite question comes first and needs a yes
    // before the write can fail.
    m_ui.answers = { true };
    EXPECT_FALSE(Generate(AllSections(QStringLiteral("smith"))));
    ASSERT_EQ(m_ui.messages.size(), 1);
    EXPECT_TRUE(m_ui.messages[0].startsWith(QStringLiteral("Couldn't write the web page:")));
    // The user must not be shown a page that wasn't written, even though the rest of the run went
    // through.
    EXPECT_TRUE(m_ui.createdPaths.isEmpty());
}

TEST_F(WebPageGeneratorTest, PicturesAreCopiedOrConverted)
{
    ASSERT_TRUE(QDir().mkpath(m_temp.file(QStringLiteral("Photos"))));
    struct Case {
        const char* source; // file written under Photos/
        const char* format;
        bool transparent;
        const char* fileName; // as the page and the project folder name it
        bool copied; // the bytes are the source's
    };
    // Only a name ending in .jpg, in any case, is copied byte for byte. A .jpeg is decoded and
    // saved again under .jpg. "aJPG" ends in the right letters but has no dot, so it counts as a
    // name without an extension and becomes ajpg.jpg.
    const Case cases[] = {
        { "Family.JPG", "jpeg", false, "family.jpg", true },
        { "Picnic.jpg", "jpeg", false, "picnic.jpg", true },
        { "Cousins.bmp", "bmp", false, "cousins.jpg", false },
        { "Clear.png", "png", true, "clear.jpg", false },
        { "aJPG", "jpeg", false, "ajpg.jpg", false }, // four characters: converted
        { "Old Barn & Co.jpeg", "jpeg", false, "old barn & co.jpg", false },
    };
    for (const Case& c : cases) {
        const QString source = m_temp.file(QStringLiteral("Photos/") + QString::fromLatin1(c.source));
        WritePicture(source, c.format, c.transparent);
        WEBPAGESETTINGS s = AllSections(QStringLiteral("pics"));
        // The sections are switched off so that no other picture, such as a map, can take a file
        // name or add a message.
        s.IncludeSchedule = s.IncludeLocation = s.IncludeLodging = 0;
        s.IncludeAddress = s.IncludePhone = s.IncludeEmail = 0;
        // The picture is found without regard to the case typed.
        s.FamilyPicturePath
            = m_temp.file(QStringLiteral("photos/") + QString::fromLatin1(c.source).toLower());
        // All cases write to the same project, so from the second one on the folder exists and the
        // question needs an answer.
        m_ui.answers = { true };
        ASSERT_TRUE(Generate(s)) << c.source;
        const QString target = m_reunionDir + QStringLiteral("pics/") + QString::fromLatin1(c.fileName);
        ASSERT_TRUE(QFileInfo(target).isFile()) << c.source;
        // A copy is compared byte for byte with its source; a converted picture can only be
        // checked for its format.
        if (c.copied)
            EXPECT_EQ(kftest::readFile(target), kftest::readFile(source)) << c.source;
        else
            EXPECT_EQ(QImageReader(target).format(), QByteArray("jpeg")) << c.source;
        const std::string page = Read(QStringLiteral("pics/pics.htm"));
        // Builds the address from the file name, with percent codes for the two special characters
        // these names contain: "old barn & co.jpg" becomes old%20barn%20%26%20co.jpg.
        const std::string src = "<IMG SRC=\""
            + QString::fromLatin1(c.fileName)
                  .replace(QStringLiteral(" "), QStringLiteral("%20"))
                  .replace(QStringLiteral("&"), QStringLiteral("%26"))
                  .toStdString()
            + "\" ALT=\"Our Family\"";
        EXPECT_NE(page.find(src), std::string::npos) << c.source;
        if (c.transparent) {
            const QImage converted(target);
            ASSERT_FALSE(converted.isNull());
            // JPEG has no transparency, so clear pixels need a colour behind them. The limit is
            // 240 and not 255 because JPEG compression may shift white a little.
            EXPECT_GT(qGray(converted.pixel(3, 3)), 240) << "a transparent picture is placed on white";
        }
        EXPECT_TRUE(m_ui.messages.isEmpty()) << c.source;
    }

    // A picture that cannot be read is reported, and the page is not
    // written: the one made before stays, and nothing is said to be created.
    const std::string before = Read(QStringLiteral("pics/pics.htm"));
    const QStringList filesBefore = ProjectFiles(QStringLiteral("pics"));
    // Counted before the failing run, because the successful ones above have already added their
    // paths.
    const int created = static_cast<int>(m_ui.createdPaths.size());
    WEBPAGESETTINGS s = AllSections(QStringLiteral("pics"));
    // A changed title would show in the page, so an unchanged file proves that it wasn't
    // rewritten.
    s.Title = QStringLiteral("Another title");
    s.FamilyPicturePath = m_temp.file(QStringLiteral("Photos/missing.bmp"));
    m_ui.answers = { true };
    EXPECT_FALSE(Generate(s));
    // The cause comes first and the result second: the picture that failed, then the page that was
    // therefore not written.
    EXPECT_EQ(m_ui.messages,
        (QStringList { QStringLiteral("Couldn't convert the picture:\n\n")
                + m_temp.file(QStringLiteral("Photos/missing.bmp")),
            QStringLiteral("Couldn't write the web page:\n\n") + m_reunionDir
                + QStringLiteral("pics/pics.htm") }));
    EXPECT_EQ(Read(QStringLiteral("pics/pics.htm")), before);
    EXPECT_EQ(ProjectFiles(QStringLiteral("pics")), filesBefore);
    EXPECT_EQ(m_ui.createdPaths.size(), created);
}

TEST_F(WebPageGeneratorTest, AFullDiskLeavesTheOldSiteAndIsNotReportedAsCreated)
{
    const QString photo = m_temp.file(QStringLiteral("Family.bmp"));
    const QString map = m_temp.file(QStringLiteral("Map.JPG"));
    WritePicture(photo, "bmp");
    WritePicture(map, "jpeg");
    // Two separators in a row leave the directions empty and put the map in the third part.
    PutInfo(QStringLiteral("LOCATION"), QStringLiteral("Park") + FF + FF + map);
    WEBPAGESETTINGS s = AllSections(QStringLiteral("full"));
    s.FamilyPicturePath = photo;
    m_ui.answers = { true };
    // This first run has room and makes the old site that the failing runs must leave alone.
    ASSERT_TRUE(Generate(s));
    const QStringList files = ProjectFiles(QStringLiteral("full"));
    // The order matters below, where the first and third files are taken to be the two pictures.
    ASSERT_EQ(files,
        (QStringList {
            QStringLiteral("family.jpg"), QStringLiteral("full.htm"), QStringLiteral("map.jpg") }));
    std::vector<QByteArray> before;
    for (const QString& f : files)
        before.push_back(kftest::readFile(m_reunionDir + QStringLiteral("full/") + f));

    // The disk fills up at the first byte, inside a picture, or inside the page.
    s.Title = QStringLiteral("Changed");
    // The room is counted over all files of a run. The sizes of both pictures plus 400 bytes let
    // the pictures through and stop the write inside the page.
    for (const qint64 room : { qint64(0), qint64(200), qint64(before[0].size() + before[2].size() + 400) }) {
        SCOPED_TRACE(room);
        m_ui.messages.clear();
        m_ui.createdPaths.clear();
        m_ui.answers = { true };
        {
            // The limit lasts as long as this object, so the inner block ends it before the files
            // are checked and the next round begins.
            const writeseam::CFullDiskScope full(room);
            EXPECT_FALSE(Generate(s));
        }
        EXPECT_TRUE(m_ui.createdPaths.isEmpty());
        ASSERT_FALSE(m_ui.messages.isEmpty());
        // Only the last message is fixed, since a picture that failed may have put its own message
        // before it.
        EXPECT_TRUE(m_ui.messages.last().startsWith(QStringLiteral("Couldn't write the web page:")));
        // The same names and the same bytes are required: nothing half written, nothing added and
        // no picture from the new run beside the old page.
        EXPECT_EQ(ProjectFiles(QStringLiteral("full")), files);
        for (qsizetype i = 0; i < files.size(); ++i)
            EXPECT_EQ(kftest::readFile(m_reunionDir + QStringLiteral("full/") + files[i]),
                before[static_cast<std::size_t>(i)])
                << files[i].toStdString();
    }
    // With room again the page is made.
    m_ui.answers = { true };
    // The settings are those that just failed, which shows that the missing room was the sole
    // cause and that the failures left nothing in the way.
    ASSERT_TRUE(Generate(s));
    EXPECT_NE(Read(QStringLiteral("full/full.htm")).find("<TITLE>Changed</TITLE>"), std::string::npos);
}

TEST_F(WebPageGeneratorTest, LinksAndFilesOtherThanPlainOnesAreRefused)
{
    // A project folder that is a link to a folder elsewhere.
    const QString elsewhere = m_temp.file(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    // The link sits where the project folder would be and points outside the reunion folder.
    // Following it would put the site's files there.
    ASSERT_TRUE(QFile::link(elsewhere, m_reunionDir + QStringLiteral("linked")));
    m_ui.answers = { true };
    EXPECT_FALSE(Generate(AllSections(QStringLiteral("linked"))));
    EXPECT_EQ(m_ui.messages, QStringList { QString::fromLatin1(kProjectFolderIsLink) });
    // The message alone isn't enough: the folder behind the link must have stayed empty.
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
    EXPECT_TRUE(m_ui.createdPaths.isEmpty());

    // Pictures that are links to a system file, a FIFO, or a folder.
    const QString secret = m_temp.file(QStringLiteral("secret.txt"));
    {
        QFile file(secret);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not for the web");
    }
    const QString linkJpg = m_temp.file(QStringLiteral("passwd.jpg"));
    // The link has a picture's name but leads to a text file. Copying by extension would follow it
    // and publish the text under a .jpg name.
    ASSERT_TRUE(QFile::link(secret, linkJpg));
    const QString fifo = m_temp.file(QStringLiteral("pipe.jpg"));
    // Opening a FIFO for reading normally waits for a writer, so a generator that opened it that
    // way would hang here instead of failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = m_temp.file(QStringLiteral("folder.bmp"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& picture : { linkJpg, fifo, folder }) {
        SCOPED_TRACE(picture.toStdString());
        // Each source is tried as the family picture and as the background, since both settings
        // take a path from the user.
        for (const bool background : { false, true }) {
            m_ui.messages.clear();
            WEBPAGESETTINGS s = AllSections(QStringLiteral("pics"));
            if (background) {
                s.UseBackImage = 1;
                s.BackImagePath = picture;
            } else {
                s.FamilyPicturePath = picture;
            }
            m_ui.answers = { true };
            EXPECT_FALSE(Generate(s));
            // The refused picture gives the first message and the page that was not written
            // because of it the second.
            ASSERT_EQ(m_ui.messages.size(), 2);
            EXPECT_EQ(
                m_ui.messages[0], QString::fromLatin1(kPictureNotAFile) + QStringLiteral("\n\n") + picture);
            EXPECT_TRUE(m_ui.createdPaths.isEmpty());
            // Hidden files count here as well, so no partial copy of the source may remain.
            EXPECT_TRUE(ProjectFiles(QStringLiteral("pics")).isEmpty());
        }
    }

    // A home page that is a link is not written through.
    ASSERT_TRUE(QDir(m_reunionDir).mkdir(QStringLiteral("home")));
    // Writing through this link would replace the content of the file behind it.
    ASSERT_TRUE(QFile::link(secret, m_reunionDir + QStringLiteral("home/home.htm")));
    m_ui.messages.clear();
    m_ui.answers = { true };
    EXPECT_FALSE(Generate(AllSections(QStringLiteral("home"))));
    // The target's bytes are the real proof, as a write could have gone through the link before
    // the failure was reported.
    EXPECT_EQ(kftest::readFile(secret), QByteArray("not for the web"));
    EXPECT_TRUE(m_ui.createdPaths.isEmpty());
}

TEST_F(WebPageGeneratorTest, BackgroundPictureIsCopied)
{
    const QString gif = m_temp.file(QStringLiteral("Paper.GIF"));
    QFile file(gif);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // These bytes are not a valid picture, so the run succeeds only if the background is copied
    // without being decoded.
    file.write("GIF89a-not-really");
    file.close();
    WEBPAGESETTINGS s = AllSections(QStringLiteral("bg"));
    s.UseBackImage = 1;
    s.BackImagePath = gif;
    ASSERT_TRUE(Generate(s));
    // The copy has a fixed name, whatever the source was called, and the page refers to it by that
    // name.
    EXPECT_EQ(Read(QStringLiteral("bg/backgrnd.gif")), "GIF89a-not-really");
    // The BODY tag carries the background picture in place of the colour. Only the start of the
    // page is compared, as the rest doesn't depend on the background.
    const std::string head = "<HTML>\r\n<HEAD>\r\n<TITLE>Smith Family Reunion</TITLE>\r\n</HEAD>\r\n"
                             "<BODY background=\"backgrnd.gif\" text=\"#000000\"><small>";
    EXPECT_EQ(Read(QStringLiteral("bg/bg.htm")).substr(0, head.size()), head);
}

TEST_F(WebPageGeneratorTest, PageIsAsciiAndPassesAnIndependentChecker)
{
    // Quotes, ampersands, angle brackets and letters beyond ASCII go into each kind of text the
    // page takes from the user, because each may reach the page by a different path.
    PutInfo(QStringLiteral("CONTACTS"),
        QStringList { QString::fromUtf8("Les R\xc3\xa9unions & \"Co\" <2027>"), QString(),
            QStringLiteral("A & B\r\n<C>"), QString(), QStringLiteral("555 \"x\""), QString(),
            QStringLiteral("\"odd & <addr>\"@example.com") }
            .join(FF));
    PutInfo(QStringLiteral("LODGING"),
        QString::fromUtf8("\xe2\x82\xac"
                          "40 a night & up \xe2\x80\x93 \"ask\" <now>"));
    ASSERT_TRUE(QDir().mkpath(m_temp.file(QStringLiteral("My Photos"))));
    WritePicture(m_temp.file(QString::fromUtf8("My Photos/Caf\xc3\xa9 \"1\" & <2>.png")), "png");

    WEBPAGESETTINGS s = AllSections(QStringLiteral("check"));
    s.Title = QString::fromUtf8("Les R\xc3\xa9unions & \"Co\" <2027>");
    // Typed markup must appear as text, so the tag may not come through as a tag.
    s.Introduction = QStringLiteral("<script>alert(1)</script> & more");
    s.FamilyPicturePath = m_temp.file(QString::fromUtf8("My Photos/Caf\xc3\xa9 \"1\" & <2>.png"));
    ASSERT_TRUE(Generate(s));

    const QByteArray page = kftest::readFile(m_reunionDir + QStringLiteral("check/check.htm"));
    ASSERT_FALSE(page.isEmpty());
    // The cast is needed where char is signed: a byte of 128 or more would be negative there and
    // pass the comparison.
    for (const char c : page)
        ASSERT_LT(static_cast<unsigned char>(c), 128u) << "the page is ASCII";
    EXPECT_FALSE(page.contains("<script>"));
    EXPECT_TRUE(page.contains("Les R&#233;unions &amp; &quot;Co&quot; &lt;2027&gt;"));
    EXPECT_TRUE(page.contains("&#8364;40 a night &amp; up &#8211; &quot;ask&quot; &lt;now&gt;"));
    // The picture's file name, as made on disk, is the address written.
    const QStringList files
        = QDir(m_reunionDir + QStringLiteral("check")).entryList({ QStringLiteral("*.jpg") });
    // On disk the name is only made lower case; its quotes, spaces and accent stay.
    ASSERT_EQ(files, QStringList { QString::fromUtf8("caf\xc3\xa9 \"1\" & <2>.jpg") });
    // In the address the same name is percent-encoded from its UTF-8 bytes, so é becomes %C3%A9.
    // The browser decodes it back to the name on disk.
    EXPECT_TRUE(page.contains("<IMG SRC=\"caf%C3%A9%20%221%22%20%26%20%3C2%3E.jpg\""));
    // The part before the @ is encoded, while the @ and the domain stay readable.
    EXPECT_TRUE(page.contains("<A HREF=\"mailto:%22odd%20%26%20%3Caddr%3E%22@example.com\">"));

    EXPECT_EQ(TidyFaults(QStringLiteral("check/check.htm")), QString());

    // The same checker on a page with the faults it looks for does find them.
    QFile broken(m_reunionDir + QStringLiteral("broken.htm"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // One fault of each kind: a quote inside an attribute value, an unknown entity, a space in an
    // address and a byte that is not text. This keeps TidyFaults from passing pages merely because
    // its words no longer match what tidy says.
    broken.write("<HTML><HEAD><TITLE>t</TITLE></HEAD><BODY>\r\n<A HREF=\"mailto:a\"b@x.com\">a</A> &foo;\r\n"
                 "<IMG SRC=\"my pic.jpg\" ALT=\"a\"<b\">\x80</BODY></HTML>\r\n");
    broken.close();
    const QString faults = TidyFaults(QStringLiteral("broken.htm"));
    for (const char* fault : { "quote mark", "entity", "URI", "char. code" })
        EXPECT_TRUE(faults.contains(QString::fromLatin1(fault))) << fault << " not in:\n"
                                                                 << faults.toStdString();
}

TEST_F(WebPageGeneratorTest, JpegQualityOnQtsScale)
{
    struct Case {
        int factor;
        int quality;
    };
    // A larger factor means lower quality. The values fit a straight line from 2 at quality 100 to
    // 255 at quality 1: for 30, 100 - 28 * 99 / 253 is about 89.04, so 89. Factors outside that
    // range take the nearer end, so 0 gives 100 and 999 gives 1.
    const Case cases[] = { { 2, 100 }, { 30, 89 }, { 255, 1 }, { 0, 100 }, { 999, 1 } };
    for (const Case& c : cases)
        EXPECT_EQ(CWebPageGenerator::JpegQuality(c.factor), c.quality) << c.factor;
}

} // namespace

namespace {

// A fixture of its own for the way finished files reach the project folder. Generate works as in
// the fixture above, with a new generator for each run.
class WebPageStagingTest : public WebReunionTest {
protected:
    bool Generate(const WEBPAGESETTINGS& settings)
    {
        CWebPageGenerator generator(m_ui, kUrl);
        static_cast<WEBPAGESETTINGS&>(generator) = settings;
        return generator.Generate();
    }
};

// A special file cannot be linked into the staging folder: the files then go
// in one by one, and the project folder keeps everything of its own.
TEST_F(WebPageStagingTest, AFolderThatCannotBeExchangedGetsTheFilesOneByOne)
{
    const QString project = m_reunionDir + QStringLiteral("smith");
    ASSERT_TRUE(QDir().mkpath(project));
    // The FIFO is the special file that rules out exchanging the folder as a whole.
    ASSERT_EQ(::mkfifo(QFile::encodeName(project + QStringLiteral("/pipe")).constData(), 0600), 0);
    ASSERT_TRUE(Generate(AllSections(QStringLiteral("smith"))));
    EXPECT_TRUE(kftest::readFile(project + QStringLiteral("/smith.htm")).startsWith("<HTML>"));
    // QDir::System is needed for the listing to show a FIFO. Both names together prove that the
    // page was added and that the folder's own entry survived.
    EXPECT_EQ(QDir(project).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
        (QStringList { QStringLiteral("pipe"), QStringLiteral("smith.htm") }));
    // A staging folder left behind would be a hidden entry beside the project, with a name that
    // starts with a dot and the project's name.
    EXPECT_EQ(QDir(m_reunionDir).entryList({ QStringLiteral(".smith*") }, QDir::AllEntries | QDir::Hidden),
        QStringList());
}

} // namespace
