// The tag expression compiler: the input is an expression, compiled against
// fixed fields and evaluated on a fixed record.

#include "platform/xbase/Expr.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::vector<xbase::FieldDesc> fields = [] {
        std::vector<xbase::FieldDesc> f
            = { { "NAME", 'C', 10, 0, 0 }, { "N", 'N', 10, 0, 0 }, { "AMT", 'N', 9, 2, 0 },
                  { "D", 'D', 8, 0, 0 }, { "L", 'L', 1, 0, 0 }, { "NOTE", 'M', 10, 0, 0 } };
        int offset = 1;
        for (auto& d : f) {
            d.offset = offset;
            offset += d.len;
        }
        return f;
    }();
    static const std::string record
        = std::string(" ") + "M\xfcller   x" + "        42" + "     3.14" + "20270704" + "T" + "         1";
    if (size > 4096)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<xbase::Expr> e;
    if (xbase::Expr::compile(text, fields, e).failed() || !e)
        return 0;
    const xbase::Expr::Context ctx { record.data(), 7 };
    std::string out;
    switch (e->type()) {
    case xbase::Expr::Type::character:
        e->evalText(ctx, out);
        // A key is never wider than its width; trimmed texts are shorter
        // and padded again when the key is built.
        if (out.size() > static_cast<std::size_t>(e->width()))
            __builtin_trap();
        break;
    case xbase::Expr::Type::numeric:
        (void)e->evalNumber(ctx);
        break;
    case xbase::Expr::Type::date:
        (void)e->evalJulian(ctx);
        e->evalText(ctx, out);
        break;
    case xbase::Expr::Type::logical:
        (void)e->evalLogical(ctx);
        break;
    }
    return 0;
}
