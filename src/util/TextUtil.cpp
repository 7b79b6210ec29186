/*
 * Trims, pads, edits and splits text, with positions and lengths brought into range before Qt sees
 * them. Trimming uses one blank rule, codes 1 to 32, for both QString and bytes. Form-feed parts
 * and blank-separated words are cut by the same helper, and JoinParts builds lists that GetPart
 * can read back.
 */
#include "util/TextUtil.h"

#include <algorithm>

namespace {

bool isBlank(char16_t c)
{
    // Code 0 is not a blank, so a NUL at either end stops the trimming.
    return c >= 1 && c <= 32;
}
bool isBlankByte(char c)
{
    return c >= 1 && c <= 32;
} // bytes from 128 up are negative chars

// Part n (0 counts as 1) of a list separated by sep, cut to maxLen.
QString part(const QString& src, QChar sep, int n, int maxLen)
{
    if (n < 1)
        n = 1;
    qsizetype start = 0;
    for (int i = 1; i < n; ++i) {
        const qsizetype next = src.indexOf(sep, start);
        if (next < 0)
            return QString();
        // After a separator at the very end, start equals the size and the part comes out empty:
        // part 2 of "a" plus a separator.
        start = next + 1;
    }
    qsizetype end = src.indexOf(sep, start);
    if (end < 0)
        end = src.size();
    // A negative maxLen becomes 0, because mid takes a length of -1 as the whole rest.
    return src.mid(start, std::min<qsizetype>(end - start, std::max(maxLen, 0)));
}

} // namespace

QString TrimRight(const QString& s)
{
    qsizetype end = s.size();
    while (end > 0 && isBlank(s[end - 1].unicode()))
        --end;
    return s.left(end);
}

QString Trim(const QString& s)
{
    const QString right = TrimRight(s);
    qsizetype start = 0;
    while (start < right.size() && isBlank(right[start].unicode()))
        ++start;
    return right.mid(start);
}

std::string TrimRightBytes(std::string_view s)
{
    std::size_t end = s.size();
    while (end > 0 && isBlankByte(s[end - 1]))
        --end;
    return std::string(s.substr(0, end));
}

std::string TrimBytes(std::string_view s)
{
    std::size_t end = s.size();
    while (end > 0 && isBlankByte(s[end - 1]))
        --end;
    std::size_t start = 0;
    while (start < end && isBlankByte(s[start]))
        ++start;
    return std::string(s.substr(start, end - start));
}

QString CopyPadded(const QString& src, int len)
{
    if (len <= 0)
        return QString();
    return src.left(len).leftJustified(len, u' ');
}

int FindString(const QString& needle, const QString& text)
{
    return static_cast<int>(text.indexOf(needle));
}

void DeleteChars(QString& s, int pos, int count)
{
    // QString::remove counts a negative position from the end, so such a position is turned away
    // first. A count past the end just removes the rest.
    if (pos < 0 || pos >= s.size() || count <= 0)
        return;
    s.remove(pos, count);
}

void InsertString(QString& s, const QString& text, int pos)
{
    // Without the clamp, insert would extend the text up to a position beyond its end.
    s.insert(std::clamp<qsizetype>(pos, 0, s.size()), text);
}

QString SubString(const QString& src, int start, int count)
{
    if (count <= 0 || start < 0 || start >= src.size())
        return QString();
    return src.mid(start, count);
}

QString GetPart(const QString& src, int n, int maxLen)
{
    return part(src, kPartSeparator, n, maxLen);
}

QString PartText(const QString& text)
{
    QString part = text;
    part.replace(kPartSeparator, QChar(u' '));
    return part;
}

QString JoinParts(const QStringList& values)
{
    QString list;
    for (qsizetype i = 0; i < values.size(); ++i) {
        // Empty values still get their separator, so values[k] stays part k + 1: "a", "" and "b"
        // give "b" as part 3.
        if (i > 0)
            list += kPartSeparator;
        list += PartText(values[i]);
    }
    return list;
}

QString GetWord(const QString& src, int n, int maxLen)
{
    return part(src, QChar(u' '), n, maxLen);
}
