#pragma once
// Gives an index rebuild the keys of every record of a data file, reading the
// records in order.  When packing, it also gives the live records to the
// data file's pack (DbfFile::beginPack) and numbers the entries by the
// records' new places.

#include "platform/xbase/CdxIndex.h"
#include "platform/xbase/DbfFile.h"
#include "platform/xbase/TagCompiler.h"
#include "platform/xbase/XbaseError.h"

namespace xbase {

class IndexFeed {
public:
    IndexFeed(DbfFile& dbf, const CompiledTags& tags, bool pack)
        : m_dbf(dbf)
        , m_tags(tags)
        , m_pack(pack)
    {
    }

    // 0, or the negative code of the first failure (the data file's failure
    // is kept in error()).
    int operator()(CdxEntrySink& sink);

    const Error& error() const { return m_error; }
    long kept() const { return m_kept; }

private:
    DbfFile& m_dbf;
    const CompiledTags& m_tags;
    bool m_pack;
    long m_kept = 0;
    Error m_error;
};

} // namespace xbase
