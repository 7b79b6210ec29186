/*
 * Keeps one process-wide list of answer queues, each known by a number and reached only through
 * its two callbacks. A queue's constructor adds it and its destructor removes it, so the callbacks
 * do not outlive the object they point to.
 */
#include "util/SeamQueues.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace {

struct SeamQueue {
    std::size_t registration;
    std::string name;
    std::function<std::size_t()> pending;
    std::function<void()> clear;
};

std::vector<SeamQueue>& Queues()
{
    // Created on first use, so a queue that is itself a static object can register during
    // start-up, whatever the order of initialization.
    static std::vector<SeamQueue> queues;
    return queues;
}

} // namespace

std::size_t RegisterSeamQueue(
    std::string name, std::function<std::size_t()> pending, std::function<void()> clear)
{
    static std::size_t nLast = 0;
    Queues().push_back({ ++nLast, std::move(name), std::move(pending), std::move(clear) });
    return nLast;
}

void UnregisterSeamQueue(std::size_t registration)
{
    std::erase_if(
        Queues(), [registration](const SeamQueue& queue) { return queue.registration == registration; });
}

std::vector<UnusedSeamAnswers> TakeUnusedSeamAnswers()
{
    std::vector<UnusedSeamAnswers> unused;
    // The callbacks must not register or withdraw queues, which would change the list during this
    // loop. The count is read before clear() drops the answers.
    for (const SeamQueue& queue : Queues()) {
        const std::size_t count = queue.pending();
        if (count > 0)
            unused.push_back({ queue.name, count });
        queue.clear();
    }
    return unused;
}

std::string SeamTypeName(const char* mangled)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}
