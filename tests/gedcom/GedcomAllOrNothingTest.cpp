// A GEDCOM import lands whole or leaves the reunion file as it was, byte
// for byte: killed at any of its steps (in a child process that kills
// itself there, the next open taking it back), and on a disk that runs full
// at any point.

#include "GedcomTestSupport.h"
#include "TestSupport.h"

#include "gedcom/CGedcomImport.h"
#include "platform/desktop/PrivateTempFolder.h"
#include "platform/xbase/BinaryFile.h"
#include "store/CFamilyTable.h"
#include "store/CPersonTable.h"
#include "store/CTableOpen.h"
#include "store/FileJournal.h"
#include "store/ReunionFile.h"
#include "store/ReunionHeader.h"
#include "store/StoreGlobals.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

namespace {

// Counts each record read as a step of the run, so that a kill can land
// among the records too.
class CSteppingUi : public CScriptedGedcomUi {
public:
    void SetIndividuals(long n) override { CFileJournal::Step(QStringLiteral("individual %1").arg(n)); }
    void SetFamilies(long n) override { CFileJournal::Step(QStringLiteral("family %1").arg(n)); }
};

QByteArray Gedcom(int people)
{
    QByteArray text = "0 HEAD\n";
    for (int i = 1; i <= people; ++i) {
        text += "0 @I" + QByteArray::number(i) + "@ INDI\n1 NAME Given" + QByteArray::number(i) + " /Surname"
            + QByteArray::number(i % 7) + "/\n1 SEX " + (i % 2 ? "M" : "F") + "\n1 BIRT\n2 DATE 1 JAN 19"
            + QByteArray::number(50 + i % 40) + "\n1 ADDR\n2 CITY Town" + QByteArray::number(i) + "\n";
    }
    for (int i = 1; i + 2 <= people; i += 3) {
        text += "0 @F" + QByteArray::number(i) + "@ FAM\n1 HUSB @I" + QByteArray::number(i) + "@\n1 WIFE @I"
            + QByteArray::number(i + 1) + "@\n1 CHIL @I" + QByteArray::number(i + 2) + "@\n";
    }
    return text + "0 TRLR\n";
}

class GedcomAllOrNothingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        code4initUndo(g_code4);
        code4init(g_code4);
        g_code4.collatingSequence = Collate4::general;
        g_code4.errorHandler = [this](int code, long, const std::string& text) {
            m_engineErrors << QStringLiteral("%1 %2").arg(code).arg(QString::fromStdString(text));
        };
        m_temp.emplace();
        ASSERT_TRUE(CreateReunionFile(m_dir.file(QStringLiteral("REUNION"))));
        // People and families of the reunion's own, one person deleted.
        {
            CTableOpen<CFamilyTable> f(g_FamilyTable);
            ASSERT_TRUE(f);
            g_FamilyTable.AppendNew();
            g_FamilyTable.m_Surname.assign("Own");
            ASSERT_EQ(g_FamilyTable.m_Note.assign("our own note"), r4success);
            ASSERT_EQ(g_FamilyTable.append(), r4success);
        }
        CTableOpen<CPersonTable> p(g_PersonTable);
        ASSERT_TRUE(p);
        for (const char* given : { "Parent", "Child", "Gone" }) {
            g_PersonTable.AppendNew();
            g_PersonTable.m_FamilyId.assignLong(1);
            g_PersonTable.m_Surname.assign("Own");
            g_PersonTable.m_Given.assign(given);
            ASSERT_EQ(g_PersonTable.append(), r4success);
        }
        ASSERT_EQ(g_PersonTable.SeekId(3), r4success);
        g_PersonTable.deleteRec();
    }

    void TearDown() override
    {
        CFileJournal::SetStepHookForTesting({});
        xbase::BinaryFile::limitGrowthForTesting(-1);
        EXPECT_EQ(m_engineErrors.join(QLatin1Char('\n')).toStdString(), "");
        code4initUndo(g_code4);
        g_code4.errorHandler = nullptr;
        g_ReunionHeader = REUNIONHEADER {};
        g_szReunionDir.clear();
        g_szReunionName.clear();
    }

    // Every file of the reunion's folder, the import log of an earlier
    // import too, by name.
    QMap<QString, QByteArray> Reunion() const
    {
        QMap<QString, QByteArray> files;
        for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System))
            files.insert(name, kftest::readFile(m_dir.file(name)));
        return files;
    }

    // The log an earlier import of the same file left, which an import
    // that is taken back must leave as it was.
    void PutOlderLog(const char* gedName) const
    {
        ASSERT_TRUE(
            WriteBytes(m_dir.file(QString::fromLatin1(gedName)), "GEDCOM FILE NAME: an earlier import\n"));
    }

    void PutBack(const QMap<QString, QByteArray>& files) const
    {
        for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System))
            QFile::remove(m_dir.file(name));
        for (auto it = files.begin(); it != files.end(); ++it) {
            QFile f(m_dir.file(it.key()));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(it.value()), it.value().size());
        }
    }

    GedcomImportResult Import(const QString& ged)
    {
        CSteppingUi ui;
        ui.answers = { true }; // combine with the people there
        CGedcomImport importer(ui);
        GedcomImportResult result = importer.Import(ged);
        m_told = ui.asked;
        return result;
    }

    kftest::TempFolder m_dir;
    kftest::TempFolder m_src;
    std::optional<PrivateTempFolder> m_temp;
    QStringList m_engineErrors;
    QStringList m_told;
};

TEST_F(GedcomAllOrNothingTest, AnImportKilledAtAnyStepIsTakenBackAtTheNextOpenByteForByte)
{
    const QString ged = m_src.file(QStringLiteral("FEW.GED"));
    ASSERT_TRUE(WriteBytes(ged, Gedcom(6)));
    PutOlderLog("FEW.LST");
    const auto before = Reunion();

    QStringList steps;
    CFileJournal::SetStepHookForTesting([&steps](const QString& what) { steps << what; });
    ASSERT_EQ(Import(ged).status, GedcomImportResult::Status::Imported);
    CFileJournal::SetStepHookForTesting({});
    const auto after = Reunion();
    ASSERT_NE(after, before);
    ASSERT_GE(steps.size(), 10);

    bool sawOld = false;
    bool sawNew = false;
    for (int stopAt = 1; stopAt <= steps.size(); ++stopAt) {
        const std::string at
            = "killed at step " + std::to_string(stopAt) + ": " + steps[stopAt - 1].toStdString();
        PutBack(before);
        const pid_t pid = ::fork();
        if (pid == 0) {
            int step = 0;
            CFileJournal::SetStepHookForTesting([&step, stopAt](const QString&) {
                if (++step == stopAt)
                    ::kill(::getpid(), SIGKILL);
            });
            Import(ged);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid) << at;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << at;

        // The next start opens the reunion file again.
        g_ReunionHeader = REUNIONHEADER {};
        ASSERT_TRUE(OpenReunionFile(m_dir.file(QStringLiteral("REUNION.KFX")))) << at;
        const auto now = Reunion();
        EXPECT_TRUE(now == before || now == after)
            << at << "\nfiles: " << QStringList(now.keys()).join(u' ').toStdString();
        sawOld = sawOld || now == before;
        sawNew = sawNew || now == after;
    }
    EXPECT_TRUE(sawOld);
    EXPECT_TRUE(sawNew);
}

TEST_F(GedcomAllOrNothingTest, AnImportOnADiskThatRunsFullLeavesTheTablesAsTheyWere)
{
    const QString ged = m_src.file(QStringLiteral("MANY.GED"));
    ASSERT_TRUE(WriteBytes(ged, Gedcom(400)));
    PutOlderLog("MANY.LST");
    const auto before = Reunion();
    long long tables = 0;
    for (auto it = before.begin(); it != before.end(); ++it) {
        if (it.key().startsWith(QStringLiteral("REUNIONP"))
            || it.key().startsWith(QStringLiteral("REUNIONF")))
            tables += it.value().size();
    }

    // Room for: nothing; half the copies of P and F; the copies and a
    // little; the copies and part of the import.
    for (const long long room : { 0LL, tables / 2, tables + 600, tables + 20000, tables + 60000 }) {
        PutBack(before);
        xbase::BinaryFile::limitGrowthForTesting(room);
        const GedcomImportResult result = Import(ged);
        xbase::BinaryFile::limitGrowthForTesting(-1);
        EXPECT_EQ(result.status, GedcomImportResult::Status::Failed) << room;
        ASSERT_FALSE(m_told.isEmpty()) << room;
        EXPECT_TRUE(m_told.back().endsWith(QStringLiteral("Nothing from the GEDCOM file was kept.")))
            << room << ": " << m_told.back().toStdString();
        EXPECT_EQ(Reunion(), before) << room;
        // With room for the copies the import itself ran into the full disk.
        EXPECT_EQ(
            m_told.back().startsWith(QStringLiteral("The GEDCOM import could not start")), room < tables)
            << room << ": " << m_told.back().toStdString();
        // The message names the file that could not be written.
        if (room < tables) {
            EXPECT_TRUE(m_told.back().startsWith(
                QStringLiteral("The GEDCOM import could not start: ") + m_dir.path()))
                << room << ": " << m_told.back().toStdString();
        }
    }

    // With room enough it lands.
    PutBack(before);
    EXPECT_EQ(Import(ged).status, GedcomImportResult::Status::Imported);
    EXPECT_NE(Reunion(), before);
}

} // namespace
