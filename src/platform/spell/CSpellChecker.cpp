/*
 * Judges a word by two sources: a set of the user's own words, compared exactly, and a Hunspell
 * engine. User words go into the set and, when there is an engine, into that too. Text is
 * converted to the dictionary's encoding on its way into the engine and back on its way out.
 */
#include "platform/spell/CSpellChecker.h"
#include "platform/files/CWholeFileWriter.h"

#include <hunspell.hxx>

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

// Lets words such as "A4" or "2nd" pass unchecked; decimal digits of other scripts count too, not
// just 0 to 9.
bool HasDigit(const QString& word)
{
    for (QChar c : word)
        if (c.isDigit())
            return true;
    return false;
}

} // namespace

QString CSpellChecker::DefaultDictionaryBase()
{
    return QStringLiteral(KINFOLD_DICTIONARY_BASE);
}

QString CSpellChecker::UserListPath(const QString& folder)
{
    // No separator is added: "/data/" gives "/data/SPL_USER.TLX", but "/data" would give
    // "/dataSPL_USER.TLX".
    return folder + QLatin1String(kUserListName);
}

CSpellChecker::CSpellChecker(const QString& dictionaryBase, const QString& userListPath)
    : m_userListPath(userListPath)
{
    const QString aff = dictionaryBase + QStringLiteral(".aff");
    const QString dic = dictionaryBase + QStringLiteral(".dic");
    if (!QFileInfo::exists(aff) || !QFileInfo::exists(dic)) {
        m_error = QStringLiteral("The dictionary %1 was not found.").arg(dic);
        return;
    }
    m_engine
        = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData());
    // Comes after the engine is made, since the engine is given the listed words too.
    LoadUserList();
}

// Defined here, where Hunspell is a complete type: the header only declares it, and unique_ptr
// could not delete it there.
CSpellChecker::~CSpellChecker() = default;

namespace {

// Hunspell takes bytes in its dictionary's encoding: "é" is two bytes in UTF-8 but one in Latin-1.
std::string ToEngine(Hunspell& engine, const QString& word)
{
    if (engine.get_dict_encoding() == "UTF-8")
        return word.toStdString();
    return word.toLatin1().toStdString();
}

QString FromEngine(Hunspell& engine, const std::string& word)
{
    if (engine.get_dict_encoding() == "UTF-8")
        return QString::fromStdString(word);
    return QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size()));
}

} // namespace

void CSpellChecker::LoadUserList()
{
    if (m_userListPath.isEmpty())
        return;
    QFile file(m_userListPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return; // no list yet
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString word = in.readLine().trimmed();
        if (word.isEmpty())
            continue;
        m_userWords.insert(word);
        if (m_engine)
            m_engine->add(ToEngine(*m_engine, word));
    }
}

bool CSpellChecker::IsCorrect(const QString& word) const
{
    // The set's match is case-sensitive; a word that misses it still goes to the engine.
    if (word.isEmpty() || HasDigit(word) || m_userWords.count(word) > 0)
        return true;
    if (!m_engine)
        return true; // nothing to check against
    return m_engine->spell(ToEngine(*m_engine, word));
}

QStringList CSpellChecker::Suggest(const QString& word) const
{
    QStringList list;
    if (!m_engine || word.isEmpty())
        return list;
    for (const std::string& s : m_engine->suggest(ToEngine(*m_engine, word)))
        list << FromEngine(*m_engine, s);
    return list;
}

bool CSpellChecker::HasUserWord(const QString& word) const
{
    return m_userWords.count(word) > 0;
}

bool CSpellChecker::AddWord(const QString& word)
{
    const QString w = word.trimmed();
    if (w.isEmpty())
        return false;
    if (m_userWords.count(w) > 0)
        return true;
    m_userWords.insert(w);
    if (m_engine)
        m_engine->add(ToEngine(*m_engine, w));
    if (m_userListPath.isEmpty())
        return true;
    // The whole list is written beside the old one and renamed into place.
    QByteArray bytes;
    // The set is ordered, so the file comes out sorted, not in the order the words were added.
    for (const QString& entry : m_userWords)
        bytes += entry.toUtf8() + '\n';
    return WriteWholeFile(m_userListPath, bytes, &m_error);
}
