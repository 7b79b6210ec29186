/*
 * Keeps the runners in one table shared by the whole program, with one runner per command.
 */
#include "app/ToolRegistry.h"

std::map<int, CToolRegistry::Runner>& CToolRegistry::Runners()
{
    static std::map<int, Runner> runners;
    return runners;
}

void CToolRegistry::Register(int nCommandId, Runner runner)
{
    if (runner)
        Runners()[nCommandId] = std::move(runner);
}

void CToolRegistry::Unregister(int nCommandId)
{
    Runners().erase(nCommandId);
}

bool CToolRegistry::Has(int nCommandId)
{
    return Runners().count(nCommandId) != 0;
}

bool CToolRegistry::Run(int nCommandId, CToolContext& context)
{
    const auto it = Runners().find(nCommandId);
    if (it == Runners().end())
        return false;
    // The copy keeps the function alive while it runs, even if it unregisters or replaces its own
    // command.
    const Runner runner = it->second;
    runner(context);
    return true;
}
