/*
 * Turns strings into ASCII forms for HTML text, attribute values and URLs. Text and attributes
 * share one loop over code points, while the URL helpers percent-encode UTF-8 bytes.
 */
#include "util/HtmlEscape.h"

#include <QByteArray>
#include <QUrl>

QString HtmlCharRef(char32_t c)
{
    return QStringLiteral("&#%1;").arg(static_cast<unsigned>(c));
}

bool IsHtmlUnwritable(char32_t c)
{
    return c < 0x20 && c != U'\r' && c != U'\n' && c != U'\t';
}

namespace {

QString Escape(const QString& text, bool attribute)
{
    QString out;
    out.reserve(text.size());
    // Going by code points joins surrogate pairs, so U+1F600 becomes the single reference
    // &#128512; and not two halves.
    for (const uint u : text.toUcs4()) {
        const char32_t c = u;
        switch (c) {
        case U'&':
            out += QLatin1String("&amp;");
            break;
        case U'<':
            out += QLatin1String("&lt;");
            break;
        case U'>':
            out += QLatin1String("&gt;");
            break;
        case U'"':
            out += QLatin1String("&quot;");
            break;
        case U'\r':
        case U'\n':
        case U'\t':
            // A line feed becomes &#10; in an attribute but stays a plain line break in text.
            if (attribute)
                out += HtmlCharRef(c);
            else
                out += QChar(static_cast<char16_t>(c));
            break;
        default:
            // Other control characters have no place in an HTML page, not
            // even as references: they are left out.
            if (IsHtmlUnwritable(c))
                break;
            // From 127 up, numeric references keep the output independent of the page's encoding:
            // U+00E9 gives &#233;.
            if (c < 127)
                out += QChar(static_cast<char16_t>(c));
            else
                out += HtmlCharRef(c);
            break;
        }
    }
    return out;
}

} // namespace

QString HtmlEscapeText(const QString& text)
{
    return Escape(text, false);
}

QString HtmlEscapeAttribute(const QString& value)
{
    return Escape(value, true);
}

QString HtmlFileUrl(const QString& path)
{
    // The slash is exempt so that folders stay separate: "a b/c" gives "a%20b/c".
    return QString::fromLatin1(QUrl::toPercentEncoding(path, QByteArrayLiteral("/")));
}

QString HtmlMailtoUrl(const QString& address)
{
    return HtmlEscapeAttribute(
        QString::fromLatin1(QUrl::toPercentEncoding(address, QByteArrayLiteral("@+"))));
}
