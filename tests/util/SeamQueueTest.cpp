#include "util/SeamQueues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// The unused answers reported under one seam's name, 0 when it is not named.
std::size_t UnusedUnder(const std::vector<UnusedSeamAnswers>& unused, const std::string& seam)
{
    const auto it = std::find_if(
        unused.begin(), unused.end(), [&](const UnusedSeamAnswers& u) { return u.seam == seam; });
    return it == unused.end() ? 0 : it->count;
}

} // namespace

TEST(SeamQueueTest, AnswersAreTakenInTheOrderTheyWereQueued)
{
    CSeamQueue<std::string> queue("order seam");
    queue.Push("first");
    queue.Push("second");
    EXPECT_EQ(queue.Take(), std::optional<std::string>("first"));
    EXPECT_FALSE(queue.Empty());
    EXPECT_EQ(queue.Take(), std::optional<std::string>("second"));
    EXPECT_TRUE(queue.Empty());
    EXPECT_EQ(queue.Take(), std::nullopt);
}

TEST(SeamQueueTest, LeftAnswersAreReportedByNameAndDropped)
{
    CSeamQueue<int> queue("left seam");
    queue.Push(1);
    queue.Push(2);
    const std::vector<UnusedSeamAnswers> unused = TakeUnusedSeamAnswers();
    EXPECT_EQ(UnusedUnder(unused, "left seam"), 2U);
    EXPECT_TRUE(queue.Empty());
    EXPECT_EQ(UnusedUnder(TakeUnusedSeamAnswers(), "left seam"), 0U);
}

// A queue that no longer exists is no longer asked: its registration ends
// with it, while the queues made after it are still checked.
TEST(SeamQueueTest, AQueueGoneIsNoLongerChecked)
{
    auto gone = std::make_unique<CSeamQueue<int>>("gone seam");
    CSeamQueue<int> kept("kept seam");
    gone->Push(1);
    kept.Push(1);
    gone.reset();
    const std::vector<UnusedSeamAnswers> unused = TakeUnusedSeamAnswers();
    EXPECT_EQ(UnusedUnder(unused, "gone seam"), 0U);
    EXPECT_EQ(UnusedUnder(unused, "kept seam"), 1U);
}
