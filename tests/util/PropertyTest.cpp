// Random inputs, fixed seeds: the readers never crash and keep their promises.
#include "util/CIniFile.h"
#include "util/DateTime.h"
#include "util/Numbers.h"

#include "TestSupport.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// The generator is passed by reference so that its state moves on; a copy would yield the same
// text on each call. Lengths run from 0 to maxLength inclusive, so empty texts occur. The alphabet
// must not be empty, or the range of pick would end at -1.
QString randomText(std::mt19937& rng, const QString& alphabet, int maxLength)
{
    std::uniform_int_distribution<int> length(0, maxLength);
    std::uniform_int_distribution<qsizetype> pick(0, alphabet.size() - 1);
    QString s;
    for (int n = length(rng); n > 0; --n)
        s += alphabet[pick(rng)];
    return s;
}

TEST(Properties, ParseDateGivesOnlyRealStoredDates)
{
    // The seed fixes the generator's numbers, but the standard leaves the distributions' method
    // open, so another standard library may produce other texts.
    std::mt19937 rng(1234);
    // Holds the letters of the English month abbreviations beside digits and separators, so that
    // some of the texts come near to real dates.
    const QString alphabet = QStringLiteral("0123456789 /-.,JANFEBMARPYULGSOCTVD thof\u00e9\t");
    const QRegularExpression eightDigits(QStringLiteral("^\\d{8}$"));
    for (int i = 0; i < 5000; ++i) {
        const QString text = randomText(rng, alphabet, 16);
        // A marker value: if a refused text changes it, ParseDate wrote to its output before
        // failing.
        QString out = QStringLiteral("unchanged");
        if (ParseDate(out, text, true)) {
            ASSERT_TRUE(eightDigits.match(out).hasMatch()) << text.toStdString();
            const int year = out.left(4).toInt();
            const int month = out.mid(4, 2).toInt();
            const int day = out.mid(6, 2).toInt();
            // No year (0), a year of three or four digits as typed, or an
            // expanded one.
            static const QRegularExpression longNumber(QStringLiteral("\\d{3}"));
            // A year from 1 to 99 passes only if the text has three digits in a row, as "0045"
            // does. A year typed with two digits must have been expanded.
            EXPECT_TRUE(year == 0 || year >= 100 || longNumber.match(text).hasMatch()) << text.toStdString();
            // Tested from above only, so a month of 00 passes.
            EXPECT_LE(month, 12) << text.toStdString();
            EXPECT_LE(day, DaysInMonth(month, year)) << text.toStdString();
        } else if (!text.trimmed().isEmpty()) {
            // Blank text is exempt from this check.
            EXPECT_EQ(out, QStringLiteral("unchanged")) << text.toStdString();
        }
    }
}

TEST(Properties, ParseMoneyReadsBackWhatItAccepts)
{
    std::mt19937 rng(99);
    const QString alphabet = QStringLiteral("0123456789,.$-+ a");
    for (int i = 0; i < 5000; ++i) {
        const QString text = randomText(rng, alphabet, 12);
        const std::optional<long> cents = ParseMoney(text);
        if (!cents)
            continue;
        EXPECT_LE(*cents, kMaxMoneyCents) << text.toStdString();
        EXPECT_GE(*cents, kMinMoneyCents) << text.toStdString();
        // Compares two optionals, so an empty result from the second reading counts as a failure
        // too.
        EXPECT_EQ(ParseMoney(FormatMoney(*cents)), cents) << text.toStdString();
        // Blanks and "$" aside, the digits typed are the digits stored.
        QString digits = text;
        digits.remove(QRegularExpression(QStringLiteral("[^0-9.]")));
        const qsizetype dot = digits.indexOf(u'.');
        const QString whole = dot < 0 ? digits : digits.left(dot);
        // The added zeros fill up a short fraction and left(2) cuts a long one: "5" becomes "50"
        // and "345" becomes "34". So "12.345" gives 12 * 100 + 34 = 1234.
        const QString fraction = (dot < 0 ? QString() : digits.mid(dot + 1) + QStringLiteral("00")).left(2);
        const long expected = whole.toLong() * 100 + (fraction.isEmpty() ? 0 : fraction.toLong());
        // The sign was removed along with the other characters, so just the size of the amount is
        // compared here.
        EXPECT_EQ(*cents < 0 ? -*cents : *cents, expected) << text.toStdString();
    }
}

TEST(Properties, AnIniWriteChangesOnlyItsOwnKey)
{
    std::mt19937 rng(7);
    // No two sections, and no two keys, may differ only in case: the write below ignores case, so
    // such a pair would share one entry and break the comparison.
    const QStringList sections = { QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("Reunion") };
    const QStringList keys
        = { QStringLiteral("k"), QStringLiteral("Key"), QStringLiteral("FaceName"), QStringLiteral("x1") };
    // Includes the characters that have a meaning in an INI file, and one beyond ASCII.
    const QString valueChars = QStringLiteral("ab =;[]\"'~\u00e9");
    std::uniform_int_distribution<qsizetype> pickSection(0, sections.size() - 1);
    std::uniform_int_distribution<qsizetype> pickKey(0, keys.size() - 1);
    std::uniform_int_distribution<int> pickLine(0, 9);
    kftest::TempFolder tmp;
    const QString path = tmp.file(QStringLiteral("p.ini"));
    for (int round = 0; round < 200; ++round) {
        // A file of sections, keys, comments, blank lines and odd lines.
        QByteArray bytes;
        for (int n = 0; n < 12; ++n) {
            // Of ten kinds, 0 and 1 give a section line, 2 to 6 a key, and 7, 8 and 9 a comment, a
            // blank line and a line without "=". Sections and keys may repeat, and keys may come
            // before any section.
            const int kind = pickLine(rng);
            QString line;
            if (kind < 2)
                line = u'[' + sections[pickSection(rng)] + u']';
            else if (kind < 7)
                line = keys[pickKey(rng)] + u'=' + randomText(rng, valueChars, 6);
            else if (kind == 7)
                line = QStringLiteral("; ") + randomText(rng, valueChars, 6);
            else if (kind == 8)
                line = QStringLiteral("   ");
            else
                line = QStringLiteral("noequals");
            // Alternates LF and CR LF, so one file holds both kinds of line end.
            bytes += line.toLatin1() + (n % 2 ? "\r\n" : "\n");
        }
        {
            // The inner block closes the file, and so writes it out, before CIniFile opens the
            // path.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        CIniFile ini(path);
        // Filled section by section, four keys each: section 2 with key 1 is at 2 * 4 + 1 = 9. The
        // loops after the write must run in the same order.
        std::vector<QString> before;
        for (const QString& s : sections)
            for (const QString& k : keys)
                before.push_back(ini.GetString(s, k, QStringLiteral("<missing>")));

        const QString section = sections[pickSection(rng)];
        const QString key = keys[pickKey(rng)];
        // The random values contain no "v", so this one cannot already be in the file by chance.
        const QString value = QStringLiteral("v%1").arg(round);
        // The changed case means that an existing entry must be found whatever its spelling.
        ASSERT_TRUE(ini.WriteString(section.toUpper(), key.toLower(), value));

        std::size_t i = 0;
        for (const QString& s : sections) {
            for (const QString& k : keys) {
                const QString now = ini.GetString(s, k, QStringLiteral("<missing>"));
                if (s == section && k == key)
                    EXPECT_EQ(now, value) << bytes.toStdString();
                else
                    EXPECT_EQ(now, before[i]) << s.toStdString() << "/" << k.toStdString() << "\n"
                                              << bytes.toStdString();
                // Must advance for the written key as well, or later keys would be compared with
                // the wrong old value.
                ++i;
            }
        }
    }
}

} // namespace
