#include "platform/xbase/Expr.h"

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

namespace {

// Drops the blanks at the end of out, back to from at the most.
void dropTrailingBlanks(std::string& out, std::size_t from)
{
    std::size_t end = out.size();
    while (end > from && out[end - 1] == ' ')
        --end;
    out.resize(end);
}

} // namespace

Expr::Expr() = default;
Expr::~Expr() = default;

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
        dropTrailingBlanks(out, from);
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
        if (n.op == Op::alltrim)
            dropTrailingBlanks(out, from);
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
