#include "platform/xbase/NameRules.h"

#include <algorithm>
#include <cctype>

namespace xbase {

std::string NameRules::upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

bool NameRules::valid(const std::string& name, std::size_t maxLen)
{
    if (name.empty() || name.size() > maxLen)
        return false;
    if (!(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_'))
        return false;
    return std::all_of(name.begin(), name.end(),
        [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

} // namespace xbase
