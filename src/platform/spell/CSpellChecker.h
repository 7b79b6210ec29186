#pragma once
// Word checking over Hunspell with the program's dictionary and the user's
// own word list (one word a line, UTF-8, in the user data folder).

#include <QString>
#include <QStringList>

#include <memory>
#include <set>

class Hunspell;

class CSpellChecker {
public:
    // The dictionary the program uses.
    static QString DefaultDictionaryBase(); // "/usr/share/hunspell/en_US"
    // The user's word list in a folder (which ends with '/').
    static QString UserListPath(const QString& folder);
    static constexpr const char* kUserListName = "SPL_USER.TLX";

    // dictionaryBase: path without ".aff"/".dic"; userListPath: the user's
    // word list, read when it exists and written by AddWord (empty: none).
    CSpellChecker(const QString& dictionaryBase, const QString& userListPath);
    ~CSpellChecker();
    CSpellChecker(const CSpellChecker&) = delete;
    CSpellChecker& operator=(const CSpellChecker&) = delete;

    // False when the dictionary could not be loaded.
    bool isValid() const { return m_engine != nullptr; }
    QString errorString() const { return m_error; }

    bool IsCorrect(const QString& word) const;
    QStringList Suggest(const QString& word) const;
    // Adds a word to the user's list (in memory and in its file); false when
    // the file could not be written.
    bool AddWord(const QString& word);
    bool HasUserWord(const QString& word) const;

private:
    void LoadUserList();

    std::unique_ptr<Hunspell> m_engine;
    QString m_userListPath;
    std::set<QString> m_userWords;
    QString m_error;
};
