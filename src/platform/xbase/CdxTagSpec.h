#pragma once
// The description of one index tag of a compound index file.

#include <string>

namespace xbase {

struct CdxTagSpec {
    std::string name; // up to 10 characters, stored upper case
    std::string expression; // key expression text
    std::string filter; // filter expression text; empty for none
    int keyLen = 0; // bytes per key, 1 to CdxTagSpec::maxKeyLen
    char keyType = 'C'; // 'C' character, 'N' numeric, 'D' date (8-byte keys)
    bool unique = false;
    bool descending = false;

    static constexpr int maxNameLen = 10;
    static constexpr int maxKeyLen = 240;
};

} // namespace xbase
