#include "platform/xbase/MemoCompressor.h"

#include "platform/xbase/MemoPointer.h"
#include "platform/xbase/Xbase.h"

#include <cstdio>
#include <string>
#include <vector>

namespace xbase {

Error MemoCompressor::run()
{
    const std::string memoPath = m_memo->path();
    const std::string tmpPath = memoPath + ".tmp";
    std::vector<MemoPointer> pointers;
    for (const FieldDesc& f : m_dbf.fields())
        if (f.type == 'M' || f.type == 'G')
            pointers.emplace_back(f, m_dbf.binaryMemoPointers());
    std::vector<std::uint32_t> blocks; // new block of each record's memo fields, in order
    std::vector<char> rec(static_cast<std::size_t>(m_dbf.recordLen()));
    const long count = m_dbf.recCount();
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
                err = m_memo->read(p.get(rec.data()), text);
                std::uint32_t block = 0;
                if (!err)
                    err = fresh.write(text, 0, block);
                blocks.push_back(block);
            }
        }
        if (!err)
            err = fresh.close();
        if (err) {
            fresh.close();
            std::remove(tmpPath.c_str());
            return err;
        }
    }
    if (std::rename(tmpPath.c_str(), memoPath.c_str()) != 0) {
        std::remove(tmpPath.c_str());
        return Error::make(e4rename, 480, "Cannot replace the memo file: " + memoPath);
    }
    m_memo = std::make_unique<MemoFile>();
    if (Error err = m_memo->open(memoPath, false, m_lock)) {
        m_memo.reset();
        return err;
    }
    std::size_t k = 0;
    for (long r = 1; r <= count; ++r) {
        if (Error err = m_dbf.read(r, rec.data()))
            return err;
        bool changed = false;
        for (const MemoPointer& p : pointers) {
            const std::uint32_t block = blocks[k++];
            if (p.get(rec.data()) != block) {
                p.set(rec.data(), block);
                changed = true;
            }
        }
        if (changed) {
            if (Error err = m_dbf.write(r, rec.data()))
                return err;
        }
    }
    return {};
}

} // namespace xbase
