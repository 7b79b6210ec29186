#include "util/Cp1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1252, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = FromCp1252(all);
    ASSERT_EQ(text.size(), 256);
    bool ok = false;
    EXPECT_EQ(ToCp1252(text, &ok), all);
    EXPECT_TRUE(ok);
    EXPECT_EQ(ToCp1252String(text), std::string(all.constData(), 256));
    EXPECT_EQ(FromCp1252(std::string_view(all.constData(), 256)), text);
    EXPECT_TRUE(IsCp1252(text));
}

TEST(Cp1252, MapsTheHighBytesToTheirCharacters)
{
    struct Case {
        unsigned char byte;
        char16_t unicode;
    };
    const Case cases[] = {
        { 0x80, 0x20AC }, // euro sign
        { 0x81, 0x0081 }, // undefined: kept as a C1 control
        { 0x8A, 0x0160 }, // Š
        { 0x8D, 0x008D },
        { 0x8F, 0x008F },
        { 0x90, 0x0090 },
        { 0x93, 0x201C }, // left double quotation mark
        { 0x96, 0x2013 }, // en dash
        { 0x9D, 0x009D },
        { 0x9F, 0x0178 }, // Ÿ
        { 0xA0, 0x00A0 },
        { 0xE9, 0x00E9 }, // é
        { 0xFF, 0x00FF },
    };
    for (const Case& c : cases) {
        const char byte = static_cast<char>(c.byte);
        EXPECT_EQ(FromCp1252(QByteArray(1, byte)), QString(QChar(c.unicode))) << int(c.byte);
        char back = 0;
        EXPECT_TRUE(Cp1252Byte(QChar(c.unicode), &back));
        EXPECT_EQ(back, byte);
    }
}

TEST(Cp1252, RefusesWhatItCannotHold)
{
    for (char16_t u :
        { char16_t(0x0100), char16_t(0x03A9), char16_t(0x4E2D), char16_t(0xD83D), char16_t(0x2028) }) {
        EXPECT_FALSE(IsCp1252(QChar(u))) << int(u);
    }
    bool ok = true;
    EXPECT_EQ(ToCp1252(QStringLiteral("a\u03A9b"), &ok), QByteArray("a?b"));
    EXPECT_FALSE(ok);
    EXPECT_EQ(ToCp1252(QString::fromUtf8("a\xF0\x9F\x98\x80"
                                         "b"),
                  &ok),
        QByteArray("a?b"));
    EXPECT_FALSE(ok);
    EXPECT_FALSE(IsCp1252(QStringLiteral("Z\u00fcrich \u2603")));
    EXPECT_TRUE(IsCp1252(QStringLiteral("Z\u00fcrich \u20ac")));
}

TEST(Cp1252, CaseMappingOfTheCodePage)
{
    struct Case {
        const char* lower;
        const char* upper;
    };
    const Case cases[] = {
        { "abc xyz", "ABC XYZ" }, { "\xe0\xe9\xf6\xfe", "\xc0\xc9\xd6\xde" }, // à é ö þ
        { "\x9a\x9c\x9e\xff", "\x8a\x8c\x8e\x9f" }, // š œ ž ÿ
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp1252ToUpper(c.lower), c.upper);
        EXPECT_EQ(Cp1252ToLower(c.upper), c.lower);
        EXPECT_EQ(StrUpper(FromCp1252(QByteArray(c.lower))), FromCp1252(QByteArray(c.upper)));
        EXPECT_EQ(StrLower(FromCp1252(QByteArray(c.upper))), FromCp1252(QByteArray(c.lower)));
    }
    // No other case in the code page, or not a letter: unchanged, and the
    // length never changes (ß does not become SS).
    EXPECT_EQ(Cp1252ToUpper("\xdf\xb5\xf7\x80"
                            "1"),
        "\xdf\xb5\xf7\x80"
        "1");
    EXPECT_EQ(Cp1252ToLower("\xd7\xdf"), "\xd7\xdf");
    EXPECT_EQ(StrUpper(QStringLiteral("stra\u00dfe \u03c9")), QStringLiteral("STRA\u00dfE \u03c9"));
}

// The fold of the index keys: a to z only, every other letter as it is.
TEST(Cp1252, KeyUpperFoldsAToZOnly)
{
    const struct {
        QString text;
        QString folded;
    } cases[] = {
        { QStringLiteral("smith, john"), QStringLiteral("SMITH, JOHN") },
        { QStringLiteral("m\u00fcller"), QStringLiteral("M\u00fcLLER") },
        { QStringLiteral("M\u00dcLLER"), QStringLiteral("M\u00dcLLER") },
        { QStringLiteral("\u00e9mile \u0161"), QStringLiteral("\u00e9MILE \u0161") },
        { QStringLiteral("{az}`"), QStringLiteral("{AZ}`") },
        { QString(), QString() },
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyUpper(c.text), c.folded) << c.text.toStdString();
}

TEST(FitCp1252, CharactersOutsideBecomeTheNearestAndAreCounted)
{
    struct Case {
        const char* utf8;
        const char* expected;
        int changed;
    };
    const Case cases[] = {
        { "caf\xc3\xa9", "caf\xc3\xa9", 0 }, // café: already fits
        { "\xc5\x81\xc3\xb3"
          "d\xc5\xba",
            "L\xc3\xb3"
            "dz",
            2 }, // Łódź
        { "\xc8\x99tefan", "stefan", 1 }, // ș with comma below
        { "\xc5\x91", "o", 1 }, // ő
        // Other scripts come in Latin letters, word by word, each letter
        // counted once; a script without capitals gets them at word starts.
        { "\xe4\xb8\xad\xe6\x96\x87", "Zhong Wen", 2 }, // 中文
        { "\xe6\x9d\x8e", "Li", 1 }, // 李
        { "\xe1\xbc\x88\xce\xbb\xce\xad\xce\xbe\xce\xb1\xce\xbd\xce\xb4\xcf\x81\xce\xbf\xcf\x82",
            "Alexandros", 10 }, // Ἀλέξανδρος
        { "\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd \xd0\x9f\xd0\xb5\xd1\x82\xd1\x80\xd0\xbe\xd0\xb2", "Ivan Petrov",
            10 }, // Иван Петров
        // Letters Windows-1252 holds stay, also beside another script.
        { "Jos\xc3\xa9 \xc3\xb1 \xc3\xbc \xc3\x9f \xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd",
            "Jos\xc3\xa9 \xc3\xb1 \xc3\xbc \xc3\x9f Ivan", 4 },
        { "\xf0\x9f\x98\x80!", "?!", 1 }, // one character beyond the basic plane
        { "\xef\xac\x81le", "file", 1 }, // the ligature fi
        { "\xe2\x82\xac 5", "\xe2\x82\xac 5", 0 }, // the euro sign fits
        { "Jose\xcc\x81", "Jos\xc3\xa9", 0 }, // e and its mark compose to one letter
        { "Nguye\xcc\x82\xcc\x83n", "Nguyen", 1 }, // composed, then without its marks
        { "\xcc\x81x", "x", 1 }, // a mark with no letter is dropped
    };
    for (const Case& c : cases) {
        int changed = -1;
        const QString fitted = FitCp1252(QString::fromUtf8(c.utf8), &changed);
        EXPECT_EQ(fitted, QString::fromUtf8(c.expected)) << c.utf8;
        EXPECT_EQ(changed, c.changed) << c.utf8;
        EXPECT_TRUE(IsCp1252(fitted)) << c.utf8;
    }
    EXPECT_EQ(Cp1252ChangedMessage(0, QStringLiteral("x")), QString());
    EXPECT_EQ(Cp1252ChangedMessage(1, QStringLiteral("notes.txt")),
        QStringLiteral(
            "1 character that Windows-1252 cannot hold was changed to the nearest it can in notes.txt."));
    EXPECT_EQ(Cp1252ChangedMessage(4, QStringLiteral("family.ged, line 12")),
        QStringLiteral("4 characters that Windows-1252 cannot hold were changed to the nearest it can in "
                       "family.ged, line 12."));
}

} // namespace
