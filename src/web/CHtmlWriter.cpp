/*
 * Writes one HTML page at a time: OpenPage starts the file and its head, the element methods add
 * content, and ClosePage adds the end and commits the file, while CancelPage drops it. Content
 * passes through one line buffer, m_szLine, by two ways: WriteRaw for markup and WriteText for
 * text to be shown. A non-null m_pFile means that a page is open.
 */
#include "web/CHtmlWriter.h"

#include "util/Cp1252.h"
#include "util/HtmlEscape.h"

#include "platform/files/CWholeFileWriter.h"

#include <QFileInfo>

CHtmlWriter::CHtmlWriter() = default;

CHtmlWriter::~CHtmlWriter()
{
    // A page never closed is dropped rather than left half written.
    if (m_pFile)
        m_pFile->Abandon();
}

// Abandons a page still open, then starts a new one. On false no page is open, and later writes
// reach no file.
bool CHtmlWriter::OpenPage(const QString& fileName, const QString& title, COLORREF background,
    COLORREF textColor, const QString& backgroundImage)
{
    if (m_pFile)
        m_pFile->Abandon();
    m_pFile.reset();
    // The line buffer is given a bare pointer to the file, so it is detached wherever m_pFile is
    // reset.
    m_szLine.SetDevice(nullptr);
    // The name is appended without a separator, so m_szFolder has to end with one. Only the file
    // name passes through StrLower, not the folder.
    m_strPagePath = m_szFolder + StrLower(fileName);

    // A page path that is a symbolic link is refused before any writer is made for it.
    if (QFileInfo(m_strPagePath).isSymLink())
        return false;
    // Held in a local until Open succeeds, so that a failed open leaves m_pFile null.
    auto file = std::make_unique<CWholeFileWriter>(PageFileFor(m_strPagePath));
    if (!file->Open())
        return false;
    m_pFile = std::move(file);
    m_szLine.SetDevice(m_pFile.get());

    WriteRaw(QStringLiteral("<HTML>\n<HEAD>\n"));
    WriteRaw(QStringLiteral("<TITLE>"));
    WriteText(title);
    WriteRaw(QStringLiteral("</TITLE>\n</HEAD>\n"));
    WriteRaw(QStringLiteral("<BODY "));
    // A picture takes the place of the background colour. Both branches leave the attribute's
    // quote open for the shared write below to close.
    if (!backgroundImage.isEmpty()) {
        WriteRaw(QStringLiteral("background=\""));
        WriteRaw(HtmlEscapeAttribute(backgroundImage));
    } else {
        WriteRaw(QStringLiteral("bgcolor=\"#"));
        WriteRaw(ColorToHex(background));
    }
    WriteRaw(QStringLiteral("\""));
    WriteRaw(QStringLiteral(" text=\"#"));
    WriteRaw(ColorToHex(textColor));
    WriteRaw(QStringLiteral("\""));
    WriteRaw(QStringLiteral(">"));
    return true;
}

QString CHtmlWriter::PageFileFor(const QString& pagePath)
{
    return pagePath;
}

bool CHtmlWriter::ClosePage()
{
    if (!m_pFile)
        return false;
    // Sends out the buffered content first, so that the closing tags written directly come after
    // it.
    Flush();
    m_szLine.WriteDirect("</BODY>\n</HTML>\n");
    // Every byte on the disk, or the old page stays.
    if (m_szLine.Failed())
        m_pFile->SetFailed();
    const bool ok = m_pFile->Commit();
    m_pFile.reset();
    m_szLine.SetDevice(nullptr);
    return ok;
}

void CHtmlWriter::CancelPage()
{
    if (m_pFile)
        m_pFile->Abandon();
    m_pFile.reset();
    m_szLine.SetDevice(nullptr);
}

// Without an open page nothing reaches any file: the line buffer has no
// device and only records the failure.
void CHtmlWriter::WriteText(const QString& text)
{
    m_szLine.Text(text);
}

void CHtmlWriter::WriteRaw(const QString& markup)
{
    m_szLine.Raw(markup);
}

void CHtmlWriter::Flush()
{
    m_szLine.Flush();
}

void CHtmlWriter::Paragraph()
{
    WriteRaw(QStringLiteral("<P>"));
}

void CHtmlWriter::Bold(bool on)
{
    WriteRaw(on ? QStringLiteral("<B>") : QStringLiteral("</B>"));
}

void CHtmlWriter::Center(bool on)
{
    WriteRaw(on ? QStringLiteral("<CENTER>") : QStringLiteral("</CENTER>"));
}

void CHtmlWriter::Rule()
{
    WriteRaw(QStringLiteral("<HR>\n"));
}

// The level goes into the tag unchecked, so callers must pass 1 to 6 for valid HTML. With kNoColor
// the font element is left out at both ends and the heading takes the page's text colour.
void CHtmlWriter::Heading(int level, const QString& text, COLORREF color)
{
    Flush();
    WriteRaw(QStringLiteral("<H%1>").arg(level));
    if (color != kNoColor) {
        WriteRaw(QStringLiteral("<font color=\"#"));
        WriteRaw(ColorToHex(color));
        WriteRaw(QStringLiteral("\">"));
    }
    WriteText(text);
    if (color != kNoColor)
        WriteRaw(QStringLiteral("</font>"));
    WriteRaw(QStringLiteral("</H%1>\n").arg(level));
}

// The address is escaped for use inside quotes, while the visible text takes the usual way through
// WriteText.
void CHtmlWriter::Link(const QString& href, const QString& text)
{
    WriteRaw(QStringLiteral("<A HREF=\"") + HtmlEscapeAttribute(href) + QStringLiteral("\">"));
    WriteText(text);
    WriteRaw(QStringLiteral("</A>"));
}

void CHtmlWriter::Anchor(const QString& name, const QString& text)
{
    WriteRaw(QStringLiteral("<A NAME=\"") + HtmlEscapeAttribute(name) + QStringLiteral("\">"));
    WriteText(text);
    WriteRaw(QStringLiteral("</A>"));
}

void CHtmlWriter::Image(const QString& source, const QString& alternativeText, bool middle)
{
    WriteRaw(QStringLiteral("<IMG SRC=\"") + HtmlEscapeAttribute(source) + QStringLiteral("\" ALT=\"")
        + HtmlEscapeAttribute(alternativeText)
        + (middle ? QStringLiteral("\" ALIGN=\"MIDDLE\">") : QStringLiteral("\" ALIGN=\"BOTTOM\">")));
}

// Built byte by byte because a COLORREF keeps red in its lowest byte, the reverse of HTML's order.
// RGB(165, 42, 42) gives "A52A2A", and padding to two digits keeps RGB(0, 0, 128) at "000080".
// Callers add the "#".
QString CHtmlWriter::ColorToHex(COLORREF color)
{
    return QStringLiteral("%1%2%3")
        .arg(GetRValue(color), 2, 16, QLatin1Char('0'))
        .arg(GetGValue(color), 2, 16, QLatin1Char('0'))
        .arg(GetBValue(color), 2, 16, QLatin1Char('0'))
        .toUpper();
}
