/*
 * Compiles the key and filter expressions of index tags into three parallel vectors, where entry i
 * of each describes the same tag. New tags get their key type and length from the compiled key,
 * while tags of an existing index keep their stored length, which is only checked against the key
 * type. Both paths share one filter check and stop at the first error, so after a failure the
 * output may hold just the tags before it.
 */
#include "platform/xbase/TagCompiler.h"

#include "platform/xbase/CdxKey.h"
#include "platform/xbase/NameRules.h"
#include "platform/xbase/Tag.h"

#include <set>

namespace xbase {

Error TagCompiler::compileFilter(const std::string& tagName, const std::string& text,
    const std::vector<FieldDesc>& fields, std::unique_ptr<Expr>& out)
{
    // An empty filter succeeds with out left null, which is how callers see that a tag has no
    // filter.
    out.reset();
    if (text.empty())
        return {};
    if (Error err = Expr::compile(text, fields, out))
        return err;
    if (out->type() != Expr::Type::logical) {
        out.reset();
        return Error::make(e4expr, 414, "The filter of tag " + tagName + " is not a logical expression");
    }
    return {};
}

Error TagCompiler::compile(
    const std::vector<TAG4INFO>& tags, const std::vector<FieldDesc>& fields, CompiledTags& out)
{
    out = CompiledTags {};
    std::set<std::string> names;
    for (const TAG4INFO& ti : tags) {
        const std::string name = NameRules::upper(ti.name);
        // Names are compared in upper case, so "Name" and "NAME" count as a repeat; the length and
        // form are tested before the name enters the set.
        if (!NameRules::valid(name, static_cast<std::size_t>(CdxTagSpec::maxNameLen))
            || !names.insert(name).second)
            return Error::make(e4tagName, 413, "Bad or repeated tag name: " + ti.name);
        std::unique_ptr<Expr> key;
        std::unique_ptr<Expr> filter;
        if (Error err = Expr::compile(ti.expression, fields, key))
            return err;
        if (Error err = compileFilter(ti.name, ti.filter, fields, filter))
            return err;
        CdxTagSpec s;
        s.name = name;
        s.expression = ti.expression;
        s.filter = ti.filter;
        s.keyType = Tag::keyTypeOf(*key);
        // Only character keys vary in width; all other key types share one fixed length.
        s.keyLen = s.keyType == 'C' ? key->width() : CdxKey::numericKeyLen;
        s.unique = ti.unique != 0;
        s.descending = ti.descending != 0;
        if (s.keyLen < 1 || s.keyLen > CdxTagSpec::maxKeyLen)
            return Error::make(
                e4tagInfo, 415, "The key of tag " + ti.name + " is empty or longer than 240 bytes");
        out.specs.push_back(std::move(s));
        out.keys.push_back(std::move(key));
        out.filters.push_back(std::move(filter));
    }
    return {};
}

Error TagCompiler::recompile(
    const std::vector<CdxTagSpec>& specs, const std::vector<FieldDesc>& fields, CompiledTags& out)
{
    out = CompiledTags {};
    for (const CdxTagSpec& spec : specs) {
        std::unique_ptr<Expr> key;
        std::unique_ptr<Expr> filter;
        if (Error err = Expr::compile(spec.expression, fields, key)) {
            err.text = "Tag " + spec.name + ": " + err.text;
            return err;
        }
        if (Error err = compileFilter(spec.name, spec.filter, fields, filter)) {
            err.text = "Tag " + spec.name + ": " + err.text;
            return err;
        }
        // The copy keeps the stored length, and a character key's length is accepted even where it
        // differs from the expression's width.
        CdxTagSpec s = spec;
        s.keyType = Tag::keyTypeOf(*key);
        if (s.keyType != 'C' && s.keyLen != CdxKey::numericKeyLen)
            return Error::make(e4index, 407, "Tag " + spec.name + ": key length does not fit its expression");
        out.specs.push_back(std::move(s));
        out.keys.push_back(std::move(key));
        out.filters.push_back(std::move(filter));
    }
    return {};
}

} // namespace xbase
