#pragma once
// The page records: one text line per drawing instruction, the tag and each
// field followed by a form feed except the last field, which the line feed
// ends.  Coordinates are printer pixels from the top left corner of the
// printable area.  The emitters build lines here; the renderer reads them.

#include <QString>
#include <QStringList>

#include <vector>

namespace pagerec {

inline constexpr int kMaxLine = 500; // characters of one record line, line end included
inline constexpr int kMaxTag = 10;
inline constexpr int kMaxNumber = 20;
inline constexpr int kMaxText = 450;
inline constexpr int kMaxFill = 1;
inline constexpr int kMaxPath = 255;

inline constexpr QChar kSeparator = QChar(u'\f');
inline constexpr QChar kLineEnd = QChar(u'\n');

// Text alignment flags of JUST records.
inline constexpr int kJustUpdateCP = 1;
inline constexpr int kJustRight = 2;
inline constexpr int kJustCenter = 6;
inline constexpr int kJustBottom = 8;

enum class Tag { Text, ClipText, Move, Font, Just, Rect, PreviewRect, Border, HLine, VLine, Photo, Unknown };

QString TagName(Tag tag);
Tag TagFromName(const QString& name);

// A text made fit for a record: every line feed, carriage return and form
// feed becomes a blank (they would split the record or its fields), and the
// text is cut to maxLen characters.
QString CleanField(const QString& text, int maxLen = kMaxText);

// One record line built from its fields (numbers as signed decimals).  A
// text field is cut to the room the line has left; the result is empty when
// the line cannot carry its fields: a path longer than kMaxPath or a line
// beyond kMaxLine characters.
class CRecordLine {
public:
    explicit CRecordLine(Tag tag);
    CRecordLine& num(long value);
    CRecordLine& text(const QString& value, int maxLen = kMaxText);
    // A field that must not be cut (a picture path): too long makes the line invalid.
    CRecordLine& whole(const QString& value, int maxLen);
    // The finished line with its line end, or empty when invalid.
    QString line() const;

private:
    QString m_line;
    bool m_bValid = true;
};

// One record read back from a page text.
struct PageRecord {
    Tag tag = Tag::Unknown;
    std::vector<int> n; // the numeric fields in order
    QString text; // the text, fill or path field
    int num(size_t i) const { return i < n.size() ? n[i] : 0; }
};

// Reads every line of a page text; lines with an unknown tag or empty lines
// are skipped.  Numeric fields are read as decimals (0 when empty or not a
// number), texts cut to their maxima.
std::vector<PageRecord> ParsePage(const QString& pageText);

} // namespace pagerec
