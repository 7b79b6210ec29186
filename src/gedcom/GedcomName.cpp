/*
 * Splits the NAME value at its slashes into the text before, between and after them, then lets the
 * sub-lines replace or complete those parts. The surname is settled first, then the given names
 * with their suffix. Comparisons ignore case and go by whole words, so that a part the name
 * already holds is not added twice.
 */
#include "gedcom/GedcomName.h"

#include "util/TextUtil.h"

#include <algorithm>

namespace {

// Whether text begins with the words of prefix (whole words, any case).
bool StartsWithWords(const QString& text, const QString& prefix)
{
    // The blank after the prefix matters: "van" begins "van Berg" but not "Vandenberg".
    return text.startsWith(prefix, Qt::CaseInsensitive)
        && (text.size() == prefix.size() || text[prefix.size()] == u' ');
}

// Whether text ends with the words of suffix after a blank (any case).
bool EndsWithWords(const QString& text, const QString& suffix)
{
    // A text equal to suffix does not count, so a caller that cares about that case compares the
    // two itself.
    return text.size() > suffix.size() && text.endsWith(suffix, Qt::CaseInsensitive)
        && text[text.size() - suffix.size() - 1] == u' ';
}

// Whether every word of text is a particle that begins a surname ("van
// der", "de", "Le").
bool OnlyParticles(const QString& text)
{
    static const QStringList particles { QStringLiteral("van"), QStringLiteral("von"), QStringLiteral("der"),
        QStringLiteral("den"), QStringLiteral("de"), QStringLiteral("del"), QStringLiteral("della"),
        QStringLiteral("di"), QStringLiteral("da"), QStringLiteral("du"), QStringLiteral("des"),
        QStringLiteral("la"), QStringLiteral("le"), QStringLiteral("ten"), QStringLiteral("ter"),
        QStringLiteral("zu"), QStringLiteral("op"), QStringLiteral("dos"), QStringLiteral("das"),
        QStringLiteral("do"), QStringLiteral("af") };
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // all_of is true for an empty list, so without the first test empty slashes would count as
    // particles.
    return !words.isEmpty() && std::all_of(words.begin(), words.end(), [](const QString& w) {
        return particles.contains(w, Qt::CaseInsensitive);
    });
}

bool IsSuffixWord(const QString& word)
{
    static const QStringList suffixes { QStringLiteral("jr"), QStringLiteral("jr."), QStringLiteral("sr"),
        QStringLiteral("sr."), QStringLiteral("ii"), QStringLiteral("iii"), QStringLiteral("iv"),
        QStringLiteral("v") };
    return suffixes.contains(word, Qt::CaseInsensitive);
}

// Puts one blank between two parts, and none when either is empty.
QString Joined(const QString& first, const QString& second)
{
    if (first.isEmpty())
        return second;
    if (second.isEmpty())
        return first;
    return first + QLatin1Char(' ') + second;
}

} // namespace

GedcomName ComposeGedcomName(const GedcomNameLines& lines)
{
    GedcomName name;
    const QString value = Trim(lines.value);
    QString before = value;
    QString inSlashes;
    QString after;
    // Without a slash the whole value stays in before and serves as the given names; the surname
    // can then come only from the sub-lines.
    const qsizetype open = value.indexOf(QLatin1Char('/'));
    if (open >= 0) {
        const qsizetype close = value.indexOf(QLatin1Char('/'), open + 1);
        before = value.left(open);
        // A missing second slash lets the surname run to the end: "John /Smith" gives "Smith".
        inSlashes = close < 0 ? value.mid(open + 1) : value.mid(open + 1, close - open - 1);
        after = close < 0 ? QString() : value.mid(close + 1);
    }
    before = Trim(before);
    inSlashes = Trim(inSlashes);
    after = Trim(after);
    // "John /van der/ Berg": slashes round the particles alone leave the
    // surname's main word after them.
    if (OnlyParticles(inSlashes) && !after.isEmpty()) {
        const qsizetype blank = after.indexOf(QLatin1Char(' '));
        const QString word = blank < 0 ? after : after.left(blank);
        // A suffix is not taken for the main word: "John /Le/ Jr." keeps the surname "Le". With
        // "John /van der/ Berg Jr." the word is "Berg", the surname becomes "van der Berg" and
        // "Jr." stays in after.
        if (!IsSuffixWord(word)) {
            inSlashes = Joined(inSlashes, word);
            after = blank < 0 ? QString() : Trim(after.mid(blank + 1));
        }
    }

    // Sub-lines without a value replace nothing.
    const auto lineText = [](const std::optional<QString>& line) { return line ? Trim(*line) : QString(); };
    QString surname = inSlashes;
    const QString surn = lineText(lines.surn);
    // The value's surname may hold the SURN with its prefix.
    if (!surn.isEmpty() && !EndsWithWords(inSlashes, surn))
        surname = surn;
    // Tested against the surname as settled so far, so SPFX "van der" is not put before "van der
    // Berg" again.
    const QString spfx = lineText(lines.spfx);
    if (!spfx.isEmpty() && !StartsWithWords(surname, spfx))
        surname = Joined(spfx, surname);
    name.surname = surname;

    const QString givn = lineText(lines.givn);
    QString given = givn.isEmpty() ? before : givn;
    QString suffix = after;
    const QString nsfx = lineText(lines.nsfx);
    // The text after the surname goes before NSFX; an NSFX that differs from it is only reported.
    if (suffix.isEmpty())
        suffix = nsfx;
    else if (!nsfx.isEmpty() && nsfx.compare(suffix, Qt::CaseInsensitive) != 0)
        name.notUsed << QStringLiteral("NSFX ") + nsfx;
    // A GIVN line may already hold the suffix: "John Jr." with "Jr." stays as it is. The
    // comparison for equality covers given names that consist of the suffix alone, which
    // EndsWithWords does not match.
    if (!suffix.isEmpty() && given.compare(suffix, Qt::CaseInsensitive) != 0 && !EndsWithWords(given, suffix))
        given = Joined(given, suffix);
    const QString npfx = lineText(lines.npfx);
    if (!npfx.isEmpty() && !StartsWithWords(given, npfx))
        name.notUsed << QStringLiteral("NPFX ") + npfx;
    name.given = given;
    return name;
}
