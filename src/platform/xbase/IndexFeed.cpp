/*
 * Reads the records once and runs each through the tags' filters and key expressions, so one pass
 * feeds all tags. A read or pack failure is kept in m_error, while a negative code from the sink
 * is only returned.
 */
#include "platform/xbase/IndexFeed.h"

#include "platform/xbase/Tag.h"

#include <string>
#include <vector>

namespace xbase {

int IndexFeed::operator()(CdxEntrySink& sink)
{
    const auto len = static_cast<std::size_t>(m_dbf.recordLen());
    std::vector<char> rec(len);
    std::string key;
    const long n = m_dbf.recCount();
    m_kept = 0;
    for (long r = 1; r <= n; ++r) {
        if (Error err = m_dbf.read(r, rec.data())) {
            m_error = err;
            return err.code;
        }
        long recNo = r;
        if (m_pack) {
            if (rec[0] == '*')
                continue;
            // Records marked '*' get neither a number nor keys: with record 2 of 3 marked, record
            // 3 is indexed as 2.
            recNo = ++m_kept;
            if (Error err = m_dbf.packAppend(rec.data())) {
                m_error = err;
                return err.code;
            }
        }
        const Expr::Context ctx { rec.data(), recNo };
        for (std::size_t i = 0; i < m_tags.specs.size(); ++i) {
            if (m_tags.filters[i] && !m_tags.filters[i]->evalLogical(ctx))
                continue;
            const CdxTagSpec& s = m_tags.specs[i];
            Tag::buildKey(*m_tags.keys[i], s.keyType, s.keyLen, ctx, key);
            if (const int rc = sink.add(i, key, static_cast<std::uint32_t>(recNo)); rc < 0)
                return rc;
        }
    }
    return 0;
}

} // namespace xbase
