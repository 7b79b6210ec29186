// Times the table engine and SQLite on the same work with table P of a
// reunion file (three indexes) and prints each pair with its ratio:
//   append N persons, N seeks by name prefix, walking the name order,
//   pack with a tenth of the records deleted, rebuilding the three indexes.
// Usage: bench_xbase [--records N] [--memory] [--engine-only]
//   --engine-only: times the engine alone (no SQLite run, no ratios).
//   --memory: also runs the engine's work at 100,000 and 1,000,000 records in
//   child processes and prints the peak resident memory of each.

#include "platform/xbase/Xbase.h"

#include <sqlite3.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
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

class People {
public:
    explicit People(long n)
    {
        std::mt19937 rng(7);
        const char* const syllables[] = { "ab", "ber", "cal", "dun", "el", "fi", "gor", "han", "is", "jo",
            "kel", "lam", "mor", "ne", "ost", "pa", "qui", "ros", "sta", "tu" };
        auto word = [&](int parts) {
            std::string w;
            for (int i = 0; i < parts; ++i)
                w += syllables[rng() % 20];
            w[0] = static_cast<char>(w[0] - 'a' + 'A');
            return w;
        };
        for (long i = 1; i <= n; ++i) {
            char date[16];
            std::snprintf(date, sizeof date, "%04u%02u%02u", 1920 + static_cast<unsigned>(rng() % 100),
                1 + static_cast<unsigned>(rng() % 12), 1 + static_cast<unsigned>(rng() % 28));
            m_people.push_back({ i, 1 + static_cast<long>(rng() % static_cast<unsigned>(n / 4 + 1)),
                word(2 + static_cast<int>(rng() % 2)), word(2), date });
        }
        for (long i = 0; i < n; ++i) {
            const Person& p = m_people[static_cast<std::size_t>(rng() % static_cast<unsigned>(n))];
            std::string prefix = p.surname.substr(0, 4);
            for (char& c : prefix)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            m_prefixes.push_back(prefix);
        }
    }
    const std::vector<Person>& people() const { return m_people; }
    const std::vector<std::string>& prefixes() const { return m_prefixes; }

private:
    std::vector<Person> m_people;
    std::vector<std::string> m_prefixes;
};

struct Figures {
    double append = 0, seek = 0, walk = 0, pack = 0, rebuild = 0;
    long checksum = 0;
};

const char* const kNameExpr = "UPPER(TRIM(SURNAME))+','+UPPER(TRIM(GIVEN))+STR(RECNO(),10,0)";

Figures runEngine(const std::string& folder, const People& data)
{
    Code4 c4;
    code4init(c4);
    c4.safety = false;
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
        for (const Person& p : data.people()) {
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
        d4flush(d);
    });
    d4tagSelect(d, d4tag(d, "NAME"));
    f.seek = secondsOf([&] {
        for (const std::string& prefix : data.prefixes())
            if (d4seek(d, prefix) == r4success)
                f.checksum += d4recNo(d);
    });
    f.walk = secondsOf([&] {
        for (int rc = d4top(d); rc == r4success; rc = d4skip(d, 1))
            f.checksum += static_cast<long>(f4str(surname).size());
    });
    d4tagSelect(d, nullptr);
    for (long r = 10; r <= d4recCount(d); r += 10) {
        d4go(d, r);
        d4delete(d);
    }
    d4flush(d);
    f.pack = secondsOf([&] { d4pack(d); });
    f.rebuild = secondsOf([&] { d4reindex(d); });
    d4close(d);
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
        for (const Person& p : data.people()) {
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
    f.seek = secondsOf([&] {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
            "SELECT rowid FROM p WHERE upper(trim(surname))||','||upper(trim(given)) >= ? "
            "ORDER BY upper(trim(surname))||','||upper(trim(given)), rowid LIMIT 1",
            -1, &st, nullptr);
        for (const std::string& prefix : data.prefixes()) {
            sqlite3_bind_text(st, 1, prefix.c_str(), -1, SQLITE_STATIC);
            if (sqlite3_step(st) == SQLITE_ROW)
                f.checksum += sqlite3_column_int64(st, 0);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
    });
    f.walk = secondsOf([&] {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
            "SELECT surname FROM p ORDER BY upper(trim(surname))||','||upper(trim(given)), rowid", -1, &st,
            nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            f.checksum += sqlite3_column_bytes(st, 0);
        sqlite3_finalize(st);
    });
    f.pack = secondsOf([&] {
        exec(db, "DELETE FROM p WHERE rowid % 10 = 0");
        exec(db, "VACUUM");
    });
    f.rebuild = secondsOf([&] { exec(db, "REINDEX p"); });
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

void printLine(const char* what, double engine, double sqlite)
{
    if (sqlite <= 0) {
        std::printf("%-34s engine %9.3f s\n", what, engine);
        return;
    }
    std::printf("%-34s engine %9.3f s   sqlite %9.3f s   engine/sqlite %6.2f\n", what, engine, sqlite,
        engine / sqlite);
}

// Runs the engine's work alone in a child process; its peak memory in KiB.
long engineMemoryAt(const std::string& folder, long n)
{
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        const People data(n);
        const long before = peakRssKb();
        runEngine(folder, data);
        const long after = peakRssKb();
        std::printf("  %8ld records: peak RSS %7ld KiB (test data alone %7ld KiB, engine adds %6ld KiB)\n", n,
            after, before, after - before);
        std::fflush(stdout);
        _exit(0);
    }
    if (pid < 0) {
        std::printf("  %8ld records: cannot start the measuring process\n", n);
        return -1;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) {
        std::printf("  %8ld records: lost the measuring process\n", n);
        return -1;
    }
    if (WIFSIGNALED(status))
        std::printf("  %8ld records: the measuring process died of signal %d\n", n, WTERMSIG(status));
    else if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        std::printf("  %8ld records: the measuring process failed (exit code %d)\n", n, WEXITSTATUS(status));
    std::fflush(stdout);
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    long n = 100000;
    bool memory = false;
    bool engineOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--records") == 0 && i + 1 < argc) {
            n = std::atol(argv[++i]);
        } else if (std::strcmp(argv[i], "--memory") == 0) {
            memory = true;
        } else if (std::strcmp(argv[i], "--engine-only") == 0) {
            engineOnly = true;
        } else {
            std::printf("usage: bench_xbase [--records N] [--memory] [--engine-only]\n"
                        "  --records N    records appended (default 100000)\n"
                        "  --memory       peak resident memory of the engine at 100,000 and 1,000,000\n"
                        "                 records, each in a child process\n"
                        "  --engine-only  the engine's times alone, without SQLite\n");
            return std::strcmp(argv[i], "--help") == 0 ? 0 : 2;
        }
    }
    if (n < 10) {
        std::fprintf(stderr, "bench_xbase: --records needs at least 10\n");
        return 2;
    }
    const std::string folder = std::filesystem::temp_directory_path().string() + "/kinfold-bench-"
        + std::to_string(getpid()) + "/";
    std::filesystem::create_directories(folder);
    // Measured first, in fresh child processes, so no memory of the
    // comparison below is counted.
    if (memory) {
        std::printf("engine memory (no whole-table loading):\n");
        engineMemoryAt(folder, 100000);
        engineMemoryAt(folder, 1000000);
    }
    const People data(n);
    std::printf("table P with tags PERSON_ID, FAMILY_ID, NAME; %ld records\n", n);
    const Figures e = runEngine(folder, data);
    const Figures s = engineOnly ? Figures {} : runSqlite(folder, data);
    char what[80];
    std::snprintf(what, sizeof what, "append %ld persons", n);
    printLine(what, e.append, s.append);
    std::snprintf(what, sizeof what, "%ld seeks by name prefix", n);
    printLine(what, e.seek, s.seek);
    printLine("walk the name order", e.walk, s.walk);
    printLine("pack (a tenth deleted)", e.pack, s.pack);
    printLine("rebuild the three indexes", e.rebuild, s.rebuild);
    std::filesystem::remove_all(folder);
    return 0;
}
