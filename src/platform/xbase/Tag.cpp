/*
 * Turns records and seek values into index keys. The key type chosen from the expression decides
 * the encoding, and buildKey and seekKey must encode alike, or a seek would miss the stored keys.
 */
#include "platform/xbase/Tag.h"

#include "platform/xbase/CdxKey.h"
#include "platform/xbase/Fold.h"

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

void Tag::buildKey(const Expr& expr, char keyType, int keyLen, const Expr::Context& ctx, std::string& out)
{
    out.clear();
    switch (keyType) {
    case 'N':
        out = CdxKey::fromDouble(expr.evalNumber(ctx));
        break;
    case 'D': {
        std::string text;
        expr.evalText(ctx, text);
        out = CdxKey::fromDtos(text);
        break;
    }
    default:
        expr.evalText(ctx, out);
        break;
    }
    // Brings every key to exactly keyLen bytes: with length 5, "AB" gains three spaces, and a
    // longer text is cut. Number and date keys are filled with zero bytes instead.
    out.resize(static_cast<std::size_t>(keyLen), keyType == 'C' ? ' ' : '\0');
}

std::string Tag::seekKey(const std::string& text) const
{
    switch (m_cdx->keyType()) {
    case 'N':
        return CdxKey::fromDouble(Expr::parseNumber(text.data(), static_cast<int>(text.size())));
    case 'D':
        return CdxKey::fromDtos(text);
    default:
        break;
    }
    if (const int primary = m_key->foldedWidth(); primary > 0) {
        // A folded tag is sought on the primary part of its keys only.
        std::string key;
        appendFoldPrimary(std::string_view(text).substr(0, static_cast<std::size_t>(primary)), key);
        return key;
    }
    // Shorter text is not padded as in buildKey: "AB" stays two bytes.
    return text.size() > static_cast<std::size_t>(keyLen())
        ? text.substr(0, static_cast<std::size_t>(keyLen()))
        : text;
}

std::string Tag::seekKey(double value) const
{
    if (m_cdx->keyType() == 'N')
        return CdxKey::fromDouble(value);
    if (m_cdx->keyType() == 'D')
        return CdxKey::fromDouble(value); // a Julian day number
    // A character tag seeks the number's text, so 12.50 becomes "12.5", without padding or
    // trailing zeros.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    return seekKey(std::string(buf));
}

} // namespace xbase
