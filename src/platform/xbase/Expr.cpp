#include "platform/xbase/Expr.h"

#include "platform/xbase/Fold.h"
#include "platform/xbase/Xbase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace xbase {

namespace {

enum class Op {
    field,
    litText,
    litNumber,
    litLogical,
    concat,
    add,
    sub,
    neg,
    upper,
    fold,
    rtrim,
    ltrim,
    alltrim,
    str,
    dtos,
    substr,
    left,
    recno,
    deleted,
    lnot,
    land,
    lor,
    compare
};

enum class Cmp { eq, ne, lt, le, gt, ge };

char upperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string upperText(std::string s)
{
    for (char& c : s)
        c = upperAscii(c);
    return s;
}

} // namespace

struct Expr::Node {
    Op op = Op::litText;
    Type type = Type::character;
    int width = 0;
    int a = -1;
    int b = -1;
    int offset = 0; // field: offset in the record
    int len = 0; // field length; STR length; SUBSTR/LEFT length
    int dec = 0; // STR decimals; SUBSTR start (1-based)
    char fieldType = 'C';
    Cmp cmp = Cmp::eq;
    std::string text;
    double number = 0;
    bool logical = false;
};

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
        Node n;
        n.op = op;
        n.type = Type::logical;
        n.width = 1;
        n.a = a;
        n.b = b;
        return add(std::move(n));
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
            Node n;
            n.op = Op::lnot;
            n.type = Type::logical;
            n.width = 1;
            n.a = a;
            return add(std::move(n));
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
        Node n;
        n.op = Op::compare;
        n.type = Type::logical;
        n.width = 1;
        n.cmp = cmp;
        n.a = left;
        n.b = right;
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
            Node n;
            n.op = Op::neg;
            n.type = Type::numeric;
            n.width = 8;
            n.a = a;
            return add(std::move(n));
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
            Node n;
            n.op = Op::litLogical;
            n.type = Type::logical;
            n.width = 1;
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
            Node n;
            n.op = Op::litNumber;
            n.type = Type::numeric;
            n.width = 8;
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

Expr::Expr() = default;
Expr::~Expr() = default;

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

Expr::Type Expr::type() const
{
    return m_nodes[static_cast<std::size_t>(m_root)].type;
}

int Expr::width() const
{
    return m_nodes[static_cast<std::size_t>(m_root)].width;
}

int Expr::foldedWidth() const
{
    const Node& n = m_nodes[static_cast<std::size_t>(m_root)];
    return n.op == Op::fold ? n.len : 0;
}

double Expr::parseNumber(const char* text, int len)
{
    // Plain integers (the common case: identifiers, amounts) without strtod.
    int i = 0;
    while (i < len && text[i] == ' ')
        ++i;
    int end = len;
    while (end > i && text[end - 1] == ' ')
        --end;
    if (i == end)
        return 0.0;
    bool negative = false;
    int k = i;
    if (text[k] == '-' || text[k] == '+') {
        negative = text[k] == '-';
        ++k;
    }
    if (k < end && end - k <= 15) {
        long long v = 0;
        bool plain = true;
        for (int j = k; j < end && plain; ++j) {
            if (text[j] >= '0' && text[j] <= '9')
                v = v * 10 + (text[j] - '0');
            else
                plain = false;
        }
        if (plain)
            return static_cast<double>(negative ? -v : v);
    }
    char buf[64];
    int n = 0;
    for (int j = i; j < end && n < 63; ++j)
        if (text[j] != ' ')
            buf[n++] = text[j];
    buf[n] = 0;
    return std::strtod(buf, nullptr);
}

void Expr::formatNumber(double value, int len, int dec, std::string& out)
{
    // Round half away from zero at the last decimal, as dBASE does.
    static constexpr double powers[]
        = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15 };
    const double scale = dec >= 0 && dec <= 15 ? powers[dec] : std::pow(10.0, dec);
    const double scaled = std::round(value * scale);
    char buf[400];
    int n = 0;
    if (std::fabs(scaled) < 1e15 && dec <= 15) {
        // Exact in integer arithmetic: format the digits by hand.
        auto v = static_cast<long long>(scaled);
        const bool negative = v < 0;
        if (negative)
            v = -v;
        char digits[40];
        int d = 0;
        do {
            digits[d++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v > 0 || d <= dec);
        char* p = buf;
        if (negative)
            *p++ = '-';
        for (int j = d - 1; j >= 0; --j) {
            *p++ = digits[j];
            if (j == dec && dec > 0)
                *p++ = '.';
        }
        n = static_cast<int>(p - buf);
    } else {
        double rounded = scaled / scale;
        if (rounded == 0.0)
            rounded = 0.0; // no "-0"
        n = std::snprintf(buf, sizeof buf, "%.*f", dec, rounded);
    }
    if (n < 0 || n > len) {
        out.append(static_cast<std::size_t>(len), '*');
        return;
    }
    out.append(static_cast<std::size_t>(len - n), ' ');
    out.append(buf, static_cast<std::size_t>(n));
}

double Expr::julianDay(const char* s)
{
    int v[8];
    for (int i = 0; i < 8; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return 0.0;
        v[i] = s[i] - '0';
    }
    const long y = v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3];
    const long m = v[4] * 10 + v[5];
    const long d = v[6] * 10 + v[7];
    const long a = (14 - m) / 12;
    const long y2 = y + 4800 - a;
    const long m2 = m + 12 * a - 3;
    return static_cast<double>(d + (153 * m2 + 2) / 5 + 365 * y2 + y2 / 4 - y2 / 100 + y2 / 400 - 32045);
}

void Expr::evalText(const Context& ctx, std::string& out) const
{
    evalTextNode(m_root, ctx, out);
}

double Expr::evalNumber(const Context& ctx) const
{
    return evalNumberNode(m_root, ctx);
}

bool Expr::evalLogical(const Context& ctx) const
{
    return evalLogicalNode(m_root, ctx);
}

double Expr::evalJulian(const Context& ctx) const
{
    return evalJulianNode(m_root, ctx);
}

void Expr::evalTextNode(int i, const Context& ctx, std::string& out) const
{
    const Node& n = m_nodes[static_cast<std::size_t>(i)];
    switch (n.op) {
    case Op::field:
        if (n.type == Type::logical) {
            out.push_back(evalLogicalNode(i, ctx) ? 'T' : 'F');
        } else if (n.type == Type::numeric) {
            out.append(ctx.record + n.offset, static_cast<std::size_t>(n.len));
        } else {
            out.append(ctx.record + n.offset, static_cast<std::size_t>(n.len));
        }
        return;
    case Op::litText:
        out += n.text;
        return;
    case Op::concat:
        evalTextNode(n.a, ctx, out);
        evalTextNode(n.b, ctx, out);
        return;
    case Op::upper: {
        const std::size_t from = out.size();
        evalTextNode(n.a, ctx, out);
        for (std::size_t k = from; k < out.size(); ++k)
            out[k] = upperAscii(out[k]);
        return;
    }
    case Op::fold: {
        // The text at its full width (a trimmed argument is padded again),
        // then its primary bytes before the bytes themselves.
        std::string text;
        evalTextNode(n.a, ctx, text);
        text.resize(static_cast<std::size_t>(n.len), ' ');
        appendFoldPrimary(text, out);
        out += text;
        return;
    }
    case Op::rtrim: {
        const Node& arg = m_nodes[static_cast<std::size_t>(n.a)];
        if (arg.op == Op::field) {
            // The usual TRIM(FIELD): copy only the part before the trailing
            // blanks, found eight bytes at a time.
            const char* p = ctx.record + arg.offset;
            std::size_t len = static_cast<std::size_t>(arg.len);
            while (len >= 8 && std::memcmp(p + len - 8, "        ", 8) == 0)
                len -= 8;
            while (len > 0 && p[len - 1] == ' ')
                --len;
            out.append(p, len);
            return;
        }
        const std::size_t from = out.size();
        evalTextNode(n.a, ctx, out);
        std::size_t end = out.size();
        while (end > from && out[end - 1] == ' ')
            --end;
        out.resize(end);
        return;
    }
    case Op::ltrim:
    case Op::alltrim: {
        const std::size_t from = out.size();
        evalTextNode(n.a, ctx, out);
        std::size_t first = from;
        while (first < out.size() && out[first] == ' ')
            ++first;
        out.erase(from, first - from);
        if (n.op == Op::alltrim) {
            std::size_t end = out.size();
            while (end > from && out[end - 1] == ' ')
                --end;
            out.resize(end);
        }
        return;
    }
    case Op::str:
        formatNumber(evalNumberNode(n.a, ctx), n.len, n.dec, out);
        return;
    case Op::dtos: {
        const Node& d = m_nodes[static_cast<std::size_t>(n.a)];
        if (d.op == Op::field)
            out.append(ctx.record + d.offset, 8);
        else
            out.append(8, ' ');
        return;
    }
    case Op::substr:
    case Op::left: {
        std::string tmp;
        evalTextNode(n.a, ctx, tmp);
        const auto start = static_cast<std::size_t>(n.dec - 1);
        if (start < tmp.size())
            out.append(tmp, start, static_cast<std::size_t>(n.len));
        return;
    }
    default:
        if (n.type == Type::logical)
            out.push_back(evalLogicalNode(i, ctx) ? 'T' : 'F');
        else if (n.type == Type::numeric)
            formatNumber(evalNumberNode(i, ctx), 10, 0, out);
        return;
    }
}

double Expr::evalNumberNode(int i, const Context& ctx) const
{
    const Node& n = m_nodes[static_cast<std::size_t>(i)];
    switch (n.op) {
    case Op::field:
        return parseNumber(ctx.record + n.offset, n.len);
    case Op::litNumber:
        return n.number;
    case Op::add:
        return evalNumberNode(n.a, ctx) + evalNumberNode(n.b, ctx);
    case Op::sub:
        return evalNumberNode(n.a, ctx) - evalNumberNode(n.b, ctx);
    case Op::neg:
        return -evalNumberNode(n.a, ctx);
    case Op::recno:
        return static_cast<double>(ctx.recNo);
    default:
        return 0.0;
    }
}

double Expr::evalJulianNode(int i, const Context& ctx) const
{
    const Node& n = m_nodes[static_cast<std::size_t>(i)];
    if (n.op == Op::field && n.type == Type::date)
        return julianDay(ctx.record + n.offset);
    return 0.0;
}

bool Expr::evalLogicalNode(int i, const Context& ctx) const
{
    const Node& n = m_nodes[static_cast<std::size_t>(i)];
    switch (n.op) {
    case Op::field: {
        const char c = ctx.record[n.offset];
        return c == 'T' || c == 't' || c == 'Y' || c == 'y';
    }
    case Op::litLogical:
        return n.logical;
    case Op::deleted:
        return ctx.record[0] == '*';
    case Op::lnot:
        return !evalLogicalNode(n.a, ctx);
    case Op::land:
        return evalLogicalNode(n.a, ctx) && evalLogicalNode(n.b, ctx);
    case Op::lor:
        return evalLogicalNode(n.a, ctx) || evalLogicalNode(n.b, ctx);
    case Op::compare: {
        int c = 0;
        const Type t = m_nodes[static_cast<std::size_t>(n.a)].type;
        if (t == Type::character) {
            std::string x;
            std::string y;
            evalTextNode(n.a, ctx, x);
            evalTextNode(n.b, ctx, y);
            // Text equality compares as far as the right side goes (dBASE's
            // inexact comparison).
            if (n.cmp == Cmp::eq || n.cmp == Cmp::ne) {
                const bool eq = x.compare(0, y.size(), y) == 0 && x.size() >= y.size();
                return n.cmp == Cmp::eq ? eq : !eq;
            }
            c = x.compare(y);
        } else if (t == Type::logical) {
            c = static_cast<int>(evalLogicalNode(n.a, ctx)) - static_cast<int>(evalLogicalNode(n.b, ctx));
        } else {
            const double x = t == Type::date ? evalJulianNode(n.a, ctx) : evalNumberNode(n.a, ctx);
            const double y = t == Type::date ? evalJulianNode(n.b, ctx) : evalNumberNode(n.b, ctx);
            c = x < y ? -1 : (x > y ? 1 : 0);
        }
        switch (n.cmp) {
        case Cmp::eq:
            return c == 0;
        case Cmp::ne:
            return c != 0;
        case Cmp::lt:
            return c < 0;
        case Cmp::le:
            return c <= 0;
        case Cmp::gt:
            return c > 0;
        case Cmp::ge:
            return c >= 0;
        }
        return false;
    }
    default:
        return false;
    }
}

} // namespace xbase
