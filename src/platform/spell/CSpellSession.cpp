#include "platform/spell/CSpellSession.h"

#include "platform/spell/CSpellChecker.h"

namespace {

bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QChar(0x00AD);
}

// Apostrophes and hyphens belong to a word only between two word characters.
bool IsJoiner(QChar c)
{
    return c == QLatin1Char('\'') || c == QChar(0x2019) || c == QLatin1Char('-');
}

} // namespace

CSpellSession::CSpellSession(CSpellChecker& checker, const QString& text)
    : m_checker(checker)
    , m_text(text)
{
}

bool CSpellSession::FindWord(const QString& text, int pos, int* start, int* length)
{
    const int n = static_cast<int>(text.size());
    int i = pos;
    while (i < n && !IsWordChar(text[i]))
        ++i;
    if (i >= n)
        return false;
    int j = i;
    while (j < n) {
        if (IsWordChar(text[j]))
            ++j;
        else if (IsJoiner(text[j]) && j + 1 < n && IsWordChar(text[j + 1]) && j > i)
            ++j;
        else
            break;
    }
    *start = i;
    *length = j - i;
    return true;
}

bool CSpellSession::NextMisspelling()
{
    m_word.clear();
    m_wordPos = -1;
    int start = 0;
    int length = 0;
    while (FindWord(m_text, m_pos, &start, &length)) {
        const QString word = m_text.mid(start, length);
        m_pos = start + length;
        ++m_nChecked;
        if (m_ignored.count(word) > 0 || m_checker.IsCorrect(word))
            continue;
        const auto change = m_changeAll.find(word);
        if (change != m_changeAll.end()) {
            m_word = word;
            m_wordPos = start;
            if (Replace(change->second))
                continue;
            return true; // too long here: the user decides about this one
        }
        m_word = word;
        m_wordPos = start;
        return true;
    }
    m_pos = static_cast<int>(m_text.size());
    return false;
}

QStringList CSpellSession::Suggestions() const
{
    return m_word.isEmpty() ? QStringList() : m_checker.Suggest(m_word);
}

void CSpellSession::Ignore() { }

void CSpellSession::IgnoreAll()
{
    if (!m_word.isEmpty())
        m_ignored.insert(m_word);
}

bool CSpellSession::Add()
{
    return m_word.isEmpty() || m_checker.AddWord(m_word);
}

bool CSpellSession::Replace(const QString& replacement)
{
    if (m_wordPos < 0)
        return true;
    QString changed = m_text;
    changed.replace(m_wordPos, m_word.size(), replacement);
    if (m_fits && !m_fits(changed))
        return false;
    m_text = std::move(changed);
    m_pos = m_wordPos + static_cast<int>(replacement.size());
    ++m_nChanged;
    m_word.clear();
    m_wordPos = -1;
    return true;
}

bool CSpellSession::Change(const QString& replacement)
{
    return replacement == m_word || Replace(replacement);
}

bool CSpellSession::ChangeAll(const QString& replacement)
{
    if (m_word.isEmpty())
        return true;
    const QString word = m_word;
    if (!Change(replacement))
        return false;
    m_changeAll[word] = replacement;
    return true;
}
