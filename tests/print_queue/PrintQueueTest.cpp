// Prints a document through a print queue of the system's print server.
// The test starts its own server (cupsd in the foreground, configured in a
// temporary folder and listening only on a local socket there), adds a
// cups-pdf queue with lpadmin, prints odd pages with two copies, reads the
// PDF the queue writes into the user's PDF folder with pdfinfo and
// pdftotext, and stops the server by its process id.  Where the server
// cannot run (not root, packages missing, no socket), the test is skipped.

#include "PrintTestSupport.h"
#include "TestSupport.h"

#include "platform/printer/QtPrinterDevice.h"
#include "print/PrintLoop.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

using namespace printtest;

namespace {

constexpr const char* kCupsd = "/usr/sbin/cupsd";
constexpr const char* kBackend = "/usr/lib/cups/backend/cups-pdf";
constexpr const char* kPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

bool WriteText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

bool WaitFor(const std::function<bool()>& ready, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!ready()) {
        if (timer.elapsed() > ms)
            return false;
        QThread::msleep(50);
        QCoreApplication::processEvents();
    }
    return true;
}

// A print server of its own for the test's lifetime.
class CupsServer {
public:
    ~CupsServer() { Stop(); }

    // Empty when running; otherwise why it cannot run.
    QString Start()
    {
        if (::geteuid() != 0)
            return QStringLiteral("the print server needs root");
        for (const char* file : { kCupsd, kBackend, kPpd, "/usr/sbin/lpadmin" })
            if (!QFileInfo::exists(QString::fromLatin1(file)))
                return QStringLiteral("%1 is not installed").arg(QString::fromLatin1(file));
        if (!m_dir.isValid())
            return QStringLiteral("no temporary folder");
        const QString root = m_dir.path();
        for (const char* sub : { "spool", "spool/tmp", "cache", "state", "ppd", "log" })
            QDir(root).mkpath(QString::fromLatin1(sub));
        m_socket = root + QStringLiteral("/cups.sock");
        const QByteArray conf = "Listen " + m_socket.toUtf8()
            + "\n"
              "LogLevel warn\n"
              "Browsing No\n"
              "DefaultAuthType None\n"
              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
              "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n";
        const QByteArray files = "ServerRoot " + root.toUtf8()
            + "\n"
              "RequestRoot "
            + root.toUtf8()
            + "/spool\n"
              "TempDir "
            + root.toUtf8()
            + "/spool/tmp\n"
              "CacheDir "
            + root.toUtf8()
            + "/cache\n"
              "StateDir "
            + root.toUtf8()
            + "/state\n"
              "ErrorLog "
            + root.toUtf8()
            + "/log/error_log\n"
              "AccessLog "
            + root.toUtf8()
            + "/log/access_log\n"
              "PageLog "
            + root.toUtf8()
            + "/log/page_log\n"
              "Sandboxing Relaxed\n";
        if (!WriteText(root + "/cupsd.conf", conf) || !WriteText(root + "/cups-files.conf", files))
            return QStringLiteral("cannot write the server's configuration");
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        m_server.start(QString::fromLatin1(kCupsd),
            { "-f", "-c", root + "/cupsd.conf", "-s", root + "/cups-files.conf" });
        if (!m_server.waitForStarted(5000))
            return QStringLiteral("cupsd does not start");
        if (!WaitFor([this] { return QFileInfo::exists(m_socket) || m_server.state() != QProcess::Running; },
                10000)
            || m_server.state() != QProcess::Running)
            return QStringLiteral("cupsd cannot run here: ") + QString::fromUtf8(m_server.readAll())
                + QString::fromUtf8(kftest::readFile(root + "/log/error_log"));
        qputenv("CUPS_SERVER", m_socket.toUtf8());
        return QString();
    }

    // options: further lpadmin arguments, such as the queue's default paper;
    // ppd: the printer description, the PDF queue's own when empty.
    bool AddQueue(const QString& name, QString* output, const QStringList& options = {}, QString ppd = {})
    {
        if (ppd.isEmpty())
            ppd = QString::fromLatin1(kPpd);
        int status = -1;
        *output = QString::fromUtf8(kftest::runCommand("lpadmin",
            QStringList { "-h", m_socket, "-p", name, "-E", "-v", "cups-pdf:/", "-P", ppd } + options,
            &status));
        return status == 0;
    }

    QString Folder() const { return m_dir.path(); }

    QString Log() const { return QString::fromUtf8(kftest::readFile(m_dir.path() + "/log/error_log")); }

    void Stop()
    {
        if (m_server.state() != QProcess::NotRunning) {
            ::kill(static_cast<pid_t>(m_server.processId()), SIGTERM);
            if (!m_server.waitForFinished(5000))
                m_server.kill();
            m_server.waitForFinished(2000);
        }
        qunsetenv("CUPS_SERVER");
    }

private:
    QTemporaryDir m_dir;
    QString m_socket;
    QProcess m_server;
};

QString PdfFolder()
{
    const passwd* pw = ::getpwuid(::geteuid());
    return QString::fromLocal8Bit(pw ? pw->pw_dir : "/root") + QStringLiteral("/PDF/");
}

// The PDF queue's description with its Letter and A4 sheets keeping a
// quarter inch at the sides and half an inch at the top and bottom
// unprinted, or Letter sheets with the printable area given (left, bottom,
// right, top in points from the bottom left corner); empty when the queue's
// own description is not as expected.
QByteArray EdgesPpd(const QByteArray& letterArea = "18 36 594 756")
{
    QByteArray ppd = kftest::readFile(QString::fromLatin1(kPpd));
    const QByteArray letter = "*ImageableArea Letter/US Letter: \"0 0 612 792\"";
    const QByteArray a4 = "*ImageableArea A4/A4: \"0 0 595 842\"";
    if (!ppd.contains(letter) || !ppd.contains(a4))
        return QByteArray();
    ppd.replace(letter, "*ImageableArea Letter/US Letter: \"" + letterArea + "\"");
    ppd.replace(a4, "*ImageableArea A4/A4: \"18 36 577 806\"");
    return ppd;
}

// The file of a job the queue wrote into the PDF folder, found by the job's
// title, once it is whole; empty when none came.
QString WaitForPdf(const QString& title, const QDateTime& started)
{
    QString pdf;
    const bool written = WaitFor(
        [&] {
            const QFileInfoList files
                = QDir(PdfFolder()).entryInfoList({ QStringLiteral("*.pdf") }, QDir::Files);
            for (const QFileInfo& f : files)
                if (f.fileName().contains(title) && f.lastModified() >= started && f.size() > 0) {
                    pdf = f.absoluteFilePath();
                    return true;
                }
            return false;
        },
        30000);
    if (!written)
        return QString();
    // The queue may still be writing: the file is whole once its size stays
    // put and the PDF reader can read it.
    int status = -1;
    qint64 size = -1;
    WaitFor(
        [&] {
            const qint64 now = QFileInfo(pdf).size();
            const bool still = now == size;
            size = now;
            if (!still)
                return false;
            kftest::runCommand("pdfinfo", { pdf }, &status);
            return status == 0;
        },
        10000);
    return status == 0 ? pdf : QString();
}

// The box around the dark pixels of the PDF's first page within a region,
// in points from the page's top left corner (the page drawn at 72 pixels an
// inch by the PDF reader); empty when the region has none.
QRect DarkBox(const QString& pdf, const QRect& region, const QTemporaryDir& dir)
{
    const QString base = dir.filePath(QStringLiteral("page"));
    int status = -1;
    kftest::runCommand(
        "pdftoppm", { "-r", "72", "-png", "-singlefile", "-f", "1", "-l", "1", pdf, base }, &status);
    QImage image;
    if (status != 0 || !image.load(base + QStringLiteral(".png")))
        return QRect();
    QRect box;
    const QRect within = region.intersected(image.rect());
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

// A document on the queue's printer with no margins, set up for landscape
// pages.
std::unique_ptr<CPrintDoc> LandscapeDoc(const QPrinterInfo& info)
{
    auto doc = std::make_unique<CPrintDoc>(std::make_unique<CQtPrinterDevice>(info));
    doc->m_Layout = PAGELAYOUT::Zero();
    doc->m_Layout.Orientation = 1;
    doc->SetupPage(QString());
    return doc;
}

// Half-inch boxes on the document's page, each with its top left corner the
// given inches from the sheet's top left corner (placed from the printable
// area, as every position is).
void PutHalfInchBoxes(CPrintDoc& doc, std::initializer_list<QPoint> corners)
{
    const int dpiX = doc.m_nDpiX;
    const int dpiY = doc.m_nDpiY;
    const QPoint offset = doc.m_pPrinter->PrintingOffset();
    for (const QPoint inches : corners) {
        const int x = inches.x() * dpiX - offset.x();
        const int y = inches.y() * dpiY - offset.y();
        doc.PutRect(x, y, x + dpiX / 2, y + dpiY / 2, QStringLiteral("N"));
    }
}

} // namespace

// One print server for every test: the print system's client library keeps
// the first server it reached for the rest of the process.
class PrintQueueTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_server = std::make_unique<CupsServer>();
        s_why = s_server->Start();
    }
    static void TearDownTestSuite() { s_server.reset(); }

    void SetUp() override
    {
        if (!s_why.isEmpty())
            GTEST_SKIP() << s_why.toStdString();
    }

    static CupsServer& Server() { return *s_server; }

    // Adds the queue "Kinfold" + name + the process id with the further
    // lpadmin options and, when ppd is not empty, that printer description;
    // the queue as Qt sees it.  Skips the test when the server refuses the
    // queue and fails it when Qt cannot see the queue (the caller returns
    // when IsSkipped() or HasFatalFailure()).
    void AddQueue(
        const QString& name, QPrinterInfo* info, const QStringList& options = {}, const QByteArray& ppd = {})
    {
        QString ppdPath;
        if (!ppd.isEmpty()) {
            ppdPath = Server().Folder() + u'/' + name.toLower() + QStringLiteral(".ppd");
            ASSERT_TRUE(WriteText(ppdPath, ppd));
        }
        const QString queue = QStringLiteral("Kinfold%1%2").arg(name).arg(::getpid());
        QString output;
        if (!Server().AddQueue(queue, &output, options, ppdPath))
            GTEST_SKIP() << "the queue cannot be added: " << output.toStdString();
        *info = QPrinterInfo::printerInfo(queue);
        ASSERT_FALSE(info->isNull()) << "the new queue is not visible through Qt";
    }

    // Prints the pages of doc under a job title of its own ("Kinfold" + name,
    // the process id and the time, which tells its file from any other in
    // the PDF folder) and waits for the file the queue writes; its path, or
    // empty with the test failed.
    static QString PrintAndWait(CPrintDoc& doc, const QString& name, const std::vector<int>& pages)
    {
        const QString title = QStringLiteral("Kinfold%1%2_%3")
                                  .arg(name)
                                  .arg(::getpid())
                                  .arg(QDateTime::currentMSecsSinceEpoch());
        doc.m_szJobName = title;
        const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
        const PrintResult result = PrintPageList(doc, pages);
        EXPECT_EQ(result, PrintResult::Printed);
        if (result != PrintResult::Printed)
            return QString();
        const QString pdf = WaitForPdf(title, started);
        if (pdf.isEmpty())
            ADD_FAILURE() << "no PDF in " << PdfFolder().toStdString() << "\n"
                          << Server().Log().toStdString();
        return pdf;
    }

    // PrintAndWait of the document's one page, which comes out on a Letter
    // sheet.
    static QString PrintOnLetter(CPrintDoc& doc, const QString& name)
    {
        const QString pdf = PrintAndWait(doc, name, PrintPageSequence(1, 1, PageFilter::All, 1));
        if (pdf.isEmpty())
            return pdf;
        const QString infoText = QString::fromUtf8(kftest::runCommand("pdfinfo", { pdf }));
        EXPECT_TRUE(infoText.contains(QRegularExpression(QStringLiteral("Page size:\\s+612 x 792 pts"))))
            << infoText.toStdString();
        return pdf;
    }

private:
    static inline std::unique_ptr<CupsServer> s_server;
    static inline QString s_why;
};

TEST_F(PrintQueueTest, PagesGoThroughAPrintQueueAndComeOutAsWritten)
{
    QPrinterInfo info;
    AddQueue(QStringLiteral("Test"), &info);
    if (IsSkipped() || HasFatalFailure())
        return;
    const QString queue = info.printerName();

    PrivateTempFolder temp;
    auto doc = std::make_unique<CPrintDoc>(std::make_unique<CQtPrinterDevice>(info));
    ASSERT_TRUE(doc->m_bPrinterOK);
    EXPECT_EQ(doc->m_pPrinter->Name(), queue);
    // The Printing dialog's "on " line names the device the queue sends
    // its jobs to.
    EXPECT_EQ(doc->m_pPrinter->PortName(), QStringLiteral("cups-pdf:/"));
    for (CPrintFont& f : doc->m_Fonts)
        f.CreateForDC(doc->m_dcPrinter, doc->m_dcPrinter);
    doc->m_Layout = PAGELAYOUT::Zero();
    doc->ComputePageRects();
    ASSERT_TRUE(doc->BeginOutput('P'));
    for (int n = 1; n <= 3; ++n) {
        if (n > 1)
            doc->NewPage();
        doc->SetFont(0);
        doc->PutText(doc->m_nDpiX, doc->m_nDpiY, QStringLiteral("Page %1 Caf\u00e9").arg(n));
    }
    const QString pdf
        = PrintAndWait(*doc, QStringLiteral("Queue"), PrintPageSequence(1, 3, PageFilter::Odd, 2));
    ASSERT_FALSE(pdf.isEmpty());
    int status = -1;
    const QString infoText = QString::fromUtf8(kftest::runCommand("pdfinfo", { pdf }, &status));
    ASSERT_EQ(status, 0) << infoText.toStdString();
    EXPECT_TRUE(infoText.contains(QRegularExpression(QStringLiteral("Pages:\\s+4\\b"))))
        << infoText.toStdString();
    // The queue's converter keeps the glyphs but not always their character
    // codes, so the pages are told apart by their extracted text: odd pages
    // of two copies, not collated, come out as 1, 3, 1, 3.
    QStringList texts;
    for (int i = 1; i <= 4; ++i)
        texts << QString::fromUtf8(
            kftest::runCommand(
                "pdftotext", { "-f", QString::number(i), "-l", QString::number(i), pdf, "-" }, &status))
                     .trimmed();
    for (const QString& t : texts)
        EXPECT_FALSE(t.isEmpty());
    EXPECT_NE(texts[0], texts[1]);
    EXPECT_EQ(texts[0], texts[2]);
    EXPECT_EQ(texts[1], texts[3]);
    QFile::remove(pdf);
}

TEST_F(PrintQueueTest, AQueueSetUpForLetterPaperGivesLetterPages)
{
    // The PDF queue's own default is A4; this one is set up for Letter.
    QPrinterInfo info;
    AddQueue(QStringLiteral("Letter"), &info, { "-o", "PageSize=Letter" });
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_EQ(info.defaultPageSize().id(), QPageSize::Letter);

    CQtPrinterDevice device(info);
    const int dpiX = device.DpiX();
    const int dpiY = device.DpiY();
    ASSERT_GT(dpiX, 0);
    // Eight and a half by eleven inches, not the 8.27 x 11.69 of A4.
    EXPECT_EQ(device.PhysicalPageSize(), QSize(dpiX * 17 / 2, dpiY * 11));
    device.SetOrientation(true);
    EXPECT_EQ(device.PhysicalPageSize(), QSize(dpiX * 11, dpiY * 17 / 2));
}

TEST_F(PrintQueueTest, APrintersUnprintableEdgesGiveThePrintingOffset)
{
    // Letter sheets that keep a quarter inch at the sides and half an inch
    // at the top and bottom unprinted.
    const QByteArray ppd = EdgesPpd();
    ASSERT_FALSE(ppd.isEmpty());
    QPrinterInfo info;
    AddQueue(QStringLiteral("Edges"), &info, { "-o", "PageSize=Letter" }, ppd);
    if (IsSkipped() || HasFatalFailure())
        return;

    CQtPrinterDevice device(info);
    const int dpiX = device.DpiX();
    const int dpiY = device.DpiY();
    ASSERT_GT(dpiX, 0);
    EXPECT_EQ(device.PhysicalPageSize(), QSize(dpiX * 17 / 2, dpiY * 11));
    // Positions count from the printable area, a quarter inch in from the
    // left edge and half an inch down from the top.
    EXPECT_EQ(device.PrintingOffset(), QPoint(dpiX / 4, dpiY / 2));
    EXPECT_EQ(device.PrintableArea().size(), QSize(dpiX * 8, dpiY * 10));

    // Turned, the page's left and right edges are the sheet's bottom and
    // top: half an inch in from the left, a quarter inch down from the top,
    // ten by eight inches to print on.
    device.SetOrientation(true);
    EXPECT_EQ(device.PhysicalPageSize(), QSize(dpiX * 11, dpiY * 17 / 2));
    EXPECT_EQ(device.PrintingOffset(), QPoint(dpiX / 2, dpiY / 4));
    EXPECT_EQ(device.PrintableArea().size(), QSize(dpiX * 10, dpiY * 8));
    device.SetOrientation(false);
    EXPECT_EQ(device.PrintingOffset(), QPoint(dpiX / 4, dpiY / 2));
    EXPECT_EQ(device.PrintableArea().size(), QSize(dpiX * 8, dpiY * 10));
}

TEST_F(PrintQueueTest, FourUnequalEdgesTurnWithALandscapePage)
{
    // A quarter inch unprinted at the left, half an inch at the right and
    // bottom, an inch at the top of the upright sheet.
    const QByteArray ppd = EdgesPpd("18 36 576 720");
    ASSERT_FALSE(ppd.isEmpty());
    QPrinterInfo info;
    AddQueue(QStringLiteral("Uneven"), &info, { "-o", "PageSize=Letter" }, ppd);
    if (IsSkipped() || HasFatalFailure())
        return;

    CQtPrinterDevice device(info);
    const int dpiX = device.DpiX();
    const int dpiY = device.DpiY();
    ASSERT_GT(dpiX, 0);
    EXPECT_EQ(device.PrintingOffset(), QPoint(dpiX / 4, dpiY));
    EXPECT_EQ(device.PrintableArea().size(), QSize(dpiX * 31 / 4, dpiY * 19 / 2));
    // The turned page's left edge is the sheet's bottom, its top the
    // sheet's left side, its right edge the sheet's top.
    device.SetOrientation(true);
    EXPECT_EQ(device.PrintingOffset(), QPoint(dpiX / 2, dpiY / 4));
    EXPECT_EQ(device.PrintableArea().size(), QSize(dpiX * 19 / 2, dpiY * 31 / 4));
}

TEST_F(PrintQueueTest, ALandscapePageIsTurnedCounterClockwiseOnTheSheet)
{
    // The print system lays a landscape page on the upright sheet a quarter
    // turn counter-clockwise: the page's left edge along the sheet's bottom,
    // its top along the sheet's left side.  The printable area of a turned
    // page is taken from the sheet's edges in the same way.
    const QByteArray ppd = EdgesPpd();
    ASSERT_FALSE(ppd.isEmpty());
    QPrinterInfo info;
    AddQueue(QStringLiteral("Turned"), &info, { "-o", "PageSize=Letter" }, ppd);
    if (IsSkipped() || HasFatalFailure())
        return;

    PrivateTempFolder temp;
    const std::unique_ptr<CPrintDoc> doc = LandscapeDoc(info);
    ASSERT_TRUE(doc->m_bPrinterOK);
    ASSERT_GT(doc->m_nDpiX, 0);
    doc->ComputePageRects();
    ASSERT_TRUE(doc->BeginOutput('P'));
    PutHalfInchBoxes(*doc, { QPoint(1, 2), QPoint(9, 6) });
    const QString pdf = PrintOnLetter(*doc, QStringLiteral("Turned"));
    ASSERT_FALSE(pdf.isEmpty());
    // The box an inch from the page's left edge and two down lies two
    // inches from the sheet's left edge and an inch above its bottom; the
    // other one, nine across and six down, six in and two down the sheet.
    const QTemporaryDir pages;
    EXPECT_EQ(DarkBox(pdf, QRect(0, 396, 612, 396), pages), QRect(QPoint(144, 684), QPoint(180, 720)));
    EXPECT_EQ(DarkBox(pdf, QRect(0, 0, 612, 396), pages), QRect(QPoint(432, 108), QPoint(468, 144)));
    QFile::remove(pdf);
}

TEST_F(PrintQueueTest, AStockSheetPrintsOnItsOwnPaperUnscaled)
{
    // A queue set up for A4 whose sheets keep unprinted edges.
    const QByteArray ppd = EdgesPpd();
    ASSERT_FALSE(ppd.isEmpty());
    QPrinterInfo info;
    AddQueue(QStringLiteral("Stock"), &info, { "-o", "PageSize=A4" }, ppd);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_EQ(info.defaultPageSize().id(), QPageSize::A4);

    PrivateTempFolder temp;
    const std::unique_ptr<CPrintDoc> doc = LandscapeDoc(info);
    ASSERT_TRUE(doc->m_bPrinterOK);
    // A Letter sheet of labels, upright, whatever the queue's paper and the
    // orientation before.
    ASSERT_TRUE(doc->UseStockPaper(QPageSize(QPageSize::Letter)));
    const int dpiX = doc->m_nDpiX;
    const int dpiY = doc->m_nDpiY;
    ASSERT_GT(dpiX, 0);
    EXPECT_EQ(doc->m_pPrinter->PhysicalPageSize(), QSize(dpiX * 17 / 2, dpiY * 11));
    EXPECT_EQ(doc->m_pPrinter->PrintingOffset(), QPoint(dpiX / 4, dpiY / 2));
    EXPECT_EQ(doc->m_rcPrintable, (RECT { 0, 0, dpiX * 8, dpiY * 10 }));
    doc->ComputePageRects();
    ASSERT_TRUE(doc->BeginOutput('P'));
    // Half-inch boxes at one and at seven inches from the sheet's left
    // edge, two and nine inches down, placed from the printable area as
    // every position is.
    PutHalfInchBoxes(*doc, { QPoint(1, 2), QPoint(7, 9) });
    const QString pdf = PrintOnLetter(*doc, QStringLiteral("Stock"));
    ASSERT_FALSE(pdf.isEmpty());
    // On the sheet where they were put, neither shrunk nor moved.
    const QTemporaryDir pages;
    EXPECT_EQ(DarkBox(pdf, QRect(0, 0, 306, 396), pages), QRect(QPoint(72, 144), QPoint(108, 180)));
    EXPECT_EQ(DarkBox(pdf, QRect(306, 396, 306, 396), pages), QRect(QPoint(504, 648), QPoint(540, 684)));
    QFile::remove(pdf);
}
