#include "store/ReunionNames.h"

#include "util/Cp1252.h"
#include "util/PathUtil.h"

namespace {

// The longest name a file system keeps, in bytes.
constexpr qsizetype kMaxFileNameBytes = 255;

} // namespace

QString TypedReunionName(const QString& typed)
{
    return ForceExtension(GetFileName(typed), QStringLiteral("KFX"));
}

QString OpenedReunionName(const QString& fileName)
{
    QString name = SetExtension(GetFileName(fileName), QStringLiteral("KFX"));
    for (QChar& c : name)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 0x20);
    return name;
}

QString ReunionNameProblem(const QString& headerName)
{
    const QString stem = StripExtension(GetFileName(headerName));
    if (stem.trimmed().isEmpty())
        return QStringLiteral("Please give the reunion file a name.");
    for (const QChar c : headerName) {
        if (c.unicode() < 32 || c == u'/' || c == u'\\')
            return QStringLiteral("A reunion file name cannot hold the character \"%1\".")
                .arg(c.unicode() < 32 ? QStringLiteral("control") : QString(c));
    }
    // The profile and the tables keep Windows-1252 text only: such a name
    // could not be remembered as the last file opened.
    for (const QChar c : headerName) {
        if (!IsCp1252(c))
            return QStringLiteral("A reunion file name can only hold letters and signs of the Windows-1252 "
                                  "character set; \"%1\" is not one of them.")
                .arg(c.isHighSurrogate() ? headerName.mid(headerName.indexOf(c), 2) : QString(c));
    }
    // The longest of the 19 names: the stem, a table letter and ".DBF".
    if ((stem + QStringLiteral("R.DBF")).toUtf8().size() > kMaxFileNameBytes)
        return QStringLiteral("That reunion file name is too long.");
    return {};
}
