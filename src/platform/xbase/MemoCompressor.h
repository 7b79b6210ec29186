#pragma once
// Rewrites a memo file with only the memos its table's records point to.
// The live memos are first copied into a new file beside the old one; only
// when that has worked does the new file replace the old one and the
// records get their new pointers.

#include "platform/xbase/BinaryFile.h"
#include "platform/xbase/DbfFile.h"
#include "platform/xbase/MemoFile.h"
#include "platform/xbase/XbaseError.h"

#include <memory>

namespace xbase {

class MemoCompressor {
public:
    MemoCompressor(DbfFile& dbf, std::unique_ptr<MemoFile>& memo, BinaryFile::Lock lock)
        : m_dbf(dbf)
        , m_memo(memo)
        , m_lock(lock)
    {
    }

    // On success m_memo is the new, open memo file.
    Error run();

private:
    DbfFile& m_dbf;
    std::unique_ptr<MemoFile>& m_memo;
    BinaryFile::Lock m_lock;
};

} // namespace xbase
