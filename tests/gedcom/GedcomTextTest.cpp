/*
 * Checks the functions that turn the bytes of a GEDCOM file into stored text: choosing an
 * encoding, decoding, and reading dates, streets and names, as well as fitting text to
 * Windows-1252. Nearly all tests walk a table of inputs with expected results and name the failing
 * input in the message, so a new rule usually needs just one more row. The tests keep no state for
 * one another. Two things inside them do carry state: an ANSEL decoder holds marks between calls,
 * and two-digit years depend on a pinned current day.
 */
#include "GedcomTestSupport.h"

#include "gedcom/AnselDecoder.h"
#include "gedcom/GedcomAddress.h"
#include "gedcom/GedcomDate.h"
#include "gedcom/GedcomEncoding.h"
#include "gedcom/GedcomName.h"
#include "gedcom/TableText.h"
#include "util/Cp1252.h"
#include "util/DateTime.h"

#include <gtest/gtest.h>

namespace {

TEST(GedcomTableText, CharactersOutsideWindows1252AreApproximated)
{
    struct Case {
        QString in;
        QString out;
        // Counts replaced characters of the composed input, not letters of the output: ten Greek
        // letters and one Han character make 11, although the latter becomes the two letters "Li".
        // A character beyond the basic plane counts once, though it takes two UTF-16 units.
        int changed;
    };
    const Case cases[] = {
        { QStringLiteral("Müller Ærø €"), QStringLiteral("Müller Ærø €"), 0 },
        { QStringLiteral("Mu\u0308ller"), QStringLiteral("Müller"), 0 }, // composed, not changed
        { QStringLiteral("Łukasz Wałęsa"), QStringLiteral("Lukasz Walesa"), 3 },
        { QStringLiteral("Dvořák Đorđe"), QStringLiteral("Dvorák Dorde"), 3 },
        { QStringLiteral("İstanbul ı"), QStringLiteral("Istanbul i"), 2 },
        { QStringLiteral("ﬁne ℓ"), QStringLiteral("fine l"), 2 },
        { QStringLiteral("Ngu\u031B\u0303"), QStringLiteral("Ngu"),
            1 }, // marks with no letter that holds them
        { QStringLiteral("Иван"), QStringLiteral("Ivan"), 4 },
        { QStringLiteral("Ἀλέξανδρος 李"), QStringLiteral("Alexandros Li"), 11 },
        // An undefined byte the reader counted already stays one "?".
        { QStringLiteral("Ив\uFFFDан"), QStringLiteral("Iv?an"), 4 },
        { QString::fromUcs4(U"a\U0001F600b"), QStringLiteral("a?b"), 1 },
    };
    for (const Case& c : cases) {
        // Starts at a value no row expects, so a call that leaves the counter alone fails even the
        // rows that expect 0.
        int changed = -1;
        const QString out = ToTableText(c.in, &changed);
        EXPECT_EQ(out, c.out) << c.in.toStdString();
        EXPECT_EQ(changed, c.changed) << c.in.toStdString();
        // Tests the result against the code page itself, independent of what the table's author
        // typed as the expected text.
        EXPECT_TRUE(IsCp1252(out)) << c.in.toStdString();
    }
}

TEST(GedcomDate, PhrasesWithoutADateStoreNothing)
{
    struct Case {
        const char* in;
        // Eight digits, year, month and day, with zeros for a part the phrase leaves out: "CAL JUN
        // 1955" gives 19550600. A range or period gives its first date, so "BET 1900 AND 1910"
        // gives 19000000, and a dual year keeps the year before the slash.
        const char* out; // nullptr: no date
    };
    const Case cases[] = {
        { "2 Oct 1822", "18221002" },
        { "ABT 1900", "19000000" },
        { "BEF 1828", "18280000" },
        { "AFT 12 MAR 1950", "19500312" },
        { "EST 1901", "19010000" },
        { "CAL JUN 1955", "19550600" },
        { "Dec 1859", "18591200" },
        { "BET 1900 AND 1910", "19000000" },
        { "FROM 3 MAY 1970 TO 1980", "19700503" },
        { "TO 1975", "19750000" },
        { "INT 5 JAN 1960 (about then)", "19600105" },
        { "1 JAN 1699/00", "16990101" },
        { "@#DGREGORIAN@ 4 JUL 1976", "19760704" },
        // A whole Julian date is stored as its Gregorian day.
        { "@#DJULIAN@ 1 MAR 1700", "17000312" },
        { "1950-05-01", "19500501" },
        { "c. 1900", "19000000" },
        { "UNKNOWN", nullptr },
        { "Private", nullptr },
        { "Living", nullptr },
        { "(Living)", nullptr },
        { "(born 1900)", nullptr },
        { "JAN", nullptr },
        { "5 JAN", nullptr },
        { "", nullptr },
        { "0", nullptr },
        { "@#DHEBREW@ 1 TSH 5760", nullptr },
        { "44 B.C.", nullptr },
        { "31 APR 2000", nullptr },
        // Dual years with a second part of any length give the first year.
        { "1942/1943", "19420000" },
        { "ABT 1103/1105", "11030000" },
        { "10 FEB 1710/11", "17100210" },
        // The English month names and the spoken qualifiers read as before.
        { "12 October 1980", "19801012" },
        { "Sept 3 1901", "19010903" },
        { "BEFORE 1900", "19000000" },
        { "ca 1850", "18500000" },
        { "GREGORIAN 4 JUL 1976", "19760704" },
        { "HEBREW 1 TSH 5760", nullptr },
        { "FRENCH_R 1 VEND 3", nullptr },
    };
    for (const Case& c : cases) {
        const GedcomDateReading r = ReadGedcomDate(QString::fromLatin1(c.in));
        // Holds for every row, dated or not: qualifiers, calendar names and words such as "Living"
        // must not be taken for misspelt months, which have a message of their own.
        EXPECT_FALSE(r.problem.contains(QLatin1String("IS NOT A MONTH"))) << c.in;
        if (c.out) {
            EXPECT_EQ(r.date, QString::fromLatin1(c.out)) << c.in;
            EXPECT_EQ(r.problem, QString()) << c.in;
        } else {
            // Qt compares a null and an empty string as equal, so either one passes as no date.
            EXPECT_EQ(r.date, QString()) << c.in;
            // Only an empty value gives no date without saying why.
            EXPECT_EQ(r.problem.isEmpty(), QString::fromLatin1(c.in).isEmpty()) << c.in;
        }
    }
}

// A foreign or ambiguous month must not be guessed, nor quietly reduced to its year: "12 OKT 1980"
// gives no date at all, not 19800000. The message quotes the word so that the user can find it in
// the file.
TEST(GedcomDate, AMonthWordThatIsNoneOfTheTwelveGivesNoDateAndIsNamed)
{
    struct Case {
        const char* in;
        const char* word;
    };
    // In the range row the readable end, 1910, does not make up for the unreadable start.
    const Case cases[] = {
        { "12 OKT 1980", "OKT" }, { "2 XYZ 1950", "XYZ" }, { "ABT 3 MAI 1901", "MAI" },
        { "1 DEZ 1899", "DEZ" }, { "BET 5 JANV 1900 AND 1910", "JANV" },
        { "15 MA 1950", "MA" }, // a prefix of two months is neither
    };
    for (const Case& c : cases) {
        const GedcomDateReading r = ReadGedcomDate(QString::fromLatin1(c.in));
        EXPECT_EQ(r.date, QString()) << c.in;
        EXPECT_EQ(r.problem, QString::fromLatin1(c.word) + QStringLiteral(" IS NOT A MONTH")) << c.in;
    }
}

TEST(GedcomDate, BirthDatesThatGiveNoDateSayWhyAndJulianDaysBecomeGregorian)
{
    // Two-digit years are placed relative to the current day, so it is fixed before any reading.
    // With 15 June 2025 as today, "1 JUN 25" can still be 2025, while "1 JUL 25" would lie ahead
    // and becomes 1925. Without the fixed day these rows would change their meaning as time
    // passes.
    ScopedToday today(QDate(2025, 6, 15));
    using Calendar = GedcomDateReading::Calendar;
    struct Case {
        const char* in;
        const char* date;
        const char* problem;
        // Tells whether the date was converted or merely copied from a Julian one. A refused date
        // reports Gregorian even when it was marked Julian, as "30 FEB 1700" shows, so the value
        // says something about the source only when there is a date.
        Calendar calendar;
    };
    // The Julian rows follow the growing gap between the calendars: ten days up to 18 February
    // 1700, eleven from 1 March 1700 and twelve by January 1900. A month without a day cannot be
    // converted, because Julian March 1700 runs from 12 March to 11 April in the Gregorian
    // calendar.
    const Case cases[] = {
        // A year of two digits is never after today.
        { "1 JAN 30", "19300101", "", Calendar::Gregorian },
        { "ABT 24", "20240000", "", Calendar::Gregorian },
        { "1 JUL 25", "19250701", "", Calendar::Gregorian },
        { "1 JUN 25", "20250601", "", Calendar::Gregorian },
        { "29 FEB 1951", "", "NO SUCH DATE", Calendar::Gregorian },
        { "31 APR 1960", "", "NO SUCH DATE", Calendar::Gregorian },
        { "1950-13-01", "", "NO SUCH DATE", Calendar::Gregorian },
        { "@#DHEBREW@ 5710", "", "NOT A GREGORIAN OR JULIAN DATE", Calendar::Gregorian },
        { "3 MAR 1950 BC", "", "BEFORE THE COMMON ERA", Calendar::Gregorian },
        { "(a phrase)", "", "NO DATE IN IT", Calendar::Gregorian },
        { "UNKNOWN", "", "NO DATE IN IT", Calendar::Gregorian },
        { "5 JAN", "", "NO YEAR", Calendar::Gregorian },
        { "", "", "", Calendar::Gregorian },
        // Julian days: before and after the leap day the Gregorian calendar
        // leaves out in 1700, and that day itself.
        { "@#DJULIAN@ 18 FEB 1700", "17000228", "", Calendar::JulianConverted },
        { "@#DJULIAN@ 19 FEB 1700", "17000301", "", Calendar::JulianConverted },
        { "@#DJULIAN@ 29 FEB 1700", "17000311", "", Calendar::JulianConverted },
        { "@#DJULIAN@ 5 OCT 1582", "15821015", "", Calendar::JulianConverted },
        { "JULIAN 1 JAN 1900", "19000113", "", Calendar::JulianConverted },
        { "@#DJULIAN@ 30 FEB 1700", "", "NO SUCH DATE", Calendar::Gregorian },
        // A Julian month or year stays as written, and says so.
        { "@#DJULIAN@ MAR 1700", "17000300", "", Calendar::JulianAsWritten },
        { "@#DJULIAN@ 1700", "17000000", "", Calendar::JulianAsWritten },
    };
    for (const Case& c : cases) {
        const GedcomDateReading r = ReadGedcomDate(QString::fromLatin1(c.in));
        EXPECT_EQ(r.date, QString::fromLatin1(c.date)) << c.in;
        EXPECT_EQ(r.problem, QString::fromLatin1(c.problem)) << c.in;
        EXPECT_EQ(r.calendar, c.calendar) << c.in;
    }
}

// The ANSEL code table as published, letter by letter.
struct AnselLetter {
    unsigned char byte;
    // Kept as char32_t so that its address can be handed to QString::fromUcs4 as a text of length
    // 1.
    char32_t unicode;
};
// Characters that stand for themselves and are decoded in place. The codes skipped here are not
// slips: 0xAF, for one, is expected to be undefined by a later test.
constexpr AnselLetter kAnselSpacing[] = {
    { 0xA1, 0x0141 },
    { 0xA2, 0x00D8 },
    { 0xA3, 0x0110 },
    { 0xA4, 0x00DE },
    { 0xA5, 0x00C6 },
    { 0xA6, 0x0152 },
    { 0xA7, 0x02B9 },
    { 0xA8, 0x00B7 },
    { 0xA9, 0x266D },
    { 0xAA, 0x00AE },
    { 0xAB, 0x00B1 },
    { 0xAC, 0x01A0 },
    { 0xAD, 0x01AF },
    { 0xAE, 0x02BC },
    { 0xB0, 0x02BB },
    { 0xB1, 0x0142 },
    { 0xB2, 0x00F8 },
    { 0xB3, 0x0111 },
    { 0xB4, 0x00FE },
    { 0xB5, 0x00E6 },
    { 0xB6, 0x0153 },
    { 0xB7, 0x02BA },
    { 0xB8, 0x0131 },
    { 0xB9, 0x00A3 },
    { 0xBA, 0x00F0 },
    { 0xBC, 0x01A1 },
    { 0xBD, 0x01B0 },
    { 0xC0, 0x00B0 },
    { 0xC1, 0x2113 },
    { 0xC2, 0x2117 },
    { 0xC3, 0x00A9 },
    { 0xC4, 0x266F },
    { 0xC5, 0x00BF },
    { 0xC6, 0x00A1 },
    { 0xC7, 0x00DF },
    { 0xC8, 0x20AC },
};
// Marks that belong to the letter after them. They are kept apart from the table above because the
// decoder has to hold them back until that letter arrives.
constexpr AnselLetter kAnselCombining[] = {
    { 0xE0, 0x0309 },
    { 0xE1, 0x0300 },
    { 0xE2, 0x0301 },
    { 0xE3, 0x0302 },
    { 0xE4, 0x0303 },
    { 0xE5, 0x0304 },
    { 0xE6, 0x0306 },
    { 0xE7, 0x0307 },
    { 0xE8, 0x0308 },
    { 0xE9, 0x030C },
    { 0xEA, 0x030A },
    { 0xEB, 0xFE20 },
    { 0xEC, 0xFE21 },
    { 0xED, 0x0315 },
    { 0xEE, 0x030B },
    { 0xEF, 0x0310 },
    { 0xF0, 0x0327 },
    { 0xF1, 0x0328 },
    { 0xF2, 0x0323 },
    { 0xF3, 0x0324 },
    { 0xF4, 0x0325 },
    { 0xF5, 0x0333 },
    { 0xF6, 0x0332 },
    { 0xF7, 0x0326 },
    { 0xF8, 0x031C },
    { 0xF9, 0x032E },
    { 0xFA, 0xFE22 },
    { 0xFB, 0xFE23 },
    { 0xFE, 0x0313 },
};

TEST(GedcomAnsel, EveryLetterAndMarkOfTheCodeTableDecodes)
{
    for (const AnselLetter& l : kAnselSpacing) {
        // A new decoder for each row, so that a mark or an error left by one code cannot disturb
        // the next.
        AnselDecoder d;
        const char bytes[] = { 'a', static_cast<char>(l.byte), 'b' };
        EXPECT_EQ(d.Decode(QByteArrayView(bytes, 3)) + d.Flush(),
            QStringLiteral("a") + QString::fromUcs4(&l.unicode, 1) + QStringLiteral("b"))
            << std::hex << int(l.byte);
    }
    // The letters on both sides show where the mark lands: the bytes x, mark, o, y must become x,
    // o, mark, y. A decoder that passed the mark straight through would put it on the x.
    for (const AnselLetter& l : kAnselCombining) {
        AnselDecoder d;
        // The mark comes before its letter in ANSEL and after it in Unicode.
        const char bytes[] = { 'x', static_cast<char>(l.byte), 'o', 'y' };
        EXPECT_EQ(d.Decode(QByteArrayView(bytes, 4)) + d.Flush(),
            QStringLiteral("xo") + QString::fromUcs4(&l.unicode, 1) + QStringLiteral("y"))
            << std::hex << int(l.byte);
    }
}

// Two marks read before one letter follow it in the order they were read, acute then dot below.
// Canonical Unicode order would put the dot below first, so normalising the decoder's output would
// break this comparison.
TEST(GedcomAnsel, MarksWaitForTheirLetterAcrossPiecesAndStackInOrder)
{
    AnselDecoder d;
    // e with acute and dot below, the letter in the next piece.
    QString out = d.Decode(QByteArrayView("N\xE2\xF2", 3));
    out += d.Decode(QByteArrayView("e", 1));
    // This mark has no letter after it. It must still come out by the time of the flush, and so
    // ends the text as U+0308.
    out += d.Decode(QByteArrayView("\xE8", 1));
    out += d.Flush();
    EXPECT_EQ(out, QStringLiteral("Ne\u0301\u0323\u0308"));
    // Undefined bytes are replacement characters, not silent losses.
    AnselDecoder u;
    // No flush is needed here: undefined bytes do not wait for anything, so Decode returns one
    // replacement character for each at once.
    EXPECT_EQ(u.Decode(QByteArrayView("\x80\xAF\xFF", 3)), QString(3, QChar(0xFFFD)));
}

TEST(GedcomEncodingChoice, HeaderCharsetIsReadOnlyFromTheHeader)
{
    // The value is returned in upper case, so "ansel" and "ANSEL" need no separate handling later.
    EXPECT_EQ(
        HeaderCharset("0 HEAD\r\n1 SOUR X\r\n1 CHAR ansel\r\n0 @I1@ INDI\r\n"), QStringLiteral("ANSEL"));
    // The header ends at the next level 0 line, so a CHAR below the first individual does not
    // count. In the following check CHAR sits at level 2 under SOUR, where it belongs to the
    // source and not to the file.
    EXPECT_EQ(HeaderCharset("0 HEAD\n0 @I1@ INDI\n1 CHAR UTF-8\n"), QString());
    EXPECT_EQ(HeaderCharset("0 HEAD\n1 SOUR X\n2 CHAR UTF-8\n"), QString());
    // Both GEDC and SOUR have a VERS line below them. Only the one under GEDC is the version of
    // the format; 3.0 is that of the program named in SOUR.
    const GedcomHeaderFacts seven
        = ReadHeaderFacts("0 HEAD\n1 GEDC\n2 VERS 7.0.14\n1 SOUR X\n2 VERS 3.0\n0 TRLR\n");
    EXPECT_EQ(seven.version, QStringLiteral("7.0.14"));
    EXPECT_EQ(seven.charset, QString());
    EXPECT_EQ(ReadHeaderFacts("0 HEAD\n1 SOUR X\n2 VERS 7.1\n").version, QString());
    struct Case {
        const char* header;
        bool validUtf8;
        // The rows fix an order of precedence. A byte order mark beats the CHAR line; a declared
        // UTF-8 or version 7 holds even for bad bytes; otherwise bytes that are valid UTF-8 beat a
        // declared ANSEL, IBMPC or MACINTOSH. Only then does the named code page count, with
        // Windows-1252 for ASCII or no CHAR line.
        GedcomEncoding encoding;
    };
    // An IBM PC file is asked which of its two code pages fits: 850 here.
    const Case cases[] = {
        { "0 HEAD\n1 CHAR UTF-8\n", true, GedcomEncoding::Utf8 },
        // What the header says is UTF-8 stays UTF-8, bad bytes and all.
        { "0 HEAD\n1 CHAR UTF-8\n", false, GedcomEncoding::Utf8 },
        { "0 HEAD\n1 CHAR utf8\n", false, GedcomEncoding::Utf8 },
        { "0 HEAD\n1 GEDC\n2 VERS 7.0\n", false, GedcomEncoding::Utf8 },
        { "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n", false, GedcomEncoding::Cp1252 },
        { "0 HEAD\n1 CHAR IBMPC\n", false, GedcomEncoding::Cp850 },
        { "0 HEAD\n1 CHAR IBM PC\n", false, GedcomEncoding::Cp850 },
        { "0 HEAD\n1 CHAR IBMPC\n", true, GedcomEncoding::Utf8 },
        { "0 HEAD\n1 CHAR CP437\n", false, GedcomEncoding::Cp437 },
        { "0 HEAD\n1 CHAR MACINTOSH\n", false, GedcomEncoding::MacRoman },
        { "0 HEAD\n1 CHAR MACINTOSH\n", true, GedcomEncoding::Utf8 },
        { "0 HEAD\n1 CHAR ANSEL\n", false, GedcomEncoding::Ansel },
        { "0 HEAD\n1 CHAR ANSEL\n", true, GedcomEncoding::Utf8 },
        { "0 HEAD\n1 CHAR ASCII\n", false, GedcomEncoding::Cp1252 },
        { "0 HEAD\n1 CHAR ANSI\n", true, GedcomEncoding::Utf8 },
        { "0 HEAD\n1 CHAR UNICODE\n", true, GedcomEncoding::Utf8 },
        { "0 HEAD\n", false, GedcomEncoding::Cp1252 },
        { "\xEF\xBB\xBF"
          "0 HEAD\n1 CHAR ANSEL\n",
            false, GedcomEncoding::Utf8 },
    };
    for (const Case& c : cases) {
        // A lambda cannot capture a member of c by name, so the flag gets a local variable. The
        // answer is simply supplied by the row, independent of the header's own bytes, and the
        // second callback always answers 850.
        const bool valid = c.validUtf8;
        EXPECT_EQ(ChooseEncoding(
                      c.header, [valid] { return valid; }, [] { return GedcomEncoding::Cp850; })
                      .encoding,
            c.encoding)
            << c.header << (c.validUtf8 ? " valid" : " invalid");
    }
}

} // namespace

namespace {

TEST(GedcomEncodingChoice, Utf8ValidityIsCheckedStrictly)
{
    struct Case {
        QByteArray bytes;
        bool valid;
    };
    // The refused rows have the bit pattern of UTF-8 but break its rules. Decoded loosely, C0 AF
    // would give 0x2F, a slash; ED A0 80 would give the surrogate U+D800; and F4 90 80 80 would
    // give 0x110000, one past the last code point.
    const Case cases[] = {
        { "plain", true },
        { QStringLiteral("Zoë Łukasz €").toUtf8(), true },
        { QString::fromUcs4(U"\U0001F600").toUtf8(), true },
        { "Ren\xE9", false }, // Windows-1252 é
        { "\xC3", false }, // cut off
        { "\xC0\xAF", false }, // overlong
        { "\xED\xA0\x80", false }, // surrogate
        { "\xF4\x90\x80\x80", false }, // beyond U+10FFFF
        { "\x80", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.bytes.toHex().toStdString();
}

} // namespace

namespace {

TEST(GedcomDecode, BytesTheEncodingDoesNotDefineBecomeOneReplacementEachWhereTheyStand)
{
    struct Case {
        const char* name;
        GedcomEncoding encoding;
        QByteArray bytes;
        QString text;
        // Positions of the replacement characters in ascending order, empty when every byte has a
        // meaning.
        std::vector<qsizetype> invalidAt;
    };
    const QChar r(0xFFFD);
    // A sequence that began correctly and was cut short counts as one error, so E2 82 before "A"
    // gives a single replacement. C0 can never begin a sequence and A0 cannot follow ED, so there
    // each byte is replaced by itself. Some literals are split in two because a hex escape
    // swallows any hex digits after it, such as the "a" of "García".
    const Case cases[] = {
        { "UTF-8, one Windows-1252 byte", GedcomEncoding::Utf8,
            "Jos\xE9 Garc\xC3\xAD"
            "a",
            QStringLiteral("Jos") + r + QStringLiteral(" García"), { 3 } },
        { "UTF-8, a sequence cut short", GedcomEncoding::Utf8,
            "\xE2\x82"
            "A",
            QString(r) + QStringLiteral("A"), { 0 } },
        { "UTF-8, overlong", GedcomEncoding::Utf8, "\xC0\xAF", QString(2, r), { 0, 1 } },
        { "UTF-8, surrogate", GedcomEncoding::Utf8, "\xED\xA0\x80", QString(3, r), { 0, 1, 2 } },
        { "UTF-8, beyond the basic plane", GedcomEncoding::Utf8, "\xF0\x9F\x98\x80",
            QString::fromUcs4(U"\U0001F600"), {} },
        { "UTF-8, cut at the end", GedcomEncoding::Utf8, "ab\xC3", QStringLiteral("ab") + r, { 2 } },
        { "Windows-1252, the five undefined bytes", GedcomEncoding::Cp1252,
            "Ren\xE9 \x81\x8D\x8F\x90\x9D \x80",
            QStringLiteral("René ") + QString(5, r) + QStringLiteral(" €"), { 5, 6, 7, 8, 9 } },
        { "ANSEL", GedcomEncoding::Ansel,
            "Ren\xE2"
            "e \xAF",
            QStringLiteral("Rene\u0301 ") + r, { 6 } },
        { "IBM PC 437", GedcomEncoding::Cp437, "M\x81ller Fran\x87ois \xE1\xE0",
            QStringLiteral("Müller François ßα"), {} },
        { "IBM PC 850", GedcomEncoding::Cp850, "Jo\xC6o \xB5lvarez \xE0\x9B",
            QStringLiteral("João Álvarez Óø"), {} },
        { "Mac Roman", GedcomEncoding::MacRoman,
            "M\x9F"
            "ller Fran\x8D"
            "ois Jos\x8E \xDB\xA7",
            QStringLiteral("Müller François José €ß"), {} },
    };
    for (const Case& c : cases) {
        std::vector<qsizetype> at;
        EXPECT_EQ(DecodeGedcomBytes(c.encoding, c.bytes, &at), c.text) << c.name;
        EXPECT_EQ(at, c.invalidAt) << c.name;
    }
}

TEST(GedcomDecode, AnIbmPcFileIsReadInTheCodePageThatGivesItsLetters)
{
    struct Case {
        QByteArray bytes;
        GedcomEncoding page;
    };
    // Text that reads the same in both pages stays with 437, and only bytes that make better
    // letters in 850 tip the choice. In "S\x9Bren" the byte 0x9B is ø in 850 but a cent sign in
    // 437.
    const Case cases[] = {
        { "plain", GedcomEncoding::Cp437 },
        // The two pages agree on these.
        { "M\x81ller Fran\x87ois \xE1", GedcomEncoding::Cp437 },
        // Letters in 850, box drawing and Greek in 437.
        { "Jo\xC6o \xB5lvarez", GedcomEncoding::Cp850 },
        { "S\x9Bren", GedcomEncoding::Cp850 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(IbmPcPageOf(c.bytes), c.page) << c.bytes.toStdString();
}

TEST(GedcomAddressLines, LinesThatOnlyRepeatTheCityStateOrPostalCodeAreNoStreet)
{
    struct Case {
        QStringList lines;
        QStringList repeated; // CITY, STAE, POST, CTRY
        QString adr1;
        // The first line that is kept goes to adr1 and all later ones are joined here with a comma
        // and a space, so a third street line is not lost.
        QString adr2;
    };
    const QStringList springfield { "Springfield", "IL", "62701", "USA" };
    // A line is dropped only when known values account for all of it, ignoring case, commas and
    // extra spaces. "Springfield, Illinois 62701" stays whole, because "Illinois" is not the given
    // "IL". Empty known values match nothing, and blank lines give no street.
    const Case cases[] = {
        { { "12 Elm Street", "Springfield, IL 62701" }, springfield, "12 Elm Street", "" },
        { { "12 Elm Street", "springfield il  62701", "USA" }, springfield, "12 Elm Street", "" },
        { { "Flat 3", "12 Elm Street", "Springfield, IL 62701" }, springfield, "Flat 3", "12 Elm Street" },
        { { "Flat 3", "12 Elm Street", "Old Mill", "Springfield" }, springfield, "Flat 3",
            "12 Elm Street, Old Mill" },
        // A value inside a longer word is no repetition.
        { { "12 Illinois Avenue" }, springfield, "12 Illinois Avenue", "" },
        { { "Springfield, Illinois 62701" }, springfield, "Springfield, Illinois 62701", "" },
        // Without the parts on their own lines every line is kept.
        { { "12 Elm Street", "Springfield, IL 62701" }, { "", "", "", "" }, "12 Elm Street",
            "Springfield, IL 62701" },
        { { "New York, NY" }, { "New York", "NY", "", "" }, "", "" },
        { { "", "  " }, springfield, "", "" },
    };
    for (const Case& c : cases) {
        const GedcomStreet street = StreetFromAddressLines(c.lines, c.repeated);
        EXPECT_EQ(street.adr1, c.adr1) << c.lines.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(street.adr2, c.adr2) << c.lines.join(QLatin1Char('|')).toStdString();
    }
}

} // namespace

namespace {

TEST(GedcomName, PrefixesStayWithTheSurnameAndSuffixesFollowTheGivenNames)
{
    struct Case {
        // Filled by position: the NAME value, given names, SURN, surname prefix, NPFX and NSFX.
        // Swapping two of them still compiles, since all are texts.
        GedcomNameLines lines;
        const char* given;
        const char* surname;
        // Sub-line values that found no place in the name, each with its tag, the suffix before
        // the prefix. "Jr." is listed when the value already ends in "III", and "Rev." because the
        // value lacks it; "Dr." is not, as the given names already hold it.
        QStringList notUsed;
    };
    // When the slashes hold only prefix words, the next word completes the surname: "/van der/
    // Berg" gives "van der Berg". A suffix is not taken for that word, so "/de/ Jr." leaves "de".
    // A prefix already present in other capitals is not added twice, and a missing closing slash
    // lets the surname run to the end.
    const Case cases[] = {
        { { "Mary Ann /van der Berg/ Jr.", {}, {}, {}, {}, {} }, "Mary Ann Jr.", "van der Berg", {} },
        { { "Jan /Berg/", {}, "Berg", "van den", {}, {} }, "Jan", "van den Berg", {} },
        { { "Jan /Van Den Berg/", {}, "Berg", "van den", {}, {} }, "Jan", "Van Den Berg", {} },
        { { "Ann /de Allen/", {}, "Allen", {}, {}, {} }, "Ann", "de Allen", {} },
        { { "John /van der/ Berg", {}, {}, {}, {}, {} }, "John", "van der Berg", {} },
        { { "Marie /Le/ Torture Jr.", {}, {}, {}, {}, {} }, "Marie Jr.", "Le Torture", {} },
        { { "Jan /de/ Jr.", {}, {}, {}, {}, {} }, "Jan Jr.", "de", {} },
        // A SURN that is no part of the value's surname replaces it.
        { { "Ann /Allen/", {}, "Smith", {}, {}, {} }, "Ann", "Smith", {} },
        { { "/Berg/", {}, {}, "ter", {}, {} }, "", "ter Berg", {} },
        { { "John /Smith/", "Johnny", {}, {}, {}, "Jr." }, "Johnny Jr.", "Smith", {} },
        { { "John Jr. /Smith/", {}, {}, {}, {}, "Jr." }, "John Jr.", "Smith", {} },
        { { "John /Smith/ III", {}, {}, {}, "Rev.", "Jr." }, "John III", "Smith",
            { "NSFX Jr.", "NPFX Rev." } },
        { { "Dr. John /Smith/", {}, {}, {}, "Dr.", {} }, "Dr. John", "Smith", {} },
        // Sub-lines without a value take nothing away.
        { { "John /Smith/", "", "", "", "", "" }, "John", "Smith", {} },
        { { "No surname here", {}, {}, {}, {}, {} }, "No surname here", "", {} },
        { { "Open /Ended", {}, {}, {}, {}, {} }, "Open", "Ended", {} },
    };
    for (const Case& c : cases) {
        // Names the row in the message of whichever of the three checks below fails.
        SCOPED_TRACE(c.lines.value.toStdString());
        const GedcomName name = ComposeGedcomName(c.lines);
        EXPECT_EQ(name.given, QString::fromLatin1(c.given));
        EXPECT_EQ(name.surname, QString::fromLatin1(c.surname));
        EXPECT_EQ(name.notUsed, c.notUsed);
    }
}

} // namespace
