#include "util/CIniFile.h"

#include "platform/files/CFolderLock.h"
#include "platform/files/CWholeFileWriter.h"
#include "util/Cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <optional>

namespace {

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";
constexpr QChar kTilde = u'~';
// Follows a tilde that stands for itself in a multi-line text.
constexpr QChar kTildeMark = u'^';

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f';
}

QString trimmed(QStringView s)
{
    qsizetype start = 0;
    qsizetype end = s.size();
    while (start < end && isSpace(s[start]))
        ++start;
    while (end > start && isSpace(s[end - 1]))
        --end;
    return s.mid(start, end - start).toString();
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A value enclosed in matching single or double quotes, which a profile
// reader gives back without them.
bool enclosedInQuotes(const QString& v)
{
    return v.size() > 1 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front();
}

// The lines of one INI file, kept as they are so that a write changes only
// the line it is about.
class IniLines {
public:
    // Reads the file; a missing file is empty.  False when it exists but
    // cannot be read.
    bool load(const QString& path)
    {
        m_lines.clear();
        QFile file(path);
        if (!file.exists())
            return true;
        if (!file.open(QIODevice::ReadOnly))
            return false;
        QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return false;
        m_utf8 = bytes.startsWith(kUtf8Bom);
        const QString text = m_utf8 ? QString::fromUtf8(bytes.mid(3)) : FromCp1252(bytes);
        qsizetype start = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'\r' || text[i] == u'\n') {
                m_lines.append(text.mid(start, i - start));
                if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                    ++i;
                start = i + 1;
            }
        }
        if (start < text.size())
            m_lines.append(text.mid(start));
        return true;
    }

    bool canHold(const QString& text) const { return m_utf8 || IsCp1252(text); }
    bool isUtf8() const { return m_utf8; }
    void setUtf8() { m_utf8 = true; }

    bool save(const QString& path) const
    {
        QString text;
        for (const QString& line : m_lines)
            text += line + QStringLiteral("\r\n");
        const QByteArray bytes = m_utf8 ? QByteArray(kUtf8Bom) + text.toUtf8() : ToCp1252(text);
        return WriteWholeFile(path, bytes);
    }

    // The line of the section header; -1 when missing.
    qsizetype findSection(const QString& section) const
    {
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            QString name;
            if (sectionName(m_lines[i], name) && sameName(name, section))
                return i;
        }
        return -1;
    }

    // The line after the last line of the section that starts at header.
    qsizetype sectionEnd(qsizetype header) const
    {
        qsizetype i = header + 1;
        QString name;
        while (i < m_lines.size() && !sectionName(m_lines[i], name))
            ++i;
        return i;
    }

    // The line of the key in the section that starts at header; -1 when missing.
    qsizetype findKey(qsizetype header, const QString& key) const
    {
        const qsizetype end = sectionEnd(header);
        for (qsizetype i = header + 1; i < end; ++i) {
            QString name;
            if (keyName(m_lines[i], name) && sameName(name, key))
                return i;
        }
        return -1;
    }

    // The line after the last key of the section that starts at header.
    qsizetype afterLastKey(qsizetype header) const
    {
        qsizetype after = header + 1;
        const qsizetype end = sectionEnd(header);
        for (qsizetype i = header + 1; i < end; ++i) {
            QString name;
            if (keyName(m_lines[i], name))
                after = i + 1;
        }
        return after;
    }

    std::optional<QString> value(const QString& section, const QString& key) const
    {
        const qsizetype header = findSection(section);
        if (header < 0)
            return std::nullopt;
        const qsizetype line = findKey(header, key);
        if (line < 0)
            return std::nullopt;
        const QString& text = m_lines[line];
        const qsizetype eq = text.indexOf(u'=');
        QString v = eq < 0 ? QString() : trimmed(QStringView(text).mid(eq + 1));
        if (enclosedInQuotes(v))
            v = v.mid(1, v.size() - 2);
        return v;
    }

    QStringList& lines() { return m_lines; }

    static bool sectionName(const QString& line, QString& name)
    {
        const QString t = trimmed(line);
        if (!t.startsWith(u'['))
            return false;
        const qsizetype close = t.indexOf(u']');
        name = trimmed(QStringView(t).mid(1, close < 0 ? -1 : close - 1));
        return true;
    }

    static bool keyName(const QString& line, QString& name)
    {
        const QString t = trimmed(line);
        if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'['))
            return false;
        const qsizetype eq = t.indexOf(u'=');
        name = trimmed(QStringView(t).left(eq < 0 ? t.size() : eq));
        return true;
    }

private:
    QStringList m_lines;
    bool m_utf8 = false;
};

bool hasLineBreak(const QString& s)
{
    return s.contains(u'\r') || s.contains(u'\n');
}

// A section or key name that reads back as the same name.
bool validSection(const QString& section)
{
    const QString name = trimmed(section);
    return !name.isEmpty() && !name.contains(u']') && !hasLineBreak(name);
}

bool validKey(const QString& key)
{
    const QString name = trimmed(key);
    return !name.isEmpty() && !name.contains(u'=') && !name.startsWith(u'[') && !name.startsWith(u';')
        && !hasLineBreak(name);
}

// The folder of path, whose lock is held around every read-change-write of
// the file: two copies of the program changing it at once each build on the
// other's result, and neither loses it.
QString LockFolder(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

std::optional<QString> lookup(const QString& path, const QString& section, const QString& key)
{
    IniLines ini;
    if (!ini.load(path))
        return std::nullopt;
    return ini.value(trimmed(section), trimmed(key));
}

// The integer at the start of text: blanks, a sign, then "0x" and hex digits
// or decimal digits; 32-bit arithmetic as the profile functions use.
int integerOf(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    int base = 10;
    if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    quint32 value = 0;
    for (; i < text.size(); ++i) {
        int v = -1;
        if (text[i] >= u'0' && text[i] <= u'9')
            v = text[i].unicode() - u'0';
        else if (base == 16 && text[i].toLower() >= u'a' && text[i].toLower() <= u'f')
            v = text[i].toLower().unicode() - u'a' + 10;
        if (v < 0 || v >= base)
            break;
        value = value * static_cast<quint32>(base) + static_cast<quint32>(v);
    }
    if (negative)
        value = 0U - value;
    return static_cast<int>(value);
}

} // namespace

int CIniFile::GetInt(const QString& section, const QString& key, int nDefault) const
{
    const std::optional<QString> v = lookup(m_szPath, section, key);
    if (!v || v->isEmpty())
        return nDefault;
    return integerOf(*v);
}

bool CIniFile::WriteInt(const QString& section, const QString& key, int value)
{
    return WriteString(section, key, QString::number(value));
}

QString CIniFile::GetString(const QString& section, const QString& key, const QString& strDefault) const
{
    return lookup(m_szPath, section, key).value_or(strDefault);
}

bool CIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    // Reading drops one pair of enclosing quotes, so a value that has its own
    // (a letter line such as "Welcome home!") is written inside one more pair
    // and reads back as written.
    const QString trimmedValue = trimmed(value);
    return writeStored(section, key, enclosedInQuotes(trimmedValue) ? u'"' + trimmedValue + u'"' : value);
}

bool CIniFile::writeStored(const QString& section, const QString& key, const QString& stored)
{
    if (!validSection(section) || !validKey(key) || hasLineBreak(stored))
        return false;
    const CFolderLock lock(LockFolder(m_szPath));
    IniLines ini;
    if (!lock.IsHeld() || !ini.load(m_szPath))
        return false;
    const QString sectionName = trimmed(section);
    const QString keyName = trimmed(key);
    if (!ini.canHold(sectionName) || !ini.canHold(keyName) || !ini.canHold(stored))
        return false;
    QStringList& lines = ini.lines();
    const qsizetype header = ini.findSection(sectionName);
    if (header < 0) {
        if (!lines.isEmpty() && !trimmed(lines.back()).isEmpty())
            lines.append(QString());
        lines.append(u'[' + sectionName + u']');
        lines.append(keyName + u'=' + stored);
    } else if (const qsizetype line = ini.findKey(header, keyName); line >= 0) {
        QString existing;
        IniLines::keyName(lines[line], existing);
        lines[line] = existing + u'=' + stored;
    } else {
        lines.insert(ini.afterLastKey(header), keyName + u'=' + stored);
    }
    return ini.save(m_szPath);
}

bool CIniFile::ConvertToUtf8()
{
    const CFolderLock lock(LockFolder(m_szPath));
    IniLines ini;
    if (!lock.IsHeld() || !ini.load(m_szPath))
        return false;
    if (ini.isUtf8() && QFile::exists(m_szPath))
        return true;
    ini.setUtf8();
    return ini.save(m_szPath);
}

QString CIniFile::GetText(const QString& section, const QString& key, const QString& strDefault) const
{
    const std::optional<QString> v = lookup(m_szPath, section, key);
    return v ? DecodeText(*v) : strDefault;
}

bool CIniFile::WriteText(const QString& section, const QString& key, const QString& text)
{
    // Reading trims the value and drops one pair of enclosing quotes: a text
    // that begins or ends with a blank, or has quotes of its own, goes inside
    // one more pair so that it comes back exactly as typed.
    const QString encoded = EncodeText(text);
    const bool keepAsIs = trimmed(encoded).size() == encoded.size() && !enclosedInQuotes(encoded);
    return writeStored(section, key, keepAsIs ? encoded : u'"' + encoded + u'"');
}

bool CIniFile::DeleteKey(const QString& section, const QString& key)
{
    const CFolderLock lock(LockFolder(m_szPath));
    IniLines ini;
    if (!lock.IsHeld() || !ini.load(m_szPath))
        return false;
    const qsizetype header = ini.findSection(trimmed(section));
    if (header < 0)
        return true;
    const qsizetype line = ini.findKey(header, trimmed(key));
    if (line < 0)
        return true;
    ini.lines().removeAt(line);
    return ini.save(m_szPath);
}

QString CIniFile::EncodeText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            out += QStringLiteral("~~");
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else if (c == u'\n') {
            out += QStringLiteral("~~");
        } else if (c == kTilde) {
            // A tilde that the reader would pair with what follows it (another
            // tilde, a line break, or the mark itself) is written "~^"; any
            // other tilde stands as typed, as in files written before.
            const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
            const bool ambiguous = next == kTilde || next == kTildeMark || next == u'\r' || next == u'\n';
            out += ambiguous ? QStringLiteral("~^") : QStringLiteral("~");
        } else {
            out += c;
        }
    }
    return out;
}

QString CIniFile::DecodeText(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar next = i + 1 < value.size() ? value[i + 1] : QChar();
        if (value[i] == kTilde && next == kTilde) {
            out += QStringLiteral("\r\n");
            ++i;
        } else if (value[i] == kTilde && next == kTildeMark) {
            out += kTilde;
            ++i;
        } else {
            out += value[i];
        }
    }
    return out;
}
