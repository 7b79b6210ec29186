#pragma once
// One spell check of a text: walks its words, stops at each one the checker
// does not know, and applies the user's decision (Ignore, Ignore All, Add,
// Change, Change All). Words changed with Change All are changed without a
// stop further on. The text changes in place; the counts are the words
// checked and the words changed. A change that would make the text too long
// for its owner (see setFits) is refused and the word stays as it is.

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <set>

class CSpellChecker;

class CSpellSession {
public:
    CSpellSession(CSpellChecker& checker, const QString& text);

    // Moves to the next unknown word; false at the end of the text.
    bool NextMisspelling();

    QString CurrentWord() const { return m_word; }
    int CurrentPos() const { return m_wordPos; }
    int CurrentLength() const { return static_cast<int>(m_word.size()); }
    QStringList Suggestions() const;

    // Whether the owner can hold a text (its length limit); by default any.
    void setFits(std::function<bool(const QString& text)> fits) { m_fits = std::move(fits); }

    void Ignore();
    void IgnoreAll();
    bool Add(); // false when the user list could not be written
    // False when the change was refused because the text would not fit; the
    // word then stays the current one, unchanged.
    bool Change(const QString& replacement);
    bool ChangeAll(const QString& replacement);

    const QString& Text() const { return m_text; }
    bool changed() const { return m_nChanged > 0; }
    int WordsChecked() const { return m_nChecked; }
    int WordsChanged() const { return m_nChanged; }

    // The word at or after pos: letters with apostrophes and hyphens inside.
    // Returns false when there is none; *start and *length receive it.
    static bool FindWord(const QString& text, int pos, int* start, int* length);

private:
    bool Replace(const QString& replacement);

    CSpellChecker& m_checker;
    QString m_text;
    int m_pos = 0; // where the walk goes on
    QString m_word;
    int m_wordPos = -1;
    std::set<QString> m_ignored;
    std::map<QString, QString> m_changeAll;
    std::function<bool(const QString&)> m_fits;
    int m_nChecked = 0;
    int m_nChanged = 0;
};
