#include "util/Cp1252.h"

#include "util/Transliteration.h"

#include <array>
#include <optional>
#include <unordered_map>

namespace {

// Unicode of the bytes 0x80-0x9F; the undefined ones keep their C1 code.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, //
};

char16_t unicodeOf(unsigned char b)
{
    if (b >= 0x80 && b <= 0x9F)
        return kHigh[b - 0x80];
    return b;
}

const std::unordered_map<char16_t, unsigned char>& highBytes()
{
    static const std::unordered_map<char16_t, unsigned char> map = [] {
        std::unordered_map<char16_t, unsigned char> m;
        for (unsigned i = 0; i < kHigh.size(); ++i)
            m.emplace(kHigh[i], static_cast<unsigned char>(0x80 + i));
        return m;
    }();
    return map;
}

template <typename Bytes> QString decode(const Bytes& bytes)
{
    QString out;
    out.resize(static_cast<qsizetype>(bytes.size()));
    QChar* p = out.data();
    for (auto c : bytes)
        *p++ = QChar(unicodeOf(static_cast<unsigned char>(c)));
    return out;
}

template <typename Bytes> Bytes encode(const QString& text, bool* ok)
{
    Bytes out;
    out.reserve(static_cast<typename Bytes::size_type>(text.size()));
    bool all = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char b = '?';
        if (!Cp1252Byte(text[i], &b)) {
            all = false;
            // A character beyond the basic plane is one '?', not two.
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
        }
        out.push_back(b);
    }
    if (ok)
        *ok = all;
    return out;
}

} // namespace

QString FromCp1252(std::string_view bytes)
{
    return decode(bytes);
}

QString FromCp1252(const QByteArray& bytes)
{
    return decode(bytes);
}

QByteArray ToCp1252(const QString& text, bool* ok)
{
    return encode<QByteArray>(text, ok);
}

std::string ToCp1252String(const QString& text, bool* ok)
{
    return encode<std::string>(text, ok);
}

bool Cp1252Byte(QChar c, char* byte)
{
    const char16_t u = c.unicode();
    unsigned char b = 0;
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
        b = static_cast<unsigned char>(u);
    } else {
        const auto& map = highBytes();
        const auto it = map.find(u);
        if (it == map.end())
            return false;
        b = it->second;
    }
    if (byte)
        *byte = static_cast<char>(b);
    return true;
}

bool IsCp1252(QChar c)
{
    return Cp1252Byte(c, nullptr);
}

bool IsCp1252(const QString& text)
{
    for (QChar c : text)
        if (!IsCp1252(c))
            return false;
    return true;
}

namespace {

// Letters and signs that Unicode does not write as a base letter and a mark.
const char* nearestWithoutDecomposition(char32_t c)
{
    switch (c) {
    case 0x0141:
        return "L"; // Ł
    case 0x0142:
        return "l"; // ł
    case 0x0110:
        return "D"; // Đ
    case 0x0111:
        return "d"; // đ
    case 0x0131:
        return "i"; // dotless i
    case 0x0126:
        return "H"; // Ħ
    case 0x0127:
        return "h"; // ħ
    case 0x0166:
        return "T"; // Ŧ
    case 0x0167:
        return "t"; // ŧ
    case 0x0138:
        return "k"; // ĸ
    case 0x0189:
        return "D"; // Ɖ
    case 0x0256:
        return "d"; // ɖ
    case 0x01B5:
        return "Z"; // Ƶ
    case 0x01B6:
        return "z"; // ƶ
    case 0x0180:
        return "b"; // ƀ
    case 0x0197:
        return "I"; // Ɨ
    case 0x0268:
        return "i"; // ɨ
    case 0x02B9:
        return "'"; // modifier prime
    case 0x02BA:
        return "\""; // modifier double prime
    case 0x02BB:
        return "'"; // modifier turned comma
    case 0x02BC:
        return "'"; // modifier apostrophe
    case 0x2032:
        return "'"; // prime
    case 0x2033:
        return "\""; // double prime
    case 0x2010:
    case 0x2011:
    case 0x2012:
    case 0x2015:
    case 0x2212:
        return "-";
    case 0x266D:
        return "b"; // flat
    case 0x266F:
        return "#"; // sharp
    case 0x2117:
        return "(P)";
    default:
        return nullptr;
    }
}

bool isMark(char32_t code)
{
    const QChar::Category category = QChar::category(code);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
        || category == QChar::Mark_Enclosing;
}

// The nearest text Windows-1252 holds for one character that it lacks, read
// from the character alone: a letter with marks becomes its letter with what
// of the marks Windows-1252 holds (ǎ -> a, ő -> o, ș -> s), a compatibility
// form its plain form (ﬁ -> fi), a few letters come from the table, and a
// lone mark becomes nothing.  None when the character needs more than that
// (another script).
std::optional<QString> nearestByItself(char32_t code)
{
    if (const char* r = nearestWithoutDecomposition(code))
        return QString::fromLatin1(r);
    if (isMark(code))
        return QString();
    const QString decomposed = QString::fromUcs4(&code, 1).normalized(QString::NormalizationForm_KD);
    QString kept;
    for (const QChar d : decomposed) {
        if (isMark(d.unicode()))
            continue;
        if (IsCp1252(d))
            kept += d;
        else if (const char* r = nearestWithoutDecomposition(d.unicode()))
            kept += QLatin1String(r);
        else
            return std::nullopt;
    }
    if (kept.isEmpty())
        return std::nullopt;
    return kept;
}

// Whatever is left outside Windows-1252 after transliteration (a symbol
// with no Latin form) becomes "?", one for each character.
QString questionMarksFor(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsCp1252(text[i])) {
            out += text[i];
            continue;
        }
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        out += u'?';
    }
    return out;
}

} // namespace

QString FitCp1252(const QString& input, int* changed)
{
    if (IsCp1252(input)) {
        if (changed)
            *changed = 0;
        return input;
    }
    // Composed first, so that a letter followed by a mark that Windows-1252
    // holds as one character ("e" and U+0301) stays that character.
    const QString text = input.normalized(QString::NormalizationForm_C);
    QString out;
    out.reserve(text.size());
    int count = 0;
    // Characters of another script, gathered so that the transliterator
    // sees whole words: how a letter is written in Latin can depend on its
    // neighbours.
    QString run;
    const auto flushRun = [&out, &run] {
        if (run.isEmpty())
            return;
        const QString latin = LatinTransliteration(run);
        out += questionMarksFor(latin.isEmpty() ? run : latin);
        run.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (IsCp1252(c)) {
            flushRun();
            out += c;
            continue;
        }
        ++count;
        char32_t code = c.unicode();
        QString source(c);
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text[i + 1]);
            source += text[++i];
        }
        if (const std::optional<QString> nearest = nearestByItself(code)) {
            // A mark in the middle of a word of another script goes with it.
            if (!run.isEmpty() && isMark(code)) {
                run += source;
                continue;
            }
            flushRun();
            out += *nearest;
            continue;
        }
        run += source;
    }
    flushRun();
    if (changed)
        *changed = count;
    return out;
}

QString Cp1252ChangedMessage(int changed, const QString& where)
{
    if (changed <= 0)
        return {};
    return changed == 1
        ? QStringLiteral("1 character that Windows-1252 cannot hold was changed to the nearest it can in %1.")
              .arg(where)
        : QStringLiteral(
            "%1 characters that Windows-1252 cannot hold were changed to the nearest it can in %2.")
              .arg(changed)
              .arg(where);
}

unsigned char Cp1252Upper(unsigned char b)
{
    if (b >= 'a' && b <= 'z')
        return static_cast<unsigned char>(b - 0x20);
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7) // à-þ except ÷
        return static_cast<unsigned char>(b - 0x20);
    switch (b) {
    case 0x9A:
        return 0x8A; // š
    case 0x9C:
        return 0x8C; // œ
    case 0x9E:
        return 0x8E; // ž
    case 0xFF:
        return 0x9F; // ÿ
    default:
        return b;
    }
}

unsigned char Cp1252Lower(unsigned char b)
{
    if (b >= 'A' && b <= 'Z')
        return static_cast<unsigned char>(b + 0x20);
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7) // À-Þ except ×
        return static_cast<unsigned char>(b + 0x20);
    switch (b) {
    case 0x8A:
        return 0x9A;
    case 0x8C:
        return 0x9C;
    case 0x8E:
        return 0x9E;
    case 0x9F:
        return 0xFF;
    default:
        return b;
    }
}

namespace {

template <unsigned char (*Map)(unsigned char)> std::string mapBytes(std::string_view bytes)
{
    std::string out(bytes);
    for (char& c : out)
        c = static_cast<char>(Map(static_cast<unsigned char>(c)));
    return out;
}

template <unsigned char (*Map)(unsigned char)> QString mapText(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        char b = 0;
        if (Cp1252Byte(c, &b))
            c = QChar(unicodeOf(Map(static_cast<unsigned char>(b))));
    }
    return out;
}

} // namespace

std::string Cp1252ToUpper(std::string_view bytes)
{
    return mapBytes<Cp1252Upper>(bytes);
}

std::string Cp1252ToLower(std::string_view bytes)
{
    return mapBytes<Cp1252Lower>(bytes);
}

QString KeyUpper(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return out;
}

QString StrUpper(const QString& text)
{
    return mapText<Cp1252Upper>(text);
}

QString StrLower(const QString& text)
{
    return mapText<Cp1252Lower>(text);
}
