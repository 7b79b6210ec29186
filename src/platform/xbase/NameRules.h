#pragma once
// Rules for the names of fields and tags: letters, digits and '_', starting
// with a letter or '_'; compared in upper case (a to z only).

#include <cstddef>
#include <string>

namespace xbase {

class NameRules {
public:
    static std::string upper(std::string s);
    static bool valid(const std::string& name, std::size_t maxLen);
};

} // namespace xbase
