// Reading a reunion file written by another engine: every value, every tag
// order, seeks and positions, as the fixture's manifest lists them.

#include "XbaseTestUtil.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace xbtest;

// SetUp gives each test its own copy of the foxpro fixture in a temporary folder, while the
// manifest is read from the original folder. m_dir is declared first and so destroyed last, after
// the engine object that works on the files in it.
class FixtureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.copyFixture(QStringLiteral("foxpro")));
        code4init(m_c4);
        m_log.attach(m_c4);
        m_manifest = readManifest(kftest::fixtureDir().toStdString() + "/foxpro/MANIFEST.txt");
        // Several tests loop over this map, so an empty manifest would let them pass without
        // checking anything. A fatal failure here also keeps the test body from running.
        ASSERT_EQ(m_manifest.size(), 6u);
    }

    DATA4* open(const std::string& name)
    {
        DATA4* d = d4open(m_c4, m_dir.str() + name);
        // EXPECT rather than ASSERT, because gtest's fatal checks return without a value and do
        // not compile in a function that returns one. Callers therefore check the pointer before
        // using it.
        EXPECT_NE(d, nullptr) << name << ": " << m_log.describe();
        return d;
    }

    kftest::TempFolder m_dir;
    Code4 m_c4;
    ErrorLog m_log;
    std::map<std::string, ManifestTable> m_manifest;
};

TEST_F(FixtureTest, EveryFieldAndMemoReadsAsListed)
{
    for (const auto& [name, table] : m_manifest) {
        DATA4* d = open(name);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d4recCount(d), table.records) << name;
        for (const ManifestRecord& row : table.rows) {
            ASSERT_EQ(d4go(d, row.recNo), r4success) << name << " " << row.recNo;
            EXPECT_EQ(d4deleted(d), row.deleted) << name << " " << row.recNo;
            for (const auto& [fieldName, value] : row.values) {
                FIELD4* f = d4field(d, fieldName);
                ASSERT_NE(f, nullptr) << fieldName;
                const std::string where = name + " rec " + std::to_string(row.recNo) + " " + fieldName;
                switch (f4type(f)) {
                case 'M':
                    EXPECT_EQ(f4memoStr(f), value) << where;
                    break;
                case 'N':
                    // Compared by value, so padding in either text does not matter; the next check
                    // holds the stored text to the full field width.
                    EXPECT_DOUBLE_EQ(f4double(f), std::atof(value.c_str())) << where;
                    EXPECT_EQ(static_cast<int>(f4str(f).size()), f4len(f)) << where;
                    break;
                case 'D':
                    // An empty date reads as eight blanks, not as an empty string.
                    EXPECT_EQ(f4str(f), value.empty() ? std::string(8, ' ') : value) << where;
                    break;
                case 'L':
                    EXPECT_EQ(f4true(f), value == "T") << where;
                    break;
                default:
                    // The listed value has no trailing blanks while the field text is padded, so
                    // the text is trimmed here and its width checked separately.
                    EXPECT_EQ(rtrim(f4str(f)), value) << where;
                    EXPECT_EQ(static_cast<int>(f4str(f).size()), f4len(f)) << where;
                }
            }
        }
        EXPECT_EQ(d4close(d), r4success);
    }
    EXPECT_TRUE(m_log.empty()) << m_log.describe();
}

TEST_F(FixtureTest, EveryTagWalksInListedOrderBothWays)
{
    for (const auto& [name, table] : m_manifest) {
        DATA4* d = open(name);
        ASSERT_NE(d, nullptr);
        // The loop below looks up listed tags only; this count catches a tag in the index that the
        // manifest does not name.
        EXPECT_EQ(d4numTags(d), static_cast<int>(table.tags.size())) << name;
        for (const ManifestTag& mt : table.tags) {
            TAG4* t = d4tag(d, mt.name);
            ASSERT_NE(t, nullptr) << name << " " << mt.name;
            EXPECT_EQ(t4keyLen(t), mt.keyLen) << name << " " << mt.name;
            EXPECT_EQ(t4expr(t), mt.expression);
            EXPECT_EQ(t4filter(t), mt.filter);
            EXPECT_EQ(engineTagOrder(d, mt.name), mt.order) << name << " " << mt.name;
            EXPECT_EQ(engineTagOrderBackward(d, mt.name), mt.order) << name << " " << mt.name;
            // The key the engine computes for each record is the one stored
            // (numeric tags take seek texts as numbers, so only text keys here).
            const bool numeric = mt.expression.find_first_of("(+") == std::string::npos && mt.keyLen == 8;
            // An expression without a parenthesis or a plus sign is a bare field name, and with an
            // 8-byte key it is taken as numeric.
            if (numeric)
                continue;
            d4tagSelect(d, t);
            for (int rc = d4top(d); rc == r4success; rc = d4skip(d, 1)) {
                const std::string key = t4key(t);
                ASSERT_EQ(static_cast<int>(key.size()), mt.keyLen);
                // The seek moves the table, and with duplicate keys it may stop on another record.
                // The number is kept so that d4go can restore the place before the next d4skip;
                // otherwise the walk could repeat or miss entries.
                const long rec = d4recNo(d);
                ASSERT_EQ(d4seek(d, key), r4success) << name << " " << mt.name;
                EXPECT_EQ(t4key(t), key);
                ASSERT_EQ(d4go(d, rec), r4success);
            }
        }
        d4close(d);
    }
    EXPECT_TRUE(m_log.empty()) << m_log.describe();
}

// One seek: the text looked for, the code d4seek must return and the record it must stop on. With
// r4after no key starts with the text and the table stands on the next greater key; with r4eof
// there is no such key.
struct SeekCase {
    const char* table;
    const char* tag;
    std::string text;
    int result;
    long recNo; // 0: at end of file
};

TEST_F(FixtureTest, SeeksFindPrefixesNumbersAndNextKeys)
{
    // Text keys match on a prefix: SMITH stops at record 3, while the longer SMITH,M picks out
    // record 2. B matches nothing and stops at the next key, record 6. PERSON_ID is numeric, so a
    // bare 3 and a blank-padded 5 both work.
    const SeekCase cases[] = {
        { "SMITHP", "NAME", "SMITH", r4success, 3 },
        { "SMITHP", "NAME", "SMITH,M", r4success, 2 },
        { "SMITHP", "NAME", "SMITH,JOHN         1", r4success, 1 },
        { "SMITHP", "NAME", "B", r4after, 6 },
        { "SMITHP", "NAME", "M\xfcLLER", r4success, 6 }, // UPPER keeps bytes above 127
        { "SMITHP", "NAME", "SMITHZ", r4eof, 0 },
        { "SMITHP", "NAME", "ADAMS,ZED", r4after, 6 }, // deleted: not in the tag
        { "SMITHP", "PERSON_ID", "         5", r4success, 5 },
        { "SMITHP", "PERSON_ID", "3", r4success, 3 },
        { "SMITHP", "PERSON_ID", "         7", r4eof, 0 },
        { "SMITHP", "PERSON_ID", "0", r4after, 1 },
        { "SMITHP", "FAMILY_ID", "         1", r4success, 1 },
        { "SMITHP", "FAMILY_ID", "         2", r4success, 5 },
        { "SMITHP", "FAMILY_ID", "         3", r4eof, 0 },
        { "SMITHF", "NAME", "SMITH,JOHN & MARY", r4success, 1 }, // cut to the stored key length 11
        { "SMITHF", "FAMILY_ID", "         2", r4success, 2 },
        { "SMITHM", "DATE", "T", r4success, 6 },
        { "SMITHM", "ID", "       4.0", r4success, 4 },
        { "SMITHM", "CATEGORY", "S        12", r4success, 5 },
        { "SMITHR", "NAME", "XBUDGET", r4after, 3 },
        { "SMITHR", "NAME", "LODGING   ", r4success, 5 },
        { "SMITHA", "TIME", "20270704", r4success, 2 },
        { "SMITHA", "NAME", "CAMP", r4success, 4 },
        { "SMITHT", "ASSIGNTYPE", "C", r4success, 1 },
        { "SMITHT", "ASSIGNTYPE", "D", r4eof, 0 },
    };
    for (const SeekCase& c : cases) {
        DATA4* d = open(c.table);
        ASSERT_NE(d, nullptr);
        d4tagSelect(d, d4tag(d, c.tag));
        EXPECT_EQ(d4seek(d, c.text), c.result) << c.table << " " << c.tag << " '" << c.text << "'";
        if (c.recNo == 0)
            EXPECT_TRUE(d4eof(d)) << c.table << " " << c.tag << " '" << c.text << "'";
        else
            EXPECT_EQ(d4recNo(d), c.recNo) << c.table << " " << c.tag << " '" << c.text << "'";
        d4close(d);
    }
    EXPECT_TRUE(m_log.empty()) << m_log.describe();
}

TEST_F(FixtureTest, NumericSeeksAndPositions)
{
    DATA4* d = open("SMITHM");
    ASSERT_NE(d, nullptr);
    d4tagSelect(d, d4tag(d, "ID"));
    EXPECT_EQ(d4seekDouble(d, 4), r4success);
    EXPECT_EQ(d4recNo(d), 4);
    EXPECT_EQ(d4seekDouble(d, 4.5), r4after);
    EXPECT_EQ(d4recNo(d), 5);
    EXPECT_EQ(d4seekDouble(d, 99), r4eof);
    d4close(d);

    d = open("SMITHP");
    ASSERT_NE(d, nullptr);
    d4tagSelect(d, d4tag(d, "NAME"));
    ASSERT_EQ(d4top(d), r4success);
    // Positions run from 0.0 at the first entry of the tag to 1.0 at the last. The walk asks only
    // that they never fall, so equal neighbours are allowed.
    EXPECT_EQ(d4position(d), 0.0);
    double last = 0.0;
    while (d4skip(d, 1) == r4success) {
        const double p = d4position(d);
        EXPECT_GE(p, last);
        last = p;
    }
    ASSERT_EQ(d4bottom(d), r4success);
    EXPECT_EQ(d4recNo(d), 2);
    EXPECT_EQ(d4position(d), 1.0);
    // The inverse of d4position: 0.0 leads to record 5, the first in NAME order, and 1.0 to record
    // 2, the last.
    EXPECT_EQ(d4positionSet(d, 0.0), r4success);
    EXPECT_EQ(d4recNo(d), 5);
    EXPECT_EQ(d4positionSet(d, 1.0), r4success);
    EXPECT_EQ(d4recNo(d), 2);

    // Past either end.
    EXPECT_EQ(d4skip(d, 1), r4eof);
    EXPECT_TRUE(d4eof(d));
    // End of file counts as one step past the last entry, so one step back lands on record 2
    // again.
    EXPECT_EQ(d4skip(d, -1), r4success);
    EXPECT_EQ(d4recNo(d), 2);
    ASSERT_EQ(d4top(d), r4success);
    EXPECT_EQ(d4skip(d, -1), r4bof);
    EXPECT_TRUE(d4bof(d));
    // Skipping before the first entry sets the bof flag but leaves the table on record 5, so the
    // skip of 3 below counts from there and reaches the fourth entry, record 4.
    EXPECT_EQ(d4recNo(d), 5);
    EXPECT_EQ(d4skip(d, 3), r4success);
    EXPECT_EQ(d4recNo(d), 4);

    // Record-number order shows deleted records too.
    d4tagSelect(d, nullptr);
    EXPECT_EQ(d4bottom(d), r4success);
    EXPECT_EQ(d4recNo(d), 7);
    EXPECT_TRUE(d4deleted(d));
    EXPECT_EQ(d4go(d, 8), r4entry);
    d4close(d);
    EXPECT_TRUE(m_log.empty()) << m_log.describe();
}

TEST_F(FixtureTest, IndependentReadersAgreeWithTheEngine)
{
    for (const auto& [name, table] : m_manifest) {
        DATA4* d = open(name);
        ASSERT_NE(d, nullptr);
        const std::string path = d4fileName(d);
        // Two dumps are needed because the readers are held to different record orders: dbf to
        // this one, dbfread to the next. Both need the open table, so they are taken before
        // d4close.
        const std::string ordered = engineDump(d, false);
        const std::string liveFirst = engineDump(d, true);
        d4close(d);
        int status = -1;
        EXPECT_EQ(readerDump("dbfread", path, &status), liveFirst) << name;
        EXPECT_EQ(status, 0);
        EXPECT_EQ(readerDump("dbf", path, &status), ordered) << name;
        EXPECT_EQ(status, 0);
    }
}

} // namespace
