#pragma once
// The test seams of dialogs and message boxes hold queues of answers for
// windows not yet shown.  Each queue registers here when first used, so a
// test run can tell when a test left answers unused (the window they were
// meant for never opened) and start the next test with every queue empty.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

struct UnusedSeamAnswers {
    std::string seam;
    std::size_t count = 0;
};

// Registers a queue under a readable name: pending() tells how many answers
// it holds, clear() drops them.
void RegisterSeamQueue(std::string name, std::function<std::size_t()> pending, std::function<void()> clear);

// The queues that still hold answers, with their counts; every queue is
// emptied.
std::vector<UnusedSeamAnswers> TakeUnusedSeamAnswers();

// The readable name of a type from its typeid name.
std::string SeamTypeName(const char* mangled);
