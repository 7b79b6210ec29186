#pragma once
// Field and tag lists of the six reunion tables, as used to create a table
// and to rebuild its production index.

#include "platform/xbase/Xbase.h"

#include <string_view>
#include <vector>

// The six table letters in creation order.
inline constexpr std::string_view kCreateOrder = "RPFAMT";
// The order in which delete, rename, copy and backup walk the tables.
inline constexpr std::string_view kFileOrder = "RMPFAT";
// The three files of every table, in the case new files get.
inline constexpr std::string_view kTableExtensions[] = { "DBF", "CDX", "FPT" };

// Fields of table letter (R, P, F, A, M or T); empty for any other letter.
const std::vector<FIELD4INFO>& TableFields(char letter);
// Index tags of table letter (every tag filtered with .NOT. DELETED()).
const std::vector<TAG4INFO>& TableTags(char letter);
