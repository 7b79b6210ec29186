// The DBF and FPT reader: the input is a DBF file and, after the first
// occurrence of the separator "\n--FPT--\n", its memo file.  Every record,
// field and memo is read, a record is changed and the table closed.

#include "FuzzSupport.h"

#include "platform/xbase/Xbase.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Code4 c4;
    static const bool ready = [] {
        code4init(c4);
        c4.errorHandler = [](int, long, const std::string&) {};
        c4.autoOpen = false;
        return true;
    }();
    (void)ready;
    kffuzz::ClearFolder();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    constexpr std::string_view separator = "\n--FPT--\n";
    const std::size_t cut = input.find(separator);
    const std::string_view dbf = input.substr(0, cut);
    kffuzz::WriteFile("T.DBF", reinterpret_cast<const std::uint8_t*>(dbf.data()), dbf.size());
    if (cut != std::string_view::npos) {
        const std::string_view fpt = input.substr(cut + separator.size());
        kffuzz::WriteFile("T.FPT", reinterpret_cast<const std::uint8_t*>(fpt.data()), fpt.size());
    }
    DATA4* d = d4open(c4, kffuzz::Folder() + "T");
    if (!d)
        return 0;
    const int fields = d4numFields(d);
    const long count = d4recCount(d);
    for (long r = 1; r <= count && r <= 200; ++r) {
        if (d4go(d, r) != r4success)
            break;
        (void)d4deleted(d);
        for (int j = 1; j <= fields; ++j) {
            FIELD4* f = d4fieldJ(d, j);
            (void)f4str(f);
            (void)f4double(f);
            (void)f4long(f);
            (void)f4true(f);
            if (f4type(f) == 'M' || f4type(f) == 'G')
                (void)f4memoStr(f);
        }
    }
    // A change written back: a memo and the first field of record 1.
    if (count > 0 && d4go(d, 1) == r4success && fields > 0) {
        FIELD4* f = d4fieldJ(d, 1);
        if (f4type(f) == 'M')
            f4memoAssign(f, "changed memo");
        else
            f4assign(f, "1");
    }
    d4close(d);
    return 0;
}
