#include "store/DeleteCurrentPerson.h"

#include "store/CPersonTable.h"
#include "store/CTableOpen.h"
#include "store/CTaskTable.h"

#include <vector>

int DeleteCurrentPerson()
{
    // Only a live record: at end of file the fields read blank, and an
    // identifier of 0 would take every task without an owner with it.
    if (!g_PersonTable.isValid() || g_PersonTable.recNo() <= 0
        || g_PersonTable.recNo() > g_PersonTable.recCount() || g_PersonTable.eof() || g_PersonTable.deleted())
        return e4parm;
    const long personId = g_PersonTable.m_PersonId.getLong();
    if (personId <= 0)
        return e4parm;

    {
        CTableOpen<CTaskTable> tasks(g_TaskTable);
        if (!tasks)
            return tasks.result() < 0 ? tasks.result() : e4open;
        // Collect first and delete afterwards: a record marked deleted leaves
        // the ID tag at once, so walking on from it is not relied upon.
        std::vector<long> owned;
        for (int rc = g_TaskTable.top(); rc == r4success; rc = g_TaskTable.skip(1)) {
            if (g_TaskTable.m_OwnerId.getLong() == personId)
                owned.push_back(g_TaskTable.recNo());
        }
        for (const long rec : owned) {
            const int rc = g_TaskTable.go(rec);
            if (rc != r4success)
                return rc < 0 ? rc : e4entry;
            g_TaskTable.deleteRec();
        }
        const int closed = tasks.Close();
        if (closed < 0)
            return closed;
    }
    g_PersonTable.deleteRec();
    return r4success;
}
