// Hostile record text through the file writers: the Rich Text, plain text,
// mail-merge and HTML outputs of the print document, and the web page
// writer.  The first byte chooses the output; the rest, read as UTF-8, is the
// text of a record (a title, cells, a paragraph, a mail-merge row, links).
// Each file is checked for the structure its readers rely on.

#include "FuzzPrint.h"
#include "FuzzSupport.h"

#include "platform/printer/FixedPrinterDevice.h"
#include "print/PrintDoc.h"
#include "web/CHtmlWriter.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return file.readAll();
}

void Document(char mode, const QString& text)
{
    const QString base = QString::fromStdString(kffuzz::Folder()) + QStringLiteral("out");
    auto doc = std::make_unique<CPrintDoc>(std::make_unique<CFixedPrinterDevice>());
    doc->ResetLayout();
    doc->m_Fonts[1].m_Spec.Bold = 1;
    doc->m_Fonts[2].m_Spec.Superscript = 1;
    doc->m_szTitle = text.left(CPrintDoc::kMaxTitle);
    doc->ComputePageRects();
    if (!doc->BeginOutput(mode))
        std::abort();
    doc->SetTab(1, 1, 1, 'L');
    doc->SetTab(2, 2, 1, 'R');
    doc->WriteRtfTabs();
    doc->SetFont(0);
    doc->PrintText(text, true);
    doc->SetFont(1);
    doc->PrintText(text, false);
    doc->Tab();
    doc->SetFont(2);
    doc->PrintText(text, true);
    doc->SetFont(0);
    (void)doc->PrintParagraph(text);
    doc->NewPage();
    doc->PrintText(MailMergeLine({ text, QString(), text }), true);
    doc->EndOutput();
    if (doc->FileFailed())
        std::abort();
    doc.reset();
    switch (mode) {
    case 'R':
        kffuzz::CheckRichText(ReadAll(base + QStringLiteral(".RTF")));
        break;
    case 'T':
        kffuzz::CheckTextFile(ReadAll(base + QStringLiteral(".TXT")));
        break;
    case 'M':
        kffuzz::CheckTextFile(ReadAll(base + QStringLiteral(".MMF")));
        break;
    default:
        kffuzz::CheckHtml(ReadAll(base + QStringLiteral(".HTM")));
        break;
    }
}

void WebPage(const QString& text)
{
    CHtmlWriter writer;
    writer.m_szFolder = QString::fromStdString(kffuzz::Folder());
    if (!writer.OpenPage(QStringLiteral("page.htm"), text.left(100), 0xFFFFFF, 0, text.left(60)))
        std::abort();
    writer.WriteRaw(QStringLiteral("<small><font face=\"Arial\">"));
    writer.Center(true);
    writer.Heading(1, text, 0x2A2AA5);
    writer.Link(text, text);
    writer.Paragraph();
    writer.Image(text, text);
    writer.WriteText(text);
    writer.Anchor(text, QString());
    writer.Heading(3, text);
    writer.Bold(true);
    writer.WriteText(text + QLatin1Char('\n'));
    writer.Bold(false);
    writer.Center(false);
    writer.WriteRaw(QStringLiteral("</font></small>"));
    if (!writer.ClosePage())
        std::abort();
    kffuzz::CheckHtml(ReadAll(writer.m_szFolder + QStringLiteral("page.htm")));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        kffuzz::EnsureGuiApplication();
        kffuzz::InstallFileServices();
        return true;
    }();
    (void)ready;
    if (size == 0)
        return 0;
    // Texts as long as a record holds; longer inputs only slow the run.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data) + 1,
        static_cast<qsizetype>(std::min<std::size_t>(size - 1, 4000)));
    kffuzz::ClearFolder();
    static const char kModes[] = { 'R', 'T', 'M', 'H', 'W' };
    const char mode = kModes[data[0] % sizeof(kModes)];
    if (mode == 'W')
        WebPage(text);
    else
        Document(mode, text);
    return 0;
}
