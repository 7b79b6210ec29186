#include "platform/xbase/IndexFeed.h"

#include "platform/xbase/Tag.h"

#include <string>
#include <vector>

namespace xbase {

int IndexFeed::operator()(CdxEntrySink& sink)
{
    constexpr std::size_t runBytes = 256 * 1024;
    const auto len = static_cast<std::size_t>(m_dbf.recordLen());
    std::vector<char> rec(len);
    std::vector<char> run;
    long runFirst = 0;
    std::string key;
    const long n = m_dbf.recCount();
    m_kept = 0;
    m_moved = false;
    auto writeRun = [&]() -> int {
        if (run.empty())
            return 0;
        m_error = m_dbf.writeMany(runFirst, run.data(), static_cast<long>(run.size() / len));
        run.clear();
        return m_error.code;
    };
    for (long r = 1; r <= n; ++r) {
        if (Error err = m_dbf.read(r, rec.data())) {
            m_error = err;
            return err.code;
        }
        long recNo = r;
        if (m_pack) {
            if (rec[0] == '*')
                continue;
            recNo = ++m_kept;
            if (recNo != r) {
                if (run.empty())
                    runFirst = recNo;
                run.insert(run.end(), rec.begin(), rec.end());
                if (run.size() >= runBytes) {
                    if (const int rc = writeRun(); rc < 0)
                        return rc;
                }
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
    if (const int rc = writeRun(); rc < 0)
        return rc;
    m_moved = m_pack;
    return 0;
}

} // namespace xbase
