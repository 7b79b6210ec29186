#include "util/HtmlLineBuffer.h"

#include "util/HtmlEscape.h"
#include "util/WriteSeam.h"

#include <QIODevice>

namespace {

constexpr char kLineEnd[] = "\r\n";

// Whether text[i] is a CR or LF; i then points at its partner of a CR LF or
// LF CR pair when there is one, so the pair counts as one line break.
bool TakeLineBreak(const QList<uint>& text, qsizetype& i)
{
    const char32_t c = text[i];
    if (c != U'\r' && c != U'\n')
        return false;
    const char32_t partner = c == U'\r' ? U'\n' : U'\r';
    if (i + 1 < text.size() && char32_t(text[i + 1]) == partner)
        ++i;
    return true;
}

} // namespace

void CHtmlLineBuffer::SetDevice(QIODevice* out)
{
    m_pOut = out;
    m_line.clear();
    m_failed = false;
    m_bInTag = false;
    m_chQuote = 0;
}

void CHtmlLineBuffer::Put(std::string_view bytes)
{
    if (!m_pOut) {
        m_failed = true;
        return;
    }
    if (bytes.empty())
        return;
    if (!writeseam::Write(*m_pOut, bytes.data(), static_cast<qint64>(bytes.size())))
        m_failed = true;
}

void CHtmlLineBuffer::EndLine()
{
    m_line += kLineEnd;
    Put(m_line);
    m_line.clear();
}

void CHtmlLineBuffer::AppendChar(char32_t c)
{
    if (c < 127)
        m_line += static_cast<char>(c);
    else
        m_line += HtmlCharRef(c).toStdString();
}

void CHtmlLineBuffer::TrackMarkup(char32_t c)
{
    if (!m_bInTag) {
        m_bInTag = c == U'<';
        return;
    }
    if (m_chQuote != 0) {
        if (c == m_chQuote)
            m_chQuote = 0;
    } else if (c == U'"' || c == U'\'') {
        m_chQuote = c;
    } else if (c == U'>') {
        m_bInTag = false;
    }
}

bool CHtmlLineBuffer::AtTagEnd() const
{
    return !m_bInTag && !m_line.empty() && m_line.back() == '>';
}

void CHtmlLineBuffer::Raw(const QString& markup)
{
    const QList<uint> chars = markup.toUcs4();
    for (qsizetype i = 0; i < chars.size(); ++i) {
        if (TakeLineBreak(chars, i)) {
            EndLine();
            continue;
        }
        AppendChar(chars[i]);
        TrackMarkup(chars[i]);
        // A long line is broken only right after a tag, never inside one
        // (a split end tag can swallow the rest of the page) nor inside
        // text, where the line end would read as a blank.
        if (m_line.size() >= static_cast<std::size_t>(kMaxLine) && AtTagEnd())
            EndLine();
    }
    if (m_line.size() > static_cast<std::size_t>(kWrapColumn) && AtTagEnd())
        EndLine();
}

void CHtmlLineBuffer::Text(const QString& text)
{
    const QList<uint> chars = text.toUcs4();
    for (qsizetype i = 0; i < chars.size(); ++i) {
        if (TakeLineBreak(chars, i)) {
            // The break reaches the file as a line end, "<BR>" and a line end.
            EndLine();
            m_line = "<BR>";
            EndLine();
            continue;
        }
        const char32_t c = chars[i];
        if (c == U' ' && m_line.size() > static_cast<std::size_t>(kWrapColumn) && !m_bInTag) {
            EndLine();
            continue;
        }
        if (IsHtmlUnwritable(c))
            continue;
        switch (c) {
        case U'&':
            m_line += "&amp;";
            break;
        case U'<':
            m_line += "&lt;";
            break;
        case U'>':
            m_line += "&gt;";
            break;
        case U'"':
            m_line += "&quot;";
            break;
        default:
            AppendChar(c);
            break;
        }
    }
}

void CHtmlLineBuffer::Flush()
{
    if (!m_line.empty())
        EndLine();
}

void CHtmlLineBuffer::WriteDirect(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        if (c == '\n')
            out += kLineEnd;
        else
            out += c;
    }
    Put(out);
}
