#pragma once
// Turns tag descriptions into index tag specs with compiled key and filter
// expressions.  Names, expressions, filters and key lengths are all checked
// before any file is written; a character key is as wide as its expression.

#include "platform/xbase/CdxTagSpec.h"
#include "platform/xbase/DbfFile.h"
#include "platform/xbase/Expr.h"
#include "platform/xbase/Xbase.h"
#include "platform/xbase/XbaseError.h"

#include <memory>
#include <vector>

namespace xbase {

struct CompiledTags {
    std::vector<CdxTagSpec> specs;
    std::vector<std::unique_ptr<Expr>> keys;
    std::vector<std::unique_ptr<Expr>> filters; // nullptr: no filter
};

class TagCompiler {
public:
    // New tags: key lengths and types come from the expressions.
    static Error compile(
        const std::vector<TAG4INFO>& tags, const std::vector<FieldDesc>& fields, CompiledTags& out);
    // Tags of an existing index: the specs (and their stored key lengths) stay.
    static Error recompile(
        const std::vector<CdxTagSpec>& specs, const std::vector<FieldDesc>& fields, CompiledTags& out);

private:
    static Error compileFilter(const std::string& tagName, const std::string& text,
        const std::vector<FieldDesc>& fields, std::unique_ptr<Expr>& out);
};

} // namespace xbase
