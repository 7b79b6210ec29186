#include "platform/xbase/Tag.h"

#include "platform/xbase/CdxKey.h"

#include <cstdio>
#include <cstdlib>

namespace xbase {

char Tag::keyTypeOf(const Expr& e)
{
    switch (e.type()) {
    case Expr::Type::numeric:
        return 'N';
    case Expr::Type::date:
        return 'D';
    default:
        return 'C';
    }
}

void Tag::makeKey(const Expr::Context& ctx, std::string& out) const
{
    out.clear();
    const auto len = static_cast<std::size_t>(keyLen());
    switch (m_cdx->keyType()) {
    case 'N':
        out = CdxKey::fromDouble(m_key->evalNumber(ctx));
        break;
    case 'D': {
        std::string text;
        m_key->evalText(ctx, text);
        out = CdxKey::fromDtos(text);
        break;
    }
    default:
        m_key->evalText(ctx, out);
        break;
    }
    out.resize(len, m_cdx->keyType() == 'C' ? ' ' : '\0');
}

std::string Tag::seekKey(const std::string& text) const
{
    switch (m_cdx->keyType()) {
    case 'N':
        return CdxKey::fromDouble(Expr::parseNumber(text.data(), static_cast<int>(text.size())));
    case 'D':
        return CdxKey::fromDtos(text);
    default:
        return text.size() > static_cast<std::size_t>(keyLen()) ? text.substr(0, static_cast<std::size_t>(keyLen()))
                                                                 : text;
    }
}

std::string Tag::seekKey(double value) const
{
    if (m_cdx->keyType() == 'N')
        return CdxKey::fromDouble(value);
    if (m_cdx->keyType() == 'D')
        return CdxKey::fromDouble(value);  // a Julian day number
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    return seekKey(std::string(buf));
}

} // namespace xbase
