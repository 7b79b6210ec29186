/*
 * Checks a table that keeps texts under short keys, together with the checklist flags and the pair
 * of dates stored in it as ordinary records. The fixture creates a new reunion file before each
 * test, so record counts start from zero. Tests reach the table through the global
 * g_ReunionInfoTable, which must be held open by a CTableOpen in the current scope. Several of
 * them write in an inner block and read through a second CTableOpen, so that the values checked
 * have outlived the first one.
 */
#include "StoreTestSupport.h"

#include "store/CReunionInfoTable.h"
#include "store/CTableOpen.h"
#include "store/ReunionFile.h"
#include "store/TableSupport.h"

namespace {

class InfoStoreTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // A fatal failure here makes googletest skip the test body, so no test runs without its
        // file.
        ASSERT_TRUE(CreateReunionFile(m_dir.file(QStringLiteral("info.kfx"))));
    }

    // Records in R with exactly this NAME, deleted ones included.
    static int RecordsNamed(const std::string& name)
    {
        int count = 0;
        // Record numbers start at 1. The loop moves the table's current record, so a caller must
        // not count on its position afterwards.
        for (long rec = 1; rec <= g_ReunionInfoTable.recCount(); ++rec) {
            g_ReunionInfoTable.go(rec);
            if (TrimmedText(g_ReunionInfoTable.m_Name) == QString::fromStdString(name))
                ++count;
        }
        return count;
    }
};

TEST_F(InfoStoreTest, ANewFileHoldsNothing)
{
    CTableOpen<CReunionInfoTable> r(g_ReunionInfoTable);
    ASSERT_TRUE(r);
    EXPECT_EQ(g_ReunionInfoTable.recCount(), 0);
    EXPECT_FALSE(g_ReunionInfoTable.GetChecklistFlag(QStringLiteral("BUDGET")));
    EXPECT_EQ(g_ReunionInfoTable.Get(QStringLiteral("LOCATION")), QString());
    // Both start out filled, so the checks below show that GetDates empties them when there is no
    // record, and does not just leave them alone.
    QString start = QStringLiteral("x"), end = QStringLiteral("y");
    g_ReunionInfoTable.GetDates(start, end);
    EXPECT_EQ(start, QString());
    EXPECT_EQ(end, QString());
}

TEST_F(InfoStoreTest, PutAndGetMatchWholeKeysOnly)
{
    {
        CTableOpen<CReunionInfoTable> r(g_ReunionInfoTable);
        ASSERT_TRUE(r);
        // The longer keys go in first. A Put that matched by prefix would then overwrite them when
        // DATES and X are stored below, and the count of four at the end would fail.
        ASSERT_EQ(g_ReunionInfoTable.Put(QStringLiteral("XCONTACTS"), QStringLiteral("DONE")), r4success);
        ASSERT_EQ(g_ReunionInfoTable.Put(QStringLiteral("DATESX"), QStringLiteral("longer key")), r4success);
        // A shorter key is a record of its own, never the longer one that
        // begins with it.
        EXPECT_EQ(g_ReunionInfoTable.Get(QStringLiteral("DATES")), QString());
        EXPECT_EQ(g_ReunionInfoTable.Get(QStringLiteral("X")), QString());
        // A step's key is X followed by its name, so an empty name leaves just X. A match by
        // prefix would find XCONTACTS, which holds DONE, and wrongly give true.
        EXPECT_FALSE(g_ReunionInfoTable.GetChecklistFlag(QString()));
        ASSERT_EQ(g_ReunionInfoTable.Put(QStringLiteral("DATES"), QStringLiteral("short key")), r4success);
        ASSERT_EQ(g_ReunionInfoTable.Put(QStringLiteral("X"), QStringLiteral("one letter")), r4success);
    }
    CTableOpen<CReunionInfoTable> r(g_ReunionInfoTable);
    ASSERT_TRUE(r);
    const std::pair<const char*, const char*> expected[] = { { "XCONTACTS", "DONE" },
        { "DATESX", "longer key" }, { "DATES", "short key" }, { "X", "one letter" } };
    for (const auto& [key, text] : expected)
        EXPECT_EQ(g_ReunionInfoTable.Get(QString::fromLatin1(key)), QString::fromLatin1(text)) << key;
    EXPECT_EQ(g_ReunionInfoTable.recCount(), 4);
}

TEST_F(InfoStoreTest, KeysLongerThanTenCharactersAreRefused)
{
    CTableOpen<CReunionInfoTable> r(g_ReunionInfoTable);
    ASSERT_TRUE(r);
    EXPECT_EQ(g_ReunionInfoTable.Put(QStringLiteral("ABCDEFGHIJK"), QStringLiteral("t")), e4parm);
    // The X in front counts towards the limit of ten: ten letters make a key of eleven and are
    // refused, while the nine below make exactly ten and are stored.
    EXPECT_EQ(g_ReunionInfoTable.SetChecklistFlag(QStringLiteral("ABCDEFGHIJ"), true), e4parm);
    EXPECT_EQ(g_ReunionInfoTable.Put(QString(), QStringLiteral("t")), e4parm);
    EXPECT_EQ(g_ReunionInfoTable.SetChecklistFlag(QStringLiteral("ABCDEFGHI"), true), r4success);
    EXPECT_TRUE(g_ReunionInfoTable.GetChecklistFlag(QStringLiteral("ABCDEFGHI")));
    // The one record is XABCDEFGHI; the refused calls must not leave an empty record behind.
    EXPECT_EQ(g_ReunionInfoTable.recCount(), 1);
}

TEST_F(InfoStoreTest, ChecklistFlagIsOneRecordHoldingTheLastValue)
{
    {
        CTableOpen<CReunionInfoTable> r(g_ReunionInfoTable);
        ASSERT_TRUE(r);
        ASSERT_EQ(g_ReunionInfoTable.SetChecklistFlag(QStringLiteral("BUDGET"), true), r4success);
        ASSERT_EQ(g_ReunionInfoTable.SetChecklistFlag(QStringLiteral("BUDGET"), false), r4success);
        ASSERT_EQ(g_ReunionInfoTable.SetChecklistFlag(QStringLiteral("SCHEDULE"), true), r4success);
    }
    CTableOpen<CReunionInfoTable> r(g_ReunionInfoTable);
    ASSERT_TRUE(r);
    // Deleted records are counted too, so a change made by deleting the old record and appending a
    // new one would give 2 here.
    EXPECT_EQ(RecordsNamed("XBUDGET"), 1);
    // Clearing a flag stores a text of its own and does not remove the record.
    EXPECT_EQ(g_ReunionInfoTable.Get(QStringLiteral("XBUDGET")), QStringLiteral("NOT_DONE"));
    EXPECT_FALSE(g_ReunionInfoTable.GetChecklistFlag(QStringLiteral("BUDGET")));
    EXPECT_TRUE(g_ReunionInfoTable.GetChecklistFlag(QStringLiteral("SCHEDULE")));
}

TEST_F(InfoStoreTest, OnlyTheExactTextDoneMarksAStep)
{
    // Blanks and line ends around the word are ignored, but case is not. NOT_DONE and DONE! both
    // contain the word, so a search within the text would wrongly accept them.
    const std::pair<const char*, bool> cases[] = { { "DONE", true }, { "  DONE \r\n", true },
        { "done", false }, { "Done", false }, { "NOT_DONE", false }, { "", false }, { "DONE!", false } };
    CTableOpen<CReunionInfoTable> r(g_ReunionInfoTable);
    ASSERT_TRUE(r);
    for (const auto& [text, done] : cases) {
        ASSERT_EQ(g_ReunionInfoTable.Put(QStringLiteral("XSTEP"), QString::fromLatin1(text)), r4success);
        EXPECT_EQ(g_ReunionInfoTable.GetChecklistFlag(QStringLiteral("STEP")), done) << '"' << text << '"';
    }
}

TEST_F(InfoStoreTest, DatesAreTrimmedAndEitherMayBeEmpty)
{
    struct Case {
        const char* start;
        const char* end;
        const char* stored;
        const char* readStart;
        const char* readEnd;
    };
    // The two dates are stored in one text with a form feed between them. In the third row the
    // blanks around 20270703 go before the text is joined, giving "20270703\f". The form feed
    // stays even when both dates are empty, so the side a lone date belongs to is never in doubt.
    const Case cases[] = {
        { "20270703", "20270705", "20270703\f20270705", "20270703", "20270705" },
        { "", "20270705", "\f20270705", "", "20270705" },
        { " 20270703 ", "", "20270703\f", "20270703", "" },
        { "", "", "\f", "", "" },
    };
    CTableOpen<CReunionInfoTable> r(g_ReunionInfoTable);
    ASSERT_TRUE(r);
    for (const Case& c : cases) {
        ASSERT_EQ(
            g_ReunionInfoTable.SetDates(QString::fromLatin1(c.start), QString::fromLatin1(c.end)), r4success);
        EXPECT_EQ(g_ReunionInfoTable.Get(QStringLiteral("DATES")), QString::fromLatin1(c.stored));
        QString start, end;
        g_ReunionInfoTable.GetDates(start, end);
        EXPECT_EQ(start, QString::fromLatin1(c.readStart));
        EXPECT_EQ(end, QString::fromLatin1(c.readEnd));
    }
    // Four calls of SetDates have rewritten the same record.
    EXPECT_EQ(RecordsNamed("DATES"), 1);
}

TEST_F(InfoStoreTest, LongTextsAndWindows1252SurviveReopening)
{
    // In Windows-1252 the accented letter and the euro sign take one byte each, but the euro sign
    // is not in Latin-1, so a conversion through Latin-1 would lose it.
    const QString text = QStringLiteral("Caf\u00e9 \u20ac5\r\n") + QString(3000, QLatin1Char('z'));
    {
        CTableOpen<CReunionInfoTable> r(g_ReunionInfoTable);
        ASSERT_TRUE(r);
        ASSERT_EQ(g_ReunionInfoTable.Put(QStringLiteral("LODGING"), text), r4success);
        // The second Put replaces a long text with one a single character longer, so a leftover of
        // the old length would cut off the final mark.
        ASSERT_EQ(g_ReunionInfoTable.Put(QStringLiteral("LODGING"), text + QStringLiteral("!")), r4success);
    }
    CTableOpen<CReunionInfoTable> r(g_ReunionInfoTable);
    ASSERT_TRUE(r);
    EXPECT_EQ(g_ReunionInfoTable.Get(QStringLiteral("LODGING")), text + QStringLiteral("!"));
}

} // namespace

namespace {

TEST_F(InfoStoreTest, KeysInAnyCaseAreOneRecord)
{
    struct Case {
        const char* put;
        const char* get;
        const char* stored;
    };
    // The first two cases share the key DATES and the file is not renewed between cases, so five
    // cases leave four records. In the last one only the b is folded; the accented letter stays
    // small.
    const Case cases[]
        = { { "dates", "DATES", "DATES" }, { "DATES", "dates", "DATES" }, { "Lodging", "lODGING", "LODGING" },
              { "xbudget", "XBUDGET", "XBUDGET" }, { "b\xe9", "B\xe9", "B\xe9" } };
    for (const Case& c : cases) {
        CTableOpen<CReunionInfoTable> r(g_ReunionInfoTable);
        ASSERT_TRUE(r);
        const QString put = QString::fromLatin1(c.put);
        const QString get = QString::fromLatin1(c.get);
        ASSERT_EQ(g_ReunionInfoTable.Put(put, QStringLiteral("first")), r4success) << c.put;
        ASSERT_EQ(g_ReunionInfoTable.Put(get, QStringLiteral("second")), r4success) << c.put;
        EXPECT_EQ(g_ReunionInfoTable.Get(put), QStringLiteral("second")) << c.put;
        EXPECT_EQ(g_ReunionInfoTable.Get(get), QStringLiteral("second")) << c.put;
        // The tag holds the folded key, as UPPER makes it.
        EXPECT_EQ(RecordsNamed(QString::fromLatin1(c.stored).toStdString()), 1) << c.put;
    }
    CTableOpen<CReunionInfoTable> r(g_ReunionInfoTable);
    ASSERT_TRUE(r);
    EXPECT_EQ(g_ReunionInfoTable.recCount(), 4);
    // A key with a letter beyond a to z keeps it as it was typed.
    EXPECT_EQ(g_ReunionInfoTable.Get(QString::fromLatin1("B\xc9")), QString());
}

} // namespace
