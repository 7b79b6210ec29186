// Pages the list control from the top to the bottom of a table of 1,000,000
// records and prints the cost of a page near the end beside the cost near the
// start, measured in the same run. The control keeps only the visible page,
// so both figures, and the memory in use, should stay the same.
//
// The table is built once into /tmp/kinfold-bench-controls/ (or the folder
// given as the first argument) and reused by later runs.

#include "controls/CDataList.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr long kRecords = 1000000;
constexpr int kSample = 200; // pages timed at each end

class BenchList : public CDataList {
public:
    explicit BenchList(Data4& table)
        : m_table(table)
    {
    }
    void Setup() override
    {
        m_pTable = &m_table;
        m_table.select("NAME");
        m_nSearchCol = 1;
        UpdateBounds();
        AddColumn(QStringLiteral("Name"), -1, DL_LEFT);
        AddColumn(QStringLiteral("Code"), 10, DL_RIGHT);
    }
    void GetCellText(QString& text, int column) override
    {
        Field4 field(m_table, column == 1 ? "NAME" : "CODE");
        text = QString::fromStdString(field.str()).trimmed();
    }

private:
    Data4& m_table;
};

long residentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

bool buildTable(Code4& c4, const std::string& path)
{
    std::printf("building %ld records into %s ...\n", kRecords, path.c_str());
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    Data4 table;
    c4.safety = false;
    if (table.create(c4, path, { { "NAME", 'C', 20, 0 }, { "CODE", 'N', 8, 0 } },
            { { "NAME", "UPPER(NAME)", ".NOT. DELETED()", 0, 0 } })
        != 0)
        return false;
    Field4 name(table, "NAME");
    Field4 code(table, "CODE");
    // Keys in a scrambled order so the tag order differs from the record order.
    for (long r = 1; r <= kRecords; ++r) {
        table.appendStart();
        const long key = (r * 7919) % kRecords;
        char text[24];
        std::snprintf(text, sizeof text, "K%07ld", key);
        name.assign(text);
        code.assignLong(r);
        if (table.append() != 0)
            return false;
    }
    const int rc = table.close();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("built in %.1f s\n", seconds);
    return rc == 0;
}

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const QString folder
        = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/kinfold-bench-controls");
    QDir().mkpath(folder);
    const std::string path = (folder + QStringLiteral("/BENCH1M.DBF")).toStdString();

    Code4 c4;
    code4init(c4);
    if (!QFile::exists(QString::fromStdString(path))
        || !QFile::exists(folder + QStringLiteral("/BENCH1M.CDX"))) {
        if (!buildTable(c4, path)) {
            std::fprintf(stderr, "could not build %s\n", path.c_str());
            return 1;
        }
    }
    Data4 table;
    if (table.open(c4, path) != 0) {
        std::fprintf(stderr, "could not open %s\n", path.c_str());
        return 1;
    }

    long pages = 0;
    double startCost = 0;
    double endCost = 0;
    long rssStart = 0;
    long rssEnd = 0;
    {
        BenchList list(table);
        list.Setup();
        list.resize(400, 600);
        list.show();
        QApplication::processEvents();
        const int rows = list.rows();
        const long total = kRecords / rows;
        std::printf("rows per page: %d, pages: %ld\n", rows, total);

        using Clock = std::chrono::steady_clock;
        auto timePages = [&list](int count) {
            const auto t0 = Clock::now();
            for (int i = 0; i < count; ++i)
                list.PageDown();
            return std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / count;
        };

        startCost = timePages(kSample);
        rssStart = residentKiB();
        pages = kSample;
        // Page on until the last page; the last kSample pages are timed.
        while (pages < total - kSample) {
            list.PageDown();
            ++pages;
            if (pages % 5000 == 0)
                QApplication::processEvents(); // let repaints run as they would
        }
        endCost = timePages(kSample);
        pages += kSample;
        rssEnd = residentKiB();
        // On to the page that starts with the last record.
        while (list.recNoAt(rows) != 0) {
            list.PageDown();
            ++pages;
        }
        std::printf("last page starts with %s\n", list.cellText(1, 1).toLatin1().constData());
    }
    table.close();

    std::printf("pages turned:                 %ld\n", pages);
    std::printf("cost of a page at the end:    %8.1f us   (baseline at the start: %8.1f us, ratio %.2f)\n",
        endCost, startCost, startCost > 0 ? endCost / startCost : 0.0);
    std::printf(
        "resident memory at the end:   %8ld KiB  (baseline at the start: %8ld KiB)\n", rssEnd, rssStart);
    std::printf("(the list holds one page; the growth is the engine's bounded index cache filling)\n");
    return 0;
}
