#pragma once

#include "util/SeamQueues.h"

#include <deque>
#include <functional>
#include <optional>
#include <typeinfo>

// Test seam for the shell's modal dialogs: queued answers are taken in order
// instead of showing the dialog.  An answer receives the dialog (already set
// up by its caller) so it can change the dialog's members like a user would,
// and returns the modal result.
template <class Dialog> class CModalSeam {
public:
    using Answer = std::function<int(Dialog&)>;

    static void Push(Answer answer) { Queue().push_back(std::move(answer)); }
    static void Clear()
    {
        Queue().clear();
        Shown() = 0;
    }
    static bool Pending() { return !Queue().empty(); }
    // How often the dialog was asked for since the last Clear.
    static int& Shown()
    {
        static int nShown = 0;
        return nShown;
    }
    // The next queued answer applied to the dialog, or nothing when none is
    // queued (then the dialog is shown for real).
    static std::optional<int> Take(Dialog& dialog)
    {
        ++Shown();
        if (Queue().empty())
            return std::nullopt;
        Answer answer = std::move(Queue().front());
        Queue().pop_front();
        return answer(dialog);
    }

private:
    static std::deque<Answer>& Queue()
    {
        static std::deque<Answer> queue;
        static const bool registered
            = (RegisterSeamQueue(
                   SeamTypeName(typeid(Dialog).name()), [] { return queue.size(); }, [] { queue.clear(); }),
                true);
        (void)registered;
        return queue;
    }
};
