#pragma once
// An FPT memo file: a 512-byte header (next free block, block size) followed
// by blocks; each memo starts a block with its type and length (big-endian).
// Any block size is read; new files use the size the context asks for.

#include "platform/xbase/BinaryFile.h"
#include "platform/xbase/XbaseError.h"

#include <cstdint>
#include <string>

namespace xbase {

class MemoFile {
public:
    static constexpr int headerLen = 512;
    static constexpr std::uint32_t maxMemoLen = 64u * 1024u * 1024u;

    MemoFile() = default;
    ~MemoFile();
    MemoFile(const MemoFile&) = delete;
    MemoFile& operator=(const MemoFile&) = delete;

    Error open(const std::string& path, bool readOnly, BinaryFile::Lock lock);
    Error create(const std::string& path, int blockSize, bool overwrite, BinaryFile::Lock lock);
    Error close();
    // Closes the file without writing anything (an open that failed).
    void discard();
    Error flush(bool sync);

    const std::string& path() const { return m_file.path(); }
    int blockSize() const { return m_blockSize; }

    // Block 0 (or any block inside the header) means no memo: empty text.
    Error read(std::uint32_t block, std::string& text) const;
    // Stores text in new blocks at the end of the file and updates the
    // header before returning (oldBlock, the memo replaced, is left whole);
    // an empty text stores nothing and gives block 0.
    Error write(const std::string& text, std::uint32_t oldBlock, std::uint32_t& newBlock);

private:
    std::uint32_t firstDataBlock() const;

    BinaryFile m_file;
    int m_blockSize = 512;
    std::uint32_t m_nextFree = 1;
    bool m_dirty = false;
};

} // namespace xbase
