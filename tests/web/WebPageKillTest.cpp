// The web page generator killed at each file operation in turn: afterwards
// the project folder holds the old site or the new one, byte for byte, and
// what a killed run leaves beside it is removed by the next run.

#include "KillPoints.h"
#include "WebTestSupport.h"

#include "web/CWebPageGenerator.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>

#include <map>

namespace {

const QString kUrl = QStringLiteral("http://www.kinfold.example/kinfold");

// Every file under folder, by relative path, with its bytes.
std::map<QString, QByteArray> Snapshot(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] = kftest::readFile(path);
    }
    return files;
}

void Restore(const QString& folder, const std::map<QString, QByteArray>& files)
{
    QDir(folder).removeRecursively();
    for (const auto& [name, bytes] : files) {
        const QString path = folder + QStringLiteral("/") + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
}

class WebPageKillTest : public WebReunionTest {
protected:
    WEBPAGESETTINGS Site(const QString& title, const QString& picture)
    {
        WEBPAGESETTINGS s = AllSections(QStringLiteral("smith"));
        s.Title = title;
        s.FamilyPicturePath = picture;
        s.UseBackImage = true;
        s.BackImagePath = picture;
        return s;
    }
    bool Generate(const WEBPAGESETTINGS& settings)
    {
        CWebPageGenerator generator(m_ui, kUrl);
        static_cast<WEBPAGESETTINGS&>(generator) = settings;
        return generator.Generate();
    }
};

TEST_F(WebPageKillTest, AKillAtAnyFileOperationLeavesTheOldSiteOrTheNewOneWhole)
{
    const QString project = m_reunionDir + QStringLiteral("smith");
    // The two sites show pictures of the same names with other contents.
    ASSERT_TRUE(QDir().mkpath(m_temp.file(QStringLiteral("old"))));
    ASSERT_TRUE(QDir().mkpath(m_temp.file(QStringLiteral("new"))));
    const QString oldPicture = m_temp.file(QStringLiteral("old/family.jpg"));
    const QString newPicture = m_temp.file(QStringLiteral("new/family.jpg"));
    WritePicture(oldPicture, "jpeg");
    {
        QImage image(40, 30, QImage::Format_RGB888);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(newPicture, "jpeg"));
    }
    const WEBPAGESETTINGS oldSite = Site(QStringLiteral("Old Reunion"), oldPicture);
    const WEBPAGESETTINGS newSite = Site(QStringLiteral("New Reunion"), newPicture);
    // A file of the user's own in the project folder stays through it all.
    ASSERT_TRUE(QDir().mkpath(project + QStringLiteral("/extra")));
    {
        QFile notes(project + QStringLiteral("/extra/notes.txt"));
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("the user's own notes");
    }
    ASSERT_TRUE(Generate(oldSite));
    const auto oldFiles = Snapshot(project);
    ASSERT_TRUE(Generate(newSite));
    const auto newFiles = Snapshot(project);
    ASSERT_EQ(oldFiles.size(), 4u);
    ASSERT_EQ(newFiles.size(), 4u);
    for (const auto& [name, bytes] : oldFiles) {
        if (name != QStringLiteral("extra/notes.txt")) {
            ASSERT_NE(newFiles.at(name), bytes) << name.toStdString();
        }
    }

    int killed = 0;
    int asOld = 0;
    int asNew = 0;
    for (int point = 1; point < 500; ++point) {
        SCOPED_TRACE(point);
        Restore(project, oldFiles);
        const kftest::KillOutcome outcome = kftest::RunKilledAt(point, [&] { return Generate(newSite); });
        const auto after = Snapshot(project);
        const bool isOld = after == oldFiles;
        const bool isNew = after == newFiles;
        EXPECT_TRUE(isOld || isNew) << "a mixed site after a kill at operation " << point;
        asOld += isOld ? 1 : 0;
        asNew += isNew ? 1 : 0;
        if (outcome != kftest::KillOutcome::Killed) {
            EXPECT_EQ(outcome, kftest::KillOutcome::Finished);
            EXPECT_TRUE(isNew);
            break;
        }
        ++killed;
        // The next run of the project removes what the killed one left.
        EXPECT_TRUE(Generate(newSite));
        EXPECT_TRUE(Snapshot(project) == newFiles) << "the next run after a kill at " << point;
        EXPECT_EQ(
            QDir(m_reunionDir).entryList({ QStringLiteral(".smith*") }, QDir::AllEntries | QDir::Hidden),
            QStringList());
    }
    EXPECT_GT(killed, 10);
    EXPECT_GT(asOld, 0);
    EXPECT_GT(asNew, 0);
    RecordProperty("KillPoints", killed);
    RecordProperty("OldSiteAfter", asOld);
    RecordProperty("NewSiteAfter", asNew);
}

} // namespace
