// Field reads and assignments: widths, alignment and conversions, memos,
// flush, append buffers and calls without a table.

#include "XbaseTestUtil.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace xbtest;

struct AssignCase {
    const char* field;
    std::function<void(FIELD4*)> assign;
    std::string stored;
};

TEST(FieldTest, AssignmentsCutPadAndAlignToTheWidth)
{
    kftest::TempFolder dir;
    Code4 c4;
    code4init(c4);
    ErrorLog log;
    log.attach(c4);
    DATA4* d = d4create(c4, dir.str() + "FIELDS",
        { { "NAME", 'C', 5, 0 }, { "ID", 'N', 10, 1 }, { "QTY", 'N', 4, 0 }, { "DAY", 'D', 8, 0 },
            { "FLAG", 'L', 1, 0 }, { "NOTE", 'M', 10, 0 } },
        { { "NAME", "NAME", ".NOT. DELETED()" } });
    ASSERT_NE(d, nullptr) << log.describe();
    ASSERT_EQ(d4appendBlank(d), r4success);
    const AssignCase cases[] = {
        { "NAME", [](FIELD4* f) { f4assign(f, "abcdefgh"); }, "abcde" },
        { "NAME", [](FIELD4* f) { f4assign(f, "ab"); }, "ab   " },
        { "NAME", [](FIELD4* f) { f4assignLong(f, 42); }, "   42" },
        { "ID", [](FIELD4* f) { f4assignLong(f, 7); }, "       7.0" },
        { "ID", [](FIELD4* f) { f4assignDouble(f, -2.25); }, "      -2.3" },
        { "ID", [](FIELD4* f) { f4assign(f, "12"); }, "        12" },
        { "QTY", [](FIELD4* f) { f4assignLong(f, 123456); }, "****" },
        { "QTY", [](FIELD4* f) { f4blank(f); }, "    " },
        { "DAY", [](FIELD4* f) { f4assign(f, "20270704"); }, "20270704" },
        { "FLAG", [](FIELD4* f) { f4assign(f, "T"); }, "T" },
        { "FLAG", [](FIELD4* f) { f4assignLong(f, 0); }, "F" },
    };
    for (const AssignCase& c : cases) {
        FIELD4* f = d4field(d, c.field);
        c.assign(f);
        EXPECT_EQ(f4str(f), c.stored) << c.field << " -> '" << c.stored << "'";
    }
    f4assign(d4field(d, "QTY"), "12");
    EXPECT_EQ(f4long(d4field(d, "QTY")), 12);
    EXPECT_EQ(f4long(d4field(d, "ID")), 12);
    EXPECT_FALSE(f4true(d4field(d, "FLAG")));
    f4assignField(d4field(d, "QTY"), d4field(d, "ID")); // numbers convert by value
    EXPECT_EQ(f4str(d4field(d, "QTY")), "  12");
    f4memoAssign(d4field(d, "NOTE"), "first memo");
    EXPECT_TRUE(d4changed(d));

    // A flush puts the change on disk at once, where another reader sees it.
    ASSERT_EQ(d4flush(d), r4success);
    EXPECT_FALSE(d4changed(d));
    EXPECT_NE(readerDump("dbfread", dir.str() + "FIELDS.DBF").find("first memo"), std::string::npos);

    // A new record started from the current one can keep its memos.
    ASSERT_EQ(d4appendStart(d, 1), r4success);
    f4assign(d4field(d, "NAME"), "copy");
    ASSERT_EQ(d4append(d), r4success);
    EXPECT_EQ(d4recNo(d), 2);
    EXPECT_EQ(f4memoStr(d4field(d, "NOTE")), "first memo");
    EXPECT_EQ(f4str(d4field(d, "ID")), "        12");
    f4memoAssign(d4field(d, "NOTE"), "second memo");
    ASSERT_EQ(d4go(d, 1), r4success);
    EXPECT_EQ(f4memoStr(d4field(d, "NOTE")), "first memo");

    // A record begun and never appended leaves the table as it was.
    ASSERT_EQ(d4appendStart(d, 0), r4success);
    d4blank(d);
    f4assign(d4field(d, "NAME"), "lost");
    ASSERT_EQ(d4top(d), r4success);
    EXPECT_EQ(d4recCount(d), 2);
    ASSERT_EQ(d4go(d, 2), r4success);
    EXPECT_EQ(f4memoStr(d4field(d, "NOTE")), "second memo");
    d4close(d);
    EXPECT_TRUE(log.empty()) << log.describe();

    // Calls on no table are severe errors, reported and survived.
    EXPECT_EQ(d4top(nullptr), e4parmNull);
    EXPECT_EQ(f4str(nullptr), "");
    EXPECT_EQ(log.firstCode(), e4parmNull);
}

} // namespace
