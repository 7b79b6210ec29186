#pragma once
// Rewrites a memo file with only the memos its table's records point to.
// The complete new state is staged beside the table first: the live memos
// in a new memo file and a copy of the table with the new pointers, both
// synced to the disk.  One rename of the staged table to a fixed name is
// the commit point; then the new memo file and the new table take their
// places.  A reported failure on the way puts everything back as it was;
// a process killed at any moment leaves files that recover() turns into
// all the old memos or all the new ones before the table is next opened.

#include "platform/xbase/BinaryFile.h"
#include "platform/xbase/DbfFile.h"
#include "platform/xbase/MemoFile.h"
#include "platform/xbase/XbaseError.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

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

    // Finishes or rolls back a compression of the table at dbfPath that was
    // cut short, from the files it left beside the table.  Nothing to do,
    // and no error, when it left none or when a live compression holds them.
    static Error recover(const std::string& dbfPath);

    // The files that packs, index rebuilds and memo compressions of the
    // table at dbfPath (not open) that were cut short left beside it and
    // that nothing needs any longer, once recover() has settled them: the
    // packed table and the new index under their names with ".tmp" added,
    // and the new memo file ("X.FPT.tmp") only when no compression still
    // holds a staged table; a file that a running program holds locked is
    // not given.
    static std::vector<std::string> deadFiles(const std::string& dbfPath);

    // The files of a compression of a table: the staged ones have fixed
    // names derived from the table's and the memo file's names.
    struct Files {
        std::string table;
        std::string tableStaged; // the copy with the new pointers
        std::string tableCommitted; // the same once the new state is decided
        std::string memo;
        std::string memoNew; // the memo file with the live memos
        std::string memoOld; // the old memo file, moved aside
        static Files of(const std::string& dbfPath, const std::string& memoPath);
    };

    // Tests: the given step of the next runs fails (1 = writing the new
    // file, then each rename, opening and record write); 0 turns it off.
    static void failAtStepForTesting(int step);
    // Tests: called before each of those steps and before the old memo
    // file is removed at the end (a test may stop the process there);
    // empty by default.
    static void setStepHookForTesting(std::function<void()> hook);

private:
    static bool failHere();
    static void step();

    DbfFile& m_dbf;
    std::unique_ptr<MemoFile>& m_memo;
    BinaryFile::Lock m_lock;
};

} // namespace xbase
