#include "gedcom/CGedcomLineReader.h"

#include "gedcom/CGedcomUi.h"
#include "gedcom/GedcomLog.h"
#include "util/PathUtil.h"
#include "util/TextUtil.h"

#include <QFileInfo>

namespace {

bool IsBlank(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= 32;
}

constexpr int kMaxLevel = 99999;

} // namespace

CGedcomLineReader::CGedcomLineReader(CGedcomUi& ui, CGedcomLog& log)
    : m_ui(ui)
    , m_log(log)
{
}

bool CGedcomLineReader::Open(const QString& path)
{
    m_szPath = path;
    m_nContinuation = -1;
    m_nLineCount = 0;
    m_bReadFailed = false;
    m_pending.reset();
    m_cur = GedcomLine {};
    if (!m_file.Open(path))
        return false;
    m_encoding = m_file.encoding();
    return true;
}

void CGedcomLineReader::Close()
{
    m_file.Close();
}

CGedcomLineReader::Physical CGedcomLineReader::Parse(const QString& raw, long lineNo)
{
    Physical p;
    p.lineNo = lineNo;
    p.text = Trim(raw);
    const qsizetype n = raw.size();
    qsizetype i = 0;
    while (i < n && IsBlank(raw[i]))
        ++i;
    long level = 0;
    while (i < n && raw[i] >= u'0' && raw[i] <= u'9') {
        level = std::min<long>(level * 10 + (raw[i].unicode() - u'0'), kMaxLevel);
        ++i;
    }
    p.level = static_cast<int>(level);
    while (i < n && IsBlank(raw[i]))
        ++i;
    if (i < n && raw[i] == u'@') {
        qsizetype end = raw.indexOf(u'@', i + 1);
        if (end < 0)
            end = n;
        p.xref = TrimRight(raw.mid(i + 1, end - i - 1)).toUpper();
        i = std::min(end + 1, n);
    }
    while (i < n && IsBlank(raw[i]))
        ++i;
    const qsizetype tagStart = i;
    while (i < n && !IsBlank(raw[i]))
        ++i;
    p.tag = raw.mid(tagStart, i - tagStart).toUpper();
    if (i < n && IsBlank(raw[i]))
        ++i;
    p.rawValue = raw.mid(i);
    return p;
}

bool CGedcomLineReader::NextFromFile(Physical& out)
{
    while (m_file.ReadRawLine(m_raw)) {
        ++m_nLineCount;
        if (Trim(m_raw).isEmpty())
            continue;
        out = Parse(m_raw, m_nLineCount);
        return true;
    }
    if (m_file.ReadFailed())
        m_bReadFailed = true;
    return false;
}

bool CGedcomLineReader::TakePhysical(Physical& out, bool mayAsk)
{
    if (m_pending) {
        out = std::move(*m_pending);
        m_pending.reset();
        return true;
    }
    if (NextFromFile(out))
        return true;
    if (m_bReadFailed || !mayAsk)
        return false;
    if (!AskContinuation())
        return false;
    out = std::move(*m_pending);
    m_pending.reset();
    return true;
}

bool CGedcomLineReader::AskContinuation()
{
    ++m_nContinuation;
    m_szPath = SetExtension(m_szPath, QStringLiteral("G%1").arg(m_nContinuation, 2, 10, QLatin1Char('0')));
    for (;;) {
        if (!m_ui.AskOkCancel(
                QStringLiteral("There is more data on another disk.  Insert the disk with ") + m_szPath))
            return false;
        m_file.Close();
        QString found = FindFileNoCase(m_szPath);
        if (!QFileInfo(found).isFile()) {
            // Removable disks come back under a new mount point: let the
            // user show where the file is now.
            found = m_ui.AskOpenFile(QStringLiteral("Where is %1?").arg(GetFileName(m_szPath)),
                GetFolder(m_szPath),
                QStringLiteral("GEDCOM continuation files (*.g?"
                               "?)|*.g?"
                               "?;*.G?"
                               "?|All files (*.*)|*.*||"));
            if (found.isEmpty())
                continue;
            m_szPath = found;
        }
        if (!m_file.Open(found, m_encoding)) {
            m_ui.Tell(QStringLiteral("File not found"));
            continue;
        }
        Physical first;
        if (NextFromFile(first)) {
            m_pending = std::move(first);
            return true;
        }
        if (m_bReadFailed)
            return false;
        m_ui.Tell(QStringLiteral("The continuation file does not have any data in it."));
    }
}

void CGedcomLineReader::ReadLine()
{
    Physical first;
    if (!TakePhysical(first, true)) {
        m_cur = GedcomLine {};
        m_cur.tag = QStringLiteral("TRLR");
        m_cur.lineNo = m_nLineCount;
        return;
    }
    m_cur.level = first.level;
    m_cur.xref = std::move(first.xref);
    m_cur.tag = std::move(first.tag);
    m_cur.lineNo = first.lineNo;
    m_cur.physical.clear();
    m_cur.physical.append(std::move(first.text));
    QString value = std::move(first.rawValue);
    if (!m_cur.IsTrailer()) {
        // Continuation lines of this value follow in the same file; looking
        // ahead never asks for another disk.
        Physical next;
        while (TakePhysical(next, false)) {
            const bool conc = next.tag == QLatin1String("CONC");
            const bool cont = next.tag == QLatin1String("CONT");
            if (next.level != m_cur.level + 1 || !next.xref.isEmpty() || (!conc && !cont)) {
                m_pending = std::move(next);
                break;
            }
            if (cont) {
                // Blanks before a line break go; earlier line breaks stay.
                while (!value.isEmpty() && value.back() != u'\n' && IsBlank(value.back()))
                    value.chop(1);
                value += QLatin1Char('\n');
            }
            value += next.rawValue;
            m_cur.physical.append(std::move(next.text));
        }
    }
    value = TrimRight(value);
    if (value.contains(QLatin1String("@@")))
        value.replace(QLatin1String("@@"), QLatin1String("@"));
    m_cur.value = std::move(value);
}

void CGedcomLineReader::WriteLines(const GedcomLine& line)
{
    for (const QString& text : line.physical)
        m_log.Write(QStringLiteral("    ") + text + QLatin1Char('\n'));
}

void CGedcomLineReader::SkipRecord(int level, bool log, const QString& what)
{
    if (log) {
        m_log.Write(what + QStringLiteral(" AT LINE %1:\n").arg(m_cur.lineNo));
        WriteLines(m_cur);
    }
    ReadLine();
    while (m_cur.level > level && !m_cur.IsTrailer()) {
        if (log)
            WriteLines(m_cur);
        ReadLine();
    }
    if (log)
        m_log.Write(QStringLiteral("\n"));
}
