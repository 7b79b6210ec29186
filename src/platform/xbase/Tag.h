#pragma once
// One index tag of an open table (TAG4): the tag of the compound index file
// with its compiled key expression and filter.

#include "platform/xbase/CdxTag.h"
#include "platform/xbase/Expr.h"

#include <memory>
#include <string>

namespace xbase {

class Table;

class Tag {
public:
    Tag(Table& table, CdxTag& cdx, std::unique_ptr<Expr> key, std::unique_ptr<Expr> filter)
        : m_table(table)
        , m_cdx(&cdx)
        , m_key(std::move(key))
        , m_filter(std::move(filter))
    {
    }
    Tag(const Tag&) = delete;
    Tag& operator=(const Tag&) = delete;

    Table& table() const { return m_table; }
    CdxTag& cdx() const { return *m_cdx; }
    void rebind(CdxTag& cdx) { m_cdx = &cdx; }
    const Expr& keyExpr() const { return *m_key; }
    const Expr* filterExpr() const { return m_filter.get(); }
    const std::string& name() const { return m_cdx->name(); }
    int keyLen() const { return m_cdx->keyLen(); }

    // 'C', 'N' or 'D' after the key expression's type.
    static char keyTypeOf(const Expr& e);
    // The key of a record, exactly keyLen() bytes.
    void makeKey(const Expr::Context& ctx, std::string& out) const
    {
        buildKey(*m_key, m_cdx->keyType(), keyLen(), ctx, out);
    }
    // The key of a record for any key expression, type and length.
    static void buildKey(
        const Expr& expr, char keyType, int keyLen, const Expr::Context& ctx, std::string& out);
    // True when the record belongs in the tag (no filter, or the filter holds).
    bool accepts(const Expr::Context& ctx) const { return !m_filter || m_filter->evalLogical(ctx); }
    // The key form of a seek text: cut to the key length for character tags
    // (for a FOLD tag: the primary bytes of the text, Fold.h), read as a
    // number (or a date) for the others.
    std::string seekKey(const std::string& text) const;
    std::string seekKey(double value) const;

private:
    Table& m_table;
    CdxTag* m_cdx;
    std::unique_ptr<Expr> m_key;
    std::unique_ptr<Expr> m_filter;
};

} // namespace xbase
