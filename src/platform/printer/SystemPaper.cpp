#include "platform/printer/SystemPaper.h"

#include <QFile>
#include <QSizeF>

#include <cstdint>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>

namespace {

struct NamedPaper {
    const char* name;
    QPageSize::PageSizeId id;
};

// The names in common use on Linux systems and the sizes they stand for.
constexpr NamedPaper kPapers[] = {
    { "a3", QPageSize::A3 },
    { "a4", QPageSize::A4 },
    { "a5", QPageSize::A5 },
    { "a6", QPageSize::A6 },
    { "b4", QPageSize::B4 },
    { "b5", QPageSize::B5 },
    { "letter", QPageSize::Letter },
    { "legal", QPageSize::Legal },
    { "executive", QPageSize::Executive },
    { "statement", QPageSize::Statement },
    { "halfletter", QPageSize::Statement },
    { "tabloid", QPageSize::Tabloid },
    { "11x17", QPageSize::Tabloid },
    { "ledger", QPageSize::Ledger },
};

QString Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? QString::fromLocal8Bit(value).trimmed() : QString();
}

// Ends a locale made with newlocale.
struct LocaleHandle {
    locale_t loc;
    ~LocaleHandle()
    {
        if (loc != locale_t(nullptr))
            freelocale(loc);
    }
};

// A paper dimension of the locale: the C library hands the number over in
// the place of a string.
unsigned PaperDimension(locale_t loc, nl_item item)
{
    return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(nl_langinfo_l(item, loc)));
}

} // namespace

QPageSize PaperFromName(const QString& name)
{
    const QString key = name.trimmed().toLower();
    for (const NamedPaper& p : kPapers)
        if (key == QLatin1String(p.name))
            return QPageSize(p.id);
    return QPageSize();
}

QString PaperNameInFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    while (!file.atEnd()) {
        const QString line = QString::fromLocal8Bit(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        int end = 0;
        while (end < line.size() && !line[end].isSpace())
            ++end;
        return line.left(end);
    }
    return QString();
}

QPageSize LocalePaper()
{
    QString name;
    for (const char* variable : { "LC_ALL", "LC_PAPER", "LANG" }) {
        name = Environment(variable);
        if (!name.isEmpty())
            break;
    }
    // The C locale's paper is the C library's choice, not the user's.
    if (name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX")
        || name.startsWith(QLatin1String("C.")))
        return QPageSize();
    const LocaleHandle handle { newlocale(LC_PAPER_MASK, name.toLocal8Bit().constData(), locale_t(nullptr)) };
    if (handle.loc == locale_t(nullptr))
        return QPageSize();
    const unsigned width = PaperDimension(handle.loc, _NL_PAPER_WIDTH);
    const unsigned height = PaperDimension(handle.loc, _NL_PAPER_HEIGHT);
    if (width == 0 || height == 0)
        return QPageSize();
    // Locales give whole millimetres: Letter is 216 x 279.
    return QPageSize(QSizeF(width, height), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
}

QPageSize SystemPaper(const QString& papersizeFile)
{
    QPageSize paper = PaperFromName(Environment("PAPERSIZE"));
    if (paper.isValid())
        return paper;
    const QString conf = Environment("PAPERCONF");
    paper = PaperFromName(PaperNameInFile(conf.isEmpty() ? papersizeFile : conf));
    if (paper.isValid())
        return paper;
    paper = LocalePaper();
    if (paper.isValid())
        return paper;
    return QPageSize(QPageSize::Letter);
}
