#pragma once
// The test seams of dialogs and message boxes hold queues of answers for
// windows not yet shown.  Each queue registers here while it exists, so a
// test run can tell when a test left answers unused (the window they were
// meant for never opened) and start the next test with every queue empty.

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct UnusedSeamAnswers {
    std::string seam;
    std::size_t count = 0;
};

// Registers a queue under a readable name: pending() tells how many answers
// it holds, clear() drops them.  The number returned withdraws it again.
std::size_t RegisterSeamQueue(
    std::string name, std::function<std::size_t()> pending, std::function<void()> clear);
void UnregisterSeamQueue(std::size_t registration);

// The queues that still hold answers, with their counts; every queue is
// emptied.
std::vector<UnusedSeamAnswers> TakeUnusedSeamAnswers();

// The readable name of a type from its typeid name.
std::string SeamTypeName(const char* mangled);

// One seam's queue of answers, taken in the order they were queued; it is
// registered under its name for as long as it exists.
template <class Answer> class CSeamQueue {
public:
    explicit CSeamQueue(std::string name)
        : m_nRegistration(RegisterSeamQueue(
            std::move(name), [this] { return m_answers.size(); }, [this] { m_answers.clear(); }))
    {
    }
    ~CSeamQueue() { UnregisterSeamQueue(m_nRegistration); }
    CSeamQueue(const CSeamQueue&) = delete;
    CSeamQueue& operator=(const CSeamQueue&) = delete;

    void Push(Answer answer) { m_answers.push_back(std::move(answer)); }
    // The next answer, or nothing when none is queued.
    std::optional<Answer> Take()
    {
        if (m_answers.empty())
            return std::nullopt;
        std::optional<Answer> answer(std::move(m_answers.front()));
        m_answers.pop_front();
        return answer;
    }
    bool Empty() const { return m_answers.empty(); }
    void Clear() { m_answers.clear(); }

private:
    std::deque<Answer> m_answers;
    std::size_t m_nRegistration;
};
