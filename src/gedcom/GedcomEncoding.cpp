#include "gedcom/GedcomEncoding.h"

#include "util/Cp1252.h"

#include <QFile>

std::optional<GedcomEncodingChoice> EncodingFromStart(QByteArrayView head)
{
    const auto at
        = [&](qsizetype i) { return i < head.size() ? static_cast<unsigned char>(head[i]) : 0x100; };
    if (at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF)
        return GedcomEncodingChoice { GedcomEncoding::Utf8, 3 };
    if (at(0) == 0xFF && at(1) == 0xFE)
        return GedcomEncodingChoice { GedcomEncoding::Utf16Le, 2 };
    if (at(0) == 0xFE && at(1) == 0xFF)
        return GedcomEncodingChoice { GedcomEncoding::Utf16Be, 2 };
    if (at(0) == 0 && at(1) != 0x100)
        return GedcomEncodingChoice { GedcomEncoding::Utf16Be, 0 };
    if (at(1) == 0)
        return GedcomEncodingChoice { GedcomEncoding::Utf16Le, 0 };
    return std::nullopt;
}

QString HeaderCharset(QByteArrayView head)
{
    qsizetype pos = 0;
    bool first = true;
    while (pos < head.size()) {
        qsizetype end = pos;
        while (end < head.size() && head[end] != '\r' && head[end] != '\n')
            ++end;
        const QByteArray line = head.sliced(pos, end - pos).toByteArray().trimmed();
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
        const QList<QByteArray> words = line.mid(i).trimmed().split(' ');
        if (level == "1" && !words.isEmpty() && words.front().toUpper() == "CHAR")
            return QString::fromLatin1(line.mid(i).trimmed().mid(4)).trimmed().toUpper();
    }
    return QString();
}

GedcomEncodingChoice ChooseEncoding(QByteArrayView head, const std::function<bool()>& isValidUtf8)
{
    if (const auto fromStart = EncodingFromStart(head))
        return *fromStart;
    const QString charset = HeaderCharset(head);
    const bool valid = isValidUtf8 && isValidUtf8();
    // Files that name one character set and hold another are common: bytes
    // that are not UTF-8 cannot be UTF-8, and ANSEL's marks before letters
    // never form valid UTF-8 sequences.
    if (charset == QLatin1String("ANSEL") && !valid)
        return { GedcomEncoding::Ansel, 0 };
    return { valid ? GedcomEncoding::Utf8 : GedcomEncoding::Cp1252, 0 };
}

namespace {

// Checks UTF-8 piece by piece: sequences may run across pieces.
class Utf8Checker {
public:
    bool Feed(QByteArrayView bytes)
    {
        for (const char ch : bytes) {
            const auto b = static_cast<unsigned char>(ch);
            if (m_need > 0) {
                if (b < m_low || b > m_high)
                    return false;
                m_low = 0x80;
                m_high = 0xBF;
                --m_need;
                continue;
            }
            if (b < 0x80)
                continue;
            m_low = 0x80;
            m_high = 0xBF;
            if (b >= 0xC2 && b <= 0xDF) {
                m_need = 1;
            } else if (b >= 0xE0 && b <= 0xEF) {
                m_need = 2;
                if (b == 0xE0)
                    m_low = 0xA0; // no overlong forms
                if (b == 0xED)
                    m_high = 0x9F; // no surrogates
            } else if (b >= 0xF0 && b <= 0xF4) {
                m_need = 3;
                if (b == 0xF0)
                    m_low = 0x90;
                if (b == 0xF4)
                    m_high = 0x8F;
            } else {
                return false;
            }
        }
        return true;
    }
    bool Complete() const { return m_need == 0; }

private:
    int m_need = 0;
    unsigned char m_low = 0x80;
    unsigned char m_high = 0xBF;
};

} // namespace

bool IsValidUtf8(QByteArrayView bytes)
{
    Utf8Checker checker;
    return checker.Feed(bytes) && checker.Complete();
}

bool FileIsValidUtf8(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    Utf8Checker checker;
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 n = file.read(chunk.data(), chunk.size());
        if (n < 0)
            return false;
        if (n == 0)
            return checker.Complete();
        if (!checker.Feed(QByteArrayView(chunk.constData(), n)))
            return false;
    }
}

GedcomDecoder::GedcomDecoder(GedcomEncoding encoding)
    : m_encoding(encoding)
{
    // The decoders keep their state between pieces, so a character split
    // across two reads decodes whole.
    constexpr auto flags = QStringConverter::Flag::Default;
    switch (encoding) {
    case GedcomEncoding::Utf8:
        m_qt.emplace(QStringConverter::Utf8, flags);
        break;
    case GedcomEncoding::Utf16Le:
        m_qt.emplace(QStringConverter::Utf16LE, flags);
        break;
    case GedcomEncoding::Utf16Be:
        m_qt.emplace(QStringConverter::Utf16BE, flags);
        break;
    case GedcomEncoding::Ansel:
    case GedcomEncoding::Cp1252:
        break;
    }
}

QString GedcomDecoder::Decode(QByteArrayView bytes)
{
    if (m_qt)
        return m_qt->decode(bytes);
    if (m_encoding == GedcomEncoding::Ansel)
        return m_ansel.Decode(bytes);
    return FromCp1252(std::string_view(bytes.data(), static_cast<size_t>(bytes.size())));
}

QString GedcomDecoder::Flush()
{
    if (m_encoding == GedcomEncoding::Ansel)
        return m_ansel.Flush();
    return QString();
}
