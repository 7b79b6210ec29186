#include "gedcom/CGedcomFile.h"

namespace {
constexpr qint64 kChunk = 64 * 1024;
}

bool CGedcomFile::Open(const QString& path, std::optional<GedcomEncoding> inherited)
{
    Close();
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = m_file.peek(kChunk);
    GedcomEncodingChoice choice;
    if (const auto fromStart = EncodingFromStart(head))
        choice = *fromStart;
    else if (inherited)
        choice = { *inherited, 0 };
    else
        choice = ChooseEncoding(head, [&path] { return FileIsValidUtf8(path); });
    if (choice.bomLength > 0)
        m_file.read(choice.bomLength);
    m_decoder = GedcomDecoder(choice.encoding);
    return true;
}

void CGedcomFile::Close()
{
    if (m_file.isOpen())
        m_file.close();
    m_buf.clear();
    m_pos = 0;
    m_bAtEnd = false;
    m_bFailed = false;
}

bool CGedcomFile::Fill()
{
    if (m_bAtEnd || !m_file.isOpen())
        return false;
    QByteArray chunk(kChunk, Qt::Uninitialized);
    const qint64 n = m_file.read(chunk.data(), kChunk);
    QString decoded;
    if (n < 0) {
        m_bFailed = true;
        m_bAtEnd = true;
        return false;
    }
    if (n == 0) {
        m_bAtEnd = true;
        decoded = m_decoder.Flush();
    } else {
        decoded = m_decoder.Decode(QByteArrayView(chunk.constData(), n));
    }
    m_buf.remove(0, m_pos);
    m_pos = 0;
    m_buf += decoded;
    return !decoded.isEmpty() || !m_bAtEnd;
}

bool CGedcomFile::ReadRawLine(QString& line)
{
    line.clear();
    bool any = false;
    for (;;) {
        if (m_pos >= m_buf.size()) {
            if (!Fill())
                break;
            continue;
        }
        const QChar c = m_buf[m_pos++];
        any = true;
        if (c == u'\r' || c == u'\n') {
            // The other half of a CR LF or LF CR pair belongs to this end.
            while (m_pos >= m_buf.size() && Fill()) { }
            if (m_pos < m_buf.size()) {
                const QChar d = m_buf[m_pos];
                if ((d == u'\r' || d == u'\n') && d != c)
                    ++m_pos;
            }
            break;
        }
        if (line.size() < kMaxLine)
            line.append(c);
    }
    // A character beyond the basic plane cut in two at the limit goes whole.
    if (line.size() == kMaxLine && line.back().isHighSurrogate())
        line.chop(1);
    return any;
}
