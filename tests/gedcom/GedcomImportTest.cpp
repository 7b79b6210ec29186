/*
 * Runs complete GEDCOM imports against a newly created reunion file and checks what reaches the
 * person and family tables, the import log and the closing message. The base fixture creates the
 * reunion file, fixes today's date and answers dialogs without a window; a test then writes a
 * GEDCOM file, passes it to Import, and reads the outcome back through the table classes or
 * through an outside dbf reader. The tables, the database engine, the message history and the
 * queued answers are process-wide, so set-up and tear-down reset them around a test. A reunion
 * file that already holds people or families makes the importer ask before combining, and without
 * a queued answer it declines; tests that import several files therefore create a new reunion file
 * for each or queue a yes.
 */
#include "GedcomTestSupport.h"
#include "TestSupport.h"

#include "controls/CImportProgressDlg.h"
#include "controls/KfFileDialog.h"
#include "controls/KfMessageBox.h"
#include "gedcom/CGedcomImport.h"
#include "gedcom/CGedcomWidgetUi.h"
#include "gedcom/GedcomImportCommand.h"
#include "platform/desktop/PrivateTempFolder.h"
#include "store/CFamilyTable.h"
#include "store/CPersonTable.h"
#include "store/CTableOpen.h"
#include "store/ReunionFile.h"
#include "store/ReunionHeader.h"
#include "store/ReunionPaths.h"
#include "store/StoreGlobals.h"
#include "util/Cp1252.h"
#include "util/DateTime.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>

#include <algorithm>
#include <optional>

namespace {

// A person record copied out of the table, so tests can compare values after the table is closed
// again. The id follows the order of INDI records in the GEDCOM file, and a person who is left out
// still uses one up.
struct Person {
    long id;
    long family;
    QString surname;
    QString given;
    QString sex;
    // The place in the family: 1 for the husband, 2 for the wife, 3 for a child, and 0 for someone
    // whom no family record of the file claimed.
    long member;
    // Stored as YYYYMMDD with zeros for the parts the file doesn't give, so "ABT 1950" is
    // 19500000. Read through the table class, a missing date is eight blanks, not an empty string.
    QString birthday;
};

// A family record copied out of the table. Families() fills the address with eight entries in the
// order given below, empty ones included, so a test can pick the city as address[2].
struct Family {
    long id;
    QString surname;
    QString given;
    QStringList address; // ADDRESS1, ADDRESS2, CITY, STATE, POST_CODE, COUNTRY, PHONE, EMAIL
};

class GedcomImportTest : public ::testing::Test {
protected:
    // The engine must be running before the reunion file can be created, so the order here
    // matters. A fatal failure in set-up makes the test framework skip the test body, while
    // TearDown still runs.
    void SetUp() override
    {
        // Shuts the engine down first, so that settings or open tables of earlier code in the same
        // process don't reach this test.
        code4initUndo(g_code4);
        code4init(g_code4);
        g_code4.collatingSequence = Collate4::general;
        // Collects engine errors instead of letting them pass unseen. The lambda captures this
        // fixture, so the global handler must not outlive it; TearDown clears it.
        g_code4.errorHandler = [this](int code, long, const std::string& text) {
            m_engineErrors << QStringLiteral("%1 %2").arg(code).arg(QString::fromStdString(text));
        };
        // Headless boxes and dialogs answer by themselves and record what they would have shown.
        // Without this a test would wait for a click.
        KfMessageBox::setHeadless(true);
        KfMessageBox::clearAnswers();
        KfMessageBox::clearHistory();
        KfFileDialog::setHeadless(true);
        KfFileDialog::clearNextFileNames();
        // The folder for the importer's work tables. It has to exist before an import starts,
        // which the failure test shows by removing it.
        m_temp.emplace();
        // This empty reunion file is enough for a single import. A second import into it in the
        // same test meets the first one's records and gets the combine question.
        ASSERT_TRUE(CreateReunionFile(m_dir.file(QStringLiteral("REUNION"))));
    }

    void TearDown() override
    {
        // An engine error during the test body fails the test even when the import returned
        // success. Joining the texts puts the recorded errors into the failure output.
        EXPECT_EQ(m_engineErrors.join(QLatin1Char('\n')).toStdString(), "");
        code4initUndo(g_code4);
        // The handler holds a pointer to this fixture, which is about to be destroyed, so it must
        // go before another test can raise an engine error.
        g_code4.errorHandler = nullptr;
        // The open reunion file is remembered in globals. Clearing its header, folder and name
        // keeps the next test from working with a folder that goes away with this fixture.
        g_ReunionHeader = REUNIONHEADER {};
        g_szReunionDir.clear();
        g_szReunionName.clear();
        KfMessageBox::clearAnswers();
        KfMessageBox::clearHistory();
    }

    // Takes raw bytes, not text, so a test controls the encoding down to a single bad byte. The
    // file goes into the source folder, apart from the reunion file, which lets tests show that
    // the log is written beside the reunion file.
    QString WriteGed(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_src.file(name);
        EXPECT_TRUE(WriteBytes(path, bytes));
        return path;
    }

    // Builds a new importer for each call, so nothing an importer object holds carries over
    // between two imports in one test. The ui is declared first and is therefore destroyed after
    // the importer that was built on it.
    GedcomImportResult Import(const QString& path)
    {
        CGedcomWidgetUi ui(nullptr);
        CGedcomImport importer(ui);
        return importer.Import(path);
    }

    // Writes the text as UTF-8 under the fixed name T.GED, so the log of a first import is T.LST
    // in the reunion folder; some tests depend on that name. Texts with letters beyond ASCII
    // declare the encoding with a CHAR line in their header.
    GedcomImportResult ImportText(const QString& text)
    {
        return Import(WriteGed(QStringLiteral("T.GED"), text.toUtf8()));
    }

    // Walks the person table from top until skip no longer returns r4success and copies the fields
    // out. The table is open just for the length of this call. A record marked deleted doesn't
    // appear: the fixture with four existing people, one of them deleted, gives three. Text is
    // decoded from Windows-1252, the encoding of the tables.
    static std::vector<Person> People()
    {
        std::vector<Person> out;
        CTableOpen<CPersonTable> p(g_PersonTable);
        EXPECT_TRUE(p);
        for (int rc = g_PersonTable.top(); rc == r4success; rc = g_PersonTable.skip(1)) {
            out.push_back({ g_PersonTable.m_PersonId.getLong(), g_PersonTable.m_FamilyId.getLong(),
                g_PersonTable.GetSurname(), g_PersonTable.GetGiven(), FromCp1252(g_PersonTable.m_Sex.str()),
                g_PersonTable.m_Member.getLong(), FromCp1252(g_PersonTable.m_Birthday.str()) });
        }
        return out;
    }

    // Does for families what People() does for persons. GetAddress splits the stored address into
    // parts, which are put into the list in the order the Family struct documents.
    static std::vector<Family> Families()
    {
        std::vector<Family> out;
        CTableOpen<CFamilyTable> f(g_FamilyTable);
        EXPECT_TRUE(f);
        for (int rc = g_FamilyTable.top(); rc == r4success; rc = g_FamilyTable.skip(1)) {
            FAMILYADDRESS a;
            g_FamilyTable.GetAddress(a);
            out.push_back(
                { g_FamilyTable.m_FamilyId.getLong(), g_FamilyTable.GetSurname(), g_FamilyTable.GetGiven(),
                    { a.szAddress1, a.szAddress2, a.szCity, a.szState, a.szPostCode, a.szCountry, a.szPhone,
                        a.szEmail } });
        }
        return out;
    }

    // Gives the first person with exactly this given name, or null. The pointer goes into the
    // caller's vector, so that vector must be kept in a variable: FindPerson(People(), ...) leaves
    // a dangling pointer once the statement ends. An empty name finds a person who has none.
    static const Person* FindPerson(const std::vector<Person>& people, const QString& given)
    {
        for (const Person& p : people)
            if (p.given == given)
                return &p;
        return nullptr;
    }

    // Finds a family by its identifier under the same rule: null when absent, and valid only as
    // long as the caller's vector.
    static const Family* FindFamily(const std::vector<Family>& families, long id)
    {
        for (const Family& f : families)
            if (f.id == id)
                return &f;
        return nullptr;
    }

    // Every record of a table as an independent reader (dbfread) sees it.
    static QStringList Dump(const QString& dbf)
    {
        // The script runs in its own process and reads the file from disk, so it sees what was
        // really written, not what the engine has buffered. It also lists deleted records, which
        // People() doesn't.
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral(KINFOLD_DBF_DUMP), dbf });
        // Waits up to 60000 ms, one minute, for the script. A script that ends with an error fails
        // the test and its error output is printed, so a broken Python set-up isn't mistaken for
        // an empty table.
        EXPECT_TRUE(python.waitForFinished(60000));
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        // One record per line, fields separated by tabs, text in Windows-1252 as stored. The first
        // field is the record's mark, "L" for one not deleted. Skipping empty parts drops the
        // piece after the last newline, so an empty table gives an empty list.
        return FromCp1252(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // The log is UTF-8 while the tables are Windows-1252. That is why the log can show a name as
    // the file wrote it next to the form the table can hold.
    QString LogText(const GedcomImportResult& r) const
    {
        return QString::fromUtf8(kftest::readFile(r.logPath));
    }

    kftest::TempFolder m_dir; // the reunion file
    kftest::TempFolder m_src; // the GEDCOM files
    // Optional so that a test can take the folder away in mid-run and see how the import fails
    // without it.
    std::optional<PrivateTempFolder> m_temp;
    // Ages, the 110-year rule and the check for dates after today count from this day, so the
    // results don't change as the real calendar moves on. A test that needs another day puts its
    // own ScopedToday on top.
    ScopedToday m_today { QDate(2025, 6, 15) };
    // Filled by the engine's error handler and expected to be empty in TearDown.
    QStringList m_engineErrors;
};

TEST_F(GedcomImportTest, PublicSampleFilesImportTheirPeopleAndFamiliesWithNamesIntact)
{
    // The samples' people were born in the nineteenth century: import them
    // as of a day when the young ones were alive.
    ScopedToday then(QDate(1870, 1, 1));
    // The same sample in two encodings must give the same result, so both go through the same
    // checks.
    for (const char* name : { "555SAMPLE.GED", "555SAMPLE16LE.GED" }) {
        SCOPED_TRACE(name);
        // The length of the file name makes the reunion name: 13 characters give S13 and 17 give
        // S17. Two different names give the second pass an empty reunion file, so the combine
        // question isn't asked.
        ASSERT_TRUE(
            CreateReunionFile(m_dir.file(QStringLiteral("S%1").arg(QString::fromLatin1(name).size()))));
        ASSERT_TRUE(QFile::copy(kftest::fixtureDir() + QStringLiteral("/gedcom/") + QString::fromLatin1(name),
            m_src.file(QString::fromLatin1(name))));
        const GedcomImportResult r = Import(m_src.file(QString::fromLatin1(name)));
        ASSERT_EQ(r.status, GedcomImportResult::Status::Imported);
        EXPECT_EQ(r.people, 2);
        EXPECT_EQ(r.families, 2);
        // As of 1870, Joe is 8 and Mary Ann about 42, both well under the 110-year limit.
        const auto people = People();
        ASSERT_EQ(people.size(), 2u);
        // Robert Eugene has a death line and stays out; his identifier is used up.
        EXPECT_EQ(FindPerson(people, QStringLiteral("Robert Eugene")), nullptr);
        const Person* mary = FindPerson(people, QStringLiteral("Mary Ann"));
        const Person* joe = FindPerson(people, QStringLiteral("Joe"));
        ASSERT_TRUE(mary && joe);
        // Identifiers are given in file order: Robert Eugene took 1 although he isn't stored, so
        // Mary Ann is 2 and not 1.
        EXPECT_EQ(mary->id, 2);
        EXPECT_EQ(mary->surname, QStringLiteral("Wilson"));
        EXPECT_EQ(mary->sex, QStringLiteral("F"));
        EXPECT_EQ(mary->member, 2);
        // The file says BEF 1828. The qualifier is dropped, and the missing month and day become
        // zeros.
        EXPECT_EQ(mary->birthday, QStringLiteral("18280000"));
        EXPECT_EQ(joe->surname, QStringLiteral("Williams"));
        EXPECT_EQ(joe->birthday, QStringLiteral("18610611"));
        // The second family takes the child again; neither family has Robert.
        EXPECT_EQ(joe->member, 3);
        const auto families = Families();
        ASSERT_EQ(families.size(), 2u);
        // The families are looked up through their members, so the test doesn't depend on the
        // order in which families are numbered.
        const Family* f1 = FindFamily(families, mary->family);
        const Family* f2 = FindFamily(families, joe->family);
        ASSERT_TRUE(f1 && f2);
        EXPECT_EQ(f1->surname, QStringLiteral("Wilson"));
        EXPECT_EQ(f1->given, QStringLiteral("Mary Ann"));
        EXPECT_EQ(f2->surname, QStringLiteral("Williams"));
        // A family's given names come from its parents. Robert is left out and Joe is there as a
        // child, so this family has none.
        EXPECT_EQ(f2->given, QString());
        // The header, submitter, source and repository records went to the log.
        const QString log = LogText(r);
        EXPECT_TRUE(
            log.startsWith(QStringLiteral("GEDCOM FILE NAME: ") + m_src.file(QString::fromLatin1(name))));
        EXPECT_TRUE(log.contains(QStringLiteral("UNKNOWN RECORD AT LINE 1:\n    0 HEAD\n")));
        EXPECT_TRUE(log.contains(QStringLiteral("    0 @R1@ REPO\n    1 NAME Family History Library\n")));
    }
}

TEST_F(GedcomImportTest, AFatherOfOneFamilyStaysThereAndTheWifeTakesTheFamilyName)
{
    // The three people were born between 1876 and 1888. In 1920 the eldest is 43 or 44; by the
    // fixture's 2025 the 110-year rule would leave them out.
    ScopedToday then(QDate(1920, 1, 1));
    ASSERT_TRUE(QFile::copy(kftest::fixtureDir() + QStringLiteral("/gedcom/REMARR.GED"),
        m_src.file(QStringLiteral("REMARR.GED"))));
    const GedcomImportResult r = Import(m_src.file(QStringLiteral("REMARR.GED")));
    ASSERT_EQ(r.status, GedcomImportResult::Status::Imported);
    const auto people = People();
    const auto families = Families();
    ASSERT_EQ(people.size(), 3u);
    ASSERT_EQ(families.size(), 2u);
    const Person* peter = FindPerson(people, QStringLiteral("Peter"));
    const Person* mary = FindPerson(people, QStringLiteral("Mary"));
    const Person* juan = FindPerson(people, QStringLiteral("Juan"));
    ASSERT_TRUE(peter && mary && juan);
    // The file ties Mary to two husbands. She is stored once, in the family with Peter, because a
    // person record holds a single family.
    EXPECT_EQ(peter->family, mary->family);
    // A wife is stored under her husband's surname, so her surname here is that of Peter's family.
    EXPECT_EQ(mary->surname, QStringLiteral("Sweet"));
    EXPECT_EQ(FindFamily(families, peter->family)->given, QStringLiteral("Peter & Mary"));
    // Mary is a mother already: the second family has only its husband.
    EXPECT_EQ(juan->member, 1);
    EXPECT_EQ(FindFamily(families, juan->family)->given, QStringLiteral("Juan"));
}

TEST_F(GedcomImportTest, FamiliesBeforeTheirPeopleAndPointersOnlyOfTheRightShape)
{
    // The first FAM stands before the people it names, so links can be resolved only after the
    // whole file is read. Its last three CHIL lines are an empty pointer, a value without "@" and
    // a pointer to nobody; none of them may link anyone or stop the import.
    const GedcomImportResult r = ImportText(QStringLiteral(
        "0 HEAD\n"
        "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n1 CHIL @@\n1 CHIL I4\n1 CHIL @NOBODY@\n"
        "0 @I1@ INDI\n1 NAME John /Long/\n1 BIRT\n2 DATE 1 JAN 1960\n"
        "0 @I2@ INDI\n1 NAME Ann /Short/\n"
        "0 @I3@ INDI\n1 NAME Kid /Long/\n1 BIRT\n2 DATE 2015\n"
        "0 @I4@ INDI\n1 NAME Loner /Else/\n"
        // Cross-references that agree in their first 15 characters and an
        // individual and a family under the same one.
        "0 @ABCDEFGHIJKLMNOPQ1@ INDI\n1 NAME First /Same/\n"
        "0 @ABCDEFGHIJKLMNOPQ2@ INDI\n1 NAME Second /Same/\n"
        "0 @X1@ INDI\n1 NAME Third /Same/\n"
        "0 @X1@ FAM\n1 HUSB @ABCDEFGHIJKLMNOPQ2@\n1 WIFE @X1@\n"
        "0 TRLR\n"));
    ASSERT_EQ(r.status, GedcomImportResult::Status::Imported);
    const auto people = People();
    const Person* john = FindPerson(people, QStringLiteral("John"));
    const Person* ann = FindPerson(people, QStringLiteral("Ann"));
    const Person* kid = FindPerson(people, QStringLiteral("Kid"));
    const Person* loner = FindPerson(people, QStringLiteral("Loner"));
    ASSERT_TRUE(john && ann && kid && loner);
    // The place comes from the tag that names the person: HUSB gives 1, WIFE 2 and CHIL 3. The kid
    // is 10 on the test's day and stays with the parents.
    EXPECT_EQ(john->member, 1);
    EXPECT_EQ(ann->member, 2);
    EXPECT_EQ(ann->surname, QStringLiteral("Long"));
    EXPECT_EQ(kid->member, 3);
    EXPECT_EQ(kid->family, john->family);
    // "I4" without its "@" is no pointer: the loner got a family of its own.
    EXPECT_NE(loner->family, john->family);
    // A person no family claims still gets a family record to hold name and address, but the place
    // in it stays 0.
    EXPECT_EQ(loner->member, 0);
    const Person* first = FindPerson(people, QStringLiteral("First"));
    const Person* second = FindPerson(people, QStringLiteral("Second"));
    const Person* third = FindPerson(people, QStringLiteral("Third"));
    ASSERT_TRUE(first && second && third);
    // The second family names the cross-reference ending in Q2. If cross-references were compared
    // by their first 15 characters, First would match as well and could be taken for the husband.
    EXPECT_EQ(second->member, 1);
    // @X1@ stands for both an individual and a family. WIFE must find the individual, so the two
    // kinds are looked up apart.
    EXPECT_EQ(third->member, 2);
    EXPECT_EQ(second->family, third->family);
    EXPECT_EQ(first->member, 0);
    EXPECT_NE(first->family, second->family);
    const auto families = Families();
    EXPECT_EQ(FindFamily(families, second->family)->given, QStringLiteral("Second & Third"));
}

TEST_F(GedcomImportTest, MembersAddressPartsFillTheFamilyWithoutBlankingIt)
{
    // John has a full address and a phone; Jane has just a phone and an e-mail address. In GEDCOM
    // a doubled "@@" inside a value stands for one "@", so jane@@roe.example is stored with a
    // single one.
    const GedcomImportResult r = ImportText(
        QStringLiteral("0 HEAD\n"
                       "0 @I1@ INDI\n1 NAME John /Roe/\n1 ADDR\n2 ADR1 1 Main St\n2 ADR2 Flat 2\n2 CITY "
                       "Springfield\n2 STAE IL\n"
                       "2 POST 62701\n2 CTRY USA\n1 PHON 555-1000\n"
                       "0 @I2@ INDI\n1 NAME Jane /Roe/\n1 PHON 555-2000\n1 _EMAIL jane@@roe.example\n"
                       "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n"
                       "0 TRLR\n"));
    ASSERT_EQ(r.status, GedcomImportResult::Status::Imported);
    const auto families = Families();
    ASSERT_EQ(families.size(), 1u);
    // John's address with Jane's phone and e-mail; John's phone is logged.
    EXPECT_EQ(families[0].address,
        (QStringList {
            "1 Main St", "Flat 2", "Springfield", "IL", "62701", "USA", "555-2000", "jane@roe.example" }));
    EXPECT_TRUE(LogText(r).contains(
        QStringLiteral("ADDRESS OF A MEMBER NOT USED FOR FAMILY @F1@:\n    @I1@ John /Roe/\n"
                       "    PHONE: 555-1000\n"
                       "    the family has the phone number of @I2@ Jane /Roe/\n\n")))
        << LogText(r).toStdString();
    // Counts members, not values. John is one entry, however many of his values went unused.
    EXPECT_EQ(r.memberAddressesNotUsed, 1);
}

TEST_F(GedcomImportTest, AFormFeedInsideAnAddressLineNeverShiftsTheParts)
{
    const GedcomImportResult r
        = ImportText(QStringLiteral("0 HEAD\n"
                                    "0 @I1@ INDI\n1 NAME John /Roe/\n1 ADDR\n2 CITY Spring\ffield\n"
                                    "2 POST 6\f0601\n2 CTRY USA\n"
                                    "0 @F1@ FAM\n1 HUSB @I1@\n"
                                    "0 TRLR\n"));
    ASSERT_EQ(r.status, GedcomImportResult::Status::Imported);
    const auto families = Families();
    ASSERT_EQ(families.size(), 1u);
    // The form feed becomes a blank inside its own value. If it separated the parts, "field" would
    // land in the state and everything after it would move along by one.
    EXPECT_EQ(families[0].address, (QStringList { "", "", "Spring field", "", "6 0601", "USA", "", "" }));
}

TEST_F(GedcomImportTest, DatesNamesAndAgesFollowTheRules)
{
    // One person for each rule: a suffix after the surname, a surname continued by CONC, an
    // approximate date, no NAME, a death, an age over 110, and a family with one grown and one
    // young child. Order matters, because the identifiers checked below follow it.
    const GedcomImportResult r = ImportText(QStringLiteral(
        "0 HEAD\n"
        "0 @I1@ INDI\n1 NAME Mary Ann /van der Berg/ Jr.\n1 BIRT\n2 DATE UNKNOWN\n1 SEX female\n"
        "0 @I2@ INDI\n1 NAME Pat /Priv\n2 CONC ate/\n1 BIRT\n2 DATE Private\n"
        "0 @I3@ INDI\n1 NAME Al /Abt/\n1 BIRT\n2 DATE ABT 1950\n1 SEX m\n"
        "0 @I4@ INDI\n1 BIRT\n2 DATE 1 JAN 2000\n"
        "0 @I5@ INDI\n1 NAME Gone /Dead/\n1 DEAT Y\n"
        "0 @I6@ INDI\n1 NAME Old /Timer/\n1 BIRT\n2 DATE 1900\n"
        "0 @I7@ INDI\n1 NAME Grown /Child/\n1 BIRT\n2 DATE 10 MAY 1995\n"
        "0 @I8@ INDI\n1 NAME Young /Child/\n1 BIRT\n2 DATE 10 MAY 2010\n"
        "0 @I9@ INDI\n1 NAME Dad /Child/\n1 SEX M\n"
        "0 @F1@ FAM\n1 HUSB @I9@\n1 CHIL @I7@\n1 CHIL @I8@\n"
        "0 TRLR\n"));
    ASSERT_EQ(r.status, GedcomImportResult::Status::Imported);
    const auto people = People();
    // The suffix follows the given names after one blank.
    const Person* mary = FindPerson(people, QStringLiteral("Mary Ann Jr."));
    const Person* pat = FindPerson(people, QStringLiteral("Pat"));
    const Person* al = FindPerson(people, QStringLiteral("Al"));
    // QString() compares equal to an empty string, so this finds the one person who has a birth
    // but no NAME.
    const Person* noName = FindPerson(people, QString());
    ASSERT_TRUE(mary && pat && al && noName);
    EXPECT_EQ(mary->surname, QStringLiteral("van der Berg"));
    // The first letter decides the sex in either case: "female" is stored as F, and "m" further on
    // as M.
    EXPECT_EQ(mary->sex, QStringLiteral("F"));
    // DATE UNKNOWN holds no date, and the same goes for Private on the next person. The field
    // stays blank and the person is still imported.
    EXPECT_EQ(mary->birthday, QStringLiteral("        "));
    // CONC joins without a blank, so "/Priv" and "ate/" become the surname Private.
    EXPECT_EQ(pat->surname, QStringLiteral("Private"));
    EXPECT_EQ(pat->birthday, QStringLiteral("        "));
    EXPECT_EQ(al->birthday, QStringLiteral("19500000"));
    EXPECT_EQ(al->sex, QStringLiteral("M"));
    // The individual without a NAME line has no name of the one before it.
    EXPECT_EQ(noName->surname, QString());
    EXPECT_EQ(noName->id, 4);
    // A DEAT line alone is enough to leave someone out, with or without a date.
    EXPECT_EQ(FindPerson(people, QStringLiteral("Gone")), nullptr);
    // Born in 1900, so 125 years old on the test's day.
    EXPECT_EQ(FindPerson(people, QStringLiteral("Old")), nullptr);
    const Person* grown = FindPerson(people, QStringLiteral("Grown"));
    const Person* young = FindPerson(people, QStringLiteral("Young"));
    const Person* dad = FindPerson(people, QStringLiteral("Dad"));
    ASSERT_TRUE(grown && young && dad);
    // The dropped ones used up identifiers 5 and 6.
    EXPECT_EQ(grown->id, 7);
    EXPECT_EQ(young->family, dad->family);
    // Grown is 30 and gets a family of his own, although the file lists him as Dad's child; Young
    // is 15 and stays with Dad.
    EXPECT_NE(grown->family, dad->family);
    // The move changes the family and not the place: he is still recorded as a child, in a family
    // named after himself.
    EXPECT_EQ(grown->member, 3);
    const auto families = Families();
    const Family* own = FindFamily(families, grown->family);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->surname, QStringLiteral("Child"));
    EXPECT_EQ(own->given, QStringLiteral("Grown"));
}

TEST_F(GedcomImportTest, ParentsOfSomeoneBorn110YearsAgoLeaveWhereverTheFamcLineStands)
{
    // A birth can be read before or after the link to the parents. The rule has to give the same
    // result for both orders, so the file is built both ways.
    for (const bool famcFirst : { false, true }) {
        SCOPED_TRACE(famcFirst ? "FAMC before BIRT" : "FAMC after BIRT");
        ASSERT_TRUE(CreateReunionFile(m_dir.file(famcFirst ? QStringLiteral("A") : QStringLiteral("B"))));
        const QString old = famcFirst ? QStringLiteral("1 FAMC @F1@\n1 BIRT\n2 DATE 1910\n")
                                      : QStringLiteral("1 BIRT\n2 DATE 1910\n1 FAMC @F1@\n");
        const GedcomImportResult r = ImportText(QStringLiteral("0 HEAD\n"
                                                               "0 @I1@ INDI\n1 NAME Pa /Old/\n"
                                                               "0 @I2@ INDI\n1 NAME Ma /Old/\n"
                                                               "0 @I3@ INDI\n1 NAME Elder /Old/\n")
            + old
            + QStringLiteral("0 @I4@ INDI\n1 NAME Sib /Old/\n1 BIRT\n2 DATE 2012\n"
                             "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n1 CHIL @I4@\n"
                             "0 TRLR\n"));
        ASSERT_EQ(r.status, GedcomImportResult::Status::Imported);
        const auto people = People();
        // Elder, born in 1910, is 115, so the parents must be older still and leave although they
        // have no dates. Sib, born in 2012, is 13 and stays in the same family.
        ASSERT_EQ(people.size(), 1u);
        EXPECT_EQ(people[0].given, QStringLiteral("Sib"));
        EXPECT_EQ(r.people, 1);
        EXPECT_EQ(r.families, 1);
        // The elder and both parents are named in the log with their rules.
        EXPECT_EQ(r.leftOut, 3);
        const QString log = LogText(r);
        EXPECT_TRUE(log.contains(
            QStringLiteral("PERSON LEFT OUT:\n    @I1@ Pa /Old/\n"
                           "    parent in family @F1@ of someone born 110 or more years ago\n\n")));
        EXPECT_TRUE(log.contains(QStringLiteral("PERSON LEFT OUT:\n    @I2@ Ma /Old/\n")));
        EXPECT_TRUE(log.contains(QStringLiteral("PERSON LEFT OUT AT LINE 6:\n    @I3@ Elder /Old/\n"
                                                "    born 110 or more years ago (BIRT 1910)\n\n")));
    }
}

// The reunion file's own records before an import: an adult child in a
// family, a family without members, a loner, and a deleted person.
class ExistingDataTest : public GedcomImportTest {
protected:
    void SetUp() override
    {
        // The base creates the empty reunion file and starts the engine, so it has to run before
        // any record is appended.
        GedcomImportTest::SetUp();
        {
            // The block closes the family table before the person table is opened.
            CTableOpen<CFamilyTable> f(g_FamilyTable);
            ASSERT_TRUE(f);
            // No identifier is set here; AppendNew hands them out in order. "Own" becomes family
            // 1, which the people below name, and "Empty" becomes family 2.
            for (const char* name : { "Own", "Empty" }) {
                g_FamilyTable.AppendNew();
                g_FamilyTable.m_Surname.assign(name);
                g_FamilyTable.m_Given.assign("Ours");
                g_FamilyTable.m_City.assign("Home");
                ASSERT_EQ(g_FamilyTable.m_Note.assign("our own note"), r4success);
                ASSERT_EQ(g_FamilyTable.append(), r4success);
            }
        }
        CTableOpen<CPersonTable> p(g_PersonTable);
        ASSERT_TRUE(p);
        struct Row {
            long family;
            const char* given;
            long member;
            const char* birthday;
        };
        // These rows are cases the import handles differently for new people: an adult child of 45
        // would be moved to a family of his own, and a loner would be given one. Existing people
        // must be left alone.
        for (const Row& row : { Row { 1, "Parent", 1, "19500101" }, Row { 1, "Adult", 3, "19800101" },
                 Row { 0, "Loner", 0, "19700101" }, Row { 1, "Gone", 3, "19900101" } }) {
            g_PersonTable.AppendNew();
            g_PersonTable.m_FamilyId.assignLong(row.family);
            g_PersonTable.m_Surname.assign("Own");
            g_PersonTable.m_Given.assign(row.given);
            g_PersonTable.m_Member.assignLong(row.member);
            g_PersonTable.m_Birthday.assign(row.birthday);
            ASSERT_EQ(g_PersonTable.append(), r4success);
        }
        // The fourth row appended has identifier 4. It is marked deleted but its bytes stay in the
        // table file, so the byte comparisons cover it too.
        ASSERT_EQ(g_PersonTable.SeekId(4), r4success);
        g_PersonTable.deleteRec();
    }

    // Gives the raw bytes of the first records of a table, read from disk without the engine. The
    // file header is left out because appending changes it, for instance its record count. A file
    // too short to hold both lengths gives an empty result.
    static QByteArray Records(const QString& dbf, long count)
    {
        const QByteArray bytes = kftest::readFile(dbf);
        if (bytes.size() < 12)
            return {};
        // A dbf header stores its own length in bytes 8 and 9 and the record length in bytes 10
        // and 11, low byte first: 0x41 0x01 is 0x0141 = 321. The casts are needed because a plain
        // char may be signed, and a byte of 0x80 or more would then turn negative.
        const int header = static_cast<unsigned char>(bytes[8]) | (static_cast<unsigned char>(bytes[9]) << 8);
        const int recLen
            = static_cast<unsigned char>(bytes[10]) | (static_cast<unsigned char>(bytes[11]) << 8);
        return bytes.mid(header, recLen * count);
    }

    // The letter picks the table: 'P' for persons, 'F' for families. It relies on the global name
    // of the open reunion file, so it must be called after that file is created.
    QString Table(char letter) const
    {
        return FindFileNoCaseIn(GetTablePath(letter) + QStringLiteral(".DBF"));
    }
    // Returns the path unchanged and searches for nothing, so the upper-case ".DBF" in Table has
    // to match the name on disk.
    static QString FindFileNoCaseIn(const QString& path) { return path; }
};

TEST_F(ExistingDataTest, WhatExistedBeforeStaysByteForByte)
{
    const QString p = Table('P');
    const QString f = Table('F');
    // The counts are those of the fixture: four people, the deleted one included, and two
    // families. New records are appended behind these, so the same ranges can be compared after
    // the import.
    const QByteArray oldP = Records(p, 4);
    const QByteArray oldF = Records(f, 2);
    const QStringList dumpP = Dump(p);
    const QStringList dumpF = Dump(f);
    // The deleted person is among the four, since the outside reader lists deleted records as
    // well.
    ASSERT_EQ(dumpP.size(), 4);
    ASSERT_EQ(dumpF.size(), 2);

    // The answer must be queued before the import, or the headless box takes its default, No.
    KfMessageBox::setNextAnswer(IDYES); // combine
    const GedcomImportResult r = ImportText(
        QStringLiteral("0 HEAD\n0 @I1@ INDI\n1 NAME New /One/\n1 BIRT\n2 DATE 1990\n1 FAMC @F1@\n"
                       "0 @I2@ INDI\n1 NAME Kid /One/\n1 BIRT\n2 DATE 1900\n1 FAMC @F1@\n"
                       "0 @I3@ INDI\n1 NAME Solo /One/\n1 BIRT\n2 DATE 1990\n"
                       "0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n0 TRLR\n"));
    ASSERT_EQ(r.status, GedcomImportResult::Status::Imported);
    // New is a parent of someone born 125 years ago; Solo gets a family.
    EXPECT_EQ(r.people, 1);
    EXPECT_EQ(r.families, 1);
    EXPECT_EQ(KfMessageBox::history().front().text,
        QStringLiteral("Combine the GEDCOM file into the current reunion file?"));
    // The second button is the default, so pressing Enter without reading doesn't mix two files.
    EXPECT_EQ(KfMessageBox::history().front().type, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);

    // The strictest check: not a byte of an old record may change, not even a rewrite with equal
    // values in another layout.
    EXPECT_EQ(Records(p, 4), oldP);
    EXPECT_EQ(Records(f, 2), oldF);
    const QStringList afterP = Dump(p);
    const QStringList afterF = Dump(f);
    // The same through the outside reader. The old lines must be found again in the dump, whatever
    // the import added around them.
    for (const QString& line : dumpP)
        EXPECT_TRUE(afterP.contains(line)) << line.toStdString();
    for (const QString& line : dumpF)
        EXPECT_TRUE(afterF.contains(line)) << line.toStdString();
    // The empty family, the loner and the adult child are as they were.
    const auto families = Families();
    // The import gives its own people families, but it doesn't tidy up an existing family without
    // members.
    EXPECT_NE(FindFamily(families, 2), nullptr);
    const auto people = People();
    // Imported loners get a family of their own; this one was there before and keeps 0. Likewise
    // the adult child, 45 on the test's day, stays with the parent.
    EXPECT_EQ(FindPerson(people, QStringLiteral("Loner"))->family, 0);
    EXPECT_EQ(FindPerson(people, QStringLiteral("Adult"))->family, 1);
}

TEST_F(ExistingDataTest, AnsweringNoToCombineLeavesEveryFileUntouched)
{
    const QString folder = m_dir.path();
    // Keeps the content of the folder's files by name. Comparing the maps shows a changed file as
    // well as a new or missing one, such as a log created too early.
    QMap<QString, QByteArray> before;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        before.insert(name, kftest::readFile(folder + name));
    // No answer is queued on purpose: the default of the combine question is No.
    const GedcomImportResult r = ImportText(QStringLiteral("0 HEAD\n0 @I1@ INDI\n1 NAME A /B/\n0 TRLR\n"));
    EXPECT_EQ(r.status, GedcomImportResult::Status::Declined);
    QMap<QString, QByteArray> after;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        after.insert(name, kftest::readFile(folder + name));
    EXPECT_EQ(after, before);
    // The question was the single message. A declined import ends without a closing report.
    ASSERT_EQ(KfMessageBox::history().size(), 1u);
}

TEST_F(GedcomImportTest, ApproximatedCharactersAreLoggedWithTheirLines)
{
    // Zoë fits Windows-1252 and stays as it is. In Wałęsa two letters have to change, and in Łódź
    // two as well, since the ó can be kept.
    const GedcomImportResult r = ImportText(
        QStringLiteral("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Zoë /Wałęsa/\n1 ADDR\n2 CITY Łódź\n"
                       "0 @I2@ INDI\n1 NAME Gone /Dvořák/\n1 DEAT\n0 TRLR\n"));
    ASSERT_EQ(r.status, GedcomImportResult::Status::Imported);
    const auto people = People();
    ASSERT_EQ(people.size(), 1u);
    EXPECT_EQ(people[0].given, QStringLiteral("Zoë"));
    EXPECT_EQ(people[0].surname, QStringLiteral("Walesa"));
    EXPECT_EQ(Families()[0].address[2], QStringLiteral("Lódz"));
    const QString log = LogText(r);
    EXPECT_TRUE(
        log.contains(QStringLiteral("CHARACTERS CHANGED AT LINE 4:\n    Zoë /Wałęsa/\n    Zoë /Walesa/\n")));
    EXPECT_TRUE(log.contains(QStringLiteral("CHARACTERS CHANGED AT LINE 6:\n    Łódź\n    Lódz\n")));
    // A person left out changed nothing; the log names it as written.
    EXPECT_FALSE(log.contains(QStringLiteral("Dvorák")));
    EXPECT_TRUE(log.contains(
        QStringLiteral("PERSON LEFT OUT AT LINE 7:\n    @I2@ Gone /Dvořák/\n    died (DEAT)\n")));
    // The closing message says what came in and where the log is.
    EXPECT_EQ(KfMessageBox::lastText(),
        QStringLiteral(
            "The GEDCOM import is finished.\n\nPeople imported: 1\nFamilies imported: 1\n"
            "People left out: 1 (died, or born 110 or more years ago; the log names each with the rule that "
            "left them out)\n\n"
            "Characters replaced by the nearest ones the reunion file can hold: 4 (the log lists each "
            "value with its line)\n\nThe import log is ")
            + m_dir.file(QStringLiteral("T.LST")));
    // Two letters in the surname and two in the city. The ř of the person left out isn't counted,
    // because that name never goes into a table.
    EXPECT_EQ(r.changedChars, 4);
}

// Names in scripts Windows-1252 lacks come into the tables in Latin
// letters, never as runs of "?", and each changed character is counted.
TEST_F(GedcomImportTest, OtherScriptsComeInAsLatinLetters)
{
    const GedcomImportResult r
        = ImportText(QStringLiteral("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ἀλέξανδρος /Παπαδόπουλος/\n"
                                    "0 @I2@ INDI\n1 NAME Иван /Петров/\n0 @I3@ INDI\n1 NAME 小龙 /李/\n"
                                    "0 @I4@ INDI\n1 NAME José /Müller/\n0 TRLR\n"));
    ASSERT_EQ(r.status, GedcomImportResult::Status::Imported);
    // Read by the outside reader, so a "?" seen here would be one that is stored, not one made by
    // our own decoding.
    const QStringList lines = Dump(GetTablePath('P') + QStringLiteral(".DBF"));
    ASSERT_EQ(lines.size(), 4);
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains(QLatin1Char('?'))) << line.toStdString();
    const struct {
        QString surname;
        QString given;
    } expected[] = { { QStringLiteral("Papadopoulos"), QStringLiteral("Alexandros") },
        { QStringLiteral("Petrov"), QStringLiteral("Ivan") },
        { QStringLiteral("Li"), QStringLiteral("Xiao Long") },
        { QStringLiteral("Müller"), QStringLiteral("José") } };
    // A tab on both sides makes the comparison cover the whole field, so "Li" can't be satisfied
    // by a longer name that contains it. Names may be on any line, but surname and given name must
    // be on the same one.
    for (const auto& e : expected) {
        const QString surname = QLatin1Char('\t') + e.surname + QLatin1Char('\t');
        const QString given = QLatin1Char('\t') + e.given + QLatin1Char('\t');
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
            [&](const QString& l) { return l.contains(surname) && l.contains(given); }))
            << e.given.toStdString() << " " << e.surname.toStdString() << " in "
            << lines.join(QLatin1Char('\n')).toStdString();
    }
    // Ten and twelve Greek letters, four and six Cyrillic, three Chinese.
    EXPECT_EQ(r.changedChars, 35);
}

TEST_F(GedcomImportTest, HeaderAndTrailerOnlyImportNothingAndLogTheHeader)
{
    // The copy has a lower-case extension, so the log name checked below shows that .ged is
    // replaced by .LST like .GED.
    ASSERT_TRUE(QFile::copy(kftest::fixtureDir() + QStringLiteral("/gedcom/MINIMAL555.GED"),
        m_src.file(QStringLiteral("MIN.ged"))));
    // A file with no people is a success with a count of zero, not a failure.
    const GedcomImportResult r = Import(m_src.file(QStringLiteral("MIN.ged")));
    ASSERT_EQ(r.status, GedcomImportResult::Status::Imported);
    EXPECT_EQ(r.people, 0);
    EXPECT_EQ(r.logPath, m_dir.file(QStringLiteral("MIN.LST")));
    EXPECT_TRUE(LogText(r).contains(QStringLiteral("UNKNOWN RECORD AT LINE 1:\n    0 HEAD\n")));
    EXPECT_TRUE(People().empty());
    // The work tables are gone.
    EXPECT_EQ(QDir(TempTableDir()).entryList(QDir::Files), QStringList());
}

TEST_F(GedcomImportTest, WorkTablesAreGoneWhenTheImportReturnsAndLongXrefsAreLogged)
{
    // Seventy characters is more than the importer can link by. The person should still come in;
    // just the link is given up, with an entry in the log.
    const QString longXref = QString(70, QLatin1Char('L'));
    // arg replaces both places marked %1, so the INDI record and the HUSB line carry the same
    // cross-reference.
    const QString path = WriteGed(QStringLiteral("X.GED"),
        QStringLiteral("0 HEAD\n0 @%1@ INDI\n1 NAME Far /Away/\n0 @F1@ FAM\n1 HUSB @%1@\n0 TRLR\n")
            .arg(longXref)
            .toUtf8());
    // Built here and not through the helper so that the importer is still alive when the folder is
    // checked. That shows Import itself removes the work tables before it returns, not the
    // destructor.
    CGedcomWidgetUi ui(nullptr);
    CGedcomImport importer(ui);
    const GedcomImportResult r = importer.Import(path);
    ASSERT_EQ(r.status, GedcomImportResult::Status::Imported);
    EXPECT_EQ(QDir(TempTableDir()).entryList(QDir::Files), QStringList());
    EXPECT_TRUE(
        LogText(r).contains(QStringLiteral("CROSS-REFERENCE TOO LONG TO LINK AT LINE 2:\n    ") + longXref));
    // The person came in, alone in a family of its own.
    ASSERT_EQ(People().size(), 1u);
    // The HUSB line could not be linked, so the place stays 0 as for someone no family names.
    EXPECT_EQ(People()[0].member, 0);
}

// The cases run in order against the same reunion file. It stays empty throughout, so the combine
// question never adds to the expected single message.
TEST_F(GedcomImportTest, FailuresStopWithOneMessageAndKeepNothing)
{
    struct Case {
        const char* name;
        // A function, so the obstacle is put up just before its own import and not while the table
        // of cases is being built.
        std::function<QString()> prepare; // gives the GEDCOM path
        QString message;
    };
    const QString sample = QStringLiteral("0 HEAD\n0 @I1@ INDI\n1 NAME A /B/\n0 TRLR\n");
    const Case cases[] = {
        { "missing file", [&] { return m_src.file(QStringLiteral("NONE.GED")); },
            QStringLiteral("The GEDCOM file %1 could not be read.")
                .arg(m_src.file(QStringLiteral("NONE.GED"))) },
        { "log cannot be written",
            [&] {
                // A folder that already has the log's name keeps a file of that name from being
                // opened for writing.
                QDir().mkpath(m_dir.file(QStringLiteral("L.LST")));
                return WriteGed(QStringLiteral("L.GED"), sample.toUtf8());
            },
            QStringLiteral("The import log %1 could not be written.")
                .arg(m_dir.file(QStringLiteral("L.LST"))) },
        { "no folder for the work tables",
            [&] {
                // This must be the last case: once the work folder is gone, later imports in this
                // test would fail for the same reason and hide their own.
                m_temp.reset();
                return WriteGed(QStringLiteral("W.GED"), sample.toUtf8());
            },
            QStringLiteral("The GEDCOM import stopped because of a database error (%1).\n\nNothing from the "
                           "GEDCOM file was kept.")
                .arg(e4create) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KfMessageBox::clearHistory();
        const GedcomImportResult r = Import(c.prepare());
        EXPECT_EQ(r.status, GedcomImportResult::Status::Failed);
        // Clearing the history before each case makes this count belong to one import. A failure
        // is told once, with no closing report after it.
        ASSERT_EQ(KfMessageBox::history().size(), 1u);
        EXPECT_EQ(KfMessageBox::lastText(), c.message);
        EXPECT_TRUE(People().empty());
    }
}

// Goes through the menu command, which puts the introduction and the file dialog in front of the
// same import that the other tests call directly.
TEST_F(GedcomImportTest, ImportCommandShowsTheIntroductionAndRemembersTheFolder)
{
    const QString path = WriteGed(QStringLiteral("CMD.GED"), "0 HEAD\n0 @I1@ INDI\n1 NAME A /B/\n0 TRLR\n");
    // Serves one dialog only. The second call below finds nothing queued, which counts as
    // cancelling.
    KfFileDialog::setNextFileName(path);
    EXPECT_TRUE(RunGedcomImport(nullptr));
    // With no folder remembered yet, the dialog starts in the home folder. The slash at the end
    // marks it as a folder, not a file name.
    EXPECT_EQ(KfFileDialog::lastRequest().initialPath, QDir::homePath() + QLatin1Char('/'));
    EXPECT_EQ(KfFileDialog::lastRequest().caption, QStringLiteral("GEDCOM file to import?"));
    EXPECT_EQ(KfFileDialog::convertFilter(KfFileDialog::lastRequest().filter),
        QStringLiteral("GEDCOM files (*.ged *.GED)"));
    // The introduction has to be the first message, before the file dialog and the closing report.
    EXPECT_TRUE(KfMessageBox::history().front().text.startsWith(QStringLiteral(
        "If you have a genealogy program which can create a GEDCOM file, Kinfold can import names")));
    EXPECT_EQ(People().size(), 1u);
    // The folder of the chosen file is remembered once an import has run, and the next dialog
    // opens there.
    EXPECT_EQ(GedcomImportFolder(), m_src.path());
    // Cancelling the file dialog imports nothing.
    EXPECT_FALSE(RunGedcomImport(nullptr));
    EXPECT_EQ(KfFileDialog::lastRequest().initialPath, m_src.path());
}

} // namespace

namespace {

TEST_F(ExistingDataTest, ALogThatFailsOnTheWayTakesBackWhatTheImportAdded)
{
    // Writes to /dev/full fail once the log is flushed, after every record
    // was read and the final pass has run.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), m_dir.file(QStringLiteral("T.LST"))));
    const QString p = Table('P');
    // All four records, the deleted one included, to be compared after the import has been taken
    // back.
    const QByteArray oldP = Records(p, 4);
    // The import has to get past the combine question to reach the writing stage that is to fail.
    KfMessageBox::setNextAnswer(IDYES);
    const GedcomImportResult r = ImportText(QStringLiteral(
        "0 HEAD\n0 @I1@ INDI\n1 NAME New /One/\n1 BIRT\n2 DATE 1990\n0 @I2@ INDI\n1 NAME Other /One/\n"
        "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n0 TRLR\n"));
    EXPECT_EQ(r.status, GedcomImportResult::Status::Failed);
    // The combine question and the failure. Because records had already been added, the text
    // differs from that of a log that can't be opened: it also says that nothing was kept.
    ASSERT_EQ(KfMessageBox::history().size(), 2u);
    EXPECT_EQ(KfMessageBox::lastText(),
        QStringLiteral("The import log %1 could not be written.\n\nNothing from the GEDCOM file was kept.")
            .arg(r.logPath));
    QStringList given;
    for (const Person& person : People())
        given << person.given;
    // New and Other were appended during the run and must be gone again. The deleted person of the
    // fixture doesn't show here, which is why there are three names and not four.
    EXPECT_EQ(given, (QStringList { "Parent", "Adult", "Loner" }));
    EXPECT_EQ(Families().size(), 2u);
    // Taking back the new records must not touch the old ones, so their bytes are compared as well
    // as their number.
    EXPECT_EQ(Records(p, 4), oldP);
}

} // namespace

namespace {

TEST_F(GedcomImportTest, AFileWithoutTrailerAsksOnceForTheNextDiskAndCancelIsTheDefault)
{
    // There is no TRLR record, which is how a file split over several disks looks at the end of
    // its first part.
    const QString path = WriteGed(QStringLiteral("NOEND.GED"), "0 HEAD\n0 @I1@ INDI\n1 NAME Last /Line/\n");
    const GedcomImportResult r = Import(path);
    ASSERT_EQ(r.status, GedcomImportResult::Status::Imported);
    // Cancelling means there is no further part. What was read counts as complete, including the
    // person in the final record.
    EXPECT_EQ(r.people, 1);
    const auto& shown = KfMessageBox::history();
    // The question about the next disk and the closing report; the question isn't repeated.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text,
        QStringLiteral("There is more data on another disk.  Insert the disk with ")
            + m_src.file(QStringLiteral("NOEND.G00")));
    // Cancel is the second button and the default, so the headless run, where no answer is queued,
    // takes it.
    EXPECT_EQ(shown[0].type, MB_OKCANCEL | MB_ICONSTOP | MB_DEFBUTTON2);
    EXPECT_EQ(shown[0].answer, IDCANCEL);
    EXPECT_TRUE(shown[1].text.startsWith(QStringLiteral("The GEDCOM import is finished.")));
}

} // namespace

namespace {

TEST_F(ExistingDataTest, NewFamiliesNeverTakeAnIdentifierThatAPersonAlreadyNames)
{
    // A person of the reunion file whose family was deleted still names it.
    {
        CTableOpen<CPersonTable> p(g_PersonTable);
        ASSERT_TRUE(p);
        g_PersonTable.AppendNew();
        // Family 9 has no record. The highest identifier in the family table is 2, so numbering
        // from that table alone would sooner or later reach 9 and put a stranger into the new
        // family.
        g_PersonTable.m_FamilyId.assignLong(9);
        g_PersonTable.m_Given.assign("Orphan");
        g_PersonTable.m_Member.assignLong(1);
        ASSERT_EQ(g_PersonTable.append(), r4success);
    }
    KfMessageBox::setNextAnswer(IDYES);
    const GedcomImportResult r = ImportText(QStringLiteral(
        "0 HEAD\n0 @I1@ INDI\n1 NAME New /One/\n0 @I2@ INDI\n1 NAME Kid /One/\n1 BIRT\n2 DATE 2015\n"
        "0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n0 TRLR\n"));
    ASSERT_EQ(r.status, GedcomImportResult::Status::Imported);
    const auto people = People();
    const Person* newOne = FindPerson(people, QStringLiteral("New"));
    const Person* orphan = FindPerson(people, QStringLiteral("Orphan"));
    ASSERT_TRUE(newOne && orphan);
    // One above the highest identifier found in either table: 2 among the families, 9 among the
    // people, so 10.
    EXPECT_EQ(newOne->family, 10);
    EXPECT_EQ(orphan->family, 9);
    const auto families = Families();
    EXPECT_EQ(FindFamily(families, 9), nullptr);
}

} // namespace

namespace {

// A plain test without the fixture: the counter dialog needs neither a reunion file nor the
// database engine.
TEST(GedcomWidgetUi, CounterDialogIsUpFromBeginToEnd)
{
    CGedcomWidgetUi ui(nullptr);
    ui.BeginCounter();
    // Fatal on purpose, because the lines below use the pointer.
    ASSERT_NE(ui.counter(), nullptr);
    EXPECT_EQ(ui.counter()->windowTitle(), QStringLiteral("Importing GEDCOM file..."));
    EXPECT_TRUE(ui.counter()->isVisible());
    ui.SetFamilies(7); // the first count is shown at once
    EXPECT_EQ(ui.counter()->familiesShown(), QStringLiteral("7"));
    EXPECT_EQ(ui.counter()->sourcesShown(), QStringLiteral("0"));
    // Closing takes the dialog away, so counter() is null again and must not be used after this.
    ui.EndCounter();
    EXPECT_EQ(ui.counter(), nullptr);
}

} // namespace

namespace {

TEST_F(GedcomImportTest, StreetLinesComeFromTheAddrValueWhenThereIsNoAdr1OrAdr2)
{
    // Five ways of writing an address. Ann and Bo repeat the city, state or country in the lines
    // under ADDR, Cy has both a value and ADR1, Di has one line and no parts, and Ed's value is
    // nothing but the city.
    const GedcomImportResult r = ImportText(QStringLiteral(
        "0 HEAD\n1 CHAR UTF-8\n"
        "0 @I1@ INDI\n1 NAME Ann /Value/\n1 ADDR 12 Elm Street\n2 CONT Springfield, IL 62701\n"
        "2 CITY Springfield\n2 STAE IL\n2 POST 62701\n2 CTRY USA\n"
        "0 @I2@ INDI\n1 NAME Bo /Lines/\n1 ADDR Flat 3\n2 CONT 7 High Road\n2 CONT Little Hampton\n2 CONT "
        "UK\n"
        "2 CITY Little Hampton\n2 CTRY UK\n"
        "0 @I3@ INDI\n1 NAME Cy /Parts/\n1 ADDR 5 Oak Lane, Dover\n2 ADR1 5 Oak Lane\n2 CITY Dover\n"
        "0 @I4@ INDI\n1 NAME Di /Plain/\n1 ADDR 9 Main St, Dover\n"
        "0 @I5@ INDI\n1 NAME Ed /City/\n1 ADDR Dover\n2 CITY Dover\n"
        "0 TRLR\n"));
    ASSERT_EQ(r.status, GedcomImportResult::Status::Imported);
    // None of the five is named by a FAM record, so each gets a family of their own, which is
    // where an address is stored.
    ASSERT_EQ(r.families, 5);
    // FAMILY_ID, SURNAME, GIVEN, ADDRESS1, ADDRESS2, CITY, STATE, POST_CODE, COUNTRY as dbfread reads them.
    QStringList rows;
    // Takes ten fields: the record's mark and the nine named above. The phone number and what
    // follows it aren't part of this test.
    for (const QString& row : Dump(GetTablePath('F') + QStringLiteral(".DBF")))
        rows << row.split(QLatin1Char('\t')).mid(0, 10).join(QLatin1Char('|'));
    // Lines that just repeat the city, state, post code or country are dropped, so Ann keeps one
    // street line and Bo two. For Cy, ADR1 wins over the value. For Di there is nothing to compare
    // with, so the line stays whole, town included, and no city is guessed from it.
    EXPECT_EQ(rows,
        (QStringList {
            "L|1|Value|Ann|12 Elm Street||Springfield|IL|62701|USA",
            "L|2|Lines|Bo|Flat 3|7 High Road|Little Hampton|||UK",
            "L|3|Parts|Cy|5 Oak Lane||Dover|||",
            "L|4|Plain|Di|9 Main St, Dover|||||",
            "L|5|City|Ed|||Dover|||",
        }));
}

TEST_F(GedcomImportTest, TheFirstNameOfAPersonIsKeptAndLaterOnesAreLogged)
{
    // John and Mary have a second name with a TYPE below it. Kim's first NAME line is empty, so
    // the second one is her first real name.
    const GedcomImportResult r
        = ImportText(QStringLiteral("0 HEAD\n"
                                    "0 @I1@ INDI\n1 NAME John /Smith/\n1 NAME Johnny\n2 TYPE aka\n"
                                    "0 @I2@ INDI\n1 NAME Mary /Jones/\n1 NAME Mary /Brown/\n2 TYPE married\n"
                                    "0 @I3@ INDI\n1 NAME\n1 NAME Kim /Lee/\n"
                                    "0 TRLR\n"));
    ASSERT_EQ(r.status, GedcomImportResult::Status::Imported);
    const auto people = People();
    ASSERT_EQ(people.size(), 3u);
    QStringList names;
    for (const Person& p : people)
        names << p.given + QLatin1Char('/') + p.surname;
    // A first NAME that gives no name at all does not count.
    EXPECT_EQ(names, (QStringList { "John/Smith", "Mary/Jones", "Kim/Lee" }));
    const QString log = LogText(r);
    // The lines below the unused name go into the same entry. Without "TYPE aka" a reader of the
    // log couldn't tell what kind of name it was.
    EXPECT_TRUE(log.contains(
        QStringLiteral("LATER NAME NOT USED AT LINE 4:\n    1 NAME Johnny\n    2 TYPE aka\n\n")));
    EXPECT_TRUE(log.contains(
        QStringLiteral("LATER NAME NOT USED AT LINE 8:\n    1 NAME Mary /Brown/\n    2 TYPE married\n\n")));
    // Kim's second NAME was used, so it must not be listed as a later one.
    EXPECT_FALSE(log.contains(QStringLiteral("NAME Kim")));
}

TEST_F(GedcomImportTest, MonthWordsOfOtherLanguagesStoreNoDateAndDualYearsTakeTheirFirstYear)
{
    // OKT looks close to a month and XYZ doesn't, but neither is a GEDCOM month, and guessing
    // would store a wrong date. The other two dates give a year in two forms, one of them behind
    // ABT.
    const GedcomImportResult r
        = ImportText(QStringLiteral("0 HEAD\n"
                                    "0 @I1@ INDI\n1 NAME Otto /Okt/\n1 BIRT\n2 DATE 12 OKT 1980\n"
                                    "0 @I2@ INDI\n1 NAME Xavier /Xyz/\n1 BIRT\n2 DATE 2 XYZ 1950\n"
                                    "0 @I3@ INDI\n1 NAME Dual /Four/\n1 BIRT\n2 DATE 1942/1943\n"
                                    "0 @I4@ INDI\n1 NAME Abt /Old/\n1 BIRT\n2 DATE ABT 1103/1105\n"
                                    "0 TRLR\n"));
    ASSERT_EQ(r.status, GedcomImportResult::Status::Imported);
    const auto people = People();
    const Person* otto = FindPerson(people, QStringLiteral("Otto"));
    const Person* xavier = FindPerson(people, QStringLiteral("Xavier"));
    const Person* dual = FindPerson(people, QStringLiteral("Dual"));
    ASSERT_TRUE(otto && xavier && dual);
    // The date as a whole is dropped. The year 1980 isn't kept alone, so the log entry is where
    // the written date can be found again.
    EXPECT_EQ(otto->birthday, QStringLiteral("        "));
    EXPECT_EQ(xavier->birthday, QStringLiteral("        "));
    // The first of the two years counts, stored without month and day: 1942/1943 becomes 19420000.
    EXPECT_EQ(dual->birthday, QStringLiteral("19420000"));
    // Born about 1103: the 110-year rule leaves the person out.
    EXPECT_EQ(FindPerson(people, QStringLiteral("Abt")), nullptr);
    EXPECT_EQ(r.leftOut, 1);
    const QString log = LogText(r);
    EXPECT_TRUE(log.contains(QStringLiteral(
        "BIRTH DATE NOT STORED AT LINE 5 (OKT IS NOT A MONTH):\n    @I1@ Otto /Okt/\n    12 OKT 1980\n\n")));
    EXPECT_TRUE(log.contains(QStringLiteral(
        "BIRTH DATE NOT STORED AT LINE 9 (XYZ IS NOT A MONTH):\n    @I2@ Xavier /Xyz/\n    2 XYZ 1950\n\n")));
    // The year of a dual date is used for the age as well: 1103 is more than 900 years back. The
    // log quotes the date as written, not the year it was reduced to.
    EXPECT_TRUE(log.contains(QStringLiteral("PERSON LEFT OUT AT LINE 14:\n    @I4@ Abt /Old/\n    born 110 "
                                            "or more years ago (BIRT ABT 1103/1105)\n\n")));
}

TEST_F(GedcomImportTest, EveryPersonLeftOutIsNamedWithItsRuleAndTheClosingMessageCountsThem)
{
    // Today the sample's people are all long gone.
    ASSERT_TRUE(QFile::copy(kftest::fixtureDir() + QStringLiteral("/gedcom/555SAMPLE.GED"),
        m_src.file(QStringLiteral("555SAMPLE.GED"))));
    // The same sample gives two people when the day is set to 1870; here the fixture's 2025
    // applies and no one remains.
    const GedcomImportResult r = Import(m_src.file(QStringLiteral("555SAMPLE.GED")));
    ASSERT_EQ(r.status, GedcomImportResult::Status::Imported);
    // The counts for people and families are both zero: a family whose members are all left out
    // isn't stored.
    EXPECT_EQ(r.people, 0);
    EXPECT_EQ(r.leftOut, 3);
    EXPECT_TRUE(People().empty());
    const QString log = LogText(r);
    // Both rules apply to Robert, and both are listed, so it doesn't look as if correcting one of
    // them would bring him in.
    EXPECT_TRUE(log.contains(
        QStringLiteral("PERSON LEFT OUT AT LINE 28:\n    @I1@ Robert Eugene /Williams/\n"
                       "    born 110 or more years ago (BIRT 2 Oct 1822)\n    died (DEAT)\n\n")));
    EXPECT_TRUE(log.contains(QStringLiteral("PERSON LEFT OUT AT LINE 47:\n    @I2@ Mary Ann /Wilson/\n    "
                                            "born 110 or more years ago (BIRT BEF 1828)\n\n")));
    EXPECT_TRUE(log.contains(QStringLiteral("PERSON LEFT OUT AT LINE 56:\n    @I3@ Joe /Williams/\n    born "
                                            "110 or more years ago (BIRT 11 Jun 1861)\n\n")));
    // Compares the start only, because the path of the log follows and depends on the temporary
    // folder.
    EXPECT_TRUE(KfMessageBox::lastText().startsWith(QStringLiteral(
        "The GEDCOM import is finished.\n\nPeople imported: 0\nFamilies imported: 0\n"
        "People left out: 3 (died, or born 110 or more years ago; the log names each with the rule "
        "that left them out)\n\nThe import log is ")));
}

} // namespace

namespace {

TEST_F(GedcomImportTest, ABadByteIsReplacedWhereItStandsAndTheRestKeepsItsLetters)
{
    struct Case {
        const char* name;
        QByteArray header;
        QByteArray badName; // the second person's NAME value
        QString given;
        QString encoding;
    };
    // In the first two cases 0xE9 is a lone byte that isn't valid UTF-8, while the ü after it is
    // written correctly in two bytes. Just the bad byte may be replaced; reading the whole line as
    // Windows-1252 instead would turn Müller into "MÃ¼ller". The GEDCOM 7 header has no CHAR line,
    // and the version alone makes it UTF-8.
    const Case cases[] = {
        { "CHAR UTF-8", "0 HEAD\n1 CHAR UTF-8\n", "Ren\xE9 /M\xC3\xBCller/", "Ren?", "UTF-8" },
        { "GEDCOM 7", "0 HEAD\n1 GEDC\n2 VERS 7.0\n", "Ren\xE9 /M\xC3\xBCller/", "Ren?", "UTF-8" },
        // A byte that Windows-1252 does not define never reaches the tables.
        { "CHAR ANSI", "0 HEAD\n1 CHAR ANSI\n", "Ren\x81 /M\xFCller/", "Ren?", "Windows-1252" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's name without its blanks becomes the reunion name, so each case starts with an
        // empty file.
        ASSERT_TRUE(CreateReunionFile(m_dir.file(QString::fromLatin1(c.name).remove(QLatin1Char(' ')))));
        // The good name must be written in the encoding the header declares: single bytes for
        // ANSI, UTF-8 for the others. The literal is split after \xED because the "a" that follows
        // is a hex digit and would be read as part of the escape.
        const QByteArray good = QString::fromLatin1(c.name) == QLatin1String("CHAR ANSI")
            ? QByteArray("Jos\xE9 /Garc\xED"
                         "a/")
            : QStringLiteral("José /García/").toUtf8();
        const GedcomImportResult r = Import(WriteGed(QStringLiteral("BAD.GED"),
            c.header + "0 @I1@ INDI\n1 NAME " + good + "\n0 @I2@ INDI\n1 NAME " + c.badName + "\n0 TRLR\n"));
        ASSERT_EQ(r.status, GedcomImportResult::Status::Imported);
        QStringList names;
        for (const Person& p : People())
            names << p.given + QLatin1Char('/') + p.surname;
        EXPECT_EQ(
            names, (QStringList { QStringLiteral("José/García"), c.given + QStringLiteral("/Müller") }));
        // A byte that couldn't be read is counted apart from letters that were read but had to be
        // approximated. The two have separate counters and separate log entries.
        EXPECT_EQ(r.unreadChars, 1);
        EXPECT_EQ(r.changedChars, 0);
        // An independent reader finds only Windows-1252 in the table.
        const QStringList rows = Dump(GetTablePath('P') + QStringLiteral(".DBF"));
        ASSERT_EQ(rows.size(), 2);
        EXPECT_TRUE(rows[0].contains(QStringLiteral("\tGarcía\tJosé\t")));
        // The bad NAME comes after the header, the first person's two lines and its own INDI line:
        // 2 + 2 + 2 = 6. The GEDCOM 7 header has one line more, which gives 7.
        const QString line = QString::fromLatin1(c.header).count(QLatin1Char('\n')) == 2
            ? QStringLiteral("6")
            : QStringLiteral("7");
        EXPECT_TRUE(LogText(r).contains(
            QStringLiteral("CHARACTERS NOT READ AS %1 AT LINE %2:\n").arg(c.encoding, line)))
            << LogText(r).toStdString();
        EXPECT_TRUE(KfMessageBox::lastText().contains(QStringLiteral(
            "Characters that could not be read as %1, each taken as \"?\": 1 (the log lists their lines)")
                                                          .arg(c.encoding)));
    }
}

TEST_F(GedcomImportTest, CharactersSplitByConcAndTheOldCodePagesComeInAsWritten)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QString given;
        QString surname;
    };
    // In the first two cases a character is cut in half by CONC: the two bytes of é in UTF-8, and
    // in ANSEL the accent, which stands before its letter. The pieces have to be joined as bytes
    // before they are decoded. The two IBM cases have the same CHAR value; the second uses bytes
    // that are letters in code page 850 but line-drawing signs in 437, so the text itself must
    // decide between the pages.
    const Case cases[] = {
        { "UTF-8 split by CONC",
            "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Jos\xC3\n2 CONC \xA9 /Garc\xC3\n2 CONC \xAD"
            "a/\n0 TRLR\n",
            QStringLiteral("José"), QStringLiteral("García") },
        { "ANSEL split by CONC",
            "0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME Ren\xE2\n2 CONC e /M\xE8\n2 CONC uller/\n0 TRLR\n",
            QStringLiteral("René"), QStringLiteral("Müller") },
        { "IBM PC", "0 HEAD\n1 CHAR IBMPC\n0 @I1@ INDI\n1 NAME Fran\x87ois /M\x81ller/\n0 TRLR\n",
            QStringLiteral("François"), QStringLiteral("Müller") },
        { "IBM PC, code page 850", "0 HEAD\n1 CHAR IBMPC\n0 @I1@ INDI\n1 NAME Jo\xC6o /\xB5lvarez/\n0 TRLR\n",
            QStringLiteral("João"), QStringLiteral("Álvarez") },
        { "Macintosh",
            "0 HEAD\n1 CHAR MACINTOSH\n0 @I1@ INDI\n1 NAME Jos\x8E /M\x9F"
            "ller/\n0 TRLR\n",
            QStringLiteral("José"), QStringLiteral("Müller") },
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(CreateReunionFile(m_dir.file(QStringLiteral("C%1").arg(++n))));
        const GedcomImportResult r = Import(WriteGed(QStringLiteral("CP.GED"), c.bytes));
        ASSERT_EQ(r.status, GedcomImportResult::Status::Imported);
        const auto people = People();
        ASSERT_EQ(people.size(), 1u);
        EXPECT_EQ(people[0].given, c.given);
        EXPECT_EQ(people[0].surname, c.surname);
        // Zero here shows that the characters were really decoded. A half character read by itself
        // would appear in this count.
        EXPECT_EQ(r.unreadChars, 0);
        // The names fit Windows-1252, so nothing needs approximating once they are decoded.
        EXPECT_EQ(r.changedChars, 0);
    }
}

} // namespace

namespace {

// Every record of tables P and F after one import, as dbfread reads them.
class ImportedTablesTest : public GedcomImportTest {
protected:
    // The fields of table letter's records not marked deleted,
    // "|"-separated.
    static QStringList Rows(char letter)
    {
        // Drops the leading mark, so the identifier is field 0. For P the fields are then 1
        // family, 2 surname, 3 given, 4 sex, 5 member, 6 birthday; for F they are 1 surname, 2
        // given, 3 and 4 street, 5 city, 6 state, 7 post code, 8 country, 9 phone, 10 invited, 11
        // RSVP, 12 e-mail. The section() calls in the tests below count on this.
        QStringList rows;
        for (const QString& row : Dump(GetTablePath(letter) + QStringLiteral(".DBF")))
            if (row.startsWith(QLatin1String("L\t")))
                rows << row.split(QLatin1Char('\t')).mid(1).join(QLatin1Char('|'));
        return rows;
    }

    // Gives both tables as one list, P before F, each row led by its table letter and keeping the
    // record's mark. Unlike Rows it leaves deleted records in, so a leftover would show.
    QStringList Tables() const
    {
        QStringList rows;
        for (const char letter : { 'P', 'F' })
            for (const QString& row : Dump(GetTablePath(letter) + QStringLiteral(".DBF")))
                rows << QString(QLatin1Char(letter)) + QLatin1Char('|')
                        + QString(row).replace(QLatin1Char('\t'), QLatin1Char('|'));
        return rows;
    }
};

TEST_F(ImportedTablesTest, ThePublicSampleFilesReadBackAsTheyAlwaysHave)
{
    // The day belongs to the case, because the age rules decide who of a sample is imported at
    // all.
    struct Case {
        const char* file;
        QDate today;
        QStringList rows;
    };
    // Whole rows are compared, so a value in a field that no other test looks at would be noticed.
    // In the outside reader's output an empty field is an empty string, so a family without
    // address ends in a run of bars.
    const Case cases[] = {
        { "555SAMPLE.GED", QDate(1870, 1, 1),
            { "P|L|2|1|Wilson|Mary Ann|F|2|18280000||", "P|L|3|2|Williams|Joe|M|3|18610611||",
                "F|L|1|Wilson|Mary Ann||||||||||||", "F|L|2|Williams|||||||||||||" } },
        { "555SAMPLE16LE.GED", QDate(1870, 1, 1),
            { "P|L|2|1|Wilson|Mary Ann|F|2|18280000||", "P|L|3|2|Williams|Joe|M|3|18610611||",
                "F|L|1|Wilson|Mary Ann||||||||||||", "F|L|2|Williams|||||||||||||" } },
        { "REMARR.GED", QDate(1920, 1, 1),
            { "P|L|1|1|Sweet|Peter|M|1|18770707||", "P|L|2|1|Sweet|Mary|F|2|18760504||",
                "P|L|3|2|Donalds|Juan|M|1|18880808||", "F|L|1|Sweet|Peter & Mary||||||||||||",
                "F|L|2|Donalds|Juan||||||||||||" } },
        { "MINIMAL555.GED", QDate(2025, 6, 15), {} },
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Takes the place of the fixture's day for this pass of the loop.
        ScopedToday then(c.today);
        ASSERT_TRUE(CreateReunionFile(m_dir.file(QStringLiteral("FIX%1").arg(++n))));
        const QString name = QString::fromLatin1(c.file);
        ASSERT_TRUE(QFile::copy(kftest::fixtureDir() + QStringLiteral("/gedcom/") + name, m_src.file(name)));
        const GedcomImportResult r = Import(m_src.file(name));
        ASSERT_EQ(r.status, GedcomImportResult::Status::Imported);
        // The lists must be equal in order and length: a missing, extra or moved record fails.
        EXPECT_EQ(Tables(), c.rows);
    }
}

} // namespace

namespace {

TEST_F(ImportedTablesTest, AValueLongerThanItsFieldIsLoggedWholeAndCountedAndANameKeepsItsSurname)
{
    // A NAME line of more than 255 characters, a surname over 40, and
    // address parts over their fields' widths.
    QString longGiven;
    // Adds 12 characters at a time and stops at 21 x 12 = 252. With the last blank trimmed the
    // name has 251, so the surname starts close to column 255 and the line ends beyond it.
    while (longGiven.size() < 250)
        longGiven += QStringLiteral("Bartholomew ");
    longGiven = longGiven.trimmed();
    const QString longSurname = QStringLiteral("Wolfeschlegelsteinhausenbergerdorffvoralternwaren");
    const QString adr1 = QStringLiteral("1200 North Saint Lawrence Boulevard Apartment 56");
    const QString country = QStringLiteral("United Kingdom of Great Britain and Northern Ireland");
    const QString phone = QStringLiteral("+1 555 0100 2000 (evenings only)");
    const QString email
        = QStringLiteral("reunion.contact.for.the.whole.extended.family@mail.example-domain.org");
    // With " & " between them the two names make 31 + 3 + 36 = 70 characters, 5 more than the
    // family's GIVEN field holds.
    const QString husband = QStringLiteral("Maximilian Alexander Fitzgerald");
    const QString wife = QStringLiteral("Anastasia Evangeline Josephine Marie");
    // Makes sure the sample stays longer than the 50 characters of its field if someone edits it.
    ASSERT_EQ(email.size(), 69);
    const GedcomImportResult r
        = ImportText(QStringLiteral("0 HEAD\n1 CHAR UTF-8\n"
                                    "0 @I1@ INDI\n1 NAME %1 /Featherstone/\n"
                                    "1 ADDR\n2 ADR1 %2\n2 CTRY %3\n1 PHON %4\n1 _EMAIL %5\n"
                                    "0 @I2@ INDI\n1 NAME Ann /%6/\n"
                                    "0 @I3@ INDI\n1 NAME %7 /Pair/\n"
                                    "0 @I4@ INDI\n1 NAME %8 /Pair/\n"
                                    "0 @F1@ FAM\n1 HUSB @I3@\n1 WIFE @I4@\n"
                                    "0 TRLR\n")
                         .arg(longGiven, adr1, country, phone, email, longSurname, husband, wife));
    ASSERT_EQ(r.status, GedcomImportResult::Status::Imported);
    const QStringList people = Rows('P');
    ASSERT_EQ(people.size(), 4);
    // PERSON_ID, FAMILY_ID, SURNAME, GIVEN: the surname beyond the old line limit is there.
    EXPECT_EQ(people[0].section(QLatin1Char('|'), 0, 3),
        QStringLiteral("1|2|Featherstone|") + longGiven.left(65).trimmed());
    EXPECT_EQ(people[1].section(QLatin1Char('|'), 2, 3), longSurname.left(40) + QStringLiteral("|Ann"));
    const QStringList families = Rows('F');
    ASSERT_EQ(families.size(), 3);
    // FAMILY_ID, SURNAME, GIVEN, ADDRESS1, ADDRESS2, CITY, STATE, POST_CODE, COUNTRY, PHONE, INVITED, RSVP,
    // EMAIL
    EXPECT_EQ(families[0].section(QLatin1Char('|'), 2, 2),
        (husband + QStringLiteral(" & ") + wife).left(65).trimmed());
    EXPECT_EQ(families[1].section(QLatin1Char('|'), 3, 12),
        QStringList(
            { adr1.left(40), "", "", "", "", country.left(25), phone.left(30), "", "", email.left(50) })
            .join(QLatin1Char('|')));
    const QString log = LogText(r);
    // Builds the log entry expected for a cut value. The texts are filled in by one arg call with
    // several strings, which replaces them in a single pass, so a percent sign inside a value
    // would not be taken for a place marker.
    const auto entry = [](const QString& field, const QString& table, int width, const QString& who,
                           const QString& whole) {
        return QStringLiteral(
            "VALUE CUT TO FIT FIELD %1 OF TABLE %2 (%3 CHARACTERS):\n    %4\n    whole: %5\n"
            "    kept:  %6\n\n")
            .arg(field, table)
            .arg(width)
            .arg(who, whole, whole.left(width));
    };
    const QString first = QStringLiteral("@I1@ %1 /Featherstone/").arg(longGiven);
    // The owner in an entry is the person where the value comes from that person's record,
    // addresses included, and the family where the value was put together from both parents.
    for (const QString& expected : {
             entry(QStringLiteral("GIVEN"), QStringLiteral("P"), 65, first, longGiven),
             entry(QStringLiteral("SURNAME"), QStringLiteral("P"), 40,
                 QStringLiteral("@I2@ Ann /%1/").arg(longSurname), longSurname),
             entry(QStringLiteral("GIVEN"), QStringLiteral("F"), 65, QStringLiteral("@F1@ (family)"),
                 husband + QStringLiteral(" & ") + wife),
             entry(QStringLiteral("ADDRESS1"), QStringLiteral("F"), 40, first, adr1),
             entry(QStringLiteral("COUNTRY"), QStringLiteral("F"), 25, first, country),
             entry(QStringLiteral("PHONE"), QStringLiteral("F"), 30, first, phone),
             entry(QStringLiteral("EMAIL"), QStringLiteral("F"), 50, first, email),
         })
        EXPECT_TRUE(log.contains(expected)) << expected.toStdString() << "\n-- log --\n" << log.toStdString();
    // Two values in P and five in F. The families made for the first two people take over names
    // that were already cut, and those are not counted a second time.
    EXPECT_EQ(r.cutValues, 7);
    EXPECT_TRUE(KfMessageBox::lastText().contains(
        QStringLiteral("\n\nValues cut to fit their fields: 7 (the log names each with its person, field and "
                       "whole value)")));
}

TEST_F(ImportedTablesTest, OnlyTheValueAFamilyKeepsIsLoggedAsCut)
{
    // The wife's short city replaces the husband's long one: nothing of
    // what the family holds was cut.
    const QString longCity = QString(45, QLatin1Char('c'));
    // The husband's city has 45 characters and would need cutting, but a cut may be reported only
    // for what the family ends up holding.
    const GedcomImportResult r
        = ImportText(QStringLiteral("0 HEAD\n"
                                    "0 @I1@ INDI\n1 NAME Al /Roe/\n1 ADDR\n2 CITY %1\n"
                                    "0 @I2@ INDI\n1 NAME Bea /Roe/\n1 ADDR\n2 CITY Dover\n"
                                    "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n0 TRLR\n")
                         .arg(longCity));
    ASSERT_EQ(r.status, GedcomImportResult::Status::Imported);
    // Field 5 is the city. The wife is the last member with an address, so hers is the one that
    // counts.
    EXPECT_EQ(Rows('F')[0].section(QLatin1Char('|'), 5, 5), QStringLiteral("Dover"));
    EXPECT_EQ(r.cutValues, 0);
    EXPECT_FALSE(LogText(r).contains(QStringLiteral("VALUE CUT")));
    // The husband's city is not lost without a word: it is listed whole.
    EXPECT_TRUE(LogText(r).contains(QStringLiteral("    @I1@ Al /Roe/\n    CITY: %1\n").arg(longCity)));
}

TEST_F(ImportedTablesTest, AFamilyTakesOneMembersWholeAddressAndTheOthersDifferentOnesAreLogged)
{
    // The records are kept in pieces, so each case can hang address lines under the member it is
    // about. The child is 10 on the test's day and therefore stays in the family, where its
    // address can compete with those of its parents.
    const QString husband = QStringLiteral("0 @I1@ INDI\n1 NAME Al /Roe/\n");
    const QString wife = QStringLiteral("0 @I2@ INDI\n1 NAME Bea /Roe/\n");
    const QString child = QStringLiteral("0 @I3@ INDI\n1 NAME Cy /Roe/\n1 BIRT\n2 DATE 2015\n");
    const QString mainSt = QStringLiteral("1 ADDR\n2 ADR1 1 Main St\n2 CITY Springfield\n");
    const QString full = mainSt + QStringLiteral("2 STAE IL\n2 POST 62701\n2 CTRY USA\n1 PHON 555-1000\n");
    const QString family = QStringLiteral("0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n");
    // Builds a complete expected entry: the member, the values not used with their field names,
    // and from whom the family has its address or phone number instead. The empty line at the end
    // belongs to it, so an entry with extra lines doesn't match.
    const auto notUsed = [](const QString& member, const QStringList& values, const QStringList& kept) {
        QString entry = QStringLiteral("ADDRESS OF A MEMBER NOT USED FOR FAMILY @F1@:\n    %1\n").arg(member);
        for (const QString& value : values)
            entry += QStringLiteral("    ") + value + QLatin1Char('\n');
        for (const QString& line : kept)
            entry += QStringLiteral("    the family has the ") + line + QLatin1Char('\n');
        return entry + QLatin1Char('\n');
    };
    const QString al = QStringLiteral("@I1@ Al /Roe/");
    const QString bea = QStringLiteral("@I2@ Bea /Roe/");
    const QString cy = QStringLiteral("@I3@ Cy /Roe/");
    struct Case {
        const char* what;
        QString people; // the INDI records, in file order
        QString address; // ADDRESS1|ADDRESS2|CITY|STATE|POST_CODE|COUNTRY|PHONE|INVITED|RSVP|EMAIL
        QStringList log;
    };
    // The last member with any address part gives the whole address. In the first case Bea's lone
    // city displaces Al's street as well, since "1 Main St, Dover" would be a place where nobody
    // lives. Phone and e-mail are taken separately: in the third case the child's address wins
    // while Al's phone number stays, as no later member has one. Equal addresses, and parts that
    // the family's address already contains, lose nothing and so aren't logged.
    const Case cases[] = {
        { "partial addresses never mix", husband + mainSt + wife + QStringLiteral("1 ADDR\n2 CITY Dover\n"),
            "||Dover|||||||",
            { notUsed(al, { "ADDRESS1: 1 Main St", "CITY: Springfield" }, { "address of " + bea }) } },
        { "a phone and an e-mail address alone keep the earlier member's address",
            husband + full + wife + QStringLiteral("1 PHON 555-2000\n1 _EMAIL bea@roe.example\n"),
            "1 Main St||Springfield|IL|62701|USA|555-2000|||bea@roe.example",
            { notUsed(al, { "PHONE: 555-1000" }, { "phone number of " + bea }) } },
        { "each earlier member with another address is logged",
            husband + full + wife + QStringLiteral("1 ADDR\n2 ADR1 9 Oak Lane\n2 CITY Shelbyville\n") + child
                + QStringLiteral("1 ADDR\n2 CITY Dover\n1 EMAIL cy@roe.example\n"),
            "||Dover||||555-1000|||cy@roe.example",
            { notUsed(al,
                  { "ADDRESS1: 1 Main St", "CITY: Springfield", "STATE: IL", "POST_CODE: 62701",
                      "COUNTRY: USA" },
                  { "address of " + cy }),
                notUsed(bea, { "ADDRESS1: 9 Oak Lane", "CITY: Shelbyville" }, { "address of " + cy }) } },
        { "identical addresses log nothing", husband + full + wife + full,
            "1 Main St||Springfield|IL|62701|USA|555-1000|||", {} },
        { "an address the family holds in full logs nothing", husband + mainSt + wife + full,
            "1 Main St||Springfield|IL|62701|USA|555-1000|||", {} },
        { "a phone line without a value is no address", husband + full + wife + QStringLiteral("1 PHON\n"),
            "1 Main St||Springfield|IL|62701|USA|555-1000|||", {} },
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KfMessageBox::clearHistory();
        ASSERT_TRUE(CreateReunionFile(m_dir.file(QStringLiteral("ADR%1").arg(++n))));
        // The family record names @I3@ in every case. Where the case has no child of its own the
        // plain one is added after the family, so the link doesn't point to a missing record.
        const GedcomImportResult r = ImportText(QStringLiteral("0 HEAD\n") + c.people + family
            + (c.people.contains(QLatin1String("@I3@")) ? QString() : child) + QStringLiteral("0 TRLR\n"));
        ASSERT_EQ(r.status, GedcomImportResult::Status::Imported);
        const QStringList families = Rows('F');
        ASSERT_EQ(families.size(), 1);
        EXPECT_EQ(families[0].section(QLatin1Char('|'), 3, 12), c.address);
        const QString log = LogText(r);
        for (const QString& expected : c.log)
            EXPECT_TRUE(log.contains(expected)) << expected.toStdString() << "\n-- log --\n"
                                                << log.toStdString();
        // Checks the number too: finding the expected entries would not reveal an unexpected one,
        // and for the cases without entries this is the real test.
        EXPECT_EQ(log.count(QStringLiteral("ADDRESS OF A MEMBER NOT USED")), c.log.size())
            << log.toStdString();
        EXPECT_EQ(r.memberAddressesNotUsed, c.log.size());
        const QString counted = QStringLiteral(
            "\n\nAddresses of family members not used for their family: %1 (a family takes the whole "
            "address of its last member with one, and the phone number and e-mail address of the last with "
            "them; the log names each other member with the values not used)")
                                    .arg(c.log.size());
        // The paragraph must appear when something was logged and be absent otherwise; a message
        // with a count of 0 would be noise.
        EXPECT_EQ(KfMessageBox::lastText().contains(counted), !c.log.isEmpty())
            << KfMessageBox::lastText().toStdString();
    }
}

TEST_F(ImportedTablesTest, TheFirstDatedBirthStandsAndLaterOnesGoToTheLog)
{
    // Four patterns: a later birth without a date, a later one with a date, a dated birth after an
    // undated one, and two DATE lines under the same birth.
    const GedcomImportResult r = ImportText(QStringLiteral(
        "0 HEAD\n"
        "0 @I1@ INDI\n1 NAME One /Birth/\n1 BIRT\n2 DATE 1 JAN 1960\n1 BIRT\n"
        "0 @I2@ INDI\n1 NAME Two /Birth/\n1 BIRT\n2 DATE 1 JAN 1960\n1 BIRT\n2 DATE 2 FEB 1970\n"
        "0 @I3@ INDI\n1 NAME Three /Birth/\n1 BIRT\n2 PLAC Here\n1 BIRT\n2 DATE 3 MAR 1980\n"
        "0 @I4@ INDI\n1 NAME Four /Birth/\n1 BIRT\n2 DATE 4 APR 1990\n2 DATE 5 MAY 1991\n"
        "0 TRLR\n"));
    ASSERT_EQ(r.status, GedcomImportResult::Status::Imported);
    QStringList births;
    for (const QString& row : Rows('P'))
        births << row.section(QLatin1Char('|'), 3, 3) + QLatin1Char(' ')
                + row.section(QLatin1Char('|'), 6, 6);
    // The first birth that has a date wins. Three's first BIRT has just a place, so the second
    // supplies 3 MAR 1980; for the others the first date stands.
    EXPECT_EQ(births, (QStringList { "One 19600101", "Two 19600101", "Three 19800303", "Four 19900404" }));
    const QString log = LogText(r);
    // A second birth is logged even if it is empty, together with the lines below it. For Four
    // only the extra DATE line is listed, because its BIRT was used.
    EXPECT_TRUE(log.contains(QStringLiteral("LATER BIRT NOT USED AT LINE 6:\n    1 BIRT\n\n")));
    EXPECT_TRUE(log.contains(
        QStringLiteral("LATER BIRT NOT USED AT LINE 11:\n    1 BIRT\n    2 DATE 2 FEB 1970\n\n")));
    EXPECT_TRUE(log.contains(QStringLiteral("LATER DATE NOT USED AT LINE 23:\n    2 DATE 5 MAY 1991\n\n")));
    // The birth without a date before the dated one is no later birth.
    EXPECT_FALSE(log.contains(QStringLiteral("LATER BIRT NOT USED AT LINE 17")));
}

TEST_F(ImportedTablesTest, ATwoDigitBirthYearIsNeverAfterToday)
{
    // Today is 15 June 2025.
    const GedcomImportResult r
        = ImportText(QStringLiteral("0 HEAD\n"
                                    "0 @I1@ INDI\n1 NAME Thirty /Year/\n1 BIRT\n2 DATE 1 JAN 30\n"
                                    "0 @I2@ INDI\n1 NAME Summer /Year/\n1 BIRT\n2 DATE 1 JUL 25\n"
                                    "0 @I3@ INDI\n1 NAME Spring /Year/\n1 BIRT\n2 DATE 1 JUN 25\n"
                                    "0 TRLR\n"));
    ASSERT_EQ(r.status, GedcomImportResult::Status::Imported);
    QStringList births;
    for (const QString& row : Rows('P'))
        births << row.section(QLatin1Char('|'), 6, 6);
    // The year is put in this century unless that gives a day after today. 1 JAN 30 would be 2030
    // and becomes 1930; 1 JUL 25 is sixteen days ahead and becomes 1925; 1 JUN 25 has passed and
    // stays 2025.
    EXPECT_EQ(births, (QStringList { "19300101", "19250701", "20250601" }));
}

TEST_F(ImportedTablesTest, EveryBirthDateNotStoredIsLoggedWithThePersonAndJulianDatesAreConverted)
{
    struct Case {
        const char* date;
        const char* stored;
        const char* heading; // the log entry's first line after "AT LINE n"
        const char* extra; // a further line of the entry, or nullptr
    };
    // Nine dates: seven can't be stored, each for the reason named in its heading, and two are
    // Julian. 1 March 1920 in the Julian calendar is 13 days behind the Gregorian one, so it is
    // stored as 14 March. A Julian year without month and day can't be moved by days, so it is
    // kept as it is and the log says so.
    const Case cases[] = {
        { "29 FEB 1951", "", "BIRTH DATE NOT STORED AT LINE %1 (NO SUCH DATE)", nullptr },
        { "31 APR 1960", "", "BIRTH DATE NOT STORED AT LINE %1 (NO SUCH DATE)", nullptr },
        { "1950-13-01", "", "BIRTH DATE NOT STORED AT LINE %1 (NO SUCH DATE)", nullptr },
        { "@#DHEBREW@ 5710", "", "BIRTH DATE NOT STORED AT LINE %1 (NOT A GREGORIAN OR JULIAN DATE)",
            nullptr },
        { "3 MAR 1950 BC", "", "BIRTH DATE NOT STORED AT LINE %1 (BEFORE THE COMMON ERA)", nullptr },
        { "(a phrase)", "", "BIRTH DATE NOT STORED AT LINE %1 (NO DATE IN IT)", nullptr },
        { "5 JAN", "", "BIRTH DATE NOT STORED AT LINE %1 (NO YEAR)", nullptr },
        { "@#DJULIAN@ 1 MAR 1920", "19200314", "BIRTH DATE CONVERTED FROM THE JULIAN CALENDAR AT LINE %1",
            "stored as 14 MAR 1920" },
        { "@#DJULIAN@ 1920", "19200000", "BIRTH DATE KEPT AS WRITTEN IN THE JULIAN CALENDAR AT LINE %1",
            nullptr },
    };
    QString text = QStringLiteral("0 HEAD\n");
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        text += QStringLiteral("0 @I%1@ INDI\n1 NAME P%1 /Date/\n1 BIRT\n2 DATE %2\n")
                    .arg(n)
                    .arg(QString::fromLatin1(c.date));
    }
    const GedcomImportResult r = ImportText(text + QStringLiteral("0 TRLR\n"));
    ASSERT_EQ(r.status, GedcomImportResult::Status::Imported);
    const QStringList people = Rows('P');
    // A date that can't be stored costs the person just the date. Everyone is still imported, and
    // row n - 1 belongs to person n.
    ASSERT_EQ(people.size(), n);
    const QString log = LogText(r);
    n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        ++n;
        EXPECT_EQ(people[n - 1].section(QLatin1Char('|'), 6, 6), QString::fromLatin1(c.stored));
        QString entry = QString::fromLatin1(c.heading).arg(4 * n + 1)
            + QStringLiteral(":\n    @I%1@ P%1 /Date/\n    %2\n").arg(n).arg(QString::fromLatin1(c.date));
        if (c.extra)
            entry += QStringLiteral("    ") + QString::fromLatin1(c.extra) + QLatin1Char('\n');
        // The extra newline demands the blank line that closes an entry, so a heading with an
        // unexpected further line doesn't pass.
        EXPECT_TRUE(log.contains(entry + QLatin1Char('\n'))) << entry.toStdString() << "\n-- log --\n"
                                                             << log.toStdString();
    }
    // The two Julian dates are stored, so they are logged but not counted here.
    EXPECT_EQ(r.birthDatesNotStored, 7);
    EXPECT_TRUE(KfMessageBox::lastText().contains(
        QStringLiteral("\n\nBirth dates not stored: 7 (the log names each with its person and date)")));
}

TEST_F(ImportedTablesTest, ABirthDateAfterTodayIsNotStoredAndIsLoggedWithThePerson)
{
    // Today is 15 June 2025.
    struct Case {
        const char* date;
        const char* stored; // BIRTHDAY as stored, "" when not
    };
    // Today itself is still allowed. A date without a day or month is compared by the parts it
    // has: JUN 2025 and 2025 may already have happened and are kept, while JUL 2025 and 2026 can't
    // have.
    const Case cases[] = {
        { "1 JAN 2090", "" },
        { "16 JUN 2025", "" },
        { "JUL 2025", "" },
        { "2026", "" },
        // The Julian 5 June 2025 is the Gregorian 18 June.
        { "@#DJULIAN@ 5 JUN 2025", "" },
        { "15 JUN 2025", "20250615" },
        { "JUN 2025", "20250600" },
        { "2025", "20250000" },
    };
    QString text = QStringLiteral("0 HEAD\n");
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        text += QStringLiteral("0 @I%1@ INDI\n1 NAME P%1 /Date/\n1 BIRT\n2 DATE %2\n")
                    .arg(n)
                    .arg(QString::fromLatin1(c.date));
    }
    // A birth after today is no birth date: a later dated BIRT is read.
    text += QStringLiteral("0 @I99@ INDI\n1 NAME Later /Date/\n1 BIRT\n2 DATE 1 JAN 2090\n"
                           "1 BIRT\n2 DATE 3 MAR 1990\n");
    const GedcomImportResult r = ImportText(text + QStringLiteral("0 TRLR\n"));
    ASSERT_EQ(r.status, GedcomImportResult::Status::Imported);
    const QStringList people = Rows('P');
    ASSERT_EQ(people.size(), n + 1);
    const QString log = LogText(r);
    int notStored = 0;
    n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        ++n;
        EXPECT_EQ(people[n - 1].section(QLatin1Char('|'), 6, 6), QString::fromLatin1(c.stored));
        // Built for every case and then expected to be present or absent, so the accepted dates
        // are also checked for not being logged.
        const QString entry = QStringLiteral("BIRTH DATE NOT STORED AT LINE %1 (AFTER TODAY):\n"
                                             "    @I%2@ P%2 /Date/\n    %3\n\n")
                                  .arg(4 * n + 1)
                                  .arg(n)
                                  .arg(QString::fromLatin1(c.date));
        if (*c.stored == '\0') {
            ++notStored;
            EXPECT_TRUE(log.contains(entry)) << entry.toStdString() << "\n-- log --\n" << log.toStdString();
        } else {
            EXPECT_FALSE(log.contains(entry));
        }
    }
    // The loop left n at the number of cases, so people[n] is the extra person behind them. The
    // first date is rejected and doesn't block the second birth.
    EXPECT_EQ(people[n].section(QLatin1Char('|'), 3, 3) + QLatin1Char(' ')
            + people[n].section(QLatin1Char('|'), 6, 6),
        QStringLiteral("Later 19900303"));
    // The extra person starts after 1 + 4n lines, and the DATE is the fourth line of the record:
    // 4n + 5, which is 37 for the eight cases.
    EXPECT_TRUE(log.contains(QStringLiteral("BIRTH DATE NOT STORED AT LINE %1 (AFTER TODAY):\n"
                                            "    @I99@ Later /Date/\n    1 JAN 2090\n\n")
                                 .arg(4 * n + 5)));
    // The extra person's first date is one more, although that person does end up with a birthday:
    // the count is of dates, not of people.
    EXPECT_EQ(r.birthDatesNotStored, notStored + 1);
    EXPECT_TRUE(KfMessageBox::lastText().contains(
        QStringLiteral("\n\nBirth dates not stored: %1 (the log names each with its person and date)")
            .arg(notStored + 1)));
}

TEST_F(ImportedTablesTest, AFurtherAddressPhoneOrEmailOfAPersonIsLoggedAndTheFirstStandsWhole)
{
    // Ann has a second address, phone and e-mail address; Bo has a second CITY inside one address
    // and an e-mail address both inside and after it. The log lines expected below are counted
    // from this text, so adding a line here moves them.
    const GedcomImportResult r
        = ImportText(QStringLiteral("0 HEAD\n" // 1
                                    "0 @I1@ INDI\n1 NAME Ann /Roe/\n" // 2
                                    "1 ADDR\n2 ADR1 1 Main St\n2 CITY Springfield\n"
                                    "2 POST 62701\n" // 4
                                    "1 ADDR\n2 CITY Dover\n2 STAE DE\n" // 8
                                    "1 PHON 555-1000\n1 PHON 555-2000\n" // 11
                                    "1 EMAIL ann@first.example\n"
                                    "1 _EMAIL ann@second.example\n" // 13
                                    "0 @I2@ INDI\n1 NAME Bo /Roe/\n" // 15
                                    "1 ADDR 12 Elm Street\n2 CITY Springfield\n"
                                    "2 CITY Shelbyville\n2 EMAIL bo@first.example\n" // 17
                                    "1 EMAIL bo@second.example\n" // 21
                                    "1 ADDR\n2 ADR1 9 Oak Lane\n" // 22
                                    // Left out: nothing of it is logged or counted.
                                    "0 @I3@ INDI\n1 NAME Cy /Roe/\n1 DEAT Y\n"
                                    "1 PHON 555-3000\n1 PHON 555-4000\n"
                                    "0 TRLR\n"));
    ASSERT_EQ(r.status, GedcomImportResult::Status::Imported);
    // SURNAME, GIVEN, ADDRESS1, ADDRESS2, CITY, STATE, POST_CODE, COUNTRY, PHONE, INVITED, RSVP, EMAIL
    QStringList families;
    for (const QString& row : Rows('F'))
        families << row.section(QLatin1Char('|'), 1, 12);
    // The first address stands whole. Ann's has no state, and the DE of her second one is not used
    // to fill the gap.
    EXPECT_EQ(families,
        (QStringList { "Roe|Ann|1 Main St||Springfield||62701||555-1000|||ann@first.example",
            "Roe|Bo|12 Elm Street||Springfield|||||||bo@first.example" }));
    const QString log = LogText(r);
    for (const QString& expected :
        {
            // A later address is one entry with all its lines, while a repeated part inside the
            // first address is an entry for that line alone. EMAIL and _EMAIL are two spellings of
            // the same thing, so the second is a later one whichever tag it has.
            QStringLiteral(
                "LATER ADDR NOT USED AT LINE 8:\n    @I1@ Ann /Roe/\n    1 ADDR\n    2 CITY Dover\n"
                "    2 STAE DE\n\n"),
            QStringLiteral("LATER PHON NOT USED AT LINE 12:\n    @I1@ Ann /Roe/\n    1 PHON 555-2000\n\n"),
            QStringLiteral(
                "LATER _EMAIL NOT USED AT LINE 14:\n    @I1@ Ann /Roe/\n    1 _EMAIL ann@second.example\n\n"),
            QStringLiteral("LATER CITY NOT USED AT LINE 19:\n    @I2@ Bo /Roe/\n    2 CITY Shelbyville\n\n"),
            QStringLiteral(
                "LATER EMAIL NOT USED AT LINE 21:\n    @I2@ Bo /Roe/\n    1 EMAIL bo@second.example\n\n"),
            QStringLiteral(
                "LATER ADDR NOT USED AT LINE 22:\n    @I2@ Bo /Roe/\n    1 ADDR\n    2 ADR1 9 Oak Lane\n\n"),
        })
        EXPECT_TRUE(log.contains(expected)) << expected.toStdString() << "\n-- log --\n" << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("555-4000")));
    // Three for Ann and three for Bo. Cy's second phone number isn't counted because he is left
    // out.
    EXPECT_EQ(r.laterNotUsed, 6);
    EXPECT_TRUE(KfMessageBox::lastText().contains(QStringLiteral(
        "\n\nFurther addresses, address lines, phone numbers and e-mail addresses of a person not "
        "used: 6 (the log names each with its person and lines)")));
}

TEST_F(ImportedTablesTest, SkippedLinesShowTheirControlCharactersAsCodesInTheLog)
{
    // The control characters stand in lines the importer doesn't use. Some literals are split
    // after an escape because the next letter, such as "c" or "f", would otherwise be read as
    // another hex digit.
    const GedcomImportResult r = Import(WriteGed(QStringLiteral("SKIPCTL.GED"),
        QByteArray("0 HEAD\n1 CHAR UTF-8\n"
                   "0 @I1@ INDI\n1 NAME Ann /Roe/\n"
                   "1 _UID ab\x01"
                   "cd\n2 _X e\x1b"
                   "f\n"
                   "1 OCCU x\x03\xffy\n"
                   "0 @N1@ NOTE p\x7fq\n"
                   "0 TRLR\n")));
    ASSERT_EQ(r.status, GedcomImportResult::Status::Imported);
    // value(0) gives an empty string if no row came in, so the test fails here and doesn't crash.
    EXPECT_EQ(Rows('P').value(0).section(QLatin1Char('|'), 2, 3), QStringLiteral("Roe|Ann"));
    const QString log = LogText(r);
    // The codes are in angle brackets with two hex digits. The byte that isn't valid UTF-8 is
    // shown by the replacement character and has an entry of its own besides that of the skipped
    // line.
    for (const QString& expected : {
             QStringLiteral("UNKNOWN RECORD AT LINE 5:\n    1 _UID ab<01>cd\n    2 _X e<1B>f\n\n"),
             QStringLiteral("UNKNOWN RECORD AT LINE 7:\n    1 OCCU x<03>\uFFFDy\n\n"),
             QStringLiteral("UNKNOWN RECORD AT LINE 8:\n    0 @N1@ NOTE p<7F>q\n\n"),
             QStringLiteral("CHARACTERS NOT READ AS UTF-8 AT LINE 7:\n    1 OCCU x<03>\uFFFDy\n\n"),
         })
        EXPECT_TRUE(log.contains(expected)) << expected.toStdString() << "\n-- log --\n" << log.toStdString();
    // A raw control character could upset whatever displays the log. The failure output prints the
    // code as a number, since the character itself would be invisible.
    for (const char16_t c : { u'\x01', u'\x1b', u'\x03', u'\x7f' })
        EXPECT_FALSE(log.contains(QChar(c))) << static_cast<int>(c);
}

TEST_F(ImportedTablesTest, TheStandardEmailTagIsReadUnderThePersonAndItsAddress)
{
    // The e-mail address is written in three ways: EMAIL under the person, EMAIL inside the
    // address, and _EMAIL under the person.
    const GedcomImportResult r = ImportText(
        QStringLiteral("0 HEAD\n"
                       "0 @I1@ INDI\n1 NAME Ann /Mail/\n1 EMAIL ann@mail.example\n"
                       "0 @I2@ INDI\n1 NAME Bo /Mail/\n1 ADDR\n2 CITY Dover\n2 EMAIL bo@mail.example\n"
                       "0 @I3@ INDI\n1 NAME Cy /Mail/\n1 _EMAIL cy@mail.example\n"
                       "0 TRLR\n"));
    ASSERT_EQ(r.status, GedcomImportResult::Status::Imported);
    QStringList mail;
    for (const QString& row : Rows('F'))
        mail << row.section(QLatin1Char('|'), 2, 2) + QLatin1Char(' ') + row.section(QLatin1Char('|'), 5, 5)
                + QLatin1Char(' ') + row.section(QLatin1Char('|'), 12, 12);
    // Given names, city and e-mail address joined by blanks. An empty city leaves two blanks in a
    // row.
    EXPECT_EQ(
        mail, (QStringList { "Ann  ann@mail.example", "Bo Dover bo@mail.example", "Cy  cy@mail.example" }));
    // The tag appears nowhere in the log, neither as an unknown record nor as a later value, so
    // all three spellings were really used.
    EXPECT_FALSE(LogText(r).contains(QStringLiteral("EMAIL")));
}

TEST_F(ImportedTablesTest, ASurnameKeepsItsPrefixAndASuffixFollowsTheGivenNamesAfterOneBlank)
{
    // The name parts below NAME may add to its value, repeat it or disagree with it. Each person
    // shows one such mix; the last has just the prefix between the slashes and the surname behind
    // them.
    const GedcomImportResult r = ImportText(
        QStringLiteral("0 HEAD\n"
                       "0 @I1@ INDI\n1 NAME Jan /Berg/\n2 SPFX van den\n2 SURN Berg\n"
                       "0 @I2@ INDI\n1 NAME John /van der Berg/\n2 SPFX van der\n2 SURN Berg\n2 GIVN John\n"
                       "0 @I3@ INDI\n1 NAME Ann /de Allen/\n2 SURN Allen\n"
                       "0 @I4@ INDI\n1 NAME Marie /Le Torture/\n2 SURN Torture\n"
                       "0 @I5@ INDI\n1 NAME John /Smith/ Jr.\n"
                       "0 @I6@ INDI\n1 NAME Paul /Smith/\n2 NSFX Sr.\n"
                       "0 @I7@ INDI\n1 NAME Dr. Lee /Smith/\n2 NPFX Dr.\n"
                       "0 @I8@ INDI\n1 NAME Ray /Smith/ III\n2 NPFX Rev.\n2 NSFX Jr.\n"
                       "0 @I9@ INDI\n1 NAME John /van der/ Berg\n"
                       "0 TRLR\n"));
    ASSERT_EQ(r.status, GedcomImportResult::Status::Imported);
    QStringList names;
    for (const QString& row : Rows('P'))
        names << row.section(QLatin1Char('|'), 3, 3) + QLatin1Char('/') + row.section(QLatin1Char('|'), 2, 2);
    // A part is added only where NAME lacks it: "van den" is put before Berg, but "van der" isn't
    // doubled. SURN doesn't shorten what stands between the slashes. A suffix in NAME wins over
    // NSFX, so Ray stays III, and "van der" with Berg behind it is joined into one surname.
    EXPECT_EQ(names,
        (QStringList { "Jan/van den Berg", "John/van der Berg", "Ann/de Allen", "Marie/Le Torture",
            "John Jr./Smith", "Paul Sr./Smith", "Dr. Lee/Smith", "Ray III/Smith", "John/van der Berg" }));
    const QString log = LogText(r);
    // Jr. clashes with the III already there, and Rev. isn't in the NAME value, so both are left
    // unused and reported in one entry at the NAME line.
    EXPECT_TRUE(log.contains(QStringLiteral(
        "NAME PARTS NOT USED AT LINE 26:\n    @I8@ Ray /Smith/ III\n    NSFX Jr.\n    NPFX Rev.\n\n")))
        << log.toStdString();
    // The name parts that were used are no unknown records.
    EXPECT_FALSE(log.contains(QStringLiteral("UNKNOWN RECORD AT LINE 3:")));
    // Parts that merely repeat the NAME value, such as Dr. or GIVN John, lose nothing and get no
    // entry.
    EXPECT_EQ(log.count(QStringLiteral("NAME PARTS NOT USED")), 1);
}

TEST_F(ImportedTablesTest, ControlCharactersAreTakenOutOfValuesAndCounted)
{
    // The zero byte is added as a single char, because a QByteArray made from a literal stops at
    // the first zero. "field" is a literal of its own so that its "f" isn't taken into the \x02
    // escape.
    const GedcomImportResult r = Import(WriteGed(QStringLiteral("CTL.GED"),
        QByteArray("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Jo") + '\0' + "hn /Sm\x01ith/\n"
            + "1 ADDR\n2 CITY Spring\x02"
              "field\n"
              "0 @I2@ INDI\n1 NAME Ann\tMarie /Lee\x7F/\n0 TRLR\n"));
    ASSERT_EQ(r.status, GedcomImportResult::Status::Imported);
    const QStringList people = Rows('P');
    ASSERT_EQ(people.size(), 2);
    // The characters vanish without leaving a gap. A tab is the exception: it separates words, so
    // Ann and Marie stay two names.
    EXPECT_EQ(people[0].section(QLatin1Char('|'), 2, 3), QStringLiteral("Smith|John"));
    EXPECT_EQ(people[1].section(QLatin1Char('|'), 2, 3), QStringLiteral("Lee|Ann Marie"));
    EXPECT_EQ(Rows('F')[0].section(QLatin1Char('|'), 5, 5), QStringLiteral("Springfield"));
    // Two in John's name, one in the city, and the tab and the 0x7F in Ann's name.
    EXPECT_EQ(r.controlChars, 5);
    const QString log = LogText(r);
    // The log gives the value as written with each character shown as its code, so one can see
    // where it stood. A tab, though it became a blank, is listed in the same way.
    EXPECT_TRUE(
        log.contains(QStringLiteral("CONTROL CHARACTERS TAKEN OUT AT LINE 4:\n    Jo<00>hn /Sm<01>ith/\n\n")))
        << log.toStdString();
    EXPECT_TRUE(
        log.contains(QStringLiteral("CONTROL CHARACTERS TAKEN OUT AT LINE 6:\n    Spring<02>field\n\n")));
    EXPECT_TRUE(log.contains(
        QStringLiteral("CONTROL CHARACTERS TAKEN OUT AT LINE 8:\n    Ann<09>Marie /Lee<7F>/\n\n")));
    EXPECT_TRUE(KfMessageBox::lastText().contains(QStringLiteral(
        "\n\nControl characters taken out of values: 5 (a tab or form feed became a blank; the log "
        "lists their lines)")));
    // The log itself holds none of them.
    EXPECT_FALSE(log.contains(QChar(u'\0')));
    EXPECT_FALSE(log.contains(QChar(u'\x01')));
}

TEST_F(ImportedTablesTest, LinksToNoRecordAndLinksOnlyTheFamilyMakesAreLogged)
{
    // A link should be made from both sides: HUSB, WIFE or CHIL in the family and FAMS or FAMC in
    // the person. Hal and Wyn do that. Kit has no link back, Cub calls himself a spouse where the
    // family calls him a child, and Far names a family that doesn't exist. Gone has a record, so
    // the link to him is in order although he is left out.
    const GedcomImportResult r
        = ImportText(QStringLiteral("0 HEAD\n"
                                    "0 @I1@ INDI\n1 NAME Hal /Link/\n1 FAMS @F1@\n"
                                    "0 @I2@ INDI\n1 NAME Wyn /Link/\n1 FAMS @F1@\n"
                                    "0 @I3@ INDI\n1 NAME Kit /Link/\n1 BIRT\n2 DATE 2010\n"
                                    "0 @I4@ INDI\n1 NAME Gone /Link/\n1 DEAT Y\n1 FAMC @F1@\n"
                                    "0 @I5@ INDI\n1 NAME Cub /Link/\n1 FAMS @F1@\n"
                                    "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n1 CHIL @I4@\n"
                                    "1 CHIL @I9@\n1 CHIL I5\n1 CHIL @I5@\n"
                                    "0 @I6@ INDI\n1 NAME Far /Link/\n1 FAMC @F9@\n"
                                    // Links made twice over are one link.
                                    "0 @I7@ INDI\n1 NAME Twin /Link/\n1 FAMC @F2@\n1 FAMC @F2@\n"
                                    "0 @F2@ FAM\n1 CHIL @I7@\n1 CHIL @I7@\n"
                                    "0 TRLR\n"));
    ASSERT_EQ(r.status, GedcomImportResult::Status::Imported);
    // The family still takes everyone it names who is there.
    QStringList members;
    for (const QString& row : Rows('P'))
        members << row.section(QLatin1Char('|'), 3, 3) + QLatin1Char(' ')
                + row.section(QLatin1Char('|'), 1, 1) + QLatin1Char(' ')
                + row.section(QLatin1Char('|'), 5, 5);
    // The family's side decides: Kit and Cub are its children whatever their own records say.
    // Far's family isn't in the file, so he gets one of his own, with the place 0 that the outside
    // reader shows as an empty field.
    EXPECT_EQ(members, (QStringList { "Hal 1 1", "Wyn 1 2", "Kit 1 3", "Cub 1 3", "Far 3 ", "Twin 2 3" }));
    const QString log = LogText(r);
    EXPECT_TRUE(log.contains(QStringLiteral("ONE-SIDED LINK AT LINE 22:\n    @F1@ CHIL @I3@ Kit /Link/\n"
                                            "    @I3@ has no FAMC @F1@\n\n")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("LINK TO NO RECORD AT LINE 24:\n    @F1@ CHIL @I9@\n\n")));
    // "I5" without its "@" signs is no pointer, so the entry quotes the line as it stands and
    // names no family, and the correct CHIL @I5@ after it still links.
    EXPECT_TRUE(log.contains(QStringLiteral("LINK TO NO RECORD AT LINE 25:\n    1 CHIL I5\n\n")));
    EXPECT_TRUE(log.contains(QStringLiteral("ONE-SIDED LINK AT LINE 26:\n    @F1@ CHIL @I5@ Cub /Link/\n"
                                            "    @I5@ has no FAMC @F1@\n\n")));
    // Seen from the people's side: a family that is not in the file, and a
    // spouse's link the family makes as a child's.
    EXPECT_TRUE(log.contains(QStringLiteral("LINK TO NO RECORD AT LINE 29:\n    @I6@ FAMC @F9@\n\n")));
    EXPECT_TRUE(log.contains(QStringLiteral("ONE-SIDED LINK AT LINE 18:\n    @I5@ Cub /Link/ FAMS @F1@\n"
                                            "    @F1@ has no HUSB or WIFE @I5@\n\n")));
    // One for Kit and two for Cub, whose link is wrong seen from the family and from himself.
    // Twin's repeated links add none.
    EXPECT_EQ(log.count(QStringLiteral("ONE-SIDED LINK")), 3);
    EXPECT_EQ(log.count(QStringLiteral("LINK TO NO RECORD")), 3);
    // Three one-sided links and three links to no record.
    EXPECT_EQ(r.linkProblems, 6);
    EXPECT_TRUE(KfMessageBox::lastText().contains(QStringLiteral(
        "\n\nFamily links to no record, or not made back by the person: 6 (the log lists each)")));
}

TEST_F(ImportedTablesTest, PeopleLeftOutAreNamedAsTheFileNamesThem)
{
    // Old, born in 1900, takes out both parents of family F1. Bert is also the husband in F2, so
    // his leaving affects the second wife there.
    const GedcomImportResult r
        = ImportText(QStringLiteral("0 HEAD\n1 CHAR UTF-8\n"
                                    "0 @I1@ INDI\n1 NAME Bert /Warfield/\n1 FAMS @F1@\n"
                                    "0 @I2@ INDI\n1 NAME Alice /Montague/\n1 FAMS @F1@\n"
                                    "0 @I3@ INDI\n1 NAME Zoë /Wałęsa/\n1 FAMS @F1@\n"
                                    "0 @I4@ INDI\n1 NAME Old /Warfield/\n1 BIRT\n2 DATE 1900\n1 FAMC @F1@\n"
                                    "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I4@\n"
                                    "0 @F2@ FAM\n1 HUSB @I1@\n1 WIFE @I3@\n"
                                    "0 TRLR\n"));
    ASSERT_EQ(r.status, GedcomImportResult::Status::Imported);
    const QString log = LogText(r);
    // Alice would be stored as Warfield, her husband's name, but the log uses Montague as the file
    // does, so she can be found in the file.
    EXPECT_TRUE(
        log.contains(QStringLiteral("PERSON LEFT OUT:\n    @I2@ Alice /Montague/\n"
                                    "    parent in family @F1@ of someone born 110 or more years ago\n\n")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("PERSON LEFT OUT:\n    @I1@ Bert /Warfield/\n")));
    // The second wife stays, with her family's surname and her own letters
    // as near as the reunion file holds them.
    const QStringList people = Rows('P');
    // Zoë isn't a parent of Old and stays. With Bert gone there is no husband whose surname she
    // would take, so she keeps her own.
    ASSERT_EQ(people.size(), 1);
    EXPECT_EQ(people[0].section(QLatin1Char('|'), 2, 3), QStringLiteral("Walesa|Zoë"));
}

TEST_F(ImportedTablesTest, ASecondImportOfTheSameFileAddsThePeopleAgainAndKeepsTheFirstLog)
{
    const QString path
        = WriteGed(QStringLiteral("TWICE.GED"), "0 HEAD\n0 @I1@ INDI\n1 NAME Ann /Again/\n0 TRLR\n");
    const GedcomImportResult first = Import(path);
    ASSERT_EQ(first.status, GedcomImportResult::Status::Imported);
    EXPECT_EQ(first.logPath, m_dir.file(QStringLiteral("TWICE.LST")));
    const QByteArray firstLog = kftest::readFile(first.logPath);
    ASSERT_FALSE(firstLog.isEmpty());
    // The first import left a person in the reunion file, so now the question comes. The same
    // holds for the third import, which needs its own answer.
    KfMessageBox::setNextAnswer(IDYES); // combine
    const GedcomImportResult second = Import(path);
    ASSERT_EQ(second.status, GedcomImportResult::Status::Imported);
    // The log's name is free only once. Later imports of a file with the same name get -2, -3 and
    // so on, so an earlier report isn't overwritten.
    EXPECT_EQ(second.logPath, m_dir.file(QStringLiteral("TWICE-2.LST")));
    EXPECT_TRUE(KfMessageBox::lastText().endsWith(QStringLiteral("The import log is ") + second.logPath));
    // Compared byte for byte, so appending to the first log would be noticed as well as replacing
    // it.
    EXPECT_EQ(kftest::readFile(first.logPath), firstLog);
    EXPECT_TRUE(LogText(second).startsWith(QStringLiteral("GEDCOM FILE NAME: ") + path));
    KfMessageBox::setNextAnswer(IDYES);
    EXPECT_EQ(Import(path).logPath, m_dir.file(QStringLiteral("TWICE-3.LST")));
    QStringList names;
    for (const QString& row : Rows('P'))
        names << row.section(QLatin1Char('|'), 0, 3);
    // The importer doesn't look for people it already has. Each run adds Ann again, with the next
    // person identifier and a new family.
    EXPECT_EQ(names, (QStringList { "1|1|Again|Ann", "2|2|Again|Ann", "3|3|Again|Ann" }));
}

} // namespace
