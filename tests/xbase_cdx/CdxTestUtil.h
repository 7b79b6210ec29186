#pragma once
// Helpers of the compound index tests: walking tags, a model of a tag's
// entries and reading files with an independent reader.

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/xbase/CdxIndex.h"

namespace cdxtest {

using Entry = std::pair<std::string, std::uint32_t>;
using Model = std::set<Entry>;

// Every entry of the tag from the top (or, backwards, from the bottom).
std::vector<Entry> walk(xbase::CdxTag& tag, bool backwards = false);
std::vector<std::uint32_t> recNos(const std::vector<Entry>& entries);

// Record numbers of a character tag in the order Perl's XBase::Index reads
// them; status receives the reader's exit status.
std::vector<std::uint32_t> perlOrder(const std::string& file, const std::string& tag, int* status);

// A tag's record numbers in key order as the independent structural checker
// (tests/xbase/cdx_check.py) reads them; status receives its exit status (0:
// no fault in any page of the file), output what it printed. binaryTags: the
// tags whose keys are binary (padded with NULs).
std::vector<std::uint32_t> checkedOrder(const std::string& file, const std::string& tag, int* status,
    std::string* output, const std::string& binaryTags = {});

// Reads and writes whole files (for damaging copies).
std::string slurp(const std::string& path);
void spit(const std::string& path, const std::string& bytes);

std::uint32_t get32(const std::string& bytes, std::size_t at);
void put32(std::string& bytes, std::size_t at, std::uint32_t v);
void putBig32(std::string& bytes, std::size_t at, std::uint32_t v);

} // namespace cdxtest
