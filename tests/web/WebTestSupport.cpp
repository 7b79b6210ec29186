/*
 * Gives each web page test a freshly initialised database engine, its own copy of the fixture
 * reunion opened from a temporary folder, and a user interface that answers from a queue and logs
 * what it is told. Engine errors collect in a list that must be empty at tear-down, so a test that
 * provokes some has to clear them itself. The engine and the reunion globals outlive a single
 * test, hence the resets at both ends.
 */
#include "WebTestSupport.h"

#include "store/CReunionInfoTable.h"
#include "store/CTableOpen.h"
#include "store/ReunionFile.h"
#include "store/ReunionHeader.h"
#include "store/StoreGlobals.h"

#include <QDir>
#include <QFile>
#include <QImage>

bool CRecordingWebUi::AskYesNo(const QString& text)
{
    questions << text;
    if (answers.empty())
        return true;
    // Answers are used up in order: with a queue of one No, the first question gets No and the
    // second gets Yes.
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

void CRecordingWebUi::ShowMessage(const QString& text)
{
    messages << text;
}

void CRecordingWebUi::ShowCreated(const QString& message, const QString& homePath)
{
    createdMessages << message;
    createdPaths << homePath;
}

void WebReunionTest::SetUp()
{
    code4initUndo(g_code4);
    code4init(g_code4);
    g_code4.accessMode = Access4::denyRW;
    g_code4.collatingSequence = Collate4::general;
    g_code4.codePage = 3;
    g_code4.memSizeMemo = 512;
    g_code4.singleOpen = true;
    m_errors.clear();
    // The handler captures this fixture, so it must not be called once the test object is gone.
    g_code4.errorHandler = [this](int code, long, const std::string& text) {
        m_errors.push_back(QStringLiteral("%1 %2").arg(code).arg(QString::fromStdString(text)));
    };
    g_ReunionHeader = REUNIONHEADER {};

    // The closing slash matters: file names are appended directly, and g_szReunionDir is compared
    // with this exact string below.
    m_reunionDir = m_temp.path() + QStringLiteral("Family Reunions/");
    ASSERT_TRUE(QDir().mkpath(m_reunionDir));
    const QDir fixture(kftest::fixtureDir() + QStringLiteral("/foxpro"));
    for (const QString& name : fixture.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(fixture.filePath(name), m_reunionDir + name));
    ASSERT_TRUE(OpenReunionFile(m_reunionDir + QStringLiteral("SMITH.kfx")));
    ASSERT_EQ(g_szReunionDir, m_reunionDir);
}

void WebReunionTest::TearDown()
{
    // An engine error no step of the test looked at means the step did not
    // do what the test believes it did.
    EXPECT_TRUE(m_errors.isEmpty()) << "engine errors left unchecked: "
                                    << m_errors.join(QStringLiteral("; ")).toStdString();
    // Shuts the engine down before m_temp is destroyed, which happens only after TearDown returns.
    code4initUndo(g_code4);
    g_ReunionHeader = REUNIONHEADER {};
    g_szReunionDir.clear();
    g_szReunionName.clear();
}

WEBPAGESETTINGS WebReunionTest::AllSections(const QString& projectName)
{
    WEBPAGESETTINGS s;
    s.ProjectName = projectName;
    s.IncludeSchedule = s.IncludeLocation = s.IncludeLodging = 1;
    s.IncludeAddress = s.IncludePhone = s.IncludeEmail = 1;
    s.Title = QStringLiteral("Smith Family Reunion");
    s.Extension = QStringLiteral(".htm");
    s.TextColor = RGB(0, 0, 0);
    s.BackColor = RGB(255, 255, 224);
    s.HeadingColor = RGB(165, 42, 42);
    return s;
}

void WebReunionTest::PutInfo(const QString& key, const QString& text)
{
    CTableOpen<CReunionInfoTable> info(g_ReunionInfoTable);
    // A failed ASSERT leaves only this helper; the calling test carries on with the failure
    // recorded.
    ASSERT_TRUE(info);
    ASSERT_EQ(g_ReunionInfoTable.Put(key, text), r4success);
}

void WebReunionTest::WritePicture(const QString& path, const char* format, bool transparent)
{
    // Transparency needs a pixel format with an alpha channel, and a file format that keeps it;
    // jpeg would lose it.
    QImage image(8, 6, transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(transparent ? QColor(0, 0, 0, 0) : QColor(30, 120, 200));
    ASSERT_TRUE(image.save(path, format));
}
