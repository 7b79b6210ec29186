/*
 * Works out the encoding of a GEDCOM file and turns its bytes into text. ChooseEncoding tries the
 * first bytes, then the header, then the content through two callbacks, a job FileIsValidUtf8 and
 * FileIbmPcPage can do. LineEncoding gives the encoding for single lines, and DecodeGedcomBytes
 * reads them. UTF-16 text goes by way of UTF-8: ToUtf8Marked writes a 0xFF byte where a character
 * is damaged, and DecodeGedcomBytes reports that byte as invalid. Utf8LeadOf holds the lead byte
 * rules for both the decoder and the checker.
 */
#include "gedcom/GedcomEncoding.h"

#include "gedcom/GedcomCodePages.h"
#include "util/Cp1252.h"

#include <QFile>

#include <algorithm>

namespace {

constexpr qint64 kChunk = 64 * 1024;

// One character of UTF-8 at bytes[i]: its length in bytes and its code
// point; length of the maximal invalid part and no code point when the
// bytes there are no UTF-8 character.
struct Utf8Char {
    // At least 1 even for a bad byte, so that a loop stepping by length moves on.
    qsizetype length = 1;
    std::optional<char32_t> cp;
};

// What a byte of 0x80 or more that begins a UTF-8 character asks of the
// bytes after it: how many follow (0 when it can begin none), the code
// point's bits it holds, and the range the first following byte lies in
// (the others lie in 0x80-0xBF).
struct Utf8Lead {
    int need = 0;
    char32_t bits = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
};

// Bytes 0x80 to 0xC1 and 0xF5 to 0xFF keep need at 0: they are following bytes, leads of overlong
// two-byte forms, or leads beyond U+10FFFF.
Utf8Lead Utf8LeadOf(unsigned char b)
{
    Utf8Lead lead;
    if (b >= 0xC2 && b <= 0xDF) {
        lead.need = 1;
        lead.bits = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        lead.need = 2;
        lead.bits = b & 0x0F;
        if (b == 0xE0)
            lead.low = 0xA0; // no overlong forms
        if (b == 0xED)
            lead.high = 0x9F; // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        lead.need = 3;
        lead.bits = b & 0x07;
        if (b == 0xF0)
            lead.low = 0x90;
        if (b == 0xF4)
            lead.high = 0x8F; // nothing beyond U+10FFFF
    }
    return lead;
}

// For C3 A9 the lead gives the bits 3 and one byte to follow; (3 << 6) | 0x29 is 0xE9, returned
// with length 2. i must lie inside bytes.
Utf8Char Utf8At(QByteArrayView bytes, qsizetype i)
{
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80)
        return { 1, b };
    const Utf8Lead lead = Utf8LeadOf(b);
    if (lead.need == 0)
        return { 1, std::nullopt };
    char32_t cp = lead.bits;
    unsigned char low = lead.low;
    unsigned char high = lead.high;
    qsizetype j = i + 1;
    for (int k = 0; k < lead.need; ++k, ++j) {
        if (j >= bytes.size())
            return { j - i, std::nullopt };
        const auto d = static_cast<unsigned char>(bytes[j]);
        // The byte that does not fit is left out of the length and read next as a start of its
        // own: C3 41 gives one invalid byte and then "A".
        if (d < low || d > high)
            return { j - i, std::nullopt };
        cp = (cp << 6) | (d & 0x3F);
        // The narrowed range holds for the first following byte alone.
        low = 0x80;
        high = 0xBF;
    }
    return { j - i, cp };
}

bool AnselUndefined(unsigned char byte)
{
    // Relies on both ANSEL lookups giving 0 for a byte they do not know.
    return byte >= 0x80 && AnselDecoder::Combining(byte) == 0 && AnselDecoder::Spacing(byte) == 0;
}

bool Cp1252Undefined(unsigned char byte)
{
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

bool IsLatinLetter(char16_t c)
{
    // The script test matters because code page 437 has Greek letters where 850 has accented Latin
    // ones; counting those would blur the choice between the two.
    const QChar ch(c);
    return ch.isLetter() && ch.script() == QChar::Script_Latin;
}

// Reads the file at path in pieces, handing each to feed; false when it
// cannot be read or feed says stop.
bool ReadInPieces(const QString& path, const std::function<bool(QByteArrayView)>& feed)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray chunk(kChunk, Qt::Uninitialized);
    for (;;) {
        const qint64 n = file.read(chunk.data(), chunk.size());
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        // A read may fill less than the chunk, so the view covers just the n bytes read. It points
        // into the reused buffer and holds until feed returns.
        if (!feed(QByteArrayView(chunk.constData(), n)))
            return false;
    }
}

} // namespace

QString GedcomEncodingName(GedcomEncoding encoding)
{
    switch (encoding) {
    case GedcomEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case GedcomEncoding::Utf16Le:
    case GedcomEncoding::Utf16Be:
        return QStringLiteral("UTF-16");
    case GedcomEncoding::Ansel:
        return QStringLiteral("ANSEL");
    case GedcomEncoding::Cp1252:
        return QStringLiteral("Windows-1252");
    case GedcomEncoding::Cp437:
        return QStringLiteral("IBM PC code page 437");
    case GedcomEncoding::Cp850:
        return QStringLiteral("IBM PC code page 850");
    case GedcomEncoding::MacRoman:
        return QStringLiteral("Mac Roman");
    }
    return QString();
}

std::optional<GedcomEncodingChoice> EncodingFromStart(QByteArrayView head)
{
    // Past the end this gives 0x100, which equals no byte, so a short or empty head fails the
    // comparisons below without a size check.
    const auto at
        = [&](qsizetype i) { return i < head.size() ? static_cast<unsigned char>(head[i]) : 0x100; };
    if (at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF)
        return GedcomEncodingChoice { GedcomEncoding::Utf8, 3 };
    if (at(0) == 0xFF && at(1) == 0xFE)
        return GedcomEncodingChoice { GedcomEncoding::Utf16Le, 2 };
    if (at(0) == 0xFE && at(1) == 0xFF)
        return GedcomEncodingChoice { GedcomEncoding::Utf16Be, 2 };
    // Without a mark, a zero byte tells the order: the "0" that opens a GEDCOM file is 00 30 in
    // big-endian and 30 00 in little-endian UTF-16. A lone zero byte decides nothing. The second
    // value of each choice is the length of the mark, 0 here.
    if (at(0) == 0 && at(1) != 0x100)
        return GedcomEncodingChoice { GedcomEncoding::Utf16Be, 0 };
    if (at(1) == 0)
        return GedcomEncodingChoice { GedcomEncoding::Utf16Le, 0 };
    return std::nullopt;
}

// Reads the header as bytes, before the encoding is known; its tags and values are taken as
// Latin-1. Blank lines are passed over, and the first CHAR and the first GEDC version win. A head
// cut off in mid-header gives the facts found so far.
GedcomHeaderFacts ReadHeaderFacts(QByteArrayView head)
{
    GedcomHeaderFacts facts;
    qsizetype pos = 0;
    bool first = true;
    bool inGedc = false;
    while (pos < head.size()) {
        qsizetype end = pos;
        while (end < head.size() && head[end] != '\r' && head[end] != '\n')
            ++end;
        const QByteArray line = head.sliced(pos, end - pos).toByteArray().trimmed();
        // Steps over one line end character; the LF of a CR LF pair then makes an empty line,
        // which is skipped.
        pos = end + 1;
        if (line.isEmpty())
            continue;
        qsizetype i = 0;
        while (i < line.size() && line[i] >= '0' && line[i] <= '9')
            ++i;
        const QByteArray level = line.left(i);
        if (level == "0") {
            if (!first)
                break; // the header ended
            first = false;
            continue;
        }
        first = false;
        const QByteArray rest = line.mid(i).trimmed();
        const QByteArray tag = rest.left(rest.indexOf(' ') < 0 ? rest.size() : rest.indexOf(' ')).toUpper();
        const QString value = QString::fromLatin1(rest.mid(tag.size())).trimmed().toUpper();
        if (level == "1") {
            // Each level 1 line opens or closes the GEDC block, so the VERS under SOUR, which is
            // the version of the writing program, is not taken for the GEDCOM version.
            inGedc = tag == "GEDC";
            if (tag == "CHAR" && facts.charset.isEmpty())
                facts.charset = value;
        } else if (level == "2" && inGedc && tag == "VERS" && facts.version.isEmpty()) {
            facts.version = value;
        }
    }
    return facts;
}

QString HeaderCharset(QByteArrayView head)
{
    return ReadHeaderFacts(head).charset;
}

// The order of the tests is the rule here: a byte order mark or zero byte beats the header, a
// UTF-8 claim beats the content, and valid UTF-8 content beats any other claim. The callbacks may
// have to read the whole file, so they are called just when the answer hangs on them; either may
// be empty.
GedcomEncodingChoice ChooseEncoding(QByteArrayView head, const std::function<bool()>& isValidUtf8,
    const std::function<GedcomEncoding()>& ibmPcPage)
{
    if (const auto fromStart = EncodingFromStart(head))
        return *fromStart;
    const GedcomHeaderFacts facts = ReadHeaderFacts(head);
    const QString& charset = facts.charset;
    // What the header says UTF-8 is read as UTF-8: a few bad bytes must not
    // turn every other letter of the file into the wrong ones.
    if (charset == QLatin1String("UTF-8") || charset == QLatin1String("UTF8")
        || facts.version.startsWith(QLatin1Char('7')))
        return { GedcomEncoding::Utf8, 0 };
    // Files that name one character set and hold another are common: text
    // that is valid UTF-8 as a whole is UTF-8 (ANSEL's marks before letters
    // never form valid UTF-8 sequences, nor do the letters of the 8-bit code
    // pages in names).
    if (isValidUtf8 && isValidUtf8())
        return { GedcomEncoding::Utf8, 0 };
    if (charset == QLatin1String("ANSEL"))
        return { GedcomEncoding::Ansel, 0 };
    // These names do not say which IBM PC page was used, so the content decides; without a
    // callback it is 437.
    if (charset == QLatin1String("IBMPC") || charset == QLatin1String("IBM PC")
        || charset == QLatin1String("IBM DOS"))
        return { ibmPcPage ? ibmPcPage() : GedcomEncoding::Cp437, 0 };
    if (charset == QLatin1String("CP437") || charset == QLatin1String("IBM437"))
        return { GedcomEncoding::Cp437, 0 };
    if (charset == QLatin1String("CP850") || charset == QLatin1String("IBM850"))
        return { GedcomEncoding::Cp850, 0 };
    if (charset == QLatin1String("MACINTOSH") || charset == QLatin1String("MACROMAN")
        || charset == QLatin1String("MAC ROMAN"))
        return { GedcomEncoding::MacRoman, 0 };
    // Reached by a header with no CHAR line and by any name not listed above.
    return { GedcomEncoding::Cp1252, 0 };
}

namespace {

// Checks UTF-8 piece by piece: sequences may run across pieces.
class Utf8Checker {
public:
    // Returns false at the first byte that breaks the rules, with the state left as it was there,
    // so a checker that has failed is not to be fed again.
    bool Feed(QByteArrayView bytes)
    {
        for (const char ch : bytes) {
            const auto b = static_cast<unsigned char>(ch);
            if (m_need > 0) {
                // Right after a lead byte the range may be narrowed: E0 80 fails here because 0x80
                // lies below 0xA0.
                if (b < m_low || b > m_high)
                    return false;
                m_low = 0x80;
                m_high = 0xBF;
                --m_need;
                continue;
            }
            if (b < 0x80)
                continue;
            const Utf8Lead lead = Utf8LeadOf(b);
            if (lead.need == 0)
                return false;
            m_need = lead.need;
            m_low = lead.low;
            m_high = lead.high;
        }
        return true;
    }
    // Feed cannot tell a character cut off at the end from one that goes on in the next piece. Ask
    // this after the last piece: a file ending in C3 passes Feed and fails here.
    bool Complete() const { return m_need == 0; }

private:
    // Following bytes still due; kept between calls so that a character may be split over two
    // pieces.
    int m_need = 0;
    unsigned char m_low = 0x80;
    unsigned char m_high = 0xBF;
};

// Counts the bytes that read as Latin letters in code page 437 and in 850.
class IbmPcScore {
public:
    void Feed(QByteArrayView bytes)
    {
        for (const char ch : bytes) {
            const auto b = static_cast<unsigned char>(ch);
            if (b < 0x80)
                continue;
            const char16_t a = CodePageChar(GedcomCodePage::Cp437, b);
            const char16_t c = CodePageChar(GedcomCodePage::Cp850, b);
            // A byte that means the same in both pages favours neither.
            if (a == c)
                continue;
            m_437 += IsLatinLetter(a) ? 1 : 0;
            m_850 += IsLatinLetter(c) ? 1 : 0;
        }
    }
    // A tie goes to 437, and so does text without a byte of 0x80 or more.
    GedcomEncoding Page() const { return m_850 > m_437 ? GedcomEncoding::Cp850 : GedcomEncoding::Cp437; }

private:
    long m_437 = 0;
    long m_850 = 0;
};

} // namespace

bool IsValidUtf8(QByteArrayView bytes)
{
    Utf8Checker checker;
    return checker.Feed(bytes) && checker.Complete();
}

bool FileIsValidUtf8(const QString& path)
{
    Utf8Checker checker;
    // A file that cannot be read counts as not valid, the same answer as for bad bytes.
    return ReadInPieces(path, [&](QByteArrayView piece) { return checker.Feed(piece); })
        && checker.Complete();
}

GedcomEncoding IbmPcPageOf(QByteArrayView bytes)
{
    IbmPcScore score;
    score.Feed(bytes);
    return score.Page();
}

GedcomEncoding FileIbmPcPage(const QString& path)
{
    IbmPcScore score;
    // The result is not looked at: after a read error the page rests on the pieces scored so far,
    // and a file that does not open gives 437.
    ReadInPieces(path, [&](QByteArrayView piece) {
        score.Feed(piece);
        return true;
    });
    return score.Page();
}

GedcomEncoding LineEncoding(GedcomEncoding fileEncoding)
{
    // Matches ToUtf8Marked, which turns UTF-16 text into UTF-8 bytes; the byte order no longer
    // matters for a line.
    if (fileEncoding == GedcomEncoding::Utf16Le || fileEncoding == GedcomEncoding::Utf16Be)
        return GedcomEncoding::Utf8;
    return fileEncoding;
}

// Unreadable bytes do not stop the decoding. Their positions are added to invalidAt, which may be
// null and is not cleared first; they are offsets into bytes, not into the returned text, where a
// character may take another number of places.
QString DecodeGedcomBytes(GedcomEncoding encoding, QByteArrayView bytes, std::vector<qsizetype>* invalidAt)
{
    const auto bad = [&](qsizetype at) {
        if (invalidAt)
            invalidAt->push_back(at);
    };
    // Plain ASCII reads the same in every one of them.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return QString::fromLatin1(bytes.data(), bytes.size());
    QString out;
    out.reserve(bytes.size());
    switch (encoding) {
    case GedcomEncoding::Utf8:
    case GedcomEncoding::Utf16Le:
    case GedcomEncoding::Utf16Be:
        for (qsizetype i = 0; i < bytes.size();) {
            const Utf8Char c = Utf8At(bytes, i);
            // A code point beyond U+FFFF takes two QChars: U+1F600 becomes D83D DE00.
            if (c.cp && *c.cp > 0xFFFF) {
                out.append(QChar(QChar::highSurrogate(*c.cp)));
                out.append(QChar(QChar::lowSurrogate(*c.cp)));
            } else if (c.cp) {
                out.append(QChar(static_cast<char16_t>(*c.cp)));
            } else {
                // One entry and one U+FFFD stand for the whole invalid part, which may be up to
                // three bytes long.
                bad(i);
                out.append(QChar(0xFFFD));
            }
            i += c.length;
        }
        return out;
    case GedcomEncoding::Ansel: {
        // A separate pass finds the undefined bytes, because the decoder hands back text without
        // positions.
        for (qsizetype i = 0; i < bytes.size(); ++i)
            if (AnselUndefined(static_cast<unsigned char>(bytes[i])))
                bad(i);
        AnselDecoder decoder;
        out = decoder.Decode(bytes);
        // Flush has to come after Decode, to add what the decoder still holds when the bytes run
        // out.
        return out + decoder.Flush();
    }
    case GedcomEncoding::Cp1252:
        // One character a byte; the five bytes Windows-1252 leaves
        // undefined are no letters to store.
        out = FromCp1252(std::string_view(bytes.data(), static_cast<size_t>(bytes.size())));
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            if (Cp1252Undefined(static_cast<unsigned char>(bytes[i]))) {
                bad(i);
                // The index i fits both bytes and out because this page gives one character for
                // each byte.
                out[i] = QChar(0xFFFD);
            }
        }
        return out;
    case GedcomEncoding::Cp437:
    case GedcomEncoding::Cp850:
    case GedcomEncoding::MacRoman: {
        const GedcomCodePage page = encoding == GedcomEncoding::Cp437 ? GedcomCodePage::Cp437
            : encoding == GedcomEncoding::Cp850                       ? GedcomCodePage::Cp850
                                                                      : GedcomCodePage::MacRoman;
        // Nothing is reported as bad here, since these pages define every byte.
        for (const char ch : bytes)
            out.append(QChar(CodePageChar(page, static_cast<unsigned char>(ch))));
        return out;
    }
    }
    return out;
}

// Copies whole runs of good text and puts one 0xFF in place of each damaged character. That byte
// cannot occur in UTF-8, so DecodeGedcomBytes finds it again and gives its position: "a", U+FFFD,
// "b" becomes 61 FF 62.
QByteArray ToUtf8Marked(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A proper pair stays in the current run; both halves are passed at once, or the low one
        // would look unpaired on the next turn.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        // A half without its partner has no UTF-8 form, and U+FFFD already stands for something
        // unreadable, so both get the mark.
        if (c.isSurrogate() || c.unicode() == 0xFFFD) {
            out += QStringView(text).sliced(start, i - start).toUtf8();
            out += '\xFF';
            start = i + 1;
        }
    }
    // The run after the last mark, or the whole text when there was none; it may be empty.
    out += QStringView(text).sliced(start).toUtf8();
    return out;
}
