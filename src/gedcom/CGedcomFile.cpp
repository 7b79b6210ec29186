/*
 * Reads a GEDCOM file in chunks and hands it out line by line. Open settles the encoding, and with
 * it which of two paths ReadRawLine takes: bytes through FillBytes and ReadByteLine, or UTF-16
 * through the decoder, FillText and ReadTextLine. Both paths share m_pos, the place of the next
 * unread item in their buffer, and the flags for the end and for a failed read.
 */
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
    // peek leaves the file at its start. The file's own first bytes decide before the inherited
    // encoding, and the whole file is examined only when neither gives an answer.
    const QByteArray head = m_file.peek(kChunk);
    GedcomEncodingChoice choice;
    if (const auto fromStart = EncodingFromStart(head))
        choice = *fromStart;
    else if (inherited)
        choice = { *inherited, 0 };
    else
        choice = ChooseEncoding(
            head, [&path] { return FileIsValidUtf8(path); }, [&path] { return FileIbmPcPage(path); });
    if (choice.bomLength > 0)
        m_file.read(choice.bomLength);
    m_encoding = choice.encoding;
    // The decoder keeps its state between pieces, so a character split
    // across two reads decodes whole.
    if (m_encoding == GedcomEncoding::Utf16Le)
        m_utf16.emplace(QStringConverter::Utf16LE);
    else if (m_encoding == GedcomEncoding::Utf16Be)
        m_utf16.emplace(QStringConverter::Utf16BE);
    return true;
}

void CGedcomFile::Close()
{
    if (m_file.isOpen())
        m_file.close();
    m_utf16.reset();
    m_bytes.clear();
    m_text.clear();
    m_pos = 0;
    m_bAtEnd = false;
    m_bFailed = false;
}

// Drops the bytes already taken and sets m_pos to 0, so an offset a caller keeps into m_bytes is
// void after a successful call.
bool CGedcomFile::FillBytes()
{
    if (m_bAtEnd || !m_file.isOpen())
        return false;
    QByteArray chunk(kChunk, Qt::Uninitialized);
    const qint64 n = m_file.read(chunk.data(), kChunk);
    if (n <= 0) {
        m_bFailed = n < 0;
        m_bAtEnd = true;
        return false;
    }
    m_bytes.remove(0, m_pos);
    m_pos = 0;
    m_bytes.append(chunk.constData(), n);
    return true;
}

bool CGedcomFile::FillText()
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
    if (n == 0)
        m_bAtEnd = true;
    else
        decoded = m_utf16->decode(QByteArrayView(chunk.constData(), n));
    m_text.remove(0, m_pos);
    m_pos = 0;
    m_text += decoded;
    // A read can decode to nothing without being the end, for example when it brings just half of
    // a character. That still returns true, so the callers try again.
    return !decoded.isEmpty() || !m_bAtEnd;
}

bool CGedcomFile::ReadRawLine(QByteArray& line)
{
    return m_utf16 ? ReadTextLine(line) : ReadByteLine(line);
}

bool CGedcomFile::ReadByteLine(QByteArray& line)
{
    line.clear();
    bool any = false;
    qsizetype start = m_pos;
    const auto take = [&] {
        if (m_pos > start)
            line.append(m_bytes.constData() + start, m_pos - start);
    };
    for (;;) {
        if (m_pos >= m_bytes.size()) {
            // The part of the line read so far must be saved before FillBytes throws it out of the
            // buffer.
            take();
            if (!FillBytes())
                break;
            start = m_pos;
            continue;
        }
        const char c = m_bytes[m_pos];
        // Set for a line end too, so an empty line is returned as a line and false means that
        // nothing was left.
        any = true;
        if (c == '\r' || c == '\n') {
            take();
            ++m_pos;
            // The other half of a CR LF or LF CR pair belongs to this end.
            while (m_pos >= m_bytes.size() && FillBytes()) { }
            if (m_pos < m_bytes.size()) {
                const char d = m_bytes[m_pos];
                // Two equal characters are two line ends: LF LF holds an empty line, CR LF does
                // not. The loop above fetches the next chunk when the pair is split between reads.
                if ((d == '\r' || d == '\n') && d != c)
                    ++m_pos;
            }
            break;
        }
        ++m_pos;
    }
    return any;
}

bool CGedcomFile::ReadTextLine(QByteArray& line)
{
    QString text;
    bool any = false;
    for (;;) {
        if (m_pos >= m_text.size()) {
            if (!FillText())
                break;
            continue;
        }
        const QChar c = m_text[m_pos++];
        any = true;
        if (c == u'\r' || c == u'\n') {
            while (m_pos >= m_text.size() && FillText()) { }
            if (m_pos < m_text.size()) {
                const QChar d = m_text[m_pos];
                if ((d == u'\r' || d == u'\n') && d != c)
                    ++m_pos;
            }
            break;
        }
        text.append(c);
    }
    line = ToUtf8Marked(text);
    return any;
}
