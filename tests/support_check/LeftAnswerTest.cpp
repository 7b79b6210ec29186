#include "controls/KfMessageBox.h"

#include <gtest/gtest.h>

// A test that queues an answer for a message box that never opens.  The test
// main's listener must fail it; ctest expects this program to fail.
TEST(SeamListenerTest, AnAnswerLeftUnusedFailsTheTest)
{
    KfMessageBox::setNextAnswer(IDYES);
    SUCCEED();
}
