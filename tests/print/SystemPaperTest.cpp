// The paper the PDF printer takes when no print queue says otherwise, read
// as libpaper reads it, for every paper name libpaper knows: the
// PAPERSIZE variable, the file PAPERCONF names or the system's paper-size
// file, the locale's paper, US Letter last.

#include "PrintTestSupport.h"
#include "TestSupport.h"

#include "platform/printer/QtPrinterDevice.h"
#include "platform/printer/SystemPaper.h"
#include "print/PrintLoop.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>

namespace {

// PaperEnvironment saves, clears and restores exactly these names. A test that sets another
// variable must add it here, or the value stays behind for the tests that run after it.
constexpr const char* kVariables[] = { "PAPERSIZE", "PAPERCONF", "LC_ALL", "LC_PAPER", "LANG", "LOCPATH" };

// Sets the paper and locale variables for one test and puts back what was
// there before.
class PaperEnvironment {
public:
    // Starts the test with none of the variables set, whatever the machine has. Only those that
    // were set go into m_saved; one that was set but empty is kept as an empty value, not as
    // unset.
    PaperEnvironment()
    {
        for (const char* name : kVariables) {
            if (qEnvironmentVariableIsSet(name))
                m_saved[name] = qgetenv(name);
            qunsetenv(name);
        }
    }
    // A name without an entry in m_saved was unset before, so it is unset again and not put back
    // as an empty string.
    ~PaperEnvironment()
    {
        for (const char* name : kVariables) {
            const auto it = m_saved.find(name);
            if (it == m_saved.end())
                qunsetenv(name);
            else
                qputenv(name, it->second);
        }
    }
    // A copy would restore the variables when it went out of scope, perhaps in the middle of the
    // test, and the original would do so again later.
    PaperEnvironment(const PaperEnvironment&) = delete;
    PaperEnvironment& operator=(const PaperEnvironment&) = delete;

    // Changes the process's environment at once and records nothing, so the name has to be one of
    // kVariables to be undone at the end.
    void Set(const char* name, const QString& value) { qputenv(name, value.toLocal8Bit()); }

private:
    // Earlier values, keyed by variable name; a missing key means the variable was not set.
    std::map<std::string, QByteArray> m_saved;
};

// Replaces a file that is already there. A failed write returns -1, which never equals the size,
// so it gives false just as a short write does. The bytes go out as they are, with no line-end
// translation.
bool WriteText(const QString& path, const QByteArray& text)
{
    // Closed by its destructor on return, so the caller can read the finished file straight away.
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// The paper is the size given in points (as libpaper gives it, to a
// thousandth) to the nearest point, which is what a page size carries to
// the printer and the PDF file.
::testing::AssertionResult SameSize(const QPageSize& paper, QSizeF points)
{
    // Width and height are compared each with its own, so a sheet turned on its side does not
    // match. A4 passes because 595.276 is 0.276 from 595 and 841.89 is 0.11 from 842.
    const QSizeF size = paper.size(QPageSize::Point);
    if (std::abs(size.width() - points.width()) <= 0.5 && std::abs(size.height() - points.height()) <= 0.5)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << size.width() << " x " << size.height() << " pt, not "
                                         << points.width() << " x " << points.height();
}

// GoogleTest makes a new fixture for each test. Members go in reverse order of declaration, so
// m_env puts the variables back while m_dir still exists, and no variable is left naming a deleted
// folder.
class SystemPaperTest : public ::testing::Test {
protected:
    // Writes a file in the test's folder and returns its path, ready to be put in a variable or
    // passed to SystemPaper. It uses EXPECT because GoogleTest's ASSERT macros cannot be used in a
    // function that returns a value.
    QString File(const char* name, const QByteArray& text)
    {
        const QString path = m_dir.file(QString::fromLatin1(name));
        EXPECT_TRUE(WriteText(path, text));
        return path;
    }
    // A path where nothing exists. That holds only as long as no test calls File with the name
    // "none".
    QString Missing() const { return m_dir.file(QStringLiteral("none")); }

    kftest::TempFolder m_dir;
    PaperEnvironment m_env;
};

TEST_F(SystemPaperTest, NamesWithoutRegardToCase)
{
    // A case without a paper must give an invalid QPageSize. Blanks around the name are ignored,
    // but what remains must be the whole name: "letterhead" does not count as letter, and "a4
    // letter" is not cut to its first word.
    const struct {
        const char* name;
        std::optional<QPageSize::PageSizeId> paper;
    } cases[] = {
        { "a4", QPageSize::A4 },
        { "A4", QPageSize::A4 },
        { "letter", QPageSize::Letter },
        { " Letter\n", QPageSize::Letter },
        { "legal", QPageSize::Legal },
        { "a5", QPageSize::A5 },
        { "executive", QPageSize::ExecutiveStandard },
        { "tabloid", QPageSize::Tabloid },
        { "", std::nullopt },
        { "letterhead", std::nullopt },
        { "a4 letter", std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QPageSize paper = PaperFromName(QString::fromLatin1(c.name));
        EXPECT_EQ(paper.isValid(), c.paper.has_value());
        // An empty optional must not be dereferenced, so the id is compared only where a paper is
        // expected.
        if (c.paper) {
            EXPECT_EQ(paper.id(), *c.paper);
        }
    }
}

// Every name libpaper knows, with its size in points as libpaper gives it
// (paperconf -a -n -s).
TEST_F(SystemPaperTest, EveryNameLibpaperKnowsWithItsSize)
{
    // Compared by size and not by id, since several names share a size: letter and note are both
    // 612 x 792, folio, flsa and flse all 612 x 936. Ledger is tabloid turned on its side, 1224 x
    // 792 against 792 x 1224.
    const struct {
        const char* name;
        double width, height;
    } papers[] = {
        { "a4", 595.276, 841.89 },
        { "letter", 612, 792 },
        { "note", 612, 792 },
        { "legal", 612, 1008 },
        { "executive", 522, 756 },
        { "halfletter", 396, 612 },
        { "halfexecutive", 378, 522 },
        { "11x17", 792, 1224 },
        { "statement", 396, 612 },
        { "folio", 612, 936 },
        { "quarto", 610, 780 },
        { "10x14", 720, 1008 },
        { "ledger", 1224, 792 },
        { "tabloid", 792, 1224 },
        { "a0", 2383.94, 3370.39 },
        { "a1", 1683.78, 2383.94 },
        { "a2", 1190.55, 1683.78 },
        { "a3", 841.89, 1190.55 },
        { "a5", 419.528, 595.276 },
        { "a6", 297.638, 419.528 },
        { "a7", 209.764, 297.638 },
        { "a8", 147.402, 209.764 },
        { "a9", 104.882, 147.402 },
        { "a10", 73.7008, 104.882 },
        { "b0", 2834.65, 4008.19 },
        { "b1", 2004.09, 2834.65 },
        { "b2", 1417.32, 2004.09 },
        { "b3", 1000.63, 1417.32 },
        { "b4", 708.661, 1000.63 },
        { "b5", 498.898, 708.661 },
        { "b6", 354.331, 498.898 },
        { "b7", 249.449, 354.331 },
        { "b8", 175.748, 249.449 },
        { "b9", 124.724, 175.748 },
        { "b10", 87.874, 124.724 },
        { "c2", 1298.27, 1836.85 },
        { "c3", 918.425, 1298.27 },
        { "c4", 649.134, 918.425 },
        { "c5", 459.213, 649.134 },
        { "c6", 323.15, 459.213 },
        { "c7", 229.606, 323.15 },
        { "c8", 161.575, 229.606 },
        { "DL", 311.811, 623.622 },
        { "Comm10", 297, 684 },
        { "Monarch", 279, 540 },
        { "archE", 2592, 3456 },
        { "archD", 1728, 2592 },
        { "archC", 1296, 1728 },
        { "archB", 864, 1296 },
        { "archA", 648, 864 },
        { "flsa", 612, 936 },
        { "flse", 612, 936 },
        { "csheet", 1224, 1584 },
        { "dsheet", 1584, 2448 },
        { "esheet", 2448, 3168 },
    };
    // Each name is looked up as listed and in capitals, so "Comm10" is also tried as "COMM10" and
    // "11x17" as "11X17".
    for (const auto& p : papers)
        for (const QString& name : { QString::fromLatin1(p.name), QString::fromLatin1(p.name).toUpper() }) {
            SCOPED_TRACE(name.toStdString());
            const QPageSize paper = PaperFromName(name);
            // The size of an invalid page would say nothing, so an unknown name ends the test
            // here; the trace tells which one it was.
            ASSERT_TRUE(paper.isValid());
            EXPECT_TRUE(SameSize(paper, QSizeF(p.width, p.height)));
        }
}

// Where libpaper's own tool is installed, it and the program name the same
// paper for every name it lists.
TEST_F(SystemPaperTest, TheInstalledLibpaperAgrees)
{
    // Starts as a failure: unless runCommand reports 0, the test is skipped.
    int status = -1;
    const QString all = QString::fromLocal8Bit(
        kftest::runCommand(QStringLiteral("paperconf"), { "-a", "-n", "-s" }, &status));
    if (status != 0 || all.isEmpty())
        GTEST_SKIP() << "paperconf is not installed";
    int names = 0;
    // A line holds a name, a width and a height, as in "a4 595.276 841.89". Runs of blanks are
    // reduced to one before the split, so that exactly three fields come out.
    for (const QString& line : all.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.simplified().split(u' ');
        ASSERT_EQ(fields.size(), 3) << line.toStdString();
        SCOPED_TRACE(fields[0].toStdString());
        ++names;
        const QPageSize paper = PaperFromName(fields[0]);
        ASSERT_TRUE(paper.isValid());
        EXPECT_TRUE(SameSize(paper, QSizeF(fields[1].toDouble(), fields[2].toDouble())));
    }
    // Output of nothing but line ends would pass the check for empty output and leave the loop
    // without a single comparison; the count catches that.
    EXPECT_GT(names, 0);
}

TEST_F(SystemPaperTest, TheFirstWordOfTheFirstLineThatIsNoComment)
{
    EXPECT_EQ(PaperNameInFile(File("plain", "a4\n")), QStringLiteral("a4"));
    // The comment and the blank line are passed over, the indent is dropped, and the name ends at
    // the blank before "# US". The "legal" line is never used.
    EXPECT_EQ(PaperNameInFile(File("commented", "# the paper\n\n   letter   # US\nlegal\n")),
        QStringLiteral("letter"));
    // A file of comments, an empty file and a missing one all give an empty name. QString's
    // comparison treats null and empty alike, so these checks do not tell the two apart.
    EXPECT_EQ(PaperNameInFile(File("comments", "# nothing\n#\n")), QString());
    EXPECT_EQ(PaperNameInFile(File("empty", "")), QString());
    EXPECT_EQ(PaperNameInFile(Missing()), QString());
}

TEST_F(SystemPaperTest, EachSourceInTurn)
{
    const QString a4 = File("papersize", "a4\n");
    const QString letter = File("letter", "letter\n");
    // Has a comment before the name, so the PAPERCONF cases also go through the skipping of
    // comment lines.
    const QString legal = File("legal", "# chosen for the office\nlegal\n");
    // Pins the locale, the source after the files, to one for which the last case expects Letter.
    // LC_ALL and LC_PAPER, which would override LANG, are already cleared by m_env.
    m_env.Set("LANG", QStringLiteral("C.UTF-8"));
    // Where an earlier source has to win, the later ones name another paper, so a wrong order
    // shows in the result: PAPERSIZE "a4" stands against a legal PAPERCONF file and a letter
    // system file. The missing PAPERCONF file must give Letter although the system's file says a4.
    const struct {
        const char* what;
        const char* papersize; // null: unset
        QString paperconf; // empty: unset
        QString file; // the system's paper-size file
        QPageSize::PageSizeId expected;
    } cases[] = {
        { "PAPERSIZE first", "letter", {}, a4, QPageSize::Letter },
        { "PAPERSIZE in capitals", "A4", {}, letter, QPageSize::A4 },
        { "PAPERSIZE before PAPERCONF", "a4", legal, letter, QPageSize::A4 },
        { "an unknown PAPERSIZE counts as none", "bogus", {}, letter, QPageSize::Letter },
        { "an empty PAPERSIZE counts as none", "", {}, a4, QPageSize::A4 },
        { "PAPERCONF in place of the system's file", nullptr, legal, a4, QPageSize::Legal },
        { "the system's file", nullptr, {}, a4, QPageSize::A4 },
        { "the system's file saying letter", nullptr, {}, letter, QPageSize::Letter },
        { "a missing PAPERCONF file is not the system's file", nullptr, Missing(), a4, QPageSize::Letter },
        { "PAPERSIZE holding a / is no paper name", "/no/such/paper", {}, a4, QPageSize::A4 },
        { "nothing set up in the C locale", nullptr, {}, Missing(), QPageSize::Letter },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both are cleared for each case, since a value from the case before would otherwise still
        // count.
        qunsetenv("PAPERSIZE");
        qunsetenv("PAPERCONF");
        // Tests the pointer and not the text: "" has to be set as an empty variable, which is a
        // case of its own.
        if (c.papersize)
            m_env.Set("PAPERSIZE", QString::fromLatin1(c.papersize));
        if (!c.paperconf.isEmpty())
            m_env.Set("PAPERCONF", c.paperconf);
        // The path of the system's file is passed in, so the result does not depend on the paper
        // set up on the machine.
        EXPECT_EQ(SystemPaper(c.file).id(), c.expected);
    }
}

TEST_F(SystemPaperTest, TheLocalesPaperLast)
{
    // Two locales made for the test: one with A4 paper, one with Letter.
    const QString locales = m_dir.file(QStringLiteral("locales"));
    // The folder has to exist before localedef runs, as localedef is asked to create a locale
    // folder inside it.
    ASSERT_TRUE(QDir().mkpath(locales));
    for (const char* name : { "de_DE", "en_US" }) {
        int status = -1;
        // The output name holds a "/", so localedef writes the locale to that path and leaves the
        // system's locale archive alone.
        kftest::runCommand("localedef",
            { "-i", QString::fromLatin1(name), "-f", "UTF-8",
                locales + u'/' + QString::fromLatin1(name) + ".UTF-8" },
            &status);
        if (status != 0)
            GTEST_SKIP() << "localedef cannot make the " << name << " locale here";
    }
    // glibc looks for compiled locales in the folder LOCPATH names, by the locale's name. The
    // folders made above must therefore be called just what LANG, LC_PAPER and LC_ALL are set to
    // below.
    m_env.Set("LOCPATH", locales);
    const QString a4 = File("papersize", "a4\n");
    // The overriding variable always stands against one of the other paper: LC_PAPER en_US beats
    // LANG de_DE and gives Letter, LC_ALL de_DE beats LC_PAPER en_US and gives A4. No fr_FR locale
    // was made in the test's folder, so that case must fall through to Letter.
    const struct {
        const char* what;
        const char* lcAll;
        const char* lcPaper;
        const char* lang;
        QString file;
        QPageSize::PageSizeId expected;
    } cases[] = {
        { "LANG of a Letter country", nullptr, nullptr, "en_US.UTF-8", Missing(), QPageSize::Letter },
        { "LANG of an A4 country", nullptr, nullptr, "de_DE.UTF-8", Missing(), QPageSize::A4 },
        { "LC_PAPER before LANG", nullptr, "en_US.UTF-8", "de_DE.UTF-8", Missing(), QPageSize::Letter },
        { "LC_ALL before LC_PAPER", "de_DE.UTF-8", "en_US.UTF-8", nullptr, Missing(), QPageSize::A4 },
        { "the system's file before the locale", nullptr, nullptr, "en_US.UTF-8", a4, QPageSize::A4 },
        { "a locale that is not installed", nullptr, nullptr, "fr_FR.UTF-8", Missing(), QPageSize::Letter },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qunsetenv("LC_ALL");
        qunsetenv("LC_PAPER");
        qunsetenv("LANG");
        if (c.lcAll)
            m_env.Set("LC_ALL", QString::fromLatin1(c.lcAll));
        if (c.lcPaper)
            m_env.Set("LC_PAPER", QString::fromLatin1(c.lcPaper));
        if (c.lang)
            m_env.Set("LANG", QString::fromLatin1(c.lang));
        EXPECT_EQ(SystemPaper(c.file).id(), c.expected);
    }
}

// The two variables as libpaper reads them, also in a locale of A4 paper:
// a PAPERCONF file that is not there gives Letter, as libpaper does, not the
// locale's paper; a variable holding a "/" names a file, one without names a
// paper.  Checked against libpaper's own tool where it is installed.
TEST_F(SystemPaperTest, TheVariablesAsLibpaperReadsThem)
{
    const QString locales = m_dir.file(QStringLiteral("locales"));
    ASSERT_TRUE(QDir().mkpath(locales));
    int made = -1;
    kftest::runCommand("localedef", { "-i", "de_DE", "-f", "UTF-8", locales + "/de_DE.UTF-8" }, &made);
    if (made != 0)
        GTEST_SKIP() << "localedef cannot make the de_DE locale here";
    m_env.Set("LOCPATH", locales);
    m_env.Set("LANG", QStringLiteral("de_DE.UTF-8"));
    // The possible sources all differ in size: the locale gives A4, the system's file legal at 612
    // x 1008, and the last resort Letter at 612 x 792. The size that comes back thus tells which
    // source was used.
    const QString a5 = File("a5", "a5\n");
    const QString system = File("papersize", "legal\n");
    // A PAPERCONF name without a "/" counts here only beside a PAPERSIZE that holds one: alone,
    // "a5" is passed over for the system's legal, while "c5" beside a PAPERSIZE path gives 459.213
    // x 649.134, whether that path exists or not. The label of the third case is compared again in
    // the loop, so both must change together.
    const struct {
        const char* what;
        QString papersize; // null: unset
        QString paperconf; // null: unset
        QSizeF points;
    } cases[] = {
        { "PAPERCONF naming a missing file", {}, Missing(), QSizeF(612, 792) },
        { "PAPERCONF naming a file", {}, a5, QSizeF(419.528, 595.276) },
        { "PAPERCONF without a / is no file", {}, QStringLiteral("a5"), QSizeF(612, 1008) },
        { "PAPERSIZE holding a / gives way to a PAPERCONF name", a5, QStringLiteral("c5"),
            QSizeF(459.213, 649.134) },
        { "PAPERSIZE holding a / is the file when PAPERCONF holds none", Missing(), QStringLiteral("c5"),
            QSizeF(459.213, 649.134) },
        { "a PAPERSIZE file beside a PAPERCONF name with a /", a5, Missing(), QSizeF(612, 792) },
        { "note", QStringLiteral("note"), {}, QSizeF(612, 792) },
        { "DL", QStringLiteral("dl"), {}, QSizeF(311.811, 623.622) },
    };
    // Asked once, before the loop, only to learn whether the tool runs; its output is not used.
    int status = -1;
    kftest::runCommand(QStringLiteral("paperconf"), { "-s" }, &status);
    const bool haveLibpaper = status == 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qunsetenv("PAPERSIZE");
        qunsetenv("PAPERCONF");
        if (!c.papersize.isNull())
            m_env.Set("PAPERSIZE", c.papersize);
        if (!c.paperconf.isNull())
            m_env.Set("PAPERCONF", c.paperconf);
        EXPECT_TRUE(SameSize(SystemPaper(system), c.points));
        // libpaper reads /etc/papersize, not the test's file: only the
        // cases that never reach it are asked of it.
        if (haveLibpaper && QLatin1String(c.what) != QLatin1String("PAPERCONF without a / is no file")) {
            // Without a name option the tool prints only width and height, hence two fields. It
            // has to see the variables just set, so it is run anew for each case.
            const QStringList size
                = QString::fromLocal8Bit(kftest::runCommand(QStringLiteral("paperconf"), { "-s" }, &status))
                      .simplified()
                      .split(u' ');
            ASSERT_EQ(size.size(), 2);
            // Much tighter than SameSize, because the tool's figures are held against the table
            // directly and no rounding to whole points comes between.
            EXPECT_NEAR(size[0].toDouble(), c.points.width(), 0.01) << "libpaper";
            EXPECT_NEAR(size[1].toDouble(), c.points.height(), 0.01) << "libpaper";
        }
    }
}

TEST_F(SystemPaperTest, ThePdfPrinterPrintsOnTheSystemsPaper)
{
    PrivateTempFolder temp;
    for (const auto& [name, points] :
        { std::pair { "letter", "612 x 792" }, std::pair { "a4", "595 x 842" } }) {
        SCOPED_TRACE(name);
        // Has to be set before the device is made, since the page size is checked right after the
        // document is built on it.
        m_env.Set("PAPERSIZE", QString::fromLatin1(name));
        const QString pdf = m_dir.file(QStringLiteral("%1.pdf").arg(QString::fromLatin1(name)));
        CPrintDoc doc(std::make_unique<CQtPrinterDevice>(pdf));
        ASSERT_TRUE(doc.m_bPrinterOK);
        // The sheet in device pixels at the document's own resolution: at 600 dots an inch,
        // Letter's 612 x 792 points would be 5100 x 6600.
        const QSize sheet = PaperFromName(QString::fromLatin1(name)).sizePixels(doc.m_nDpiX);
        EXPECT_EQ(doc.m_pPrinter->PhysicalPageSize(), sheet);
        doc.m_Layout = PAGELAYOUT::Zero();
        doc.ComputePageRects();
        ASSERT_TRUE(doc.BeginOutput('P'));
        doc.SetFont(0);
        doc.PutText(doc.m_nDpiX, doc.m_nDpiY, QStringLiteral("Paper"));
        ASSERT_EQ(PrintPageList(doc, PrintPageSequence(1, 1, PageFilter::All, 1)), PrintResult::Printed);
        int status = -1;
        const QString info = QString::fromUtf8(kftest::runCommand("pdfinfo", { pdf }, &status));
        ASSERT_EQ(status, 0) << info.toStdString();
        // The blanks after the colon may vary in number, but " pts" must follow the size at once.
        // The PDF must therefore carry whole points: "595 x 842" matches, a width of 595.276 would
        // not.
        EXPECT_TRUE(info.contains(
            QRegularExpression(QStringLiteral("Page size:\\s+%1 pts")
                                   .arg(QRegularExpression::escape(QString::fromLatin1(points))))))
            << info.toStdString();
    }
}

} // namespace
