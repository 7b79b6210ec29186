// A table killed with SIGKILL in the middle of its work opens again whole:
// every completed operation is there, every tag lists exactly the records
// its filter admits, every memo reads.

#include "KillTrial.h"
#include "XbaseTestUtil.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct KillCase {
    unsigned seed;
    char during; // 0: at the seeded moment; else during that operation
};

void PrintTo(const KillCase& c, std::ostream* os)
{
    *os << "seed " << c.seed << (c.during != 0 ? std::string(" during ") + c.during : std::string());
}

class KillTest : public ::testing::TestWithParam<KillCase> { };

TEST_P(KillTest, KilledTableOpensWholeWithEveryCompletedOperation)
{
    kftest::TempFolder dir;
    const KillCase c = GetParam();
    const killtrial::Outcome outcome = killtrial::run(dir.str(), c.seed, c.during);
    EXPECT_TRUE(outcome.ok) << "seed " << c.seed << " during '" << c.during << "' after " << outcome.opsDone
                            << " operations: " << outcome.failure
                            << " (left beside the table: " << outcome.leftBehind << ")";
    EXPECT_GE(outcome.opsDone, 100);
    if (outcome.ok) {
        // The index as the engine left it holds page by page.
        const xbtest::CdxCheck check = xbtest::checkCdx(dir.str() + "KILLP.CDX");
        EXPECT_EQ(check.status, 0) << "seed " << c.seed << " during '" << c.during << "'\n" << check.output;
    }
}

// Kills at seeded moments (early in the first appends, among key changes
// and memo writes, after packs and reindexes) and inside a pack, a reindex,
// a memo write and memo compressions.
INSTANTIATE_TEST_SUITE_P(Seeds, KillTest,
    ::testing::Values(KillCase { 1, 0 }, KillCase { 2, 0 }, KillCase { 11, 0 }, KillCase { 23, 0 },
        KillCase { 3, 'p' }, KillCase { 8, 'p' }, KillCase { 4, 'x' }, KillCase { 6, 'm' },
        KillCase { 1, 'c' }, KillCase { 2, 'c' }, KillCase { 3, 'c' }));

} // namespace
