#pragma once

// Whether a command target handles a command and whether it can run now.
enum class CommandState { NotHandled, Enabled, Disabled };

// Something that can run commands by identifier: the checklist view, the
// main frame and the application each are one, and the router offers a
// command to them in that order.
class CCommandTarget {
public:
    virtual ~CCommandTarget() = default;
    // Runs the command and returns true when this target handles it (and it
    // is enabled); false passes it on to the next target.
    virtual bool OnCmdMsg(int nId) = 0;
    virtual CommandState QueryCommand(int nId) const = 0;
};
