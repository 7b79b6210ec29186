#include "platform/xbase/Expr.h"

// The parser of index expressions: text into the nodes Expr evaluates.

#include "platform/xbase/ExprNode.h"
#include "platform/xbase/Fold.h"
#include "platform/xbase/Xbase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace xbase {

using namespace exprdetail;

class Expr::Parser {
public:
    Parser(Expr& e, const std::string& text, const std::vector<FieldDesc>& fields)
        : m_e(e)
        , m_s(text)
        , m_fields(fields)
    {
    }

    Error run()
    {
        const int root = parseOr();
        if (m_err)
            return m_err;
        skipSpace();
        if (m_pos != m_s.size())
            return syntax("unexpected text");
        m_e.m_root = root;
        return {};
    }

private:
    // Counts the parser's recursion, so that no text can exhaust the stack.
    struct Nesting {
        explicit Nesting(int& d)
            : depth(d)
        {
            ++depth;
        }
        ~Nesting() { --depth; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;
        int& depth;
    };

    Error syntax(const std::string& what)
    {
        if (!m_err)
            m_err = Error::make(e4expr, 301,
                "Bad expression (" + what + " at position " + std::to_string(m_pos + 1) + "): " + m_s);
        return m_err;
    }
    int fail(const std::string& what)
    {
        syntax(what);
        return -1;
    }
    int typeError(const std::string& what)
    {
        if (!m_err)
            m_err = Error::make(e4expr, 302, "Bad expression (" + what + "): " + m_s);
        return -1;
    }

    void skipSpace()
    {
        while (m_pos < m_s.size() && (m_s[m_pos] == ' ' || m_s[m_pos] == '\t'))
            ++m_pos;
    }

    // Matches a dotted word such as .NOT. without regard to case.
    bool acceptDotted(const char* word)
    {
        skipSpace();
        const std::size_t n = std::strlen(word);
        if (m_pos + n > m_s.size())
            return false;
        for (std::size_t i = 0; i < n; ++i)
            if (upperAscii(m_s[m_pos + i]) != word[i])
                return false;
        m_pos += n;
        return true;
    }

    bool accept(char c)
    {
        skipSpace();
        if (m_pos < m_s.size() && m_s[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    // A node of op giving type, width wide, over the operands a and b (-1
    // where there is none).
    static Node made(Op op, Type type, int width, int a = -1, int b = -1)
    {
        Node n;
        n.op = op;
        n.type = type;
        n.width = width;
        n.a = a;
        n.b = b;
        return n;
    }

    int add(Node n)
    {
        m_e.m_nodes.push_back(std::move(n));
        return static_cast<int>(m_e.m_nodes.size()) - 1;
    }
    Node& node(int i) { return m_e.m_nodes[static_cast<std::size_t>(i)]; }

    int parseOr()
    {
        const Nesting nesting(m_depth);
        if (m_depth > maxDepth)
            return fail("nested too deeply");
        int left = parseAnd();
        while (!m_err && acceptDotted(".OR.")) {
            const int right = parseAnd();
            if (m_err)
                return -1;
            left = logical2(Op::lor, left, right);
        }
        return left;
    }

    int parseAnd()
    {
        int left = parseNot();
        while (!m_err && acceptDotted(".AND.")) {
            const int right = parseNot();
            if (m_err)
                return -1;
            left = logical2(Op::land, left, right);
        }
        return left;
    }

    int logical2(Op op, int a, int b)
    {
        if (a < 0 || b < 0)
            return -1;
        if (node(a).type != Type::logical || node(b).type != Type::logical)
            return typeError(".AND./.OR. need logical operands");
        return add(made(op, Type::logical, 1, a, b));
    }

    int parseNot()
    {
        const Nesting nesting(m_depth);
        if (m_depth > maxDepth)
            return fail("nested too deeply");
        skipSpace();
        if (acceptDotted(".NOT.")
            || (m_pos < m_s.size() && m_s[m_pos] == '!' && (m_pos + 1 >= m_s.size() || m_s[m_pos + 1] != '=')
                && accept('!'))) {
            const int a = parseNot();
            if (a < 0)
                return -1;
            if (node(a).type != Type::logical)
                return typeError(".NOT. needs a logical operand");
            return add(made(Op::lnot, Type::logical, 1, a));
        }
        return parseCompare();
    }

    int parseCompare()
    {
        const int left = parseAdditive();
        if (left < 0)
            return -1;
        skipSpace();
        Cmp cmp;
        if (m_s.compare(m_pos, 2, "<>") == 0 || m_s.compare(m_pos, 2, "!=") == 0) {
            cmp = Cmp::ne;
            m_pos += 2;
        } else if (m_s.compare(m_pos, 2, "<=") == 0) {
            cmp = Cmp::le;
            m_pos += 2;
        } else if (m_s.compare(m_pos, 2, ">=") == 0) {
            cmp = Cmp::ge;
            m_pos += 2;
        } else if (m_pos < m_s.size() && m_s[m_pos] == '#') {
            cmp = Cmp::ne;
            ++m_pos;
        } else if (m_pos < m_s.size() && m_s[m_pos] == '=') {
            cmp = Cmp::eq;
            ++m_pos;
            if (m_pos < m_s.size() && m_s[m_pos] == '=')
                ++m_pos;
        } else if (m_pos < m_s.size() && m_s[m_pos] == '<') {
            cmp = Cmp::lt;
            ++m_pos;
        } else if (m_pos < m_s.size() && m_s[m_pos] == '>') {
            cmp = Cmp::gt;
            ++m_pos;
        } else {
            return left;
        }
        const int right = parseAdditive();
        if (right < 0)
            return -1;
        const Type ta = node(left).type;
        const Type tb = node(right).type;
        if (ta != tb)
            return typeError("comparison of different types");
        Node n = made(Op::compare, Type::logical, 1, left, right);
        n.cmp = cmp;
        return add(std::move(n));
    }

    int parseAdditive()
    {
        int left = parseUnary();
        while (left >= 0) {
            skipSpace();
            if (m_pos >= m_s.size() || (m_s[m_pos] != '+' && m_s[m_pos] != '-'))
                break;
            const bool plus = m_s[m_pos] == '+';
            ++m_pos;
            const int right = parseUnary();
            if (right < 0)
                return -1;
            const Type ta = node(left).type;
            const Type tb = node(right).type;
            Node n;
            n.a = left;
            n.b = right;
            if (ta == Type::character && tb == Type::character && plus) {
                n.op = Op::concat;
                n.type = Type::character;
                n.width = node(left).width + node(right).width;
            } else if (ta == Type::numeric && tb == Type::numeric) {
                n.op = plus ? Op::add : Op::sub;
                n.type = Type::numeric;
                n.width = 8;
            } else {
                return typeError(plus ? "+ needs two texts or two numbers" : "- needs two numbers");
            }
            left = add(std::move(n));
        }
        return left;
    }

    int parseUnary()
    {
        const Nesting nesting(m_depth);
        if (m_depth > maxDepth)
            return fail("nested too deeply");
        skipSpace();
        if (m_pos < m_s.size() && m_s[m_pos] == '-') {
            ++m_pos;
            const int a = parseUnary();
            if (a < 0)
                return -1;
            if (node(a).type != Type::numeric)
                return typeError("- needs a number");
            return add(made(Op::neg, Type::numeric, 8, a));
        }
        return parsePrimary();
    }

    int parsePrimary()
    {
        skipSpace();
        if (m_pos >= m_s.size())
            return fail("missing operand");
        const char c = m_s[m_pos];
        if (c == '\'' || c == '"' || c == '[') {
            const char close = c == '[' ? ']' : c;
            const std::size_t end = m_s.find(close, m_pos + 1);
            if (end == std::string::npos)
                return fail("unterminated text");
            Node n;
            n.op = Op::litText;
            n.type = Type::character;
            n.text = m_s.substr(m_pos + 1, end - m_pos - 1);
            n.width = static_cast<int>(n.text.size());
            m_pos = end + 1;
            return add(std::move(n));
        }
        if (c == '(') {
            ++m_pos;
            const int inner = parseOr();
            if (inner < 0)
                return -1;
            if (!accept(')'))
                return fail("missing )");
            return inner;
        }
        if (acceptDotted(".T.") || acceptDotted(".F.")) {
            Node n = made(Op::litLogical, Type::logical, 1);
            n.logical = upperAscii(m_s[m_pos - 2]) == 'T';
            return add(std::move(n));
        }
        if ((c >= '0' && c <= '9') || c == '.') {
            const char* begin = m_s.c_str() + m_pos;
            char* end = nullptr;
            const double v = std::strtod(begin, &end);
            if (end == begin)
                return fail("bad number");
            m_pos += static_cast<std::size_t>(end - begin);
            Node n = made(Op::litNumber, Type::numeric, 8);
            n.number = v;
            return add(std::move(n));
        }
        if (!(std::isalpha(static_cast<unsigned char>(c)) || c == '_'))
            return fail("unexpected character");
        std::size_t end = m_pos;
        while (end < m_s.size() && (std::isalnum(static_cast<unsigned char>(m_s[end])) || m_s[end] == '_'))
            ++end;
        std::string name = upperText(m_s.substr(m_pos, end - m_pos));
        m_pos = end;
        // An alias prefix (ALIAS->FIELD) names this table.
        skipSpace();
        if (m_s.compare(m_pos, 2, "->") == 0) {
            m_pos += 2;
            skipSpace();
            std::size_t e2 = m_pos;
            while (e2 < m_s.size() && (std::isalnum(static_cast<unsigned char>(m_s[e2])) || m_s[e2] == '_'))
                ++e2;
            if (e2 == m_pos)
                return fail("missing field name after ->");
            name = upperText(m_s.substr(m_pos, e2 - m_pos));
            m_pos = e2;
            return fieldNode(name);
        }
        if (accept('('))
            return function(name);
        return fieldNode(name);
    }

    int fieldNode(const std::string& name)
    {
        for (const FieldDesc& f : m_fields) {
            if (f.name != name)
                continue;
            Node n;
            n.op = Op::field;
            n.offset = f.offset;
            n.len = f.len;
            n.fieldType = f.type;
            switch (f.type) {
            case 'C':
                n.type = Type::character;
                n.width = f.len;
                break;
            case 'N':
            case 'F':
                n.type = Type::numeric;
                n.width = 8;
                break;
            case 'D':
                n.type = Type::date;
                n.width = 8;
                break;
            case 'L':
                n.type = Type::logical;
                n.width = 1;
                break;
            default:
                return typeError("field " + name + " cannot be used in an expression");
            }
            return add(std::move(n));
        }
        if (!m_err)
            m_err = Error::make(e4fieldExpr, 303, "Unknown field " + name + " in expression: " + m_s);
        return -1;
    }

    // Reads ", <number literal>" for STR, SUBSTR and LEFT.
    bool constantArg(double& v)
    {
        if (!accept(','))
            return false;
        skipSpace();
        const char* begin = m_s.c_str() + m_pos;
        char* end = nullptr;
        v = std::strtod(begin, &end);
        if (end == begin)
            return false;
        m_pos += static_cast<std::size_t>(end - begin);
        return true;
    }

    // A constant argument as an int, refused unless within lo to hi (a
    // damaged index can hold 1e10, inf or nan here).
    static bool intInRange(double v, int lo, int hi, int& out)
    {
        if (!(v >= static_cast<double>(lo) && v <= static_cast<double>(hi)))
            return false;
        out = static_cast<int>(v);
        return true;
    }

    int function(const std::string& name)
    {
        Node n;
        if (name == "RECNO" || name == "DELETED") {
            if (!accept(')'))
                return fail("missing )");
            n.op = name == "RECNO" ? Op::recno : Op::deleted;
            n.type = name == "RECNO" ? Type::numeric : Type::logical;
            n.width = name == "RECNO" ? 8 : 1;
            return add(std::move(n));
        }
        const int a = parseOr();
        if (a < 0)
            return -1;
        n.a = a;
        const Type ta = node(a).type;
        const int wa = node(a).width;
        if (name == "UPPER" || name == "TRIM" || name == "RTRIM" || name == "LTRIM" || name == "ALLTRIM") {
            if (ta != Type::character)
                return typeError(name + " needs a text");
            n.op = name == "UPPER"  ? Op::upper
                : name == "LTRIM"   ? Op::ltrim
                : name == "ALLTRIM" ? Op::alltrim
                                    : Op::rtrim;
            n.type = Type::character;
            n.width = wa;
        } else if (name == "FOLD") {
            if (ta != Type::character)
                return typeError("FOLD needs a text");
            n.op = Op::fold;
            n.type = Type::character;
            n.len = wa;
            n.width = 2 * wa;
        } else if (name == "DTOS") {
            if (ta != Type::date)
                return typeError("DTOS needs a date");
            n.op = Op::dtos;
            n.type = Type::character;
            n.width = 8;
        } else if (name == "STR") {
            if (ta != Type::numeric)
                return typeError("STR needs a number");
            n.op = Op::str;
            n.type = Type::character;
            n.len = 10;
            n.dec = 0;
            double v = 0;
            skipSpace();
            if (m_pos < m_s.size() && m_s[m_pos] == ',') {
                if (!constantArg(v))
                    return fail("bad STR length");
                if (!intInRange(v, 1, 255, n.len))
                    return typeError("STR length or decimals out of range");
                skipSpace();
                if (m_pos < m_s.size() && m_s[m_pos] == ',') {
                    if (!constantArg(v))
                        return fail("bad STR decimals");
                    if (!intInRange(v, 0, 15, n.dec))
                        return typeError("STR length or decimals out of range");
                }
            }
            n.width = n.len;
        } else if (name == "SUBSTR" || name == "LEFT") {
            if (ta != Type::character)
                return typeError(name + " needs a text");
            double v = 0;
            n.op = name == "LEFT" ? Op::left : Op::substr;
            n.dec = 1;
            if (!constantArg(v))
                return fail("bad " + name + " argument");
            if (n.op == Op::substr) {
                if (!intInRange(v, 1, 65535, n.dec))
                    return typeError(name + " arguments out of range");
                n.len = wa - n.dec + 1;
                skipSpace();
                if (m_pos < m_s.size() && m_s[m_pos] == ',') {
                    if (!constantArg(v))
                        return fail("bad SUBSTR length");
                    if (!intInRange(v, 0, 65535, n.len))
                        return typeError(name + " arguments out of range");
                }
            } else if (!intInRange(v, 0, 65535, n.len)) {
                return typeError(name + " arguments out of range");
            }
            if (n.dec < 1 || n.len < 0 || n.len > 65535)
                return typeError(name + " arguments out of range");
            // A part cannot be longer than what its text holds from the start
            // on, so the key width is what the evaluation really gives.
            n.len = std::min(n.len, std::max(0, wa - n.dec + 1));
            n.type = Type::character;
            n.width = n.len;
        } else {
            return typeError("unknown function " + name);
        }
        if (!accept(')'))
            return fail("missing )");
        return add(std::move(n));
    }

    Expr& m_e;
    const std::string& m_s;
    const std::vector<FieldDesc>& m_fields;
    static constexpr int maxDepth = 200;
    std::size_t m_pos = 0;
    int m_depth = 0;
    Error m_err;
};

Error Expr::compile(const std::string& text, const std::vector<FieldDesc>& fields, std::unique_ptr<Expr>& out)
{
    out.reset();
    std::unique_ptr<Expr> e(new Expr());
    e->m_text = text;
    Parser p(*e, text, fields);
    if (Error err = p.run())
        return err;
    out = std::move(e);
    return {};
}

} // namespace xbase
