#include "platform/printer/SystemPaper.h"

#include <QFile>
#include <QFileInfo>
#include <QSizeF>

#include <cstdint>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>

namespace {

struct NamedPaper {
    const char* name;
    double width;
    double height;
    QPageSize::Unit unit;
};

constexpr QPageSize::Unit kMm = QPageSize::Millimeter;
constexpr QPageSize::Unit kIn = QPageSize::Inch;
constexpr QPageSize::Unit kPt = QPageSize::Point;

// Every paper name libpaper knows, with the size it stands for, in the unit
// the paper is defined in.  Names match without regard to case.
constexpr NamedPaper kPapers[] = {
    { "a4", 210, 297, kMm },
    { "letter", 8.5, 11, kIn },
    { "note", 8.5, 11, kIn },
    { "legal", 8.5, 14, kIn },
    { "executive", 7.25, 10.5, kIn },
    { "halfletter", 5.5, 8.5, kIn },
    { "halfexecutive", 5.25, 7.25, kIn },
    { "11x17", 11, 17, kIn },
    { "statement", 5.5, 8.5, kIn },
    { "folio", 8.5, 13, kIn },
    { "quarto", 610, 780, kPt },
    { "10x14", 10, 14, kIn },
    { "ledger", 17, 11, kIn },
    { "tabloid", 11, 17, kIn },
    { "a0", 841, 1189, kMm },
    { "a1", 594, 841, kMm },
    { "a2", 420, 594, kMm },
    { "a3", 297, 420, kMm },
    { "a5", 148, 210, kMm },
    { "a6", 105, 148, kMm },
    { "a7", 74, 105, kMm },
    { "a8", 52, 74, kMm },
    { "a9", 37, 52, kMm },
    { "a10", 26, 37, kMm },
    { "b0", 1000, 1414, kMm },
    { "b1", 707, 1000, kMm },
    { "b2", 500, 707, kMm },
    { "b3", 353, 500, kMm },
    { "b4", 250, 353, kMm },
    { "b5", 176, 250, kMm },
    { "b6", 125, 176, kMm },
    { "b7", 88, 125, kMm },
    { "b8", 62, 88, kMm },
    { "b9", 44, 62, kMm },
    { "b10", 31, 44, kMm },
    { "c2", 458, 648, kMm },
    { "c3", 324, 458, kMm },
    { "c4", 229, 324, kMm },
    { "c5", 162, 229, kMm },
    { "c6", 114, 162, kMm },
    { "c7", 81, 114, kMm },
    { "c8", 57, 81, kMm },
    { "DL", 110, 220, kMm },
    { "Comm10", 4.125, 9.5, kIn },
    { "Monarch", 3.875, 7.5, kIn },
    { "archE", 36, 48, kIn },
    { "archD", 24, 36, kIn },
    { "archC", 18, 24, kIn },
    { "archB", 12, 18, kIn },
    { "archA", 9, 12, kIn },
    { "flsa", 8.5, 13, kIn },
    { "flse", 8.5, 13, kIn },
    { "csheet", 17, 22, kIn },
    { "dsheet", 22, 34, kIn },
    { "esheet", 34, 44, kIn },
};

// libpaper's own paper when nothing names one.
constexpr const char* kDefaultPaper = "letter";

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
    const QString key = name.trimmed();
    for (const NamedPaper& p : kPapers) {
        if (key.compare(QLatin1String(p.name), Qt::CaseInsensitive) != 0)
            continue;
        const double perUnit = p.unit == kMm ? 72.0 / 25.4 : p.unit == kIn ? 72.0 : 1.0;
        // A page size carries whole points to the printer: the nearest ones,
        // as the standard paper of that size where there is one (A4,
        // Letter, ...), else as a size of its own under the paper's name.
        const QSize points(qRound(p.width * perUnit), qRound(p.height * perUnit));
        return QPageSize(points, QString::fromLatin1(p.name), QPageSize::ExactMatch);
    }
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
    const QString papersize = Environment("PAPERSIZE");
    const QString paperconf = Environment("PAPERCONF");
    const bool papersizeSet = qEnvironmentVariableIsSet("PAPERSIZE");
    const bool paperconfSet = qEnvironmentVariableIsSet("PAPERCONF");
    auto isPath = [](const QString& value) { return value.contains(u'/'); };

    // The paper's name: PAPERSIZE; one that holds a "/" is a file in the
    // old way of writing it, and then PAPERCONF names the paper when it
    // holds none.
    QString name = papersize;
    bool named = papersizeSet;
    if (named && isPath(papersize)) {
        named = paperconfSet && !isPath(paperconf);
        name = named ? paperconf : QString();
    }
    QPageSize paper = named ? PaperFromName(name) : QPageSize();
    if (paper.isValid())
        return paper;

    // The paper-size file: PAPERCONF when it names a file (holds a "/"),
    // else with PAPERCONF set PAPERSIZE when that does, else the system's.
    QString file = papersizeFile;
    bool fromEnvironment = false;
    if (paperconfSet && isPath(paperconf)) {
        file = paperconf;
        fromEnvironment = true;
    } else if (paperconfSet && papersizeSet && isPath(papersize)) {
        file = papersize;
        fromEnvironment = true;
    }
    // A file the environment names that is not there gives libpaper's own
    // paper, as libpaper does, whatever the locale says.
    if (fromEnvironment && !QFileInfo::exists(file))
        return PaperFromName(QString::fromLatin1(kDefaultPaper));
    paper = PaperFromName(PaperNameInFile(file));
    if (paper.isValid())
        return paper;
    paper = LocalePaper();
    if (paper.isValid())
        return paper;
    return PaperFromName(QString::fromLatin1(kDefaultPaper));
}
