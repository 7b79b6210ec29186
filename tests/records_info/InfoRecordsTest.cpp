/*
 * Checks how the information records become one text with form feeds between the parts, and how
 * that text is read back, cut to the length each part may have. Some tests convert in memory with
 * ToText and FromText or a layout's Join and Split; others send the records through the table with
 * Save and Load, which need it open, so a CTableOpen is held for that scope. The fixture restarts
 * the global engine and creates a new file for each test, so no test sees the records of another.
 */
#include "TestSupport.h"

#include "records/CBankInfoRecord.h"
#include "records/CContactsRecord.h"
#include "records/CInfoLayout.h"
#include "records/CLocationRecord.h"
#include "records/CLodgingRecord.h"
#include "records/CThemeRecord.h"
#include "store/CReunionInfoTable.h"
#include "store/CTableOpen.h"
#include "store/ReunionFile.h"
#include "store/ReunionHeader.h"
#include "store/StoreGlobals.h"

#include <gtest/gtest.h>

namespace {

const QChar FF(0x0C);

// Builds the expected text without using the layouts under test. Eight parts give seven
// separators, and empty parts count too.
QString Joined(std::initializer_list<const char*> parts)
{
    QStringList list;
    for (const char* p : parts)
        list << QString::fromLatin1(p);
    return list.join(FF);
}

class InfoRecordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        code4initUndo(g_code4);
        code4init(g_code4);
        // The header is global as well and would carry values over from an earlier test's file.
        g_ReunionHeader = REUNIONHEADER {};
        ASSERT_TRUE(CreateReunionFile(m_dir.file(QStringLiteral("info"))));
    }
    // Runs before m_dir is destroyed, so the engine lets go of its files before their folder is
    // removed.
    void TearDown() override { code4initUndo(g_code4); }

    kftest::TempFolder m_dir;
};

TEST_F(InfoRecordsTest, ANewFileReadsEveryRecordEmpty)
{
    CTableOpen<CReunionInfoTable> r(g_ReunionInfoTable);
    ASSERT_TRUE(r);
    CLocationRecord location;
    // Old values are put in first to show that Load clears the fields when the file holds no such
    // record, instead of leaving them alone.
    location.m_strWhere = QStringLiteral("stale");
    location.m_bReserved = true;
    location.Load(g_ReunionInfoTable);
    EXPECT_EQ(location.m_strWhere, QString());
    EXPECT_FALSE(location.m_bReserved);
    CContactsRecord contacts;
    contacts.Load(g_ReunionInfoTable);
    // Seven empty parts leave just the six form feeds between them.
    EXPECT_EQ(contacts.ToText(), QString(6, FF));
    CBankInfoRecord bank;
    bank.Load(g_ReunionInfoTable);
    EXPECT_EQ(bank.m_strAccount, QString());
}

TEST_F(InfoRecordsTest, ALocationWithOnlyAContactIsStoredWithEveryPart)
{
    CLocationRecord location;
    location.m_strContact = QStringLiteral("Pat Jones");
    // Empty parts are written too, which keeps the contact in fifth place and the reserved mark in
    // eighth.
    EXPECT_EQ(location.ToText(), Joined({ "", "", "", "", "Pat Jones", "", "", "F" }));
    location.m_bReserved = true;
    EXPECT_EQ(location.ToText(), Joined({ "", "", "", "", "Pat Jones", "", "", "T" }));
}

TEST_F(InfoRecordsTest, ReservedIsReadAsYesOnlyForT)
{
    // The part is cut to its one character before it is compared.
    const std::pair<const char*, bool> cases[]
        = { { "T", true }, { "F", false }, { "t", false }, { "", false }, { "TRUE", true }, { " T", false } };
    // "TRUE" is cut to "T" and counts as yes; " T" is cut to a blank and counts as no, like the
    // small "t".
    for (const auto& [mark, reserved] : cases) {
        CLocationRecord location;
        location.FromText(Joined({ "Park", "", "", "", "", "", "", mark }));
        EXPECT_EQ(location.m_bReserved, reserved) << mark;
    }
    CLocationRecord shortRecord; // a record with fewer parts than the layout
    // Two of eight parts: those that are not there read as empty, and an empty mark means not
    // reserved.
    shortRecord.FromText(Joined({ "Park", "Left at the oak" }));
    EXPECT_EQ(shortRecord.m_strDirections, QStringLiteral("Left at the oak"));
    EXPECT_FALSE(shortRecord.m_bReserved);
}

TEST_F(InfoRecordsTest, AFormFeedInsideAValueNeverShiftsTheLaterParts)
{
    CContactsRecord contacts;
    // Stored unchanged, this form feed would end the title after "Smith" and push "Reunion" into
    // the return address.
    contacts.m_strTitle = QStringLiteral("Smith") + FF + QStringLiteral("Reunion");
    contacts.m_strReturnAddress = QStringLiteral("12 Oak Lane\r\nSpringfield") + FF;
    contacts.m_strEmail = QStringLiteral("smiths@example.org");
    CContactsRecord read;
    read.FromText(contacts.ToText());
    EXPECT_EQ(read.m_strTitle, QStringLiteral("Smith Reunion"));
    // Line breaks inside a value are kept, and the form feed at the end becomes a blank that is
    // not trimmed.
    EXPECT_EQ(read.m_strReturnAddress, QStringLiteral("12 Oak Lane\r\nSpringfield "));
    EXPECT_EQ(read.m_strWebSite, QString());
    EXPECT_EQ(read.m_strEmail, QStringLiteral("smiths@example.org"));
    // The same six separators as in an empty record, in spite of the two form feeds in the values.
    EXPECT_EQ(contacts.ToText().count(FF), 6);

    // Lodging is one part: a form feed in its text (a text file loaded into
    // it) is stored as a blank, so the whole text reads back.
    CLodgingRecord lodging;
    lodging.m_strText = QString(67, u'a') + FF + QString(52, u'b');
    EXPECT_EQ(lodging.ToText().count(FF), 0);
    CLodgingRecord lodgingRead;
    lodgingRead.FromText(lodging.ToText());
    EXPECT_EQ(lodgingRead.m_strText, QString(67, u'a') + u' ' + QString(52, u'b'));
}

TEST_F(InfoRecordsTest, PartsLongerThanTheirMaximumAreCut)
{
    struct Case {
        const CInfoLayout& layout;
        std::vector<int> max;
    };
    const Case cases[] = {
        { CLocationRecord::Layout(), { 100, 2000, 300, 500, 70, 50, 50, 1 } },
        { CLodgingRecord::Layout(), { 2000 } },
        { CThemeRecord::Layout(), { 100, 2000 } },
        { CContactsRecord::Layout(), { 100, 300, 500, 200, 50, 50, 200 } },
        { CBankInfoRecord::Layout(), { 100, 500, 100, 50, 50 } },
    };
    for (const Case& c : cases) {
        // Stops here on a different part count, because the loops below index the parts by the
        // expected list.
        ASSERT_EQ(c.layout.partCount(), static_cast<int>(c.max.size())) << c.layout.key().toStdString();
        QStringList values;
        // Each value is five characters too long, and each part has its own letter, so text that
        // spilled into a neighbour would show.
        for (std::size_t i = 0; i < c.max.size(); ++i)
            values << QString(c.max[i] + 5, QChar(u'a' + static_cast<char16_t>(i)));
        const QStringList read = c.layout.Split(c.layout.Join(values));
        for (std::size_t i = 0; i < c.max.size(); ++i) {
            EXPECT_EQ(read[static_cast<int>(i)], values[static_cast<int>(i)].left(c.max[i]))
                << c.layout.key().toStdString() << " part " << i + 1;
        }
    }
}

TEST_F(InfoRecordsTest, RecordsSurviveTheStoreAndStaySeparateFromTheirFlags)
{
    const QString directions = QString(2000, QLatin1Char('d'));
    {
        // Closes at the end of the block, so the loads further down work on a table opened anew
        // and not on what the saves left in memory.
        CTableOpen<CReunionInfoTable> r(g_ReunionInfoTable);
        ASSERT_TRUE(r);
        CLocationRecord location;
        location.m_strWhere = QString(100, QLatin1Char('w'));
        location.m_strDirections = directions;
        location.m_strMap = QString(300, QLatin1Char('m'));
        location.m_strAddress = QString(500, QLatin1Char('a'));
        location.m_strContact = QString(70, QLatin1Char('c'));
        location.m_strPhone = QString(50, QLatin1Char('p'));
        location.m_strFax = QString(50, QLatin1Char('f'));
        location.m_bReserved = true;
        // Every part is at its maximum: 100 + 2000 + 300 + 500 + 70 + 50 + 50 + 1 = 3071
        // characters, plus 7 separators.
        EXPECT_EQ(location.ToText().size(), 3078);
        ASSERT_EQ(location.Save(g_ReunionInfoTable), r4success);
        // The flag has the same name as the location record, yet neither may overwrite the other.
        ASSERT_EQ(g_ReunionInfoTable.SetChecklistFlag(QStringLiteral("LOCATION"), true), r4success);

        CThemeRecord theme;
        theme.m_strTheme = QStringLiteral("Fiesta");
        theme.m_strDetails = QStringLiteral("Pi\u00f1ata\r\nTacos");
        ASSERT_EQ(theme.Save(g_ReunionInfoTable), r4success);
        CBankInfoRecord bank;
        bank.m_strBank = QStringLiteral("First Bank");
        bank.m_strAccount = QStringLiteral("12-34");
        ASSERT_EQ(bank.Save(g_ReunionInfoTable), r4success);
        bank.m_strAccount = QStringLiteral("56-78");
        // A second save of the same kind replaces the first, which the account number and the
        // record count confirm below.
        ASSERT_EQ(bank.Save(g_ReunionInfoTable), r4success);
    }
    CTableOpen<CReunionInfoTable> r(g_ReunionInfoTable);
    ASSERT_TRUE(r);
    CLocationRecord location;
    location.Load(g_ReunionInfoTable);
    EXPECT_EQ(location.m_strDirections, directions);
    EXPECT_EQ(location.m_strFax, QString(50, QLatin1Char('f')));
    EXPECT_TRUE(location.m_bReserved);
    EXPECT_TRUE(g_ReunionInfoTable.GetChecklistFlag(QStringLiteral("LOCATION")));
    CThemeRecord theme;
    theme.Load(g_ReunionInfoTable);
    EXPECT_EQ(theme.m_strTheme, QStringLiteral("Fiesta"));
    EXPECT_EQ(theme.m_strDetails, QStringLiteral("Pi\u00f1ata\r\nTacos"));
    CBankInfoRecord bank;
    bank.Load(g_ReunionInfoTable);
    EXPECT_EQ(bank.m_strAccount, QStringLiteral("56-78"));
    // Location, its checklist flag, theme and bank: four records, although the bank was saved
    // twice.
    EXPECT_EQ(g_ReunionInfoTable.recCount(), 4);
}

} // namespace
