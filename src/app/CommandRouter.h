#pragma once

#include "app/CommandTarget.h"

#include <vector>

// Offers a command to a chain of targets in order until one handles it.
// The chain does not own its targets.
class CCommandRouter : public CCommandTarget {
public:
    void Append(CCommandTarget* target);

    bool OnCmdMsg(int nId) override;
    // The state the first target that knows the command reports.
    CommandState QueryCommand(int nId) const override;

private:
    std::vector<CCommandTarget*> m_chain;
};
