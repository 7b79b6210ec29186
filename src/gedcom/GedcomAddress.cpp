/*
 * Picks the street out of address lines that may repeat the city, state, postal code or country.
 * StreetFromAddressLines asks OnlyRepeats about each trimmed line; that blanks out the repeated
 * values with RemoveWords and looks whether a letter or digit is left. The last two functions go
 * through whole addresses part by part.
 */
#include "gedcom/GedcomAddress.h"

#include "util/TextUtil.h"

#include <algorithm>

namespace {

bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber();
}

// Removes every occurrence of value in text that stands as whole words
// (case ignored); true when there was one.
bool RemoveWords(QString& text, const QString& value)
{
    bool removed = false;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(value, from, Qt::CaseInsensitive);
        if (at < 0)
            return removed;
        const qsizetype end = at + value.size();
        // A side is a word edge when either character there is no letter or digit, so "York" is
        // not taken out of "Yorkshire". value must not be empty, since front() and back() read it.
        const bool startsWord = at == 0 || !IsWordChar(text[at - 1]) || !IsWordChar(value.front());
        const bool endsWord = end >= text.size() || !IsWordChar(text[end]) || !IsWordChar(value.back());
        if (startsWord && endsWord) {
            // The blank keeps the words on both sides from running together into a new match.
            text.replace(at, value.size(), QLatin1Char(' '));
            removed = true;
            from = at + 1;
        } else {
            from = at + 1;
        }
    }
}

} // namespace

bool OnlyRepeats(const QString& line, const QStringList& repeated)
{
    QStringList values;
    for (const QString& v : repeated) {
        const QString t = Trim(v);
        if (!t.isEmpty())
            values << t;
    }
    // "New York" goes before "York", so a longer value is never cut into.
    std::sort(
        values.begin(), values.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    QString rest = line;
    bool any = false;
    for (const QString& v : values)
        any = RemoveWords(rest, v) || any;
    // A line of bare punctuation such as "---" held no repeated value and stays.
    if (!any)
        return false;
    // "Springfield, IL 62701" with its three values taken out leaves a comma and blanks, so it
    // counts as a repeat.
    return std::none_of(rest.cbegin(), rest.cend(), [](QChar c) { return IsWordChar(c); });
}

GedcomStreet StreetFromAddressLines(const QStringList& lines, const QStringList& repeated)
{
    QStringList street;
    for (const QString& line : lines) {
        const QString t = Trim(line);
        if (!t.isEmpty() && !OnlyRepeats(t, repeated))
            street << t;
    }
    GedcomStreet out;
    if (!street.isEmpty())
        out.adr1 = street.takeFirst();
    out.adr2 = street.join(QStringLiteral(", "));
    return out;
}

bool IsEmptyAddress(const GedcomAddressParts& parts)
{
    return std::all_of(parts.cbegin(), parts.cend(), [](const QString& part) { return part.isEmpty(); });
}

std::vector<std::size_t> PartsNotUsed(const GedcomAddressParts& member, const GedcomAddressParts& chosen)
{
    std::vector<std::size_t> lost;
    // A part that chosen has and member lacks is no loss.
    for (std::size_t n = 0; n < member.size(); ++n)
        if (!member[n].isEmpty() && member[n] != chosen[n])
            lost.push_back(n);
    return lost;
}
