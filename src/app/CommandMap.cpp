#include "app/CommandMap.h"

void CCommandMap::Add(int nId, Handler handler, EnableTest enabled)
{
    m_entries[nId] = Entry { std::move(handler), std::move(enabled) };
}

bool CCommandMap::OnCmdMsg(int nId)
{
    const auto it = m_entries.find(nId);
    if (it == m_entries.end())
        return false;
    if (it->second.enabled && !it->second.enabled())
        return false;
    // The handler may change this map's owner; copy it before calling.
    const Handler handler = it->second.handler;
    if (handler)
        handler();
    return true;
}

CommandState CCommandMap::QueryCommand(int nId) const
{
    const auto it = m_entries.find(nId);
    if (it == m_entries.end())
        return CommandState::NotHandled;
    if (it->second.enabled && !it->second.enabled())
        return CommandState::Disabled;
    return CommandState::Enabled;
}
