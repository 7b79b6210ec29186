#pragma once
// Rewrites a memo file with only the memos its table's records point to.
// The live memos are first copied into a new file beside the old one; only
// when that has worked does the new file replace the old one and the
// records get their new pointers.  Any failure on the way leaves the old
// file and the old pointers in place: the table reads either all its old
// memos or all its new ones.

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

    // On success m_memo is the new, open memo file; on failure it is the
    // old one, unchanged.
    Error run();

    // Tests: the given step of the next runs fails (1 = writing the new
    // file, then each rename, opening and record write); 0 turns it off.
    static void failAtStepForTesting(int step);

private:
    static bool failHere();

    DbfFile& m_dbf;
    std::unique_ptr<MemoFile>& m_memo;
    BinaryFile::Lock m_lock;
};

} // namespace xbase
