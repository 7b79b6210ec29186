#include "controls/CFindReplace.h"
#include "controls/KfMessageBox.h"
#include "controls/WordProcText.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace {

// A text with a selection, answering questions from a list.
class StringTarget : public CFindReplace::Target {
public:
    explicit StringTarget(QString text)
        : m_text(std::move(text))
    {
    }

    QString text() const override { return m_text; }
    int selectionStart() const override { return m_start; }
    int selectionEnd() const override { return m_end; }
    void select(int from, int to) override
    {
        m_start = from;
        m_end = to;
    }
    bool replaceSelection(const QString& text) override
    {
        if (maxLength > 0 && m_text.size() - (m_end - m_start) + text.size() > maxLength)
            return false;
        m_text.replace(m_start, m_end - m_start, text);
        m_start = m_end = m_start + static_cast<int>(text.size());
        return true;
    }
    void moveToTop() override { m_start = m_end = 0; }
    int message(const QString& text, unsigned type) override
    {
        messages.push_back(text);
        types.push_back(type);
        if (answers.empty())
            return IDOK;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }

    std::deque<int> answers;
    int maxLength = 0; // 0: no limit
    std::vector<QString> messages;
    std::vector<unsigned> types;

private:
    QString m_text;
    int m_start = 0;
    int m_end = 0;
};

TEST(WordProcTextTest, FindNextTable)
{
    struct Case {
        const char* text;
        int start;
        const char* find;
        bool matchCase;
        int expected;
    } cases[] = {
        { "The Smith family", 0, "smith", false, 4 },
        { "The Smith family", 0, "smith", true, -1 },
        { "The Smith family", 0, "Smith", true, 4 },
        { "abcabc", 1, "abc", true, 3 },
        { "abcabc", 4, "abc", true, -1 },
        { "abc", 0, "", false, -1 }, // an empty text is never found
        { "abc", 3, "c", false, -1 },
        { "abc", 9, "c", false, -1 }, // a start past the end
        { "ÄRGER ärger", 1, "ärger", false, 6 },
        { "x\r\ny", 0, "\r\ny", true, 1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(WordProcText::FindNext(
                      QString::fromUtf8(c.text), c.start, QString::fromUtf8(c.find), c.matchCase),
            c.expected)
            << c.text << " / " << c.find;
}

TEST(WordProcTextTest, SearchLooksOnlyAtTheFirst29999Characters)
{
    const QString text = QString(29995, QLatin1Char('a')) + QStringLiteral("needle");
    EXPECT_EQ(WordProcText::FindNext(text, 0, QStringLiteral("needl"), true), -1);
    EXPECT_EQ(WordProcText::FindNext(text, 0, QStringLiteral("need"), true), 29995);
}

TEST(WordProcTextTest, JoinLinesTable)
{
    struct Case {
        const char* text;
        int start;
        int end; // -1: the whole text
        const char* expected;
        int expectedEnd; // -1: the length of the result
    } cases[] = {
        // Three lines, the second followed by an empty line.
        { "one\r\ntwo\r\n\r\nthree", 0, -1, "one two\r\n\r\nthree", -1 },
        { "one\ntwo\n\nthree", 0, -1, "one two\n\nthree", -1 },
        { "a\rb\rc", 0, -1, "a b c", -1 },
        { "a\r\nb\r\nc", 0, 1, "a\r\nb\r\nc", 1 }, // the break lies outside the selection
        { "a\r\nb\r\nc", 0, 4, "a b\r\nc", 3 }, // the selection shrinks by one per pair
        { "a\r\n\r\n\r\nb\r\nc", 0, -1, "a\r\n\r\n\r\nb c", -1 }, // the whole run stays
        { "a\r\nb", 1, 3, "a b", 2 },
        { "line\r\n", 0, -1, "line ", -1 },
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        const int end = c.end < 0 ? static_cast<int>(text.size()) : c.end;
        int newEnd = 0;
        const QString out = WordProcText::JoinLines(text, c.start, end, &newEnd);
        EXPECT_EQ(out, QString::fromLatin1(c.expected)) << c.text;
        EXPECT_EQ(newEnd, c.expectedEnd < 0 ? static_cast<int>(out.size()) : c.expectedEnd) << c.text;
    }
}

TEST(WordProcTextTest, LineBreaksAndExtensions)
{
    EXPECT_EQ(WordProcText::ToCrLf(QStringLiteral("a\nb\r\nc\rd")), QStringLiteral("a\r\nb\r\nc\r\nd"));
    EXPECT_EQ(WordProcText::ToLf(QStringLiteral("a\r\nb\rc\nd")), QStringLiteral("a\nb\nc\nd"));
    EXPECT_EQ(WordProcText::StoredLength(QStringLiteral("ab\ncd")), 6);
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        { "/a/notes.doc", "/a/notes.TXT" },
        { "/a/notes.txt", "/a/notes.txt" }, // differs only in case: kept
        { "/a/notes", "/a/notes.TXT" },
        { "/a.b/notes", "/a.b/notes.TXT" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(WordProcText::ForceExtension(QString::fromLatin1(c.in), QStringLiteral("TXT")),
            QString::fromLatin1(c.out));
}

TEST(WordProcTextTest, FileBytesDecodeAsUtf8OrWindows1252)
{
    struct Case {
        QByteArray bytes;
        QString text;
    } cases[] = {
        { QByteArray("plain"), QStringLiteral("plain") },
        { QByteArray("caf\xc3\xa9 \xe2\x82\xac"), QString::fromUtf8("café €") },
        { QByteArray("caf\xe9 \x80"), QString::fromUtf8("café €") }, // Windows-1252
        { QByteArray("\xef\xbb\xbfhi"), QStringLiteral("hi") }, // byte order mark
        { QByteArray("\xc3\xa9 ok \xe2\x82"), QString::fromUtf8("é ok ") }, // cut inside a character
    };
    for (const Case& c : cases)
        EXPECT_EQ(WordProcText::DecodeFile(c.bytes), c.text) << c.bytes.toStdString();
    int removed = 0;
    EXPECT_EQ(WordProcText::KeepCp1252(QString::fromUtf8("a\u4e2db€"), &removed), QString::fromUtf8("ab€"));
    EXPECT_EQ(removed, 1);
    // Saved text is UTF-8 without a byte-order mark, as editors on this
    // system read it, and loads back unchanged.
    const QString saved = QString::fromUtf8("é € ÿ\nŒ");
    EXPECT_EQ(WordProcText::EncodeFile(saved), QByteArray("\xc3\xa9 \xe2\x82\xac \xc3\xbf\r\n\xc5\x92"));
    EXPECT_EQ(WordProcText::ToLf(WordProcText::DecodeFile(WordProcText::EncodeFile(saved))), saved);
}

struct RunCase {
    const char* name;
    const char* text;
    CFindReplace::State state;
    std::vector<int> answers;
    const char* expected;
    std::vector<QString> messages;
    int maxLength = 0;
};

TEST(FindReplaceTest, RunsTable)
{
    using S = CFindReplace::State;
    const QString notFoundAb = QStringLiteral("'ab' not found");
    const QString ask = QStringLiteral("Replace this text?");
    const QString refused = CFindReplace::RefusedText();
    const RunCase cases[] = {
        { "find ignores case", "xx AB ab", S { "ab", "", false, false, false, false }, {}, "xx AB ab", {} },
        { "find with case misses", "xx AB", S { "ab", "", false, false, true, false }, {}, "xx AB",
            { notFoundAb } },
        { "single replace: first only", "ab ab ab", S { "ab", "X", false, true, false, false }, {}, "X ab ab",
            {} },
        { "replace all, no prompt, silent end", "ab ab ab", S { "ab", "X", true, true, false, false }, {},
            "X X X", {} },
        { "replace all asks each time", "ab ab ab", S { "ab", "X", true, true, false, true },
            { IDYES, IDNO, IDYES }, "X ab X", { ask, ask, ask } },
        { "cancel stops at once", "ab ab ab", S { "ab", "X", true, true, false, true }, { IDYES, IDCANCEL },
            "X ab ab", { ask, ask } },
        { "replacement holding the find text", "ab ab", S { "ab", "abab", true, true, false, false }, {},
            "abab abab", {} },
        { "nothing to find in replace mode", "zz", S { "ab", "X", false, true, false, false }, {}, "zz",
            { notFoundAb } },
        { "no find text yet", "zz", S {}, {}, "zz", { QStringLiteral("'' not found") } },
        // A replacement that would not fit is reported, so the user knows
        // the rest was left; the run ends there.
        { "a refused replacement ends replace all", "ab ab ab", S { "ab", "XYZ", true, true, false, false },
            {}, "XYZ XYZ ab", { refused }, 10 },
        { "a refused single replace", "ab ab", S { "ab", "XYZW", false, true, false, false }, {}, "ab ab",
            { refused }, 6 },
        { "refused after a Yes", "ab ab", S { "ab", "XYZ", true, true, false, true }, { IDYES, IDYES },
            "XYZ ab", { ask, ask, refused }, 6 },
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        StringTarget target(QString::fromLatin1(c.text));
        target.answers.assign(c.answers.begin(), c.answers.end());
        target.maxLength = c.maxLength;
        CFindReplace::DoFindReplace(target, c.state, true);
        EXPECT_EQ(target.text(), QString::fromLatin1(c.expected));
        EXPECT_EQ(target.messages, c.messages);
    }
}

TEST(FindReplaceTest, FindAgainGoesOnAfterTheSelection)
{
    StringTarget target(QStringLiteral("ab ab"));
    CFindReplace::State find { QStringLiteral("ab"), QString(), false, false, false, false };
    CFindReplace::DoFindReplace(target, find, true);
    EXPECT_EQ(target.selectionStart(), 0);
    CFindReplace::DoFindReplace(target, find, false);
    EXPECT_EQ(target.selectionStart(), 3);
    CFindReplace::DoFindReplace(target, find, false); // after the last one
    ASSERT_EQ(target.messages.size(), 1u);
    EXPECT_EQ(target.messages[0], QStringLiteral("'ab' not found"));
    EXPECT_EQ(target.types[0], MB_OK | MB_ICONEXCLAMATION);

    // A single replace, then Find again replaces the next one.
    StringTarget other(QStringLiteral("ab ab ab"));
    CFindReplace::State replace { QStringLiteral("ab"), QStringLiteral("X"), false, true, false, false };
    CFindReplace::DoFindReplace(other, replace, true);
    CFindReplace::DoFindReplace(other, replace, false);
    EXPECT_EQ(other.text(), QStringLiteral("X X ab"));

    // The question is Yes/No/Cancel with the question icon.
    StringTarget asked(QStringLiteral("ab"));
    asked.answers = { IDNO };
    CFindReplace::DoFindReplace(
        asked, { QStringLiteral("ab"), QStringLiteral("X"), false, true, false, true }, true);
    ASSERT_EQ(asked.types.size(), 1u);
    EXPECT_EQ(asked.types[0], MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(asked.text(), QStringLiteral("ab"));
}

} // namespace
