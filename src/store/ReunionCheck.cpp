/*
 * Tries out a reunion file by pointing the program's open-file globals at it, reading its header
 * and opening and closing each table in turn. A scope object saves those globals and the engine's
 * hooks, collects engine errors as text, and puts everything back on leaving. A fault does not end
 * the check, so one run lists the problems of the header and all tables.
 */
#include "store/ReunionCheck.h"

#include "store/CTableOpen.h"
#include "store/ReunionHeader.h"
#include "store/ReunionPaths.h"
#include "store/StoreGlobals.h"
#include "store/TableOfLetter.h"
#include "store/TableSchemas.h"
#include "util/PathUtil.h"

#include <utility>

namespace {

// The open-file globals and the engine's reporting, set for the check and
// put back when it ends.
class CCheckScope {
public:
    CCheckScope(const QString& folder, const QString& headerName)
        : m_dir(g_szReunionDir)
        , m_name(g_szReunionName)
        , m_path(g_szPath)
        , m_header(g_ReunionHeader)
        , m_handler(std::move(g_code4.errorHandler))
        , m_knownTags(std::move(g_code4.knownTags))
        , m_rebuilt(std::move(g_code4.indexRebuilt))
        , m_errOpen(g_code4.errOpen)
    {
        g_szReunionDir = folder;
        g_szReunionName = headerName;
        g_code4.errOpen = true;
        // Keeps only the first error until TakeError empties it, as later ones may merely follow
        // from it.
        g_code4.errorHandler = [this](int code, long, const std::string& text) {
            if (m_error.isEmpty())
                m_error = QStringLiteral("%1 (error %2)").arg(QString::fromLocal8Bit(text.c_str())).arg(code);
        };
        // The tables know their tag lists, as they do when the file is open.
        g_code4.knownTags = TagsOfTableFile;
        g_code4.indexRebuilt = [](const std::string&) {};
    }
    // Also clears the engine's error code, so a failure met during the check does not linger for
    // the file that was open before.
    ~CCheckScope()
    {
        g_szReunionDir = m_dir;
        g_szReunionName = m_name;
        g_szPath = m_path;
        g_ReunionHeader = m_header;
        g_code4.errorHandler = std::move(m_handler);
        g_code4.knownTags = std::move(m_knownTags);
        g_code4.indexRebuilt = std::move(m_rebuilt);
        g_code4.errOpen = m_errOpen;
        g_code4.errorCode = 0;
    }
    // The error handler holds this object's address, so a copy would leave it pointing at the
    // wrong one.
    CCheckScope(const CCheckScope&) = delete;
    CCheckScope& operator=(const CCheckScope&) = delete;

    // The first error the engine reported since the last call.
    QString TakeError() { return std::exchange(m_error, QString()); }

private:
    QString m_dir;
    QString m_name;
    QString m_path;
    REUNIONHEADER m_header;
    ErrorHandler4 m_handler;
    std::function<bool(const std::string&, std::vector<TAG4INFO>&)> m_knownTags;
    std::function<void(const std::string&)> m_rebuilt;
    bool m_errOpen;
    QString m_error;
};

// Opens and closes the table; r4success when both worked.
template <class Table> int OpenAndClose(Table& table)
{
    CTableOpen<Table> open(table);
    // A failed open whose result is not negative is turned into e4open, so that it cannot pass for
    // r4success.
    if (!open)
        return open.result() < 0 ? open.result() : e4open;
    return open.Close();
}

int OpenTableOf(char letter)
{
    return WithTableOf(
        letter, [](auto& table) { return OpenAndClose(table); }, e4parm);
}

} // namespace

QStringList CheckReunionFile(const QString& folder, const QString& headerName, const QString& shownName)
{
    QStringList problems;
    CCheckScope scope(folder, headerName);
    // Engine texts name the files checked; the user knows them by the names
    // they are restored under.
    const QString checkedStem = folder + StripExtension(headerName);
    const QString shownStem = StripExtension(shownName);
    // With folder "/r/", headerName ".SMITH-1f2e.KFX" and shownName "SMITH.KFX",
    // "/r/.SMITH-1f2eP.DBF" in an engine text becomes "SMITHP.DBF".
    const auto shown = [&](QString text) { return text.replace(checkedStem, shownStem); };

    // Cleared first, so that nValid of the file open until now cannot vouch for this one.
    g_ReunionHeader = REUNIONHEADER {};
    if (!ReadReunionHeader() || g_ReunionHeader.nValid == 0)
        problems << QStringLiteral("%1 is not the header of a reunion file.").arg(shownName);
    for (const char letter : kCreateOrder) {
        const int rc = OpenTableOf(letter);
        // Taken after each table, so that an error is told of the table that caused it; an error
        // reported despite a good result code still counts as a fault.
        const QString error = scope.TakeError();
        if (rc == r4success && error.isEmpty())
            continue;
        const QString table = shownStem + QLatin1Char(letter) + QStringLiteral(".DBF");
        if (rc == e4fieldName || rc == e4tagName)
            problems << QStringLiteral("%1 is not a table of a reunion file: it lacks the fields or the "
                                       "index tags of one.")
                            .arg(table);
        else
            problems << QStringLiteral("%1 does not open: %2")
                            .arg(table, shown(error.isEmpty() ? QStringLiteral("error %1").arg(rc) : error));
    }
    return problems;
}
