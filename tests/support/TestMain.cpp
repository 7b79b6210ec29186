#include "util/SeamQueues.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Fails a test that leaves answers queued for a dialog or message box: the
// window they were meant for never opened, so what the test meant to check
// did not happen.  The queues are emptied for the next test either way.
class UnusedSeamAnswersListener : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& info) override
    {
        for (const UnusedSeamAnswers& unused : TakeUnusedSeamAnswers()) {
            ADD_FAILURE_AT(info.file(), info.line())
                << info.test_suite_name() << "." << info.name() << " left " << unused.count
                << " answer(s) of " << unused.seam << " unused";
        }
    }
};

} // namespace

// Every test binary runs with a QApplication on the offscreen platform so GUI
// code can be exercised without a display.
int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new UnusedSeamAnswersListener);
    return RUN_ALL_TESTS();
}
