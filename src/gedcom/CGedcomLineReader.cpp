#include "gedcom/CGedcomLineReader.h"

#include "gedcom/CGedcomUi.h"
#include "gedcom/GedcomControls.h"
#include "gedcom/GedcomLog.h"
#include "util/PathUtil.h"
#include "util/TextUtil.h"

#include <QFileInfo>

#include <algorithm>

namespace {

bool IsBlank(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return b >= 1 && b <= 32;
}

QByteArrayView TrimBytes(QByteArrayView bytes)
{
    qsizetype start = 0;
    qsizetype end = bytes.size();
    while (start < end && IsBlank(bytes[start]))
        ++start;
    while (end > start && IsBlank(bytes[end - 1]))
        --end;
    return bytes.sliced(start, end - start);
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
    m_nInvalid = 0;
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

CGedcomLineReader::Physical CGedcomLineReader::Parse(QByteArrayView raw, long lineNo, GedcomEncoding encoding)
{
    Physical p;
    p.lineNo = lineNo;
    p.text = TrimBytes(raw).toByteArray();
    const auto decodeHead = [&](QByteArrayView bytes) {
        std::vector<qsizetype> bad;
        const QString text = DecodeGedcomBytes(encoding, bytes, &bad);
        p.headInvalid += static_cast<int>(bad.size());
        return text;
    };
    const qsizetype n = raw.size();
    qsizetype i = 0;
    while (i < n && IsBlank(raw[i]))
        ++i;
    long level = 0;
    while (i < n && raw[i] >= '0' && raw[i] <= '9') {
        level = std::min<long>(level * 10 + (raw[i] - '0'), kMaxLevel);
        ++i;
    }
    p.level = static_cast<int>(level);
    while (i < n && IsBlank(raw[i]))
        ++i;
    if (i < n && raw[i] == '@') {
        qsizetype end = i + 1;
        while (end < n && raw[end] != '@')
            ++end;
        p.xref = TrimRight(decodeHead(raw.sliced(i + 1, end - i - 1))).toUpper();
        i = std::min(end + 1, n);
    }
    while (i < n && IsBlank(raw[i]))
        ++i;
    const qsizetype tagStart = i;
    while (i < n && !IsBlank(raw[i]))
        ++i;
    p.tag = decodeHead(raw.sliced(tagStart, i - tagStart)).toUpper();
    if (i < n && IsBlank(raw[i]))
        ++i;
    p.rawValue = raw.sliced(i).toByteArray();
    return p;
}

bool CGedcomLineReader::NextFromFile(Physical& out)
{
    while (m_file.ReadRawLine(m_raw)) {
        ++m_nLineCount;
        if (TrimBytes(m_raw).isEmpty())
            continue;
        out = Parse(m_raw, m_nLineCount, m_file.lineEncoding());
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
    m_cur.encoding = m_file.lineEncoding();
    m_cur.physical.clear();
    m_cur.physical.append(std::move(first.text));
    m_pieceStart.assign(1, 0);
    m_pieceLine.assign(1, first.lineNo);
    m_pieceInvalid.assign(1, first.headInvalid);
    QByteArray value = std::move(first.rawValue);
    if (!m_cur.IsTrailer()) {
        // Continuation lines of this value follow in the same file; looking
        // ahead never asks for another disk.  The bytes are joined before
        // they are decoded: a character may be split between two lines.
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
                while (!value.isEmpty() && value.back() != '\n' && IsBlank(value.back()))
                    value.chop(1);
                value += '\n';
            }
            m_pieceStart.push_back(value.size());
            m_pieceLine.push_back(next.lineNo);
            m_pieceInvalid.push_back(next.headInvalid);
            value += next.rawValue;
            m_cur.physical.append(std::move(next.text));
        }
    }
    while (!value.isEmpty() && IsBlank(value.back()))
        value.chop(1);
    std::vector<qsizetype> bad;
    QString text = DecodeGedcomBytes(m_cur.encoding, value, &bad);
    for (const qsizetype at : bad) {
        const auto piece = std::upper_bound(m_pieceStart.begin(), m_pieceStart.end(), at) - 1;
        ++m_pieceInvalid[static_cast<size_t>(piece - m_pieceStart.begin())];
    }
    NoteInvalid();
    if (text.contains(QLatin1String("@@")))
        text.replace(QLatin1String("@@"), QLatin1String("@"));
    m_cur.value = std::move(text);
}

void CGedcomLineReader::NoteInvalid()
{
    for (size_t i = 0; i < m_pieceInvalid.size(); ++i) {
        if (m_pieceInvalid[i] == 0)
            continue;
        m_nInvalid += m_pieceInvalid[i];
        m_log.Write(QStringLiteral("CHARACTERS NOT READ AS %1 AT LINE %2:\n    %3\n\n")
                        .arg(GedcomEncodingName(m_file.encoding()))
                        .arg(m_pieceLine[i])
                        .arg(ShownInLog(
                            DecodeGedcomBytes(m_cur.encoding, m_cur.physical[static_cast<qsizetype>(i)]))));
    }
}

void CGedcomLineReader::AddLines(const GedcomLine& line, QStringList& lines)
{
    for (const QByteArray& text : line.physical)
        lines << ShownInLog(DecodeGedcomBytes(line.encoding, text));
}

void CGedcomLineReader::SkipLines(int level, QStringList* lines)
{
    // Lines are decoded only when they are kept: most skipped lines are not
    // logged.
    if (lines)
        AddLines(m_cur, *lines);
    ReadLine();
    while (m_cur.level > level && !m_cur.IsTrailer()) {
        if (lines)
            AddLines(m_cur, *lines);
        ReadLine();
    }
}

QStringList CGedcomLineReader::TakeRecord(int level)
{
    QStringList lines;
    SkipLines(level, &lines);
    return lines;
}

void CGedcomLineReader::SkipRecord(int level, bool log, const QString& what)
{
    if (!log) {
        SkipLines(level, nullptr);
        return;
    }
    const long lineNo = m_cur.lineNo;
    const QStringList lines = TakeRecord(level);
    QString entry = what + QStringLiteral(" AT LINE %1:\n").arg(lineNo);
    for (const QString& line : lines)
        entry += QStringLiteral("    ") + line + QLatin1Char('\n');
    m_log.Write(entry + QLatin1Char('\n'));
}
