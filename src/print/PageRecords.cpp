#include "print/PageRecords.h"

#include "util/TextUtil.h"

#include <algorithm>
#include <array>

namespace pagerec {
namespace {

struct TagInfo {
    Tag tag;
    const char* name;
    int numbers; // numeric fields after the tag
    int textMax; // 0: no text field after the numbers
};

// Field layouts: TEXT x y text; XTXT x1 y1 x2 y2 text; MOVE x y; FONT slot;
// JUST flags; RECT/PRCT x1 y1 x2 y2 fill; BORD ten numbers; HLIN/VLIN x y
// length; FOTO x1 y1 x2 y2 noCenterX noCenterY makeThumb path.
constexpr std::array<TagInfo, 11> kTags = { {
    { Tag::Text, "TEXT", 2, kMaxText },
    { Tag::ClipText, "XTXT", 4, kMaxText },
    { Tag::Move, "MOVE", 2, 0 },
    { Tag::Font, "FONT", 1, 0 },
    { Tag::Just, "JUST", 1, 0 },
    { Tag::Rect, "RECT", 4, kMaxFill },
    { Tag::PreviewRect, "PRCT", 4, kMaxFill },
    { Tag::Border, "BORD", 10, 0 },
    { Tag::HLine, "HLIN", 3, 0 },
    { Tag::VLine, "VLIN", 3, 0 },
    { Tag::Photo, "FOTO", 7, kMaxPath },
} };

const TagInfo* Info(Tag tag)
{
    for (const auto& t : kTags)
        if (t.tag == tag)
            return &t;
    return nullptr;
}

int ReadNumber(const QString& field)
{
    // A decimal reading: optional sign and digits, up to the first other
    // character; 0 when there is none.
    bool negative = false;
    qsizetype i = 0;
    if (i < field.size() && (field[i] == u'-' || field[i] == u'+')) {
        negative = field[i] == u'-';
        ++i;
    }
    long long value = 0;
    for (; i < field.size() && field[i].isDigit() && field[i].unicode() < 128; ++i) {
        value = value * 10 + (field[i].unicode() - u'0');
        if (value > 0x7FFFFFFF)
            value = 0x7FFFFFFF;
    }
    return static_cast<int>(negative ? -value : value);
}

} // namespace

QString TagName(Tag tag)
{
    const TagInfo* info = Info(tag);
    return info ? QString::fromLatin1(info->name) : QString();
}

Tag TagFromName(const QString& name)
{
    for (const auto& t : kTags)
        if (name == QLatin1String(t.name))
            return t.tag;
    return Tag::Unknown;
}

QString CleanField(const QString& text, int maxLen)
{
    QString out = text.left(maxLen);
    for (QChar& c : out)
        if (c == u'\n' || c == u'\r' || c == u'\f')
            c = u' ';
    return out;
}

CRecordLine::CRecordLine(Tag tag)
    : m_line(TagName(tag))
{
}

CRecordLine& CRecordLine::num(long value)
{
    m_line += kSeparator;
    m_line += QString::number(value);
    return *this;
}

CRecordLine& CRecordLine::text(const QString& value, int maxLen)
{
    m_line += kSeparator;
    // The text is the last field: it takes what the line has room for, so a
    // line with large numbers still carries its text rather than none.
    const int room = kMaxLine - 1 - static_cast<int>(m_line.size());
    m_line += CleanField(value, std::clamp(std::min(maxLen, room), 0, kMaxText));
    return *this;
}

CRecordLine& CRecordLine::whole(const QString& value, int maxLen)
{
    // A path is used as it is or not at all.
    if (value.size() > maxLen || value.contains(u'\n') || value.contains(u'\r') || value.contains(u'\f'))
        m_bValid = false;
    return text(value, maxLen);
}

QString CRecordLine::line() const
{
    if (!m_bValid)
        return QString();
    // The limit counts characters, as the tables' one-byte code page does:
    // an accented letter takes one place, however the page store encodes it.
    if (m_line.size() + 1 > kMaxLine)
        return QString();
    return m_line + kLineEnd;
}

std::vector<PageRecord> ParsePage(const QString& pageText)
{
    std::vector<PageRecord> records;
    qsizetype start = 0;
    while (start < pageText.size()) {
        qsizetype end = pageText.indexOf(kLineEnd, start);
        if (end < 0)
            end = pageText.size();
        const QStringView line = QStringView(pageText).mid(start, end - start);
        start = end + 1;
        if (line.isEmpty())
            continue;
        const QList<QStringView> fields = line.split(kSeparator);
        const QString tagName = fields[0].left(kMaxTag).toString();
        const Tag tag = TagFromName(tagName);
        const TagInfo* info = Info(tag);
        if (!info)
            continue;
        PageRecord rec;
        rec.tag = tag;
        rec.n.reserve(static_cast<size_t>(info->numbers));
        for (int i = 1; i <= info->numbers; ++i)
            rec.n.push_back(i < fields.size() ? ReadNumber(fields[i].left(kMaxNumber).toString()) : 0);
        if (info->textMax > 0 && info->numbers + 1 < fields.size())
            rec.text = fields[info->numbers + 1].left(info->textMax).toString();
        records.push_back(std::move(rec));
    }
    return records;
}

} // namespace pagerec
