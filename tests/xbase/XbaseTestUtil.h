#pragma once
// Shared helpers of the engine tests: an error log installed as the context's
// handler, the fixture's manifest, and the independent readers.

#include "platform/xbase/Xbase.h"

#include <map>
#include <string>
#include <vector>

namespace xbtest {

// Collects every error the context reports.
struct ErrorLog {
    struct Entry {
        int code;
        long location;
        std::string text;
    };
    std::vector<Entry> entries;

    void attach(Code4& c4)
    {
        c4.errorHandler = [this](int code, long loc, const std::string& text) {
            entries.push_back({ code, loc, text });
        };
    }
    bool empty() const { return entries.empty(); }
    int firstCode() const { return entries.empty() ? 0 : entries.front().code; }
    std::string describe() const;
};

// The fixture's MANIFEST.txt: records with their values and each tag's order.
struct ManifestRecord {
    long recNo = 0;
    bool deleted = false;
    std::vector<std::pair<std::string, std::string>> values; // memos unescaped
};

struct ManifestTag {
    std::string name;
    std::string expression;
    std::string filter;
    int keyLen = 0;
    std::vector<long> order;
};

struct ManifestTable {
    std::string name;
    long records = 0;
    std::vector<ManifestRecord> rows;
    std::vector<ManifestTag> tags;
};

std::map<std::string, ManifestTable> readManifest(const std::string& path);

// Canonical dump of a table in the form of dbf_dump.py (live records first
// when liveFirst is set, as dbfread keeps them apart).
std::string engineDump(DATA4* d, bool liveFirst);
// The same dump made by an independent reader ("dbfread" or "dbf").
std::string readerDump(const std::string& reader, const std::string& dbfPath, int* status = nullptr);
// Record numbers of a character tag in order, as Perl's XBase::Index reads them.
std::vector<long> perlTagOrder(const std::string& cdxPath, const std::string& tag, int* status = nullptr);
// Record numbers of a tag walked by the engine from top to bottom.
std::vector<long> engineTagOrder(DATA4* d, const std::string& tag);
// The same walked from bottom to top and reversed.
std::vector<long> engineTagOrderBackward(DATA4* d, const std::string& tag);

// What the independent structural checker (cdx_check.py) made of an index
// file: its exit status (0: no fault), its output, and per tag the key count,
// the number of levels and the record numbers in key order, and the pages
// on the free list.
struct CdxCheck {
    int status = -1;
    std::string output;
    std::map<std::string, long> keys;
    std::map<std::string, int> depth;
    std::map<std::string, std::vector<long>> order;
    long freePages = -1;
};
// Pages neither in use nor free count as faults; extra: further options.
CdxCheck checkCdx(const std::string& cdxPath, const std::vector<std::string>& extra = {});

std::string rtrim(const std::string& s);
std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);

} // namespace xbtest
