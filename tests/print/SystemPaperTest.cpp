// The paper the PDF printer takes when no print queue says otherwise: the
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

#include <map>
#include <optional>
#include <string>

namespace {

constexpr const char* kVariables[] = { "PAPERSIZE", "PAPERCONF", "LC_ALL", "LC_PAPER", "LANG", "LOCPATH" };

// Sets the paper and locale variables for one test and puts back what was
// there before.
class PaperEnvironment {
public:
    PaperEnvironment()
    {
        for (const char* name : kVariables) {
            if (qEnvironmentVariableIsSet(name))
                m_saved[name] = qgetenv(name);
            qunsetenv(name);
        }
    }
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
    PaperEnvironment(const PaperEnvironment&) = delete;
    PaperEnvironment& operator=(const PaperEnvironment&) = delete;

    void Set(const char* name, const QString& value) { qputenv(name, value.toLocal8Bit()); }

private:
    std::map<std::string, QByteArray> m_saved;
};

bool WriteText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

class SystemPaperTest : public ::testing::Test {
protected:
    QString File(const char* name, const QByteArray& text)
    {
        const QString path = m_dir.file(QString::fromLatin1(name));
        EXPECT_TRUE(WriteText(path, text));
        return path;
    }
    QString Missing() const { return m_dir.file(QStringLiteral("none")); }

    kftest::TempFolder m_dir;
    PaperEnvironment m_env;
};

TEST_F(SystemPaperTest, NamesWithoutRegardToCase)
{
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
        { "executive", QPageSize::Executive },
        { "tabloid", QPageSize::Tabloid },
        { "", std::nullopt },
        { "letterhead", std::nullopt },
        { "a4 letter", std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QPageSize paper = PaperFromName(QString::fromLatin1(c.name));
        EXPECT_EQ(paper.isValid(), c.paper.has_value());
        if (c.paper) {
            EXPECT_EQ(paper.id(), *c.paper);
        }
    }
}

TEST_F(SystemPaperTest, TheFirstWordOfTheFirstLineThatIsNoComment)
{
    EXPECT_EQ(PaperNameInFile(File("plain", "a4\n")), QStringLiteral("a4"));
    EXPECT_EQ(PaperNameInFile(File("commented", "# the paper\n\n   letter   # US\nlegal\n")),
        QStringLiteral("letter"));
    EXPECT_EQ(PaperNameInFile(File("comments", "# nothing\n#\n")), QString());
    EXPECT_EQ(PaperNameInFile(File("empty", "")), QString());
    EXPECT_EQ(PaperNameInFile(Missing()), QString());
}

TEST_F(SystemPaperTest, EachSourceInTurn)
{
    const QString a4 = File("papersize", "a4\n");
    const QString letter = File("letter", "letter\n");
    const QString legal = File("legal", "# chosen for the office\nlegal\n");
    m_env.Set("LANG", QStringLiteral("C.UTF-8"));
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
        { "nothing set up in the C locale", nullptr, {}, Missing(), QPageSize::Letter },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qunsetenv("PAPERSIZE");
        qunsetenv("PAPERCONF");
        if (c.papersize)
            m_env.Set("PAPERSIZE", QString::fromLatin1(c.papersize));
        if (!c.paperconf.isEmpty())
            m_env.Set("PAPERCONF", c.paperconf);
        EXPECT_EQ(SystemPaper(c.file).id(), c.expected);
    }
}

TEST_F(SystemPaperTest, TheLocalesPaperLast)
{
    // Two locales made for the test: one with A4 paper, one with Letter.
    const QString locales = m_dir.file(QStringLiteral("locales"));
    ASSERT_TRUE(QDir().mkpath(locales));
    for (const char* name : { "de_DE", "en_US" }) {
        int status = -1;
        kftest::runCommand("localedef",
            { "-i", QString::fromLatin1(name), "-f", "UTF-8",
                locales + u'/' + QString::fromLatin1(name) + ".UTF-8" },
            &status);
        if (status != 0)
            GTEST_SKIP() << "localedef cannot make the " << name << " locale here";
    }
    m_env.Set("LOCPATH", locales);
    const QString a4 = File("papersize", "a4\n");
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

TEST_F(SystemPaperTest, ThePdfPrinterPrintsOnTheSystemsPaper)
{
    PrivateTempFolder temp;
    for (const auto& [name, points] :
        { std::pair { "letter", "612 x 792" }, std::pair { "a4", "595 x 842" } }) {
        SCOPED_TRACE(name);
        m_env.Set("PAPERSIZE", QString::fromLatin1(name));
        const QString pdf = m_dir.file(QStringLiteral("%1.pdf").arg(QString::fromLatin1(name)));
        CPrintDoc doc(std::make_unique<CQtPrinterDevice>(pdf));
        ASSERT_TRUE(doc.m_bPrinterOK);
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
        EXPECT_TRUE(info.contains(
            QRegularExpression(QStringLiteral("Page size:\\s+%1 pts")
                                   .arg(QRegularExpression::escape(QString::fromLatin1(points))))))
            << info.toStdString();
    }
}

} // namespace
