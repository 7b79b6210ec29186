#pragma once
// The compiled form of an index expression, shared by its parser and its
// evaluation: the node operations and the node itself.

#include "platform/xbase/Expr.h"

#include <string>

namespace xbase {

namespace exprdetail {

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

inline char upperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string upperText(std::string s)
{
    for (char& c : s)
        c = upperAscii(c);
    return s;
}

} // namespace exprdetail

struct Expr::Node {
    exprdetail::Op op = exprdetail::Op::litText;
    Type type = Type::character;
    int width = 0;
    int a = -1;
    int b = -1;
    int offset = 0; // field: offset in the record
    int len = 0; // field length; STR length; SUBSTR/LEFT length
    int dec = 0; // STR decimals; SUBSTR start (1-based)
    char fieldType = 'C';
    exprdetail::Cmp cmp = exprdetail::Cmp::eq;
    std::string text;
    double number = 0;
    bool logical = false;
};

} // namespace xbase
