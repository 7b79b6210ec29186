// Soak of the kill trial: runs many trials of a table killed with SIGKILL at
// a seeded moment of a seeded mix of operations and prints how many were run
// and how many found the reopened table not whole, with the first failures.
// Usage: bench_xbase_kill [--trials N] [--first-seed S]

#include "KillTrial.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

int main(int argc, char** argv)
{
    long trials = 300;
    unsigned firstSeed = 1000;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--trials") == 0 && i + 1 < argc) {
            trials = std::atol(argv[++i]);
        } else if (std::strcmp(argv[i], "--first-seed") == 0 && i + 1 < argc) {
            firstSeed = static_cast<unsigned>(std::atol(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: %s [--trials N] [--first-seed S]\n", argv[0]);
            return 2;
        }
    }
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("kf_kill_" + std::to_string(::getpid()));
    long failures = 0;
    long rebuilt = 0;
    long ops = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long t = 0; t < trials; ++t) {
        const unsigned seed = firstSeed + static_cast<unsigned>(t);
        const fs::path dir = root / std::to_string(seed);
        fs::create_directories(dir);
        // Every fourth trial is killed inside a pack, reindex, memo write or append.
        static const char during[] = { 0, 0, 0, 'p', 0, 0, 0, 'x', 0, 0, 0, 'm', 0, 0, 0, 'a' };
        const killtrial::Outcome outcome = killtrial::run(dir.string() + "/", seed, during[t % 16]);
        ops += outcome.opsDone;
        rebuilt += outcome.rebuilt ? 1 : 0;
        if (!outcome.ok) {
            ++failures;
            if (failures <= 10)
                std::printf(
                    "seed %u after %ld operations: %s\n", seed, outcome.opsDone, outcome.failure.c_str());
        }
        fs::remove_all(dir);
    }
    fs::remove_all(root);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("kill trials %ld   failures %ld   indexes rebuilt at open %ld   operations completed %ld   "
                "%.1f s\n",
        trials, failures, rebuilt, ops, seconds);
    return failures == 0 ? 0 : 1;
}
