#include "gedcom/AnselDecoder.h"

#include <array>

namespace {

// 0xA1-0xCF: the letters and signs of ANSEL with the GEDCOM additions
// (0xBE, 0xBF empty and full box, 0xC7/0xCF eszett, 0xC8 euro).
constexpr std::array<char16_t, 0x30> kSpacing = {
    0x0000, 0x0141, 0x00D8, 0x0110, 0x00DE, 0x00C6, 0x0152, 0x02B9, // A0-A7
    0x00B7, 0x266D, 0x00AE, 0x00B1, 0x01A0, 0x01AF, 0x02BC, 0x0000, // A8-AF
    0x02BB, 0x0142, 0x00F8, 0x0111, 0x00FE, 0x00E6, 0x0153, 0x02BA, // B0-B7
    0x0131, 0x00A3, 0x00F0, 0x0000, 0x01A1, 0x01B0, 0x25A1, 0x25A0, // B8-BF
    0x00B0, 0x2113, 0x2117, 0x00A9, 0x266F, 0x00BF, 0x00A1, 0x00DF, // C0-C7
    0x20AC, 0x0000, 0x0000, 0x0000, 0x0000, 0x0065, 0x006F, 0x00DF, // C8-CF
};

// 0xE0-0xFE: the combining marks.
constexpr std::array<char16_t, 0x1F> kCombining = {
    0x0309, 0x0300, 0x0301, 0x0302, 0x0303, 0x0304, 0x0306, 0x0307, // E0-E7
    0x0308, 0x030C, 0x030A, 0xFE20, 0xFE21, 0x0315, 0x030B, 0x0310, // E8-EF
    0x0327, 0x0328, 0x0323, 0x0324, 0x0325, 0x0333, 0x0332, 0x0326, // F0-F7
    0x031C, 0x032E, 0xFE22, 0xFE23, 0x0000, 0x0000, 0x0313, // F8-FE
};

} // namespace

char16_t AnselDecoder::Spacing(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    if (byte >= 0xA0 && byte <= 0xCF)
        return kSpacing[byte - 0xA0];
    return 0;
}

char16_t AnselDecoder::Combining(unsigned char byte)
{
    if (byte >= 0xE0 && byte <= 0xFE)
        return kCombining[byte - 0xE0];
    return 0;
}

QString AnselDecoder::Decode(QByteArrayView bytes)
{
    QString out;
    out.reserve(bytes.size() + m_pending.size());
    for (const char ch : bytes) {
        const auto byte = static_cast<unsigned char>(ch);
        if (const char16_t mark = Combining(byte)) {
            m_pending.append(QChar(mark));
            continue;
        }
        const char16_t c = Spacing(byte);
        if (c == u'\r' || c == u'\n') {
            // A mark cannot sit on a line end: it stays alone before it.
            out += m_pending;
            m_pending.clear();
            out.append(QChar(c));
            continue;
        }
        out.append(QChar(c != 0 || byte == 0 ? c : char16_t(0xFFFD)));
        out += m_pending;
        m_pending.clear();
    }
    return out;
}

QString AnselDecoder::Flush()
{
    QString rest = m_pending;
    m_pending.clear();
    return rest;
}
