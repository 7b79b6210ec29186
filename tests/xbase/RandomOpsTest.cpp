// The engine against an in-memory model: random appends, key changes,
// deletes, recalls, memo writes of many sizes, pack, memo compression,
// reindex and reopen, with every record, memo and tag checked after each step.

#include "XbaseTestUtil.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <sstream>

namespace {

using namespace xbtest;

// Width of the NAME field. The engine's field text is compared at full width, so the model's names
// must be padded to exactly this length.
constexpr int kNameLen = 20;
// Filter of three of the four tags: deleting a record takes it out of them and recalling it puts
// it back.
const char* const kNotDeleted = ".NOT. DELETED()";

// What the engine should hold for one record. Its place in m_model gives its number, entry i being
// record i + 1, so the vector's order matters as much as its contents.
struct ModelRecord {
    long id = 0;
    std::string name; // blank-padded to kNameLen
    std::string born; // eight digits or eight blanks
    std::string memo;
    bool deleted = false;
};

// Also cuts a longer string down to len.
std::string pad(std::string s, std::size_t len)
{
    s.resize(len, ' ');
    return s;
}

// Mirrors STR(ID,10,0) in the BORN tag: right-aligned in ten places, so 42 becomes eight blanks
// and "42", and text order agrees with number order for the positive ids used here.
std::string idText(long id)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%10ld", id);
    return buf;
}

// Changes only a to z. Bytes above 127 such as \xe9 stay as they are, and the NAME tag's UPPER is
// expected to do the same.
std::string upperAscii(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Sizes around the 512-byte block and its 8-byte header, and a few long ones.
const std::vector<std::size_t> kMemoSizes = { 0, 1, 2, 7, 8, 9, 503, 504, 505, 511, 512, 513, 1015, 1016,
    1017, 1024, 1536, 4095, 4096, 4097, 10000, 70000 };

// Everything random in a run is drawn from this one seeded generator, so a failing seed repeats
// the same operations. Adding or removing a draw changes all that follow.
class Random {
public:
    explicit Random(std::uint32_t seed)
        : m_gen(seed)
    {
    }
    // Uniform in [0, n).
    std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(m_gen() % n); }
    // With percent 20, the draws 0 to 19 out of 0 to 99 count as true.
    bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }

    std::string name()
    {
        // Mixes both cases, a blank and two bytes above 127, so that case folding and unsigned
        // byte order both matter to the tags.
        static const std::string letters = "abcXYZ mn\xe9\xc9-'0";
        std::string s;
        const std::size_t len = below(kNameLen + 1);
        for (std::size_t i = 0; i < len; ++i)
            s += letters[below(letters.size())];
        return pad(s, kNameLen);
    }

    std::string date()
    {
        if (chance(20))
            return std::string(8, ' ');
        char buf[16];
        // Days stop at 28, so the date is valid in every month; the years run from 1900 to 2099.
        std::snprintf(buf, sizeof buf, "%04d%02d%02d", 1900 + static_cast<int>(below(200)),
            1 + static_cast<int>(below(12)), 1 + static_cast<int>(below(28)));
        return buf;
    }

    std::string memo()
    {
        // Most lengths come from the list of edge sizes, the rest from 0 to 2999.
        std::size_t len = chance(60) ? kMemoSizes[below(kMemoSizes.size())] : below(3000);
        std::string s(len, ' ');
        // Nine in ten characters are printable, 32 to 126; the others can be any byte, zero
        // included, so a memo cannot be treated as zero-terminated text.
        for (char& c : s)
            c = static_cast<char>(chance(90) ? 32 + below(95) : below(256));
        return s;
    }

    // Three in ten ids fall within 1 to 20, which makes duplicate keys common.
    long id() { return 1 + static_cast<long>(below(chance(30) ? 20 : 999999)); }

private:
    std::mt19937 m_gen;
};

class RandomOpsTest : public ::testing::TestWithParam<std::uint32_t> {
protected:
    void SetUp() override
    {
        code4init(m_c4);
        m_log.attach(m_c4);
        m_path = m_dir.str() + "RANDOM";
        const std::vector<FIELD4INFO> fields = { { "ID", 'N', 10, 0 }, { "NAME", 'C', kNameLen, 0 },
            { "BORN", 'D', 8, 0 }, { "NOTE", 'M', 10, 0 } };
        m_d = d4create(m_c4, m_path, fields, tags());
        ASSERT_NE(m_d, nullptr) << m_log.describe();
    }

    // The handle is null when the table could not be opened or the test has already closed it.
    void TearDown() override
    {
        if (m_d)
            d4close(m_d);
    }

    // Used both to create the table and to check it. modelKey repeats these expressions and
    // filters by hand, so a change here needs one there.
    static std::vector<TAG4INFO> tags()
    {
        return { { "ID", "ID", kNotDeleted }, { "NAME", "UPPER(NAME)", kNotDeleted },
            { "BORN", "DTOS(BORN)+STR(ID,10,0)", kNotDeleted }, { "RAW", "NAME", "" } };
    }

    // The model's key of a record in a tag; empty when the tag leaves it out.
    static bool modelKey(const std::string& tag, const ModelRecord& r, std::string* key, double* num)
    {
        // RAW has no filter, so it is dealt with before deleted records are turned away.
        if (tag == "RAW") {
            *key = r.name;
            return true;
        }
        if (r.deleted)
            return false;
        // The numeric tag sets only num and leaves the key empty; the text tags set only the key
        // and leave num at 0. One comparison in modelOrder can therefore serve both.
        if (tag == "ID")
            *num = static_cast<double>(r.id);
        else if (tag == "NAME")
            *key = upperAscii(r.name);
        else
            *key = r.born + idText(r.id);
        return true;
    }

    // Entries are gathered in record order and sorted stably, so records with equal keys stay in
    // record order, which is the order expected of the engine's tags.
    std::vector<long> modelOrder(const std::string& tag) const
    {
        struct Entry {
            std::string key;
            double num;
            long rec;
        };
        std::vector<Entry> entries;
        for (std::size_t i = 0; i < m_model.size(); ++i) {
            Entry e { {}, 0.0, static_cast<long>(i + 1) };
            if (modelKey(tag, m_model[i], &e.key, &e.num))
                entries.push_back(e);
        }
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            if (a.num != b.num)
                return a.num < b.num;
            // Compared as unsigned bytes: where char is signed, \xe9 would be negative and sort
            // before the letters.
            return std::lexicographical_compare(a.key.begin(), a.key.end(), b.key.begin(), b.key.end(),
                [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
        });
        std::vector<long> order;
        for (const Entry& e : entries)
            order.push_back(e.rec);
        return order;
    }

    // Writes to the record the engine currently stands on, or the one being appended. The memo is
    // left to the caller.
    void writeRecord(const ModelRecord& r)
    {
        f4assignLong(d4field(m_d, "ID"), r.id);
        f4assign(d4field(m_d, "NAME"), r.name);
        f4assign(d4field(m_d, "BORN"), r.born);
    }

    long pickRecord() { return m_model.empty() ? 0 : static_cast<long>(1 + m_rng->below(m_model.size())); }

    // One random operation on the engine and the model; its description.
    std::string step()
    {
        // One draw picks the operation by range: 0 to 24 append, 25 to 44 change, 45 to 64 memo,
        // 65 to 76 delete, 77 to 84 recall, 85 to 88 pack, 89 to 92 memo compression, 93 to 95
        // reindex, 96 to 99 reopen.
        const std::size_t op = m_rng->below(100);
        std::ostringstream what;
        // Below three records every step appends, even after a pack has emptied the table, so the
        // branches that pick a record always have one.
        if (op < 25 || m_model.size() < 3) {
            ModelRecord r { m_rng->id(), m_rng->name(), m_rng->date(), {}, false };
            if (m_rng->chance(70))
                r.memo = m_rng->memo();
            what << "append id " << r.id << " memo " << r.memo.size();
            EXPECT_EQ(d4appendStart(m_d, 0), r4success);
            d4blank(m_d);
            writeRecord(r);
            if (!r.memo.empty()) {
                EXPECT_EQ(f4memoAssign(d4field(m_d, "NOTE"), r.memo), r4success);
            }
            EXPECT_EQ(d4append(m_d), r4success);
            m_model.push_back(r);
        } else if (op < 45) {
            const long rec = pickRecord();
            ModelRecord& r = m_model[static_cast<std::size_t>(rec - 1)];
            EXPECT_EQ(d4go(m_d, rec), r4success);
            const std::size_t which = m_rng->below(3);
            if (which == 0)
                r.id = m_rng->id();
            else if (which == 1)
                r.name = m_rng->name();
            else
                r.born = m_rng->date();
            what << "change " << rec << " field " << which;
            // All three fields are written again though one changed. No flush is asked for: the
            // checks after the step must find the change anyway.
            writeRecord(r);
        } else if (op < 65) {
            const long rec = pickRecord();
            ModelRecord& r = m_model[static_cast<std::size_t>(rec - 1)];
            r.memo = m_rng->memo();
            what << "memo " << rec << " size " << r.memo.size();
            EXPECT_EQ(d4go(m_d, rec), r4success);
            EXPECT_EQ(f4memoAssign(d4field(m_d, "NOTE"), r.memo), r4success);
        } else if (op < 77) {
            const long rec = pickRecord();
            what << "delete " << rec;
            EXPECT_EQ(d4go(m_d, rec), r4success);
            d4delete(m_d);
            // The record keeps its place and number until a pack; deleting it a second time
            // changes nothing in the model.
            m_model[static_cast<std::size_t>(rec - 1)].deleted = true;
        } else if (op < 85) {
            const long rec = pickRecord();
            what << "recall " << rec;
            EXPECT_EQ(d4go(m_d, rec), r4success);
            d4recall(m_d);
            m_model[static_cast<std::size_t>(rec - 1)].deleted = false;
        } else if (op < 89) {
            what << "pack";
            EXPECT_EQ(d4pack(m_d), r4success);
            // Survivors keep their order and close up, as the packed table's must: with record 2
            // of three deleted, record 3 becomes record 2.
            m_model.erase(std::remove_if(
                              m_model.begin(), m_model.end(), [](const ModelRecord& r) { return r.deleted; }),
                m_model.end());
        } else if (op < 93) {
            what << "memo compression";
            EXPECT_EQ(d4memoCompress(m_d), r4success);
        } else if (op < 96) {
            what << "reindex";
            EXPECT_EQ(d4reindex(m_d), r4success);
        } else {
            what << "reopen";
            EXPECT_EQ(d4close(m_d), r4success);
            // Null if the open fails; checkAll tests for that before it uses the handle.
            m_d = d4open(m_c4, m_path);
        }
        return what.str();
    }

    // Compares the whole table with the model. The log is not emptied between steps, so an error
    // logged at any time fails the next check.
    void checkAll(const std::string& where)
    {
        ASSERT_NE(m_d, nullptr) << where << ": " << m_log.describe();
        ASSERT_TRUE(m_log.empty()) << where << ": " << m_log.describe();
        ASSERT_EQ(d4recCount(m_d), static_cast<long>(m_model.size())) << where;
        d4tagSelect(m_d, nullptr);
        for (std::size_t i = 0; i < m_model.size(); ++i) {
            const ModelRecord& r = m_model[i];
            const long rec = static_cast<long>(i + 1);
            ASSERT_EQ(d4go(m_d, rec), r4success) << where;
            EXPECT_EQ(f4long(d4field(m_d, "ID")), r.id) << where << " record " << rec;
            EXPECT_EQ(f4str(d4field(m_d, "NAME")), r.name) << where << " record " << rec;
            EXPECT_EQ(f4str(d4field(m_d, "BORN")), r.born) << where << " record " << rec;
            EXPECT_EQ(d4deleted(m_d), r.deleted) << where << " record " << rec;
            const std::string memo = f4memoStr(d4field(m_d, "NOTE"));
            // Sizes come first, and the texts are compared as a plain truth value, so a failure
            // does not print up to 70000 bytes.
            ASSERT_EQ(memo.size(), r.memo.size()) << where << " record " << rec;
            EXPECT_TRUE(memo == r.memo) << where << " memo of record " << rec;
        }
        for (const TAG4INFO& t : tags()) {
            const std::vector<long> expected = modelOrder(t.name);
            EXPECT_EQ(engineTagOrder(m_d, t.name), expected) << where << " tag " << t.name;
            // The backward walk is compared with the same list, so its helper has to return the
            // records in forward order.
            EXPECT_EQ(engineTagOrderBackward(m_d, t.name), expected) << where << " tag " << t.name;
        }
        // Every live identifier is found by a seek, on its first record.
        d4tagSelect(m_d, d4tag(m_d, "ID"));
        const std::vector<long> byId = modelOrder("ID");
        for (std::size_t i = 0; i < byId.size(); ++i) {
            const ModelRecord& r = m_model[static_cast<std::size_t>(byId[i] - 1)];
            // Equal ids stand together in record order. If records 2 and 5 both have id 7, the
            // seek must land on 2, and the entry for 5 is skipped.
            if (i > 0 && m_model[static_cast<std::size_t>(byId[i - 1] - 1)].id == r.id)
                continue;
            ASSERT_EQ(d4seekDouble(m_d, static_cast<double>(r.id)), r4success) << where << " id " << r.id;
            EXPECT_EQ(d4recNo(m_d), byId[i]) << where << " id " << r.id;
        }
        // A name seek lands on the first record with that key or after it.
        d4tagSelect(m_d, d4tag(m_d, "NAME"));
        const std::vector<long> byName = modelOrder("NAME");
        // Every third entry is enough of a sample. When it lies inside a run of equal keys, the
        // loop below steps back to the start: in a run at positions 4 to 6, i = 6 ends with first
        // = 4.
        for (std::size_t i = 0; i < byName.size(); i += 3) {
            const std::string key = upperAscii(m_model[static_cast<std::size_t>(byName[i] - 1)].name);
            std::size_t first = i;
            while (
                first > 0 && upperAscii(m_model[static_cast<std::size_t>(byName[first - 1] - 1)].name) == key)
                --first;
            ASSERT_EQ(d4seek(m_d, key), r4success) << where << " name '" << key << "'";
            EXPECT_EQ(d4recNo(m_d), byName[first]) << where << " name '" << key << "'";
        }
    }

    kftest::TempFolder m_dir;
    Code4 m_c4;
    ErrorLog m_log;
    std::string m_path;
    DATA4* m_d = nullptr;
    std::vector<ModelRecord> m_model;
    // Made by the test from its seed, not by SetUp; step and pickRecord need it.
    std::unique_ptr<Random> m_rng;
};

TEST_P(RandomOpsTest, EngineMatchesModelAfterEveryStep)
{
    m_rng = std::make_unique<Random>(GetParam());
    checkAll("empty table");
    for (int i = 0; i < 400; ++i) {
        const std::string what = step();
        checkAll("step " + std::to_string(i) + " (" + what + ")");
        // Stops at the first difference, since later steps would build on a table that no longer
        // matches.
        if (HasFatalFailure() || HasNonfatalFailure())
            return;
    }
    // The index as left reads the same in an independent reader.
    ASSERT_NE(m_d, nullptr);
    // The order and the file name are taken while the handle is open; the outside readers run only
    // after the close.
    const std::vector<long> raw = engineTagOrder(m_d, "RAW");
    const std::string dbf = d4fileName(m_d);
    // Swaps the last three letters, taking their case from the table's name.
    const std::string cdx = dbf.substr(0, dbf.size() - 3) + (dbf.back() == 'F' ? "CDX" : "cdx");
    ASSERT_EQ(d4close(m_d), r4success);
    // Keeps TearDown from closing the table a second time.
    m_d = nullptr;
    // Starts as a failure value, so a reader that never sets it is noticed.
    int status = -1;
    EXPECT_EQ(perlTagOrder(cdx, "RAW", &status), raw);
    EXPECT_EQ(status, 0);
    CdxCheck check = checkCdx(cdx);
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_EQ(check.order["RAW"], raw);
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, RandomOpsTest, ::testing::Values(1u, 2u, 3u, 17u, 2024u, 90210u, 314159u, 4000000007u));

} // namespace
