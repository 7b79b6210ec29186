// Tables the engine creates: the six reunion tables with a few hundred
// records, memos and deleted records, read back by the independent readers.

#include "XbaseTestUtil.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using namespace xbtest;

// Filter given to every tag in reunionSchemas. A deleted record drops out of the tags but stays in
// the table, which is why the test compares tag lengths with the count of live records, not with
// the record count.
const char* const kNotDeleted = ".NOT. DELETED()";
// The record number, padded to ten places, ends the key, so two people with equal names still get
// different keys and a fixed order among themselves.
const char* const kNameExpr = "UPPER(TRIM(SURNAME))+','+UPPER(TRIM(GIVEN))+STR(RECNO(),10,0)";

struct Schema {
    std::string letter;
    std::vector<FIELD4INFO> fields;
    // The order matters: the test takes the last tag for its position checks, so for table A that
    // is TIME and for M it is CATEGORY.
    std::vector<TAG4INFO> tags;
    // Tags whose key expression gives text. Only these are compared with the Perl reader; tags on
    // a bare numeric field, such as ID or PERSON_ID, are left out. Each name must also occur in
    // tags, because the test looks up the engine's order under it.
    std::vector<std::string> charTags;
};

std::vector<Schema> reunionSchemas()
{
    // Each table ends in a memo field, so each one gets the .FPT file the test looks for. In all
    // but R the first field is the numeric id that fillRecord sets.
    return {
        { "R", { { "NAME", 'C', 10, 0 }, { "NOTE", 'M', 10, 0 } }, { { "NAME", "UPPER(NAME)", kNotDeleted } },
            { "NAME" } },
        { "P",
            { { "PERSON_ID", 'N', 10, 0 }, { "FAMILY_ID", 'N', 10, 0 }, { "SURNAME", 'C', 40, 0 },
                { "GIVEN", 'C', 65, 0 }, { "SEX", 'C', 1, 0 }, { "MEMBER", 'N', 1, 0 },
                { "BIRTHDAY", 'D', 8, 0 }, { "EMAIL", 'C', 50, 0 }, { "NOTE", 'M', 10, 0 } },
            { { "PERSON_ID", "PERSON_ID", kNotDeleted },
                { "FAMILY_ID", "STR(FAMILY_ID,10,0)+STR(MEMBER,2,0)+DTOS(BIRTHDAY)", kNotDeleted },
                { "NAME", kNameExpr, kNotDeleted } },
            { "FAMILY_ID", "NAME" } },
        { "F",
            { { "FAMILY_ID", 'N', 10, 0 }, { "SURNAME", 'C', 40, 0 }, { "GIVEN", 'C', 65, 0 },
                { "ADDRESS1", 'C', 40, 0 }, { "ADDRESS2", 'C', 40, 0 }, { "CITY", 'C', 40, 0 },
                { "STATE", 'C', 20, 0 }, { "POST_CODE", 'C', 20, 0 }, { "COUNTRY", 'C', 25, 0 },
                { "PHONE", 'C', 30, 0 }, { "INVITED", 'L', 1, 0 }, { "RSVP", 'C', 1, 0 },
                { "EMAIL", 'C', 50, 0 }, { "WEBSITE", 'C', 100, 0 }, { "NOTE", 'M', 10, 0 } },
            { { "FAMILY_ID", "FAMILY_ID", kNotDeleted }, { "NAME", kNameExpr, kNotDeleted } }, { "NAME" } },
        { "A",
            { { "ID", 'N', 10, 0 }, { "TYPE", 'C', 1, 0 }, { "NAME", 'C', 80, 0 },
                { "START_DATE", 'D', 8, 0 }, { "END_DATE", 'D', 8, 0 }, { "START_TIME", 'C', 4, 0 },
                { "END_TIME", 'C', 4, 0 }, { "NOTE", 'M', 10, 0 } },
            { { "ID", "ID", kNotDeleted }, { "NAME", "UPPER(TRIM(NAME))", kNotDeleted },
                { "TIME", "DTOS(START_DATE)+START_TIME+DTOS(END_DATE)+END_TIME", kNotDeleted } },
            { "NAME", "TIME" } },
        { "M",
            { { "ID", 'N', 10, 1 }, { "RECTYPE", 'C', 1, 0 }, { "CHECKNUM", 'C', 10, 0 },
                { "DATE", 'D', 8, 0 }, { "DESCRIPT", 'C', 40, 0 }, { "AMOUNT", 'N', 9, 0 },
                { "PAID", 'C', 1, 0 }, { "CATEGORY", 'N', 10, 0 }, { "NOTE", 'M', 10, 0 } },
            { { "ID", "ID", kNotDeleted }, { "DATE", "RECTYPE+DTOS(DATE)+CHECKNUM", kNotDeleted },
                { "CATEGORY", "RECTYPE+STR(CATEGORY,10,0)", kNotDeleted } },
            { "DATE", "CATEGORY" } },
        { "T",
            { { "ID", 'N', 10, 0 }, { "ASSIGNTYPE", 'C', 1, 0 }, { "DESCRIPT", 'C', 50, 0 },
                { "PRIORITY", 'N', 1, 0 }, { "STATUS", 'C', 1, 0 }, { "OWNER_TYPE", 'C', 1, 0 },
                { "OWNER_ID", 'N', 10, 0 }, { "ASSIGNDATE", 'D', 8, 0 }, { "COMP_DATE", 'D', 8, 0 },
                { "NOTE", 'M', 10, 0 } },
            { { "ID", "ID", kNotDeleted }, { "ASSIGNTYPE", "ASSIGNTYPE", kNotDeleted } }, { "ASSIGNTYPE" } },
    };
}

// Deterministic test values for any field, with Windows-1252 letters.
class ValueMaker {
public:
    // Joins one or two words and cuts the result to maxLen bytes, so "Smith" becomes "Smit" in a
    // four-byte field. The mix of upper and lower case makes the UPPER() keys sort differently
    // from the raw text.
    std::string text(int maxLen)
    {
        static const char* const words[] = { "Smith", "adams", "M\xfcller", "Caf\xe9", "O'Brien", "van Dyke",
            "Zed", "\xc9lise", "baker", "Lee" };
        std::string s = words[m_rng() % 10];
        if (m_rng() % 2)
            s += std::string(" ") + words[m_rng() % 10];
        return s.substr(0, static_cast<std::size_t>(maxLen));
    }
    std::string date()
    {
        // About one date in five is blank, stored as eight spaces, so that date keys without a
        // value are covered too.
        if (m_rng() % 5 == 0)
            return std::string(8, ' ');
        char buf[16];
        // Years run from 1900 to 2029. Days stop at 28, so each generated date exists in any
        // month, February included.
        std::snprintf(buf, sizeof buf, "%04u%02u%02u", 1900 + static_cast<unsigned>(m_rng() % 130),
            1 + static_cast<unsigned>(m_rng() % 12), 1 + static_cast<unsigned>(m_rng() % 28));
        return buf;
    }
    std::string memo()
    {
        switch (m_rng() % 4) {
        case 0:
            return {};
        case 1:
            // Line breaks and a form feed inside a memo have to survive the round trip through the
            // engine and both readers.
            return text(40) + "\r\n" + text(40) + "\f" + text(10);
        case 2:
            // The length lies between 605 and 1504 bytes, so the text needs two or three blocks.
            return std::string(600 + m_rng() % 900, 'm') + "\r\nend"; // several 512-byte blocks
        default:
            return text(30);
        }
    }
    // The result runs from 0 to max inclusive. max must not be negative: -1 would make the divisor
    // zero.
    long number(long max) { return static_cast<long>(m_rng() % static_cast<unsigned>(max + 1)); }

private:
    // The fixed seed makes a failure repeatable. One generator serves all tables in turn, so an
    // extra draw or a new field changes the values of everything filled after it.
    std::mt19937 m_rng { 20270704 };
};

void fillRecord(DATA4* d, long id, ValueMaker& v)
{
    // Field numbers start at 1, hence the inclusive upper bound.
    for (int j = 1; j <= d4numFields(d); ++j) {
        FIELD4* f = d4fieldJ(d, j);
        switch (f4type(f)) {
        case 'C':
            // One-byte fields hold codes, not words. number(7) picks index 0 to 7, and index 7 is
            // the space, which leaves the field blank.
            f4assign(f, f4len(f) == 1 ? std::string(1, "ABCMFPT "[v.number(7)]) : v.text(f4len(f)));
            break;
        case 'N':
            // A numeric first field takes the id, which keeps it unique in the table. Other
            // numeric fields get random values: 0 to 9 if one digit wide, otherwise up to 99999.
            if (j == 1)
                f4assignLong(f, id);
            else
                f4assignLong(f, v.number(f4len(f) == 1 ? 9 : 99999));
            break;
        case 'D':
            f4assign(f, v.date());
            break;
        case 'L':
            f4assign(f, v.number(1) ? "T" : "F");
            break;
        case 'M':
            f4memoAssign(f, v.memo());
            break;
        default:
            break;
        }
    }
}

// Each table is built, changed, closed and reopened. The engine's own dumps and tag orders are
// then taken as the expected output for the outside readers, after being checked against each
// other.
TEST(CreateTest, ReunionTablesReadBackThroughIndependentReaders)
{
    kftest::TempFolder dir;
    Code4 c4;
    code4init(c4);
    ErrorLog log;
    log.attach(c4);
    ValueMaker values;
    for (const Schema& s : reunionSchemas()) {
        const std::string path = dir.str() + "NEW" + s.letter;
        DATA4* d = d4create(c4, path, s.fields, s.tags);
        ASSERT_NE(d, nullptr) << log.describe();
        EXPECT_EQ(d4fileName(d), path + ".DBF");
        const long count = s.letter == "P" ? 400 : 150;
        for (long id = 1; id <= count; ++id) {
            // d4appendStart and d4blank prepare an empty record buffer, fillRecord fills it, and
            // only d4append adds it to the table and its tags.
            ASSERT_EQ(d4appendStart(d, 0), r4success);
            d4blank(d);
            fillRecord(d, id, values);
            ASSERT_EQ(d4append(d), r4success) << log.describe();
            // The record just appended is still current, so the deletion mark lands on it. With
            // 150 records this marks 21 of them.
            if (id % 7 == 0)
                d4delete(d);
        }
        // Change some records after the fact, moving them in every tag.
        for (long rec = 3; rec <= count; rec += 11) {
            // Record numbers equal the ids given above, so a rewritten record keeps its id.
            // Records 14 and 91 were deleted: 14 is changed but stays deleted, while 91 is odd and
            // is recalled, which brings it back into the tags. A table of 150 thus ends with 150 -
            // 21 + 1 = 130 live records.
            ASSERT_EQ(d4go(d, rec), r4success);
            fillRecord(d, rec, values);
            if (rec % 2)
                d4recall(d);
        }
        ASSERT_EQ(d4close(d), r4success);
        for (const char* ext : { ".DBF", ".CDX", ".FPT" })
            EXPECT_FALSE(readBytes(path + ext).empty()) << path << ext;
        ASSERT_TRUE(log.empty()) << log.describe();

        // Opening the table again makes the checks below work from what was written to the files.
        d = d4open(c4, path);
        ASSERT_NE(d, nullptr) << log.describe();
        EXPECT_EQ(d4recCount(d), count);
        // One dump for each outside reader: this one is compared with the output of dbf, the next
        // with that of dbfread.
        const std::string ordered = engineDump(d, false);
        const std::string liveFirst = engineDump(d, true);
        // Deleted records count here as well. The check also needs line breaks within memos to be
        // kept out of the dump as bare newlines.
        EXPECT_EQ(std::count(ordered.begin(), ordered.end(), '\n'), count);
        long live = 0;
        // This count is taken before the loop below selects a tag. Through a filtered tag it would
        // come from the very index it is meant to check.
        for (int rc = d4top(d); rc == r4success; rc = d4skip(d, 1))
            live += d4deleted(d) ? 0 : 1;
        std::map<std::string, std::vector<long>> orders;
        for (const TAG4INFO& t : s.tags) {
            // Every tag holds each live record once, in ascending key order.
            TAG4* tag = d4tag(d, t.name);
            d4tagSelect(d, tag);
            std::string last;
            long n = 0;
            for (int rc = d4top(d); rc == r4success; rc = d4skip(d, 1), ++n) {
                const std::string key = t4key(tag);
                EXPECT_FALSE(d4deleted(d));
                // Equal keys are allowed, since a tag like ASSIGNTYPE has few distinct values.
                // std::string compares bytes as unsigned, so accented letters sort after Z.
                EXPECT_LE(last, key) << s.letter << " " << t.name;
                last = key;
            }
            EXPECT_EQ(n, live) << s.letter << " " << t.name;
            orders[t.name] = engineTagOrder(d, t.name);
        }
        // Relative positions move monotonically through the name order.
        const std::vector<long>& byName = orders[s.tags.back().name];
        d4tagSelect(d, d4tag(d, s.tags.back().name));
        long lastIndex = -1;
        for (double p : { 0.0, 0.2, 0.4, 0.6, 0.8, 1.0 }) {
            ASSERT_EQ(d4positionSet(d, p), r4success);
            // A record missing from the tag order gives the index one past the end, which fails
            // either the next comparison or the final check on the last index.
            const long index = std::find(byName.begin(), byName.end(), d4recNo(d)) - byName.begin();
            EXPECT_GE(index, lastIndex) << s.letter << " " << p;
            EXPECT_NEAR(d4position(d), p, 0.2) << s.letter;
            lastIndex = index;
        }
        EXPECT_EQ(lastIndex, static_cast<long>(byName.size()) - 1);
        d4close(d);

        // Starting at -1 keeps a status that was never set from passing as success.
        int status = -1;
        EXPECT_EQ(readerDump("dbfread", path + ".DBF", &status), liveFirst) << s.letter;
        EXPECT_EQ(status, 0);
        EXPECT_EQ(readerDump("dbf", path + ".DBF", &status), ordered) << s.letter;
        EXPECT_EQ(status, 0);
        for (const std::string& t : s.charTags)
            EXPECT_EQ(perlTagOrder(path + ".CDX", t, &status), orders[t]) << s.letter << " " << t;
    }
    // The check inside the loop covers only creation; this one also catches errors from reopening
    // and walking the tables.
    EXPECT_TRUE(log.empty()) << log.describe();
}

TEST(CreateTest, NewFilesCarryTheContextOptions)
{
    kftest::TempFolder dir;
    Code4 c4;
    code4init(c4);
    ErrorLog log;
    log.attach(c4);
    const std::string path = dir.str() + "OPTS";
    DATA4* d
        = d4create(c4, path, { { "NAME", 'C', 10, 0 }, { "NOTE", 'M', 10, 0 } }, { { "NAME", "NAME", "" } });
    ASSERT_NE(d, nullptr);
    d4close(d);
    const std::string dbf = readBytes(path + ".DBF");
    ASSERT_GE(dbf.size(), 32u);
    // The cast is needed because plain char may be signed, and 0xF5 would then read as -11.
    EXPECT_EQ(static_cast<unsigned char>(dbf[0]), 0xF5); // FoxPro with memo
    EXPECT_EQ(dbf[29], 3); // code page mark
    EXPECT_EQ(dbf[28] & 1, 1); // production index
    const std::string fpt = readBytes(path + ".FPT");
    ASSERT_GE(fpt.size(), 8u);
    // The block size is stored high byte first: bytes 2 and 0 give 2 * 256 + 0 = 512.
    EXPECT_EQ((static_cast<unsigned char>(fpt[6]) << 8) | static_cast<unsigned char>(fpt[7]), 512);

    // Safety on: an existing table is not overwritten.
    EXPECT_EQ(d4create(c4, path, { { "NAME", 'C', 10, 0 } }, {}), nullptr);
    EXPECT_EQ(log.firstCode(), e4create);
    // The refused call must leave the file as it was, byte for byte.
    EXPECT_EQ(readBytes(path + ".DBF"), dbf);

    // A table without memo fields has no memo file and version 0x03.
    d = d4create(c4, dir.str() + "PLAIN", { { "ID", 'N', 10, 0 } }, {});
    // The same context has just reported a failed create, so this also shows that such a failure
    // does not block the next table.
    ASSERT_NE(d, nullptr);
    d4close(d);
    EXPECT_EQ(static_cast<unsigned char>(readBytes(dir.str() + "PLAIN.DBF")[0]), 0x03);
    EXPECT_TRUE(readBytes(dir.str() + "PLAIN.FPT").empty());
}

} // namespace
