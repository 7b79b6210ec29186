#pragma once
// What a context holds behind its options: the open tables and the one
// place where errors are reported.

#include "platform/xbase/Table.h"
#include "platform/xbase/Xbase.h"

#include <memory>
#include <string>
#include <vector>

struct Code4::Impl {
    explicit Impl(Code4& c4)
        : owner(c4)
    {
    }

    Code4& owner;
    std::vector<std::unique_ptr<xbase::Table>> tables;

    // Sets errorCode and calls the handler (standard error when none).
    void report(int code, long location, const std::string& text) const;
    // True when a table of that data file is open in this context.
    bool isOpen(const std::string& dbfPath) const;
    xbase::Table* add(std::unique_ptr<xbase::Table> t);
    int remove(xbase::Table* t);
    int closeAll();
};
