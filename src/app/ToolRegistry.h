#pragma once

#include <functional>
#include <map>

class QWidget;

// What a tool behind a checklist command gets from the checklist: the step's
// done mark to preset its Done box, and a way to store the box afterwards.
class CToolContext {
public:
    virtual ~CToolContext() = default;
    virtual int CommandId() const = 0;
    // The window a tool's dialog belongs to (the main window).
    virtual QWidget* ParentWindow() const = 0;
    // The step's done mark as the reunion file holds it.
    virtual int GetDone() = 0;
    // Stores the step's done mark and shows it on the checklist.
    virtual void StoreDone(int bDone) = 0;
};

// The planning tools, information dialogs, reports and wizards the checklist
// commands run.  Each tool registers its runner under its command; a command
// without a runner stays greyed out.  Runners follow the checklist's rules:
// a list window presets m_bDone from GetDone and always stores it back; an
// information dialog stores the record and the mark only when not cancelled.
class CToolRegistry {
public:
    using Runner = std::function<void(CToolContext&)>;

    static void Register(int nCommandId, Runner runner);
    static void Unregister(int nCommandId);
    static bool Has(int nCommandId);
    // Runs the command's tool; false when none is registered.
    static bool Run(int nCommandId, CToolContext& context);

private:
    static std::map<int, Runner>& Runners();
};

// The checklist's rule for a planning list window: its Done box starts as
// the step's mark and is stored back however the window was closed.
template <class Window> void RunListWindow(CToolContext& context)
{
    Window window(context.ParentWindow());
    window.m_bDone = context.GetDone();
    window.DoModal();
    context.StoreDone(window.m_bDone);
}
