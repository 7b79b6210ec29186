#pragma once
// A compiled dBASE expression over the fields of one table, as used by index
// tags and filters: field references, quoted literals, numbers, + and -,
// comparisons, .NOT./.AND./.OR. and the functions UPPER, TRIM, RTRIM, LTRIM,
// ALLTRIM, STR, DTOS, SUBSTR, LEFT, RECNO() and DELETED(), and this engine's
// own FOLD (a sort key that ignores case and accents, Fold.h).
//
// A character expression has a fixed width known when it is compiled (TRIM
// counts as the width of its argument), so a key built from it is never cut.

#include "platform/xbase/DbfFile.h"
#include "platform/xbase/XbaseError.h"

#include <memory>
#include <string>
#include <vector>

namespace xbase {

class Expr {
public:
    enum class Type { character, numeric, date, logical };

    // What an expression is evaluated on: the record bytes (deletion mark
    // first) and its record number.
    struct Context {
        const char* record = nullptr;
        long recNo = 0;
    };

    ~Expr();
    Expr(const Expr&) = delete;
    Expr& operator=(const Expr&) = delete;

    // Compiles text against the table's fields; e4expr for a syntax or type
    // error, e4fieldExpr for an unknown field name.
    static Error compile(
        const std::string& text, const std::vector<FieldDesc>& fields, std::unique_ptr<Expr>& out);

    const std::string& text() const { return m_text; }
    Type type() const;
    // Width of a character result (8 for dates, 1 for logicals, 8 for numbers).
    int width() const;
    // For an expression FOLD(text): the width of text, the primary part at
    // the start of each value; 0 for any other expression.
    int foldedWidth() const;

    // Appends the character value (dates: eight characters YYYYMMDD).
    void evalText(const Context& ctx, std::string& out) const;
    double evalNumber(const Context& ctx) const;
    bool evalLogical(const Context& ctx) const;
    // Julian day number of a date value; 0 for a blank date.
    double evalJulian(const Context& ctx) const;

    // Julian day number of eight characters YYYYMMDD; 0 when blank or not a date.
    static double julianDay(const char* yyyymmdd);
    // Reads the text of a numeric field (blanks give 0).
    static double parseNumber(const char* text, int len);
    // STR(): right-aligned in len characters with dec decimals, asterisks when
    // the number does not fit.
    static void formatNumber(double value, int len, int dec, std::string& out);

private:
    struct Node;
    class Parser;
    Expr();

    void evalTextNode(int node, const Context& ctx, std::string& out) const;
    double evalNumberNode(int node, const Context& ctx) const;
    bool evalLogicalNode(int node, const Context& ctx) const;
    double evalJulianNode(int node, const Context& ctx) const;

    std::string m_text;
    std::vector<Node> m_nodes;
    int m_root = -1;
};

} // namespace xbase
