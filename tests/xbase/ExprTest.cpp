// The dBASE expressions of tags and filters: values, types and fixed widths,
// and the errors of bad expressions.

#include "platform/xbase/Expr.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using xbase::Expr;
using xbase::FieldDesc;

// Gives the tests a small table layout and one matching record. Expressions are compiled against
// m_fields and evaluated against m_record, so the two must agree byte for byte.
class ExprTest : public ::testing::Test {
protected:
    ExprTest()
    {
        // Byte 0 is the deletion mark, so fields start at 1. Adding up the lengths puts NAME at 1,
        // SURNAME at 11, N at 19, AMT at 29, D at 38 and L at 46, for a record of 47 bytes.
        int offset = 1;
        for (FieldDesc f : { FieldDesc { "NAME", 'C', 10, 0, 0 }, FieldDesc { "SURNAME", 'C', 8, 0, 0 },
                 FieldDesc { "N", 'N', 10, 0, 0 }, FieldDesc { "AMT", 'N', 9, 2, 0 },
                 FieldDesc { "D", 'D', 8, 0, 0 }, FieldDesc { "L", 'L', 1, 0, 0 } }) {
            f.offset = offset;
            offset += f.len;
            m_fields.push_back(f);
        }
        // deletion mark, NAME, SURNAME, N, AMT, D, L
        m_record
            = std::string("*") + "M\xfcller   x" + "smith   " + "        42" + "     3.14" + "20270704" + "T";
    }

    // Uses EXPECT because the ASSERT macros only work in functions returning void. A failed
    // compile is therefore reported here but still returned, and callers that loop over cases
    // check the pointer before using it.
    std::unique_ptr<Expr> compile(const std::string& text)
    {
        std::unique_ptr<Expr> e;
        const xbase::Error err = Expr::compile(text, m_fields, e);
        EXPECT_FALSE(err.failed()) << text << ": " << err.text;
        return e;
    }

    // 17 is the record number that RECNO() must return. The context points into m_record, so it
    // must not outlive the fixture or a change to that string.
    Expr::Context ctx() const { return Expr::Context { m_record.data(), 17 }; }

    std::vector<FieldDesc> m_fields;
    // The asterisk in front makes DELETED() true. NAME fills its last byte, so trimming leaves it
    // whole, while SURNAME loses three spaces.
    std::string m_record;
};

struct TextCase {
    const char* expr;
    // The width is settled when the expression is compiled and is an upper limit for the value.
    // TRIM(SURNAME)+','+SURNAME has width 8 + 1 + 8 = 17, yet its value here is only 14 bytes
    // long.
    int width;
    std::string value;
};

TEST_F(ExprTest, TextExpressionsHaveFixedWidthsAndTheirValues)
{
    // Some widths worked out: the name key is 8 + 1 + 10 + 10 = 29, as TRIM keeps the full field
    // width. SUBSTR from position 12 starts past the ten bytes of NAME and has width 0. FOLD
    // doubles the width, so its literal of 25 bytes gives 50, each byte folding to exactly one.
    // STR(N,1) cannot hold 42 and gives an asterisk.
    const TextCase cases[] = {
        { "UPPER(NAME)", 10, "M\xfcLLER   X" }, // a-z only: bytes above 127 stay
        { "TRIM(SURNAME)+','+SURNAME", 17, "smith,smith   " },
        { "UPPER(TRIM(SURNAME))+','+UPPER(TRIM(NAME))+STR(RECNO(),10,0)", 29,
            "SMITH,M\xfcLLER   X        17" },
        { "STR(N,10,0)+STR(N,2,0)", 12,
            "        42"
            "42" },
        { "STR(N,1)", 1, "*" },
        { "STR(AMT,9,2)", 9, "     3.14" },
        { "STR(AMT,5,1)", 5, "  3.1" },
        { "STR(N)", 10, "        42" },
        { "DTOS(D)", 8, "20270704" },
        { "'a'+\"b\"+[c]", 3, "abc" },
        { "name", 10, "M\xfcller   x" },
        { "ALLTRIM('  x  ')+LTRIM(' y')", 7, "xy" },
        { "SUBSTR(NAME,2,3)+LEFT(SURNAME,2)", 5, "\xfcllsm" },
        // A part longer than its text is as wide as what the text holds.
        { "SUBSTR(NAME,2,39)", 9, "\xfcller   x" },
        { "LEFT(NAME,39)", 10, "M\xfcller   x" },
        { "SUBSTR(NAME,12,3)", 0, "" },
        { "RTRIM(SURNAME)", 8, "smith" },
        // FOLD: the unaccented capitals, then the text itself, each as wide
        // as the text (a trimmed text is padded again).
        { "FOLD(NAME)", 20,
            "MULLER   X"
            "M\xfcller   x" },
        { "FOLD(TRIM(SURNAME))+'|'", 17, "SMITH   smith   |" },
        { "FOLD('"
          "\xc5\xe5\xc6\xe7\xc9\xeb\xcd\xef\xd0\xf1\xd6\xf8\xda\xfc\xdd\xff\x9f\xdf\x8a\x9e\x8c\xde\xfe\xd7"
          "\xb5')",
            50,
            "AAACEEIIDNOOUUYYYSSZO\xde\xde\xd7\xb5"
            "\xc5\xe5\xc6\xe7\xc9\xeb\xcd\xef\xd0\xf1\xd6\xf8\xda\xfc\xdd\xff\x9f\xdf\x8a\x9e\x8c\xde\xfe\xd7"
            "\xb5" },
    };
    for (const TextCase& c : cases) {
        auto e = compile(c.expr);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->type(), Expr::Type::character) << c.expr;
        EXPECT_EQ(e->width(), c.width) << c.expr;
        std::string out;
        e->evalText(ctx(), out);
        EXPECT_EQ(out, c.value) << c.expr;
    }
}

TEST_F(ExprTest, NumbersDatesAndLogicals)
{
    auto n = compile("N");
    EXPECT_EQ(n->type(), Expr::Type::numeric);
    EXPECT_EQ(n->evalNumber(ctx()), 42.0);
    // 42 + 3.14 - 1. The comparison allows for rounding because 3.14 has no exact binary form.
    EXPECT_DOUBLE_EQ(compile("N + AMT - 1")->evalNumber(ctx()), 44.14);
    EXPECT_EQ(compile("RECNO()")->evalNumber(ctx()), 17.0);
    auto d = compile("D");
    EXPECT_EQ(d->type(), Expr::Type::date);
    EXPECT_EQ(Expr::julianDay("20000101"), 2451545.0);
    EXPECT_EQ(d->evalJulian(ctx()), Expr::julianDay("20270704"));
    // A blank date counts as day 0, which places it before real dates.
    EXPECT_EQ(Expr::julianDay("        "), 0.0);

    // The results follow from the record: it is marked deleted, L is true and N is 42. Text
    // equality is not symmetric, since only the length of the right side is compared.
    const std::pair<const char*, bool> logicals[] = {
        { "DELETED()", true },
        { ".NOT. DELETED()", false },
        { ".not. .NOT. deleted()", true },
        { "L .AND. N > 41", true },
        { "N = 42 .AND. NAME = 'M\xfc'", true }, // text equality as far as the right side goes
        { "NAME = 'x'", false },
        { "N <> 42 .OR. .F.", false },
        { "!L", false },
        { "D >= D", true },
    };
    for (const auto& [text, value] : logicals) {
        auto e = compile(text);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->type(), Expr::Type::logical) << text;
        EXPECT_EQ(e->evalLogical(ctx()), value) << text;
    }
}

// formatNumber and parseNumber are static and need no record, so this test does without the
// fixture.
TEST(ExprNumbers, FormattingAndReadingNumbers)
{
    struct Case {
        double value;
        int len;
        int dec;
        const char* text;
    };
    // A number too wide for its field becomes asterisks, as 12345 does in three places. Rounding
    // takes -1.5 to -2 and 0.05 to 0.1, and -0.4 must come out as 0 without a minus sign. 1e20 is
    // beyond the range of a 64-bit integer, so formatting cannot go through one.
    const Case formats[] = {
        { 42, 10, 0, "        42" },
        { 3.14159, 9, 2, "     3.14" },
        { -1.5, 5, 0, "   -2" },
        { 0.05, 5, 1, "  0.1" },
        { 12345, 3, 0, "***" },
        { -0.4, 3, 0, "  0" },
        { 7, 10, 1, "       7.0" },
        { -0.25, 6, 2, " -0.25" },
        { 1e20, 25, 0, "    100000000000000000000" },
        { 0, 1, 0, "0" },
    };
    for (const Case& c : formats) {
        std::string out;
        Expr::formatNumber(c.value, c.len, c.dec, out);
        EXPECT_EQ(out, c.text) << c.value << " " << c.len << "," << c.dec;
    }
    // Blanks and the asterisks of an overflowed field both read as 0 instead of failing. Padding
    // on either side is ignored.
    const std::pair<const char*, double> reads[] = {
        { "       1.0", 1.0 },
        { "  -12", -12.0 },
        { "     ", 0.0 },
        { " 1e3", 1000.0 },
        { "+5", 5.0 },
        { "3.25 ", 3.25 },
        { "*****", 0.0 },
    };
    for (const auto& [text, value] : reads)
        EXPECT_DOUBLE_EQ(Expr::parseNumber(text, static_cast<int>(std::strlen(text))), value) << text;
}

TEST_F(ExprTest, BadExpressionsGiveTheirErrors)
{
    // An unknown field name gives -420, even inside a call; the other mistakes here, an unknown
    // function among them, give -400. Lengths and positions such as 1e10, inf or nan have no
    // defined conversion to int, so they must be refused at compile time. A length that is merely
    // too long, like 39 for NAME, is accepted and cut instead.
    const std::pair<const char*, int> cases[] = {
        { "UPPER(NAME", -400 },
        { "NOPE", -420 },
        { "UPPER(NOPE)", -420 },
        { "NAME + 1", -400 },
        { "STR(NAME)", -400 },
        { "FOO(NAME)", -400 },
        { "'abc", -400 },
        { "", -400 },
        { "NAME NAME", -400 },
        { ".NOT. NAME", -400 },
        { "DTOS(NAME)", -400 },
        { "STR(N,0)", -400 },
        { "N = NAME", -400 },
        { "((N)", -400 },
        { "N -", -400 },
        { "UPPER()", -400 },
        { "FOLD(N)", -400 },
        { "FOLD(D)", -400 },
        { "STR(N,1e10)", -400 },
        { "STR(N,inf)", -400 },
        { "STR(N,nan)", -400 },
        { "STR(N,10,1e10)", -400 },
        { "STR(N,10,-inf)", -400 },
        { "SUBSTR(NAME,1e10)", -400 },
        { "SUBSTR(NAME,nan,2)", -400 },
        { "SUBSTR(NAME,1,1e300)", -400 },
        { "SUBSTR(NAME,1,-1e10)", -400 },
        { "LEFT(NAME,inf)", -400 },
        { "LEFT(NAME,-1e10)", -400 },
        { "LEFT(NAME,nan)", -400 },
    };
    // Extreme nesting has to end in an ordinary error, whether it comes from parentheses or from
    // long runs of unary operators.
    const std::string deep = std::string(1000, '(') + "N" + std::string(1000, ')');
    std::unique_ptr<Expr> nested;
    EXPECT_EQ(Expr::compile(deep, m_fields, nested).code, -400);
    EXPECT_EQ(Expr::compile(std::string(5000, '-') + "N", m_fields, nested).code, -400);
    EXPECT_EQ(Expr::compile(std::string(3000, '!') + "L", m_fields, nested).code, -400);
    // Twenty levels must still compile, so a nesting limit has to lie above that and below the
    // 1000 refused above.
    EXPECT_FALSE(Expr::compile(std::string(20, '(') + "N" + std::string(20, ')'), m_fields, nested).failed());
    for (const auto& [text, code] : cases) {
        std::unique_ptr<Expr> e;
        const xbase::Error err = Expr::compile(text, m_fields, e);
        EXPECT_EQ(err.code, code) << "'" << text << "'";
        EXPECT_FALSE(err.text.empty());
        // A failed compile must leave the caller's pointer empty, so no half-built expression can
        // be evaluated.
        EXPECT_FALSE(e);
    }
}

} // namespace
