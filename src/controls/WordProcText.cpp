/*
 * Holds the text work of an editor control as static functions that keep no state and touch no
 * window. Searching and line joining work on positions in a QString. The conversions between line
 * break forms, and between text and file bytes, give a new value and leave the input alone;
 * StoredLength and EncodeFile both build on ToCrLf, so a measured length and an exported file
 * agree about line breaks.
 */
#include "controls/WordProcText.h"

#include "util/Cp1252.h"

#include <QStringList>

#include <QStringDecoder>

#include <algorithm>

// The match must lie wholly within the first kMaxSearchText characters, because the view is cut
// before the search. A start beyond that view gives -1, as does a negative one.
int WordProcText::FindNext(const QString& text, int start, const QString& find, bool matchCase)
{
    if (find.isEmpty() || start < 0)
        return -1;
    const QStringView view = QStringView(text).left(kMaxSearchText);
    if (start > view.size())
        return -1;
    const qsizetype pos = view.indexOf(find, start, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
    return pos < 0 ? -1 : static_cast<int>(pos);
}

namespace {

bool IsBreak(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// Length of the line break at i (CR LF counts as one break of two characters).
int BreakLength(const QString& text, int i)
{
    if (text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
        return 2;
    return 1;
}

} // namespace

QString WordProcText::JoinLines(const QString& text, int selStart, int selEnd, int* newSelEnd)
{
    const int n = static_cast<int>(text.size());
    selStart = std::clamp(selStart, 0, n);
    selEnd = std::clamp(selEnd, selStart, n);
    QString out = text.left(selStart);
    int i = selStart;
    int removed = 0;
    while (i < selEnd) {
        if (!IsBreak(text[i])) {
            out += text[i++];
            continue;
        }
        const int len = BreakLength(text, i);
        // The look ahead goes to the end of the text, not of the selection, so an empty line is
        // recognised even when its second break lies outside. The whole run is then copied and i
        // may pass selEnd.
        if (i + len < n && IsBreak(text[i + len])) {
            // A paragraph break: the whole run of breaks stays.
            int j = i;
            while (j < n && IsBreak(text[j]))
                ++j;
            out += QStringView(text).mid(i, j - i);
            i = j;
            continue;
        }
        out += QLatin1Char(' ');
        // Only CR LF shrinks: selecting all of "a\r\nb" gives "a b", removed is 1 and the
        // selection end goes from 4 to 3. A lone CR or LF changes no position.
        removed += len - 1;
        i += len;
    }
    out += QStringView(text).mid(i);
    if (newSelEnd)
        *newSelEnd = selEnd - removed;
    return out;
}

int WordProcText::StoredLength(const QString& text)
{
    return static_cast<int>(ToCrLf(text).size());
}

QString WordProcText::ToCrLf(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 16);
    const int n = static_cast<int>(text.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r')) {
            out += QStringLiteral("\r\n");
            // Steps over the LF of a CR LF pair, which would otherwise be written as a second
            // break. Text already in CR LF form therefore comes out unchanged.
            if (i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n')) {
            out += QStringLiteral("\r\n");
        } else {
            out += c;
        }
    }
    return out;
}

QString WordProcText::ToLf(const QString& text)
{
    QString out = text;
    // The pairs must go first: replacing lone CRs before them would turn each CR LF into two line
    // breaks.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

QString WordProcText::DecodeFile(const QByteArray& bytes)
{
    // Drop an incomplete UTF-8 sequence at the very end (the read limit may
    // cut through a character) before testing whether the bytes are UTF-8.
    qsizetype usable = bytes.size();
    // Looks back for the last lead byte, at most three bytes. For an end of E2 82, the second step
    // finds E2, which needs three bytes but has two, so both are dropped from head.
    for (qsizetype back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const unsigned char c = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((c & 0xC0) == 0x80)
            continue; // continuation byte: look further back
        if (c >= 0xC0) {
            const qsizetype need = c >= 0xF0 ? 4 : (c >= 0xE0 ? 3 : 2);
            if (need > back)
                usable = bytes.size() - back;
        }
        break;
    }
    const QByteArray head = bytes.left(usable);
    bool ascii = true;
    for (char c : head)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (!ascii) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = decoder.decode(head);
        if (!decoder.hasError()) {
            if (text.startsWith(QChar(0xFEFF)))
                text.remove(0, 1);
            return text;
        }
    }
    // Decodes all the bytes, not head: in Windows-1252 a last byte E9 is a whole "é", although the
    // loop above took it for a cut sequence.
    return FromCp1252(bytes);
}

QString WordProcText::KeepCp1252(const QString& text, int* removed)
{
    QString out;
    out.reserve(text.size());
    int dropped = 0;
    for (QChar c : text) {
        if (IsCp1252(c))
            out += c;
        else
            ++dropped;
    }
    if (removed)
        *removed = dropped;
    return out;
}

QByteArray WordProcText::EncodeFile(const QString& text)
{
    return ToCrLf(text).toUtf8();
}

QString WordProcText::ForceExtension(const QString& path, const QString& ext)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot before the last slash belongs to a folder: "a.b/notes" gets ".TXT" added and keeps
    // "a.b". With neither dot nor slash both are -1, and the extension is added too.
    if (dot > slash) {
        if (path.mid(dot + 1).compare(ext, Qt::CaseInsensitive) == 0)
            return path;
        return path.left(dot + 1) + ext;
    }
    return path + QLatin1Char('.') + ext;
}

QString WordProcText::ToStorable(const QString& text, int* replaced, QList<int>* lines)
{
    // Line by line through the one fitting of text for the tables, so the
    // lines that changed can be named.
    QStringList parts = text.split(QLatin1Char('\n'));
    int changed = 0;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        int n = 0;
        parts[i] = FitCp1252(parts[i], &n);
        changed += n;
        if (n > 0 && lines)
            lines->append(static_cast<int>(i + 1));
    }
    if (replaced)
        *replaced = changed;
    return parts.join(QLatin1Char('\n'));
}

QString WordProcText::FromDocument(const QString& raw)
{
    QString out = raw;
    // Replaces one character by one, so a position in the raw text is the same position in the
    // result.
    for (QChar& c : out) {
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xFDD0: // frame starts and ends of the document
        case 0xFDD1:
            c = QLatin1Char('\n');
            break;
        default:
            break;
        }
    }
    return out;
}
