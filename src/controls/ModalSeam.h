#pragma once

#include "util/SeamQueues.h"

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

    static void Push(Answer answer) { Queue().Push(std::move(answer)); }
    static void Clear()
    {
        Queue().Clear();
        Shown() = 0;
    }
    static bool Pending() { return !Queue().Empty(); }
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
        std::optional<Answer> answer = Queue().Take();
        if (!answer)
            return std::nullopt;
        return (*answer)(dialog);
    }

private:
    static CSeamQueue<Answer>& Queue()
    {
        static CSeamQueue<Answer> queue(SeamTypeName(typeid(Dialog).name()));
        return queue;
    }
};
