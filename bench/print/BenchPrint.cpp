// Builds and renders print documents of 10, 100 and 1,000 pages of mixed
// text, lines, boxes and pictures, and prints the cost per page of building
// and of rendering at each size beside the 10-page figures measured in the
// same run, with the peak memory of each run.  Each size runs in its own
// process, so its peak is its own: a document keeps one page in memory, so
// the peak should not grow with the page count.

#include "platform/desktop/PrivateTempFolder.h"
#include "platform/printer/FixedPrinterDevice.h"
#include "print/PrintDoc.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Looks up one field by its full name: the colon added to the key keeps a longer name with the
// same beginning from matching. strtol skips the padding and stops at the unit, so "VmHWM:   5120
// kB" gives 5120. The result is -1 when no line matches or the file cannot be read.
long StatusKiB(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    return -1;
}

using Clock = std::chrono::steady_clock;

double Micros(Clock::time_point from)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - from).count();
}

// One run: build `pages` pages, then render every page at screen size.
int RunOne(int pages)
{
    // Declared ahead of the document, so this and the folder holding photo.png are destroyed after
    // it.
    const PrivateTempFolder temp;
    QTemporaryDir dir;
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString photo = dir.filePath(QStringLiteral("photo.png"));
    picture.save(photo);

    auto doc = std::make_unique<CPrintDoc>(std::make_unique<CFixedPrinterDevice>(600, 600));
    for (CPrintFont& f : doc->m_Fonts)
        f.CreateForDC(doc->m_dcPrinter, doc->m_dcPrinter);
    // The loop above has already created font 0, so it is created again once the bold flag is set.
    doc->m_Fonts[0].m_Spec.Bold = 1;
    doc->m_Fonts[0].CreateForDC(doc->m_dcPrinter, doc->m_dcPrinter);
    doc->m_szTitle = QStringLiteral("Benchmark");
    doc->ComputePageRects();
    doc->BeginOutput('P');
    doc->SetTab(1, 2, 1, 'L');
    doc->SetTab(2, 5, 1, 'R');

    const auto buildStart = Clock::now();
    // NewPage runs only between pages: 10 pages take 9 calls.
    for (int p = 1; p <= pages; ++p) {
        if (p > 1)
            doc->NewPage();
        doc->SetFont(0);
        doc->PrintText(QStringLiteral("Page %1 of the family directory").arg(p), true);
        doc->SetFont(1);
        for (int row = 0; row < 30; ++row) {
            doc->PrintText(QStringLiteral("Family name %1").arg(row), false);
            doc->Tab();
            doc->PrintText(QStringLiteral("123 Main Street, Springfield"), false, true);
            doc->Tab();
            doc->PrintText(QStringLiteral("555-%1").arg(1000 + row), true);
        }
        const RECT& rc = doc->m_rcText;
        // Boxes are 500 wide at steps of 600, which leaves gaps of 100; the second and fourth pass
        // "G", the others a null string.
        for (int b = 0; b < 4; ++b)
            doc->PutRect(rc.left + b * 600, rc.bottom - 900, rc.left + b * 600 + 500, rc.bottom - 500,
                b % 2 ? QStringLiteral("G") : QString());
        for (int l = 0; l < 3; ++l)
            doc->PutHLine(rc.left, rc.bottom - 400 + l * 60, rc.right - rc.left);
        // The 800 by 600 frame has the 4:3 shape of the 64 by 48 picture, and its height spans the
        // first two of the three lines.
        doc->PutPhoto(rc.right - 900, rc.bottom - 900, rc.right - 100, rc.bottom - 300, photo, 0, 0, false);
    }
    const double buildUs = Micros(buildStart) / pages;

    QImage screen(850, 1100, QImage::Format_RGB32);
    const RENDERTARGET target = doc->ScreenTarget(1, 1, QPoint(), 100, 100, &screen);
    const auto renderStart = Clock::now();
    for (int p = 1; p <= pages; ++p) {
        // Clearing the last page's image counts towards the render time. The painter ends with
        // each pass, before the next fill.
        screen.fill(Qt::white);
        QPainter painter(&screen);
        doc->LoadPage(p);
        doc->RenderPage(painter, target, p);
    }
    const double renderUs = Micros(renderStart) / pages;
    // The parent parses this line by position, so its order must match the sscanf in main. The
    // peak covers building and rendering together.
    std::printf("%d %.1f %.1f %ld\n", pages, buildUs, renderUs, StatusKiB("VmHWM"));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    if (argc > 2 && std::string(argv[1]) == "--pages")
        return RunOne(std::atoi(argv[2]));

    std::printf("%-7s %14s %9s %15s %9s %14s %9s\n", "pages", "build us/page", "x 10pp", "render us/page",
        "x 10pp", "peak KiB", "x 10pp");
    double baseBuild = 0;
    double baseRender = 0;
    double basePeak = 0;
    // 10 has to come first, because its figures are the divisors for every row, its own included.
    for (int pages : { 10, 100, 1000 }) {
        QProcess run;
        run.start(
            QCoreApplication::applicationFilePath(), { QStringLiteral("--pages"), QString::number(pages) });
        // Waits up to ten minutes, and the sizes run one after another, so they do not compete for
        // the machine.
        if (!run.waitForFinished(600000) || run.exitCode() != 0) {
            std::fprintf(stderr, "the %d-page run failed\n", pages);
            return 1;
        }
        int n = 0;
        double build = 0;
        double render = 0;
        long peak = 0;
        if (std::sscanf(run.readAllStandardOutput().constData(), "%d %lf %lf %ld", &n, &build, &render, &peak)
            != 4)
            return 1;
        if (pages == 10) {
            baseBuild = build;
            baseRender = render;
            basePeak = static_cast<double>(peak);
        }
        // With 10.0 us at 10 pages, 12.0 us at 1000 prints as 1.20, just at the target.
        std::printf("%-7d %14.1f %9.2f %15.1f %9.2f %14ld %9.2f\n", pages, build, build / baseBuild, render,
            render / baseRender, peak, peak / basePeak);
    }
    // The targets are only printed. Exit code 0 means that each run finished and its figures were
    // read, whatever the ratios.
    std::printf("targets: cost per page at 1000 pages within 1.2 x the 10-page cost; peak memory flat\n");
    return 0;
}
