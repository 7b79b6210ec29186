// Times the table engine and SQLite on the same work with table P of a
// reunion file (three indexes) and prints each pair with its ratio:
//   append N persons, N seeks by name prefix, walking the name order
//   (reading a field at each step, and on the keys alone),
//   pack with a tenth of the records deleted, rebuilding the three indexes,
//   and the seeks again on the rebuilt indexes (a tree laid out in key order).
// Each size and each system runs in a fresh process of its own, so the peak
// memory printed is that of the whole process doing the work; the test data
// is generated as it is used.  After the sizes, one line gives the time per
// seek at each size and its growth.
// Usage: bench_xbase [--sizes N,N,...] [--engine-only] [--cache BYTES] [--runs N]
//   --sizes: record counts (default 10000,100000,1000000)
//   --engine-only: the engine alone (no SQLite run, no ratios)
//   --cache: the engine's index cache budget (the context's setting)
//   --runs: runs of each size; each figure is then printed as the median
//           with the lowest and highest run in brackets (ratios run by run)

#include "platform/xbase/Xbase.h"

#include <sqlite3.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double secondsOf(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Person {
    long id;
    long family;
    std::string surname;
    std::string given;
    std::string birthday;
};

std::uint64_t mix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The test data, made from the record number as it is needed (nothing is
// kept, so the process's memory is the work's own).
class People {
public:
    explicit People(long n)
        : m_n(n)
    {
    }
    long count() const { return m_n; }

    Person at(long i) const
    {
        std::uint64_t h = mix(static_cast<std::uint64_t>(i));
        auto take = [&h](unsigned range) {
            const auto v = static_cast<unsigned>(h % range);
            h /= range;
            if (h < 1000000)
                h = mix(h + 1);
            return v;
        };
        static const char* const syllables[] = { "ab", "ber", "cal", "dun", "el", "fi", "gor", "han", "is",
            "jo", "kel", "lam", "mor", "ne", "ost", "pa", "qui", "ros", "sta", "tu" };
        auto word = [&](int parts) {
            std::string w;
            for (int k = 0; k < parts; ++k)
                w += syllables[take(20)];
            w[0] = static_cast<char>(w[0] - 'a' + 'A');
            return w;
        };
        Person p;
        p.id = i;
        p.family = 1 + static_cast<long>(take(static_cast<unsigned>(m_n / 4 + 1)));
        p.surname = word(2 + static_cast<int>(take(2)));
        p.given = word(2);
        char date[16];
        std::snprintf(date, sizeof date, "%04u%02u%02u", 1920 + take(100), 1 + take(12), 1 + take(28));
        p.birthday = date;
        return p;
    }

    // The k-th name prefix sought: the first four letters of a surname.
    std::string prefix(long k) const
    {
        const long i = 1
            + static_cast<long>(
                mix(static_cast<std::uint64_t>(k) + 0x5EEDull) % static_cast<std::uint64_t>(m_n));
        std::string prefix = at(i).surname.substr(0, 4);
        for (char& c : prefix)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return prefix;
    }

private:
    long m_n;
};

struct Figures {
    double append = 0, seek = 0, walk = 0, pack = 0, rebuild = 0;
    double walkKeys = 0; // the name order on the keys alone (no field read)
    double seekRebuilt = 0; // the seeks again after the rebuild
    double open = 0, openLarge = 0; // kOpens opens of the table, at two cache budgets
    double flush = 0; // the engine's d4flush (to the disk) ending the appends
    double indexBytes = 0; // the engine's index file after the appends
    long checksum = 0;
};

constexpr int kOpens = 1000;

const char* const kNameExpr = "UPPER(TRIM(SURNAME))+','+UPPER(TRIM(GIVEN))+STR(RECNO(),10,0)";

Figures runEngine(const std::string& folder, const People& data, std::size_t cacheBytes)
{
    Code4 c4;
    code4init(c4);
    c4.safety = false;
    if (cacheBytes > 0)
        c4.memSizeIndexCache = cacheBytes;
    Figures f;
    DATA4* d = d4create(c4, folder + "BENCHP",
        { { "PERSON_ID", 'N', 10, 0 }, { "FAMILY_ID", 'N', 10, 0 }, { "SURNAME", 'C', 40, 0 },
            { "GIVEN", 'C', 65, 0 }, { "SEX", 'C', 1, 0 }, { "MEMBER", 'N', 1, 0 }, { "BIRTHDAY", 'D', 8, 0 },
            { "EMAIL", 'C', 50, 0 }, { "NOTE", 'M', 10, 0 } },
        { { "PERSON_ID", "PERSON_ID", ".NOT. DELETED()" },
            { "FAMILY_ID", "STR(FAMILY_ID,10,0)+STR(MEMBER,2,0)+DTOS(BIRTHDAY)", ".NOT. DELETED()" },
            { "NAME", kNameExpr, ".NOT. DELETED()" } });
    if (!d) {
        std::fprintf(stderr, "bench_xbase: cannot create the table in %s\n", folder.c_str());
        std::exit(1);
    }
    FIELD4* id = d4field(d, "PERSON_ID");
    FIELD4* family = d4field(d, "FAMILY_ID");
    FIELD4* surname = d4field(d, "SURNAME");
    FIELD4* given = d4field(d, "GIVEN");
    FIELD4* member = d4field(d, "MEMBER");
    FIELD4* birthday = d4field(d, "BIRTHDAY");
    f.append = secondsOf([&] {
        for (long i = 1; i <= data.count(); ++i) {
            const Person p = data.at(i);
            d4appendStart(d, 0);
            d4blank(d);
            f4assignLong(id, p.id);
            f4assignLong(family, p.family);
            f4assign(surname, p.surname);
            f4assign(given, p.given);
            f4assignLong(member, p.id % 4);
            f4assign(birthday, p.birthday);
            d4append(d);
        }
        f.flush = secondsOf([&] { d4flush(d); });
    });
    for (const char* name : { "BENCHP.cdx", "BENCHP.CDX", "benchp.cdx" }) {
        std::error_code ec;
        if (const auto size = std::filesystem::file_size(folder + name, ec); !ec) {
            f.indexBytes = static_cast<double>(size);
            break;
        }
    }
    d4tagSelect(d, d4tag(d, "NAME"));
    f.seek = secondsOf([&] {
        for (long k = 0; k < data.count(); ++k)
            if (d4seek(d, data.prefix(k)) == r4success)
                f.checksum += d4recNo(d);
    });
    f.walk = secondsOf([&] {
        for (int rc = d4top(d); rc == r4success; rc = d4skip(d, 1))
            f.checksum += static_cast<long>(f4str(surname).size());
    });
    // Positioning by the tag alone reads no record.
    f.walkKeys = secondsOf([&] {
        for (int rc = d4top(d); rc == r4success; rc = d4skip(d, 1))
            f.checksum += d4recNo(d);
    });
    d4tagSelect(d, nullptr);
    for (long r = 10; r <= d4recCount(d); r += 10) {
        d4go(d, r);
        d4delete(d);
    }
    d4flush(d);
    f.pack = secondsOf([&] { d4pack(d); });
    f.rebuild = secondsOf([&] { d4reindex(d); });
    d4tagSelect(d, d4tag(d, "NAME"));
    f.seekRebuilt = secondsOf([&] {
        for (long k = 0; k < data.count(); ++k)
            if (d4seek(d, data.prefix(k)) == r4success)
                f.checksum += d4recNo(d);
    });
    d4close(d);
    // Opening a table with its index, and reading one record by a tag, at
    // the context's budget and at 32 times as much: the set-up must not
    // grow with the budget.
    const std::size_t budgets[2] = { c4.memSizeIndexCache, c4.memSizeIndexCache * 32 };
    double* const opens[2] = { &f.open, &f.openLarge };
    for (int b = 0; b < 2; ++b) {
        c4.memSizeIndexCache = budgets[b];
        *opens[b] = secondsOf([&] {
            for (int i = 0; i < kOpens; ++i) {
                DATA4* t = d4open(c4, folder + "BENCHP");
                d4tagSelect(t, d4tag(t, "NAME"));
                d4top(t);
                f.checksum += static_cast<long>(f4str(d4field(t, "SURNAME")).size());
                d4close(t);
            }
        });
    }
    return f;
}

void exec(sqlite3* db, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "sqlite: %s: %s\n", sql, err ? err : "?");
        std::exit(1);
    }
}

Figures runSqlite(const std::string& folder, const People& data)
{
    Figures f;
    sqlite3* db = nullptr;
    const std::string path = folder + "bench.sqlite";
    std::filesystem::remove(path);
    sqlite3_open(path.c_str(), &db);
    // Like the engine, no sync to disk before the work is done.
    exec(db, "PRAGMA synchronous=OFF");
    exec(db,
        "CREATE TABLE p(person_id INTEGER, family_id INTEGER, surname TEXT, given TEXT, sex TEXT, "
        "member INTEGER, birthday TEXT, email TEXT, note TEXT)");
    exec(db, "CREATE INDEX p_id ON p(person_id)");
    exec(db, "CREATE INDEX p_family ON p(family_id, member, birthday)");
    exec(db, "CREATE INDEX p_name ON p(upper(trim(surname))||','||upper(trim(given)))");
    f.append = secondsOf([&] {
        exec(db, "BEGIN");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO p VALUES(?,?,?,?,'',?,?,'','')", -1, &st, nullptr);
        for (long i = 1; i <= data.count(); ++i) {
            const Person p = data.at(i);
            sqlite3_bind_int64(st, 1, p.id);
            sqlite3_bind_int64(st, 2, p.family);
            sqlite3_bind_text(st, 3, p.surname.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 4, p.given.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_int64(st, 5, p.id % 4);
            sqlite3_bind_text(st, 6, p.birthday.c_str(), -1, SQLITE_STATIC);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        exec(db, "COMMIT");
    });
    const auto seeks = [&] {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
            "SELECT rowid FROM p WHERE upper(trim(surname))||','||upper(trim(given)) >= ? "
            "ORDER BY upper(trim(surname))||','||upper(trim(given)), rowid LIMIT 1",
            -1, &st, nullptr);
        for (long k = 0; k < data.count(); ++k) {
            const std::string prefix = data.prefix(k);
            sqlite3_bind_text(st, 1, prefix.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW)
                f.checksum += sqlite3_column_int64(st, 0);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
    };
    f.seek = secondsOf(seeks);
    f.walk = secondsOf([&] {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
            "SELECT surname FROM p ORDER BY upper(trim(surname))||','||upper(trim(given)), rowid", -1, &st,
            nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            f.checksum += sqlite3_column_bytes(st, 0);
        sqlite3_finalize(st);
    });
    // The rowids in name order come from the index alone.
    f.walkKeys = secondsOf([&] {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
            "SELECT rowid FROM p ORDER BY upper(trim(surname))||','||upper(trim(given)), rowid", -1, &st,
            nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            f.checksum += sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    });
    f.pack = secondsOf([&] {
        exec(db, "DELETE FROM p WHERE rowid % 10 = 0");
        exec(db, "VACUUM");
    });
    f.rebuild = secondsOf([&] { exec(db, "REINDEX p"); });
    f.seekRebuilt = secondsOf(seeks);
    sqlite3_close(db);
    std::filesystem::remove(path);
    return f;
}

long peakRssKb()
{
    rusage ru {};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss;
}

// The figures of one run, as a child process prints them and the parent
// reads them back.
struct Run {
    bool ok = false;
    Figures f;
    long peakKb = 0;
    long n = 0;
};

Run runChild(
    const char* self, const std::string& system, long n, std::size_t cacheBytes, const std::string& folder)
{
    Run run;
    run.n = n;
    int fds[2];
    if (pipe(fds) != 0)
        return run;
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        const std::string count = std::to_string(n);
        const std::string cache = std::to_string(cacheBytes);
        execl(self, self, "--child", system.c_str(), count.c_str(), cache.c_str(), folder.c_str(),
            static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return run;
    }
    std::string out;
    char buf[512];
    for (ssize_t got; (got = read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, static_cast<std::size_t>(got));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0
        && std::sscanf(out.c_str(), "%lf %lf %lf %lf %lf %ld %lf %lf %lf %lf %lf %lf", &run.f.append,
               &run.f.seek, &run.f.walk, &run.f.pack, &run.f.rebuild, &run.peakKb, &run.f.open,
               &run.f.openLarge, &run.f.flush, &run.f.indexBytes, &run.f.walkKeys, &run.f.seekRebuilt)
            >= 6;
    return run;
}

// In the child: the work of one system at one size; prints the figures.
int childMain(const std::string& system, long n, std::size_t cacheBytes, const std::string& folder)
{
    const People data(n);
    const Figures f = system == "engine" ? runEngine(folder, data, cacheBytes) : runSqlite(folder, data);
    std::printf("%.6f %.6f %.6f %.6f %.6f %ld %.6f %.6f %.6f %.0f %.6f %.6f\n", f.append, f.seek, f.walk,
        f.pack, f.rebuild, peakRssKb(), f.open, f.openLarge, f.flush, f.indexBytes, f.walkKeys,
        f.seekRebuilt);
    return 0;
}

// A figure over several runs: the median with the lowest and highest.
struct Spread {
    double median = 0, low = 0, high = 0;
};

Spread spreadOf(std::vector<double> v)
{
    Spread s;
    if (v.empty())
        return s;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    s.median = n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    s.low = v.front();
    s.high = v.back();
    return s;
}

using Pick = double (*)(const Run&);

Spread spreadOf(const std::vector<Run>& runs, Pick pick)
{
    std::vector<double> v;
    for (const Run& r : runs)
        v.push_back(pick(r));
    return spreadOf(std::move(v));
}

// The engine's time over SQLite's, run by run (the two ran one after the
// other, so each pair met the same load).
Spread ratioOf(const std::vector<Run>& e, const std::vector<Run>& s, Pick pick)
{
    std::vector<double> v;
    for (std::size_t i = 0; i < e.size() && i < s.size(); ++i)
        if (pick(s[i]) > 0)
            v.push_back(pick(e[i]) / pick(s[i]));
    return spreadOf(std::move(v));
}

void printSpread(int decimals, const char* unit, const Spread& s, bool several)
{
    std::printf("%.*f%s", decimals, s.median, unit);
    if (several)
        std::printf(" (%.*f-%.*f)", decimals, s.low, decimals, s.high);
}

void printLine(const char* what, const std::vector<Run>& e, const std::vector<Run>& s, Pick pick)
{
    const bool several = e.size() > 1;
    std::printf("  %-32s engine ", what);
    printSpread(3, " s", spreadOf(e, pick), several);
    if (!s.empty()) {
        std::printf("   sqlite ");
        printSpread(3, " s", spreadOf(s, pick), several);
        std::printf("   engine/sqlite ");
        printSpread(2, "", ratioOf(e, s, pick), several);
    }
    std::printf("\n");
}

std::vector<long> parseSizes(const char* text)
{
    std::vector<long> sizes;
    for (const char* p = text; *p;) {
        char* end = nullptr;
        const long v = std::strtol(p, &end, 10);
        if (end == p)
            return {};
        sizes.push_back(v);
        p = *end == ',' ? end + 1 : end;
    }
    return sizes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 6 && std::strcmp(argv[1], "--child") == 0)
        return childMain(argv[2], std::atol(argv[3]), static_cast<std::size_t>(std::atoll(argv[4])), argv[5]);
    std::vector<long> sizes { 10000, 100000, 1000000 };
    bool engineOnly = false;
    std::size_t cacheBytes = 0;
    int runs = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--sizes") == 0 && i + 1 < argc) {
            sizes = parseSizes(argv[++i]);
        } else if (std::strcmp(argv[i], "--records") == 0 && i + 1 < argc) {
            sizes = { std::atol(argv[++i]) };
        } else if (std::strcmp(argv[i], "--engine-only") == 0) {
            engineOnly = true;
        } else if (std::strcmp(argv[i], "--cache") == 0 && i + 1 < argc) {
            cacheBytes = static_cast<std::size_t>(std::atoll(argv[++i]));
        } else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else {
            std::printf("usage: bench_xbase [--sizes N,N,...] [--engine-only] [--cache BYTES] [--runs N]\n"
                        "  --sizes N,...   record counts, each run in fresh processes\n"
                        "                  (default 10000,100000,1000000; --records N for one)\n"
                        "  --engine-only   the engine's times alone, without SQLite\n"
                        "  --cache BYTES   the engine's index cache budget (default: the context's)\n"
                        "  --runs N        N runs of each size (default 1): the median, and the\n"
                        "                  lowest and highest in brackets\n");
            return std::strcmp(argv[i], "--help") == 0 ? 0 : 2;
        }
    }
    if (runs < 1) {
        std::fprintf(stderr, "bench_xbase: --runs needs at least one run\n");
        return 2;
    }
    for (long n : sizes) {
        if (n < 10) {
            std::fprintf(stderr, "bench_xbase: sizes need at least 10 records\n");
            return 2;
        }
    }
    const std::string folder = std::filesystem::temp_directory_path().string() + "/kinfold-bench-"
        + std::to_string(getpid()) + "/";
    std::filesystem::create_directories(folder);
    std::printf("table P with tags PERSON_ID, FAMILY_ID, NAME; each run in a process of its own");
    if (runs > 1)
        std::printf("; %d runs: median (lowest-highest)", runs);
    std::printf("\n");
    std::vector<std::pair<long, Spread>> perSeek;
    int failures = 0;
    for (long n : sizes) {
        std::vector<Run> e;
        std::vector<Run> s;
        bool failed = false;
        for (int r = 0; r < runs && !failed; ++r) {
            e.push_back(runChild(argv[0], "engine", n, cacheBytes, folder));
            if (!engineOnly)
                s.push_back(runChild(argv[0], "sqlite", n, 0, folder));
            failed = !e.back().ok || (!engineOnly && !s.back().ok);
        }
        std::printf("%ld records\n", n);
        if (failed) {
            std::printf("  the %s run failed\n", e.back().ok ? "sqlite" : "engine");
            ++failures;
            continue;
        }
        const bool several = runs > 1;
        char what[80];
        std::snprintf(what, sizeof what, "append %ld persons", n);
        printLine(what, e, s, [](const Run& r) { return r.f.append; });
        // SQLite's commit runs with synchronous=OFF; the engine's flush is
        // durable (files synced to the disk).
        printLine("  of which the flush to the disk", e, {}, [](const Run& r) { return r.f.flush; });
        std::printf("  %-32s engine ", "index file after the appends");
        printSpread(
            2, " MiB", spreadOf(e, [](const Run& r) { return r.f.indexBytes / (1024.0 * 1024.0); }), several);
        std::printf("\n");
        std::snprintf(what, sizeof what, "%ld seeks by name prefix", n);
        printLine(what, e, s, [](const Run& r) { return r.f.seek; });
        printLine("walk the name order", e, s, [](const Run& r) { return r.f.walk; });
        printLine("  on the keys alone", e, s, [](const Run& r) { return r.f.walkKeys; });
        printLine("pack (a tenth deleted)", e, s, [](const Run& r) { return r.f.pack; });
        printLine("rebuild the three indexes", e, s, [](const Run& r) { return r.f.rebuild; });
        printLine("  the seeks again after it", e, s, [](const Run& r) { return r.f.seekRebuilt; });
        // Memory: the highest peak of the runs.
        const Pick peak = [](const Run& r) { return r.peakKb / 1024.0; };
        std::printf("  %-32s engine %7.1f MiB",
            several ? "peak memory of the process (max)" : "peak memory of the process",
            spreadOf(e, peak).high);
        if (!engineOnly)
            std::printf("   sqlite %7.1f MiB", spreadOf(s, peak).high);
        std::printf("\n");
        std::printf("  %-32s engine ", "open, seek top, close");
        printSpread(1, " us", spreadOf(e, [](const Run& r) { return r.f.open / kOpens * 1e6; }), several);
        std::printf(" at the budget, ");
        printSpread(
            1, " us", spreadOf(e, [](const Run& r) { return r.f.openLarge / kOpens * 1e6; }), several);
        std::printf(" at 32 times the budget\n");
        perSeek.emplace_back(
            n, spreadOf(e, [](const Run& r) { return r.f.seek * 1e6 / static_cast<double>(r.n); }));
    }
    if (!perSeek.empty()) {
        std::printf("per seek (engine%s):", runs > 1 ? ", median" : "");
        for (std::size_t i = 0; i < perSeek.size(); ++i) {
            std::printf("  %ld records %.3f us", perSeek[i].first, perSeek[i].second.median);
            if (i > 0)
                std::printf(" (x%.2f; logarithmic x%.2f)",
                    perSeek[i].second.median / perSeek[i - 1].second.median,
                    std::log(static_cast<double>(perSeek[i].first))
                        / std::log(static_cast<double>(perSeek[i - 1].first)));
        }
        std::printf("\n");
    }
    std::filesystem::remove_all(folder);
    return failures == 0 ? 0 : 1;
}
