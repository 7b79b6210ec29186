#pragma once

#include "app/CommandTarget.h"

#include <functional>
#include <map>

// A command target built from a table of identifiers and handlers, the
// counterpart of a message map.  A handler may have an enable test; while it
// says no, the command is greyed out and not run.
class CCommandMap : public CCommandTarget {
public:
    using Handler = std::function<void()>;
    using EnableTest = std::function<bool()>;

    void Add(int nId, Handler handler, EnableTest enabled = {});
    bool Contains(int nId) const { return m_entries.count(nId) != 0; }

    bool OnCmdMsg(int nId) override;
    CommandState QueryCommand(int nId) const override;

private:
    struct Entry {
        Handler handler;
        EnableTest enabled;
    };
    std::map<int, Entry> m_entries;
};
