#include "util/Transliteration.h"

#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utypes.h>

#include <memory>
#include <mutex>

namespace {

// One transliterator for the program: making it reads ICU's rule data,
// which takes far longer than transliterating a name.  ICU does not allow
// one transliterator to run on two threads at once, hence the lock.
class CLatinTransliterator {
public:
    CLatinTransliterator()
    {
        UErrorCode status = U_ZERO_ERROR;
        m_pTrans.reset(icu::Transliterator::createInstance(
            icu::UnicodeString::fromUTF8("Any-Latin; Latin-ASCII"), UTRANS_FORWARD, status));
        if (U_FAILURE(status))
            m_pTrans.reset();
    }

    bool isValid() const { return m_pTrans != nullptr; }

    QString Run(const QString& text)
    {
        icu::UnicodeString work(
            reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()));
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_pTrans->transliterate(work);
        }
        return QString(reinterpret_cast<const QChar*>(work.getBuffer()), work.length());
    }

private:
    std::unique_ptr<icu::Transliterator> m_pTrans;
    std::mutex m_mutex;
};

CLatinTransliterator& transliterator()
{
    static CLatinTransliterator instance;
    return instance;
}

// Whether the character belongs to a script without capital letters.
bool IsCaseless(char32_t c)
{
    return u_isalpha(static_cast<UChar32>(c)) && !u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_CASED);
}

// Each word of the Latin text starts with a capital.
QString CapitaliseWords(const QString& text)
{
    QString out = text;
    bool wordStart = true;
    for (QChar& c : out) {
        if (c.isLetter()) {
            if (wordStart)
                c = c.toUpper();
            wordStart = false;
        } else {
            wordStart = c.isSpace() || c == u'-';
        }
    }
    return out;
}

} // namespace

QString LatinTransliteration(const QString& text)
{
    CLatinTransliterator& trans = transliterator();
    if (!trans.isValid() || text.isEmpty())
        return QString();
    const QString latin = trans.Run(text);
    const char32_t first = text[0].isHighSurrogate() && text.size() > 1
        ? QChar::surrogateToUcs4(text[0], text[1])
        : text[0].unicode();
    return IsCaseless(first) ? CapitaliseWords(latin) : latin;
}
