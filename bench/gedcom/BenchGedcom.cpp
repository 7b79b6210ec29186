// Imports generated GEDCOM files of 1,000 and 100,000 people (families of
// four with dates, places, addresses, notes with continuation lines, user
// tags that go to the log, and some deceased) into fresh reunion files, and
// prints for each size the import's time per person beside the time per
// person of only reading the file's lines, measured in the same run, and the
// peak memory each import adds beside what the reading alone adds.  The cost per
// person at 100,000 should stay within 1.5 times that at 1,000, and the peak
// memory the same.
//
// Files go to /tmp/kinfold-bench-gedcom/ (or the folder given as the first
// argument).

#include "gedcom/CGedcomImport.h"
#include "gedcom/CGedcomLineReader.h"
#include "gedcom/CGedcomUi.h"
#include "gedcom/GedcomLog.h"
#include "platform/desktop/PrivateTempFolder.h"
#include "store/ReunionFile.h"
#include "store/StoreGlobals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

long StatusKiB(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = key;
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    return -1;
}

// Lets the next peak reading start from the memory in use now, and gives
// that memory, so that what an earlier run left behind is not counted.
long ResetPeak()
{
    {
        std::ofstream clear("/proc/self/clear_refs");
        clear << "5";
    }
    return StatusKiB("VmRSS:");
}

// The peak since ResetPeak, above the memory in use then.
long PeakAbove(long start)
{
    return StatusKiB("VmHWM:") - start;
}

bool WriteFile(const QString& path, long people)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray out;
    out += "0 HEAD\r\n1 SOUR BENCH\r\n2 VERS 1.0\r\n1 CHAR UTF-8\r\n1 GEDC\r\n2 VERS 5.5.1\r\n";
    const char* surnames[]
        = { "Müller", "Smith", "Nowak", "García", "Dvořák", "O'Brien", "Łukasiewicz", "Jones" };
    const long families = people / 4;
    for (long f = 0; f < families; ++f) {
        const QByteArray surname = surnames[f % 8];
        for (int m = 0; m < 4; ++m) {
            const long id = f * 4 + m + 1;
            const int year = m < 2 ? 1950 + int(f % 30) : 1985 + int(f % 30);
            out += "0 @I" + QByteArray::number(id) + "@ INDI\r\n";
            out += "1 NAME "
                + QByteArray(m == 0 ? "John Paul"
                        : m == 1    ? "Mary"
                        : m == 2    ? "Zoë"
                                    : "Ann")
                + " /" + surname + "/\r\n";
            out += QByteArray("1 SEX ") + (m == 1 || m == 3 ? "F" : "M") + "\r\n";
            out += "1 BIRT\r\n2 DATE " + QByteArray::number(1 + id % 28) + " MAR " + QByteArray::number(year)
                + "\r\n";
            out += "2 PLAC Springfield, Illinois, USA\r\n";
            if (id % 17 == 0)
                out += "1 DEAT\r\n2 DATE ABT 2001\r\n";
            if (m < 2) {
                out += "1 ADDR\r\n2 ADR1 " + QByteArray::number(id)
                    + " Main Street\r\n2 CITY Springfield\r\n";
                out += "2 STAE IL\r\n2 POST 62701\r\n2 CTRY USA\r\n";
                out += "1 PHON +1 555 " + QByteArray::number(1000 + id % 9000) + "\r\n";
            }
            out += "1 NOTE A note that runs on over more than one line so that the reader has to jo\r\n";
            out += "2 CONC in it again\r\n2 CONT and a second line.\r\n";
            out += "1 _UID " + QByteArray::number(id * 7919) + "\r\n";
            out += m < 2 ? "1 FAMS @F" + QByteArray::number(f + 1) + "@\r\n"
                         : "1 FAMC @F" + QByteArray::number(f + 1) + "@\r\n";
        }
        const long base = f * 4;
        out += "0 @F" + QByteArray::number(f + 1) + "@ FAM\r\n";
        out += "1 HUSB @I" + QByteArray::number(base + 1) + "@\r\n1 WIFE @I" + QByteArray::number(base + 2)
            + "@\r\n";
        out += "1 CHIL @I" + QByteArray::number(base + 3) + "@\r\n1 CHIL @I" + QByteArray::number(base + 4)
            + "@\r\n";
        out += "1 MARR\r\n2 DATE 1975\r\n";
        if (out.size() > (1 << 20)) {
            if (file.write(out) != out.size())
                return false;
            out.clear();
        }
    }
    out += "0 TRLR\r\n";
    return file.write(out) == out.size();
}

double ReadSeconds(const QString& path)
{
    CSilentGedcomUi ui;
    CGedcomLog log;
    CGedcomLineReader reader(ui, log);
    const auto start = std::chrono::steady_clock::now();
    if (!reader.Open(path))
        return -1;
    do
        reader.ReadLine();
    while (!reader.Current().IsTrailer());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Figures {
    double importUs = 0;
    double readUs = 0;
    long readPeakKiB = 0;
    long peakKiB = 0; // above the memory in use when the import began
    long totalPeakKiB = 0; // the process's peak during the import
    long people = 0;
};

bool Run(const QString& folder, long people, Figures& out)
{
    const QString ged = folder + QStringLiteral("BENCH%1.GED").arg(people);
    if (!QFile::exists(ged) && !WriteFile(ged, people))
        return false;
    const QString reunion = folder + QStringLiteral("R%1").arg(people);
    for (const QString& name : QDir(folder).entryList({ QStringLiteral("R%1*").arg(people) }, QDir::Files))
        QFile::remove(folder + name);
    if (!CreateReunionFile(reunion))
        return false;
    const long readStart = ResetPeak();
    out.readUs = ReadSeconds(ged) * 1e6 / people;
    out.readPeakKiB = PeakAbove(readStart);
    const long importStart = ResetPeak();
    CSilentGedcomUi ui;
    CGedcomImport importer(ui);
    const auto start = std::chrono::steady_clock::now();
    const GedcomImportResult r = importer.Import(ged);
    out.importUs
        = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 1e6 / people;
    out.peakKiB = PeakAbove(importStart);
    out.totalPeakKiB = StatusKiB("VmHWM:");
    out.people = r.people;
    return r.status == GedcomImportResult::Status::Imported;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString folder
        = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/kinfold-bench-gedcom"))
              .absolutePath()
        + QLatin1Char('/');
    QDir().mkpath(folder);
    PrivateTempFolder temp;
    code4init(g_code4);
    g_code4.collatingSequence = Collate4::general;

    // The middle size shows where the engine's index caches (bounded per
    // open index) have filled.
    Figures small, middle, large;
    // The small sizes take a fraction of a second: their best of five runs
    // keeps a busy machine from deciding the ratio.
    const auto best = [&folder](long people, int runs, Figures& out) {
        for (int i = 0; i < runs; ++i) {
            Figures f;
            if (!Run(folder, people, f))
                return false;
            if (i == 0 || f.importUs < out.importUs)
                out = f;
        }
        return true;
    };
    if (!best(1000, 5, small) || !best(10000, 5, middle) || !best(100000, 1, large)) {
        std::fprintf(stderr, "bench_gedcom: the import failed\n");
        return 1;
    }
    std::printf(
        "GEDCOM import          1,000 people   10,000 people   100,000 people   ratio 100,000 / 1,000\n");
    std::printf("time per person        %8.1f us    %8.1f us     %8.1f us      %.2f (target at most 1.50)\n",
        small.importUs, middle.importUs, large.importUs, large.importUs / small.importUs);
    std::printf("  baseline: reading    %8.1f us    %8.1f us     %8.1f us      %.2f\n", small.readUs,
        middle.readUs, large.readUs, large.readUs / small.readUs);
    std::printf("peak memory of the run %8ld KiB   %8ld KiB    %8ld KiB     %.2f (target: no growth)\n",
        small.totalPeakKiB, middle.totalPeakKiB, large.totalPeakKiB,
        double(large.totalPeakKiB) / double(small.totalPeakKiB));
    std::printf("  added by the import  %8ld KiB   %8ld KiB    %8ld KiB\n", small.peakKiB, middle.peakKiB,
        large.peakKiB);
    std::printf("  added by reading     %8ld KiB   %8ld KiB    %8ld KiB\n", small.readPeakKiB,
        middle.readPeakKiB, large.readPeakKiB);
    std::printf(
        "people kept            %8ld       %8ld        %8ld\n", small.people, middle.people, large.people);
    code4initUndo(g_code4);
    return 0;
}
