#include "app/CommandRouter.h"

void CCommandRouter::Append(CCommandTarget* target)
{
    if (target)
        m_chain.push_back(target);
}

bool CCommandRouter::OnCmdMsg(int nId)
{
    for (CCommandTarget* target : m_chain) {
        if (target->OnCmdMsg(nId))
            return true;
    }
    return false;
}

CommandState CCommandRouter::QueryCommand(int nId) const
{
    for (const CCommandTarget* target : m_chain) {
        const CommandState state = target->QueryCommand(nId);
        if (state != CommandState::NotHandled)
            return state;
    }
    return CommandState::NotHandled;
}
