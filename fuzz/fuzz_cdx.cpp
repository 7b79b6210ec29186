// The CDX reader: a sound table whose production index is the input.
// Every tag is walked both ways, sought and changed through an append.

#include "FuzzSupport.h"

#include "platform/xbase/Xbase.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

Code4& Context()
{
    static Code4 c4;
    static const bool ready = [] {
        code4init(c4);
        c4.errorHandler = [](int, long, const std::string&) {};
        return true;
    }();
    (void)ready;
    return c4;
}

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Table P of the reunion file another engine wrote; the input is its index.
    static const std::string dbf = Slurp(KF_FUZZ_FIXTURE_DIR "/foxpro/SMITHP.dbf");
    static const std::string fpt = Slurp(KF_FUZZ_FIXTURE_DIR "/foxpro/SMITHP.fpt");
    if (dbf.empty())
        std::abort();
    kffuzz::ClearFolder();
    kffuzz::WriteFile("T.DBF", reinterpret_cast<const std::uint8_t*>(dbf.data()), dbf.size());
    kffuzz::WriteFile("T.FPT", reinterpret_cast<const std::uint8_t*>(fpt.data()), fpt.size());
    kffuzz::WriteFile("T.CDX", data, size);
    DATA4* d = d4open(Context(), kffuzz::Folder() + "T");
    if (!d)
        return 0;
    for (int j = 1; j <= d4numTags(d); ++j) {
        TAG4* t = d4tagJ(d, j);
        d4tagSelect(d, t);
        (void)t4expr(t);
        (void)t4filter(t);
        int steps = 0;
        for (int rc = d4top(d); rc == r4success && steps < 500; rc = d4skip(d, 1), ++steps)
            (void)t4key(t);
        steps = 0;
        for (int rc = d4bottom(d); rc == r4success && steps < 500; rc = d4skip(d, -1), ++steps)
            (void)d4position(d);
        d4seek(d, "SMITH");
        d4seek(d, "         3");
        d4seekDouble(d, 3.0);
        d4positionSet(d, 0.5);
    }
    d4appendStart(d, 0);
    d4blank(d);
    f4assignLong(d4field(d, "PERSON_ID"), 99);
    f4assign(d4field(d, "SURNAME"), "Added");
    d4append(d);
    d4close(d);
    return 0;
}
