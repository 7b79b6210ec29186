#pragma once
// Escaping for HTML output that must read right in any browser: ASCII only,
// characters above 126 as numeric character references by their Unicode code
// point, the markup characters as entities.

#include <QString>

// "&#" + code point + ";" for c.
QString HtmlCharRef(char32_t c);

// A control character (below 0x20, other than CR, LF and tab) that an HTML
// page cannot hold; the escapes below leave such characters out.
bool IsHtmlUnwritable(char32_t c);

// Text for the body of a page: "&" "<" ">" '"' as entities, characters above
// 126 as character references; line breaks are kept.
QString HtmlEscapeText(const QString& text);

// A value for a double-quoted attribute: as HtmlEscapeText, and CR, LF and
// tab as character references too so the value survives line breaking.
QString HtmlEscapeAttribute(const QString& value);

// A reference to a local file, relative or absolute with "/" separators, as
// the value of SRC or HREF: the UTF-8 bytes percent-encoded except for the
// unreserved characters and "/".  The result needs no further escaping.
QString HtmlFileUrl(const QString& path);

// The value of a "mailto:" address for HREF: the address percent-encoded as
// UTF-8, keeping the characters an address commonly holds ("@", ".", "+",
// "-", "_", "~"), then escaped as an attribute value.
QString HtmlMailtoUrl(const QString& address);
