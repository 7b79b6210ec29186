#include "platform/xbase/MemoCompressor.h"

#include "platform/xbase/MemoPointer.h"
#include "platform/xbase/Xbase.h"

#include <cstdio>
#include <string>
#include <vector>

namespace xbase {

namespace {

int g_failAt = 0;  // the step that fails in tests; 0: none
int g_step = 0;

} // namespace

void MemoCompressor::failAtStepForTesting(int step)
{
    g_failAt = step;
    g_step = 0;
}

bool MemoCompressor::failHere()
{
    return g_failAt > 0 && ++g_step == g_failAt;
}

Error MemoCompressor::run()
{
    const std::string memoPath = m_memo->path();
    const std::string tmpPath = memoPath + ".tmp";
    const std::string oldPath = memoPath + ".old";
    std::vector<MemoPointer> pointers;
    for (const FieldDesc& f : m_dbf.fields())
        if (f.type == 'M' || f.type == 'G')
            pointers.emplace_back(f, m_dbf.binaryMemoPointers());
    // Old and new block of each record's memo fields, in order.
    std::vector<std::uint32_t> oldBlocks;
    std::vector<std::uint32_t> newBlocks;
    std::vector<char> rec(static_cast<std::size_t>(m_dbf.recordLen()));
    const long count = m_dbf.recCount();

    // 1. The live memos go into a new file beside the old one.
    {
        MemoFile fresh;
        if (Error err = fresh.create(tmpPath, m_memo->blockSize(), true, BinaryFile::Lock::exclusive))
            return err;
        std::string text;
        Error err;
        for (long r = 1; r <= count && !err; ++r) {
            err = m_dbf.read(r, rec.data());
            for (const MemoPointer& p : pointers) {
                if (err)
                    break;
                const std::uint32_t old = p.get(rec.data());
                err = m_memo->read(old, text);
                std::uint32_t block = 0;
                if (!err)
                    err = fresh.write(text, 0, block);
                oldBlocks.push_back(old);
                newBlocks.push_back(block);
            }
        }
        if (!err)
            err = fresh.close();
        if (!err && failHere())
            err = Error::make(e4write, 481, "Cannot write the new memo file: " + tmpPath);
        if (err) {
            fresh.close();
            std::remove(tmpPath.c_str());
            return err;
        }
    }

    // 2. The old file is moved aside (the open handle keeps reading it) and
    // the new one takes its name.
    if (failHere() || std::rename(memoPath.c_str(), oldPath.c_str()) != 0) {
        std::remove(tmpPath.c_str());
        return Error::make(e4rename, 480, "Cannot replace the memo file: " + memoPath);
    }
    auto putOldBack = [&] {
        std::remove(memoPath.c_str());
        std::rename(oldPath.c_str(), memoPath.c_str());
    };
    if (failHere() || std::rename(tmpPath.c_str(), memoPath.c_str()) != 0) {
        std::remove(tmpPath.c_str());
        std::rename(oldPath.c_str(), memoPath.c_str());
        return Error::make(e4rename, 482, "Cannot replace the memo file: " + memoPath);
    }
    auto fresh = std::make_unique<MemoFile>();
    Error err = failHere() ? Error::make(e4open, 483, "Cannot open the new memo file: " + memoPath)
                           : fresh->open(memoPath, false, m_lock);
    if (err) {
        fresh.reset();
        putOldBack();
        return err;
    }

    // 3. The records get their new pointers.  A failure puts the old ones
    // back into the records already written and the old file in place, so
    // the table reads all its old memos.
    auto setPointers = [&](long r, const std::vector<std::uint32_t>& blocks) -> Error {
        if (Error e = m_dbf.read(r, rec.data()))
            return e;
        bool changed = false;
        std::size_t k = static_cast<std::size_t>(r - 1) * pointers.size();
        for (const MemoPointer& p : pointers) {
            const std::uint32_t block = blocks[k++];
            if (p.get(rec.data()) != block) {
                p.set(rec.data(), block);
                changed = true;
            }
        }
        if (changed && failHere())
            return Error::make(e4write, 484, "Cannot write the table: " + m_dbf.path());
        return changed ? m_dbf.write(r, rec.data()) : Error {};
    };
    for (long r = 1; r <= count; ++r) {
        err = setPointers(r, newBlocks);
        if (err) {
            for (long back = 1; back < r; ++back)
                setPointers(back, oldBlocks);
            fresh.reset();
            putOldBack();
            return err;
        }
    }
    m_memo = std::move(fresh);
    std::remove(oldPath.c_str());
    return {};
}

} // namespace xbase
