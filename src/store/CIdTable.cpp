#include "store/CIdTable.h"

#include "store/ReunionPaths.h"
#include "store/StoreGlobals.h"
#include "store/TableSupport.h"

#include <cmath>

int CIdTable::OpenNumbered(char letter, const std::string& mainTag)
{
    // Nothing of an earlier open (of perhaps another reunion file) may
    // survive into this one.
    m_nNextId = 1;
    const int rc = open(g_code4, EnginePath(GetTablePath(letter)));
    if (!isValid())
        return rc < 0 ? rc : e4open;
    TAG4* tag = d4tag(m_d, mainTag);
    if (tag == nullptr) {
        close();
        return e4tagName;
    }
    d4tagSelect(m_d, tag);

    // The tags leave deleted records out, so the highest identifier among
    // the live records counts.
    const int bottomResult = bottom();
    if (bottomResult == r4success) {
        m_nNextId = CurrentId() + 1;
    } else if (bottomResult != r4eof) {
        // Without the highest identifier the next one would be a guess.
        close();
        return bottomResult < 0 ? bottomResult : e4read;
    }
    return r4success;
}

long CIdTable::CurrentId() const
{
    FIELD4* id = d4fieldJ(m_d, 1);
    return id != nullptr ? std::lround(f4double(id)) : 0;
}

long CIdTable::AppendNew()
{
    if (!isValid())
        return 0;
    if (appendStart(0) < 0)
        return 0;
    blank();
    FIELD4* id = d4fieldJ(m_d, 1);
    if (id == nullptr)
        return 0;
    const long value = m_nNextId;
    if (f4decimals(id) > 0)
        f4assignDouble(id, static_cast<double>(value));
    else
        f4assignLong(id, value);
    ++m_nNextId;
    return value;
}
