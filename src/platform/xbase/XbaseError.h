#pragma once
// The first failure of an engine operation: its code (one of the e4 codes of
// Xbase.h), a location number that tells the call sites apart, and a text.

#include <string>

namespace xbase {

struct Error {
    int code = 0;
    long location = 0;
    std::string text;

    bool failed() const { return code != 0; }
    explicit operator bool() const { return failed(); }

    static Error make(int c, long loc, std::string t) { return Error { c, loc, std::move(t) }; }
};

} // namespace xbase
