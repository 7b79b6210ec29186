#include "platform/xbase/MemoFile.h"
#include "platform/xbase/ByteOrder.h"

#include "platform/xbase/Xbase.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace xbase {

namespace {

using byteorder::getBig32;
using byteorder::putBig32;

constexpr std::uint32_t textType = 1;

} // namespace

MemoFile::~MemoFile()
{
    close();
}

std::uint32_t MemoFile::firstDataBlock() const
{
    return static_cast<std::uint32_t>((headerLen + m_blockSize - 1) / m_blockSize);
}

Error MemoFile::open(const std::string& path, bool readOnly, BinaryFile::Lock lock)
{
    switch (m_file.open(path, readOnly, lock)) {
    case BinaryFile::OpenResult::ok:
        break;
    case BinaryFile::OpenResult::locked:
        return Error::make(e4lock, 210, "The memo file is in use by another program: " + path);
    case BinaryFile::OpenResult::missing:
        return Error::make(e4open, 211, "Memo file not found: " + path);
    case BinaryFile::OpenResult::failed:
        return Error::make(
            e4open, 212, "Cannot open memo file: " + path + ": " + std::strerror(m_file.errorNumber()));
    }
    unsigned char hdr[8];
    const std::int64_t size = m_file.size();
    if (size < headerLen || !m_file.readAt(0, hdr, sizeof hdr)) {
        m_file.close();
        return Error::make(e4memo, 213, "The memo file is too short: " + path);
    }
    m_blockSize = (hdr[6] << 8) | hdr[7];
    if (m_blockSize <= 0) {
        m_file.close();
        return Error::make(e4memo, 214, "The memo file has no block size: " + path);
    }
    m_nextFree = getBig32(hdr);
    // Never hand out blocks that already hold data, whatever the header says.
    const auto sizeBlocks = static_cast<std::uint64_t>((size + m_blockSize - 1) / m_blockSize);
    if (m_nextFree < firstDataBlock() || m_nextFree < sizeBlocks) {
        if (sizeBlocks > 0xFFFFFFF0u) {
            m_file.close();
            return Error::make(e4memo, 215, "The memo file is too large: " + path);
        }
        m_nextFree = std::max(firstDataBlock(), static_cast<std::uint32_t>(sizeBlocks));
        m_dirty = !readOnly;
    }
    return {};
}

Error MemoFile::create(const std::string& path, int blockSize, bool overwrite, BinaryFile::Lock lock)
{
    if (blockSize <= 0 || blockSize > 0xFFFF)
        return Error::make(e4create, 216, "Bad memo block size");
    switch (m_file.create(path, overwrite, lock)) {
    case BinaryFile::OpenResult::ok:
        break;
    case BinaryFile::OpenResult::locked:
        return Error::make(e4lock, 217, "The memo file is in use by another program: " + path);
    default:
        return Error::make(
            e4create, 218, "Cannot create memo file: " + path + ": " + std::strerror(m_file.errorNumber()));
    }
    m_blockSize = blockSize;
    m_nextFree = firstDataBlock();
    m_dirty = false;
    const std::vector<char> zeros(
        static_cast<std::size_t>(m_nextFree) * static_cast<std::size_t>(m_blockSize), 0);
    std::array<unsigned char, 8> head {};
    putBig32(head.data(), m_nextFree);
    head[6] = static_cast<unsigned char>(m_blockSize >> 8);
    head[7] = static_cast<unsigned char>(m_blockSize & 0xFF);
    if (!m_file.writeAt(0, zeros.data(), zeros.size()) || !m_file.writeAt(0, head.data(), head.size()))
        return Error::make(e4write, 219, "Cannot write memo file: " + path);
    return {};
}

Error MemoFile::close()
{
    Error err;
    if (m_file.isOpen() && !m_file.readOnly())
        err = flush(true);
    m_file.close();
    return err;
}

void MemoFile::discard()
{
    m_dirty = false;
    m_file.close();
}

Error MemoFile::flush(bool sync)
{
    if (!m_file.isOpen() || m_file.readOnly())
        return {};
    if (m_dirty) {
        unsigned char next[4];
        putBig32(next, m_nextFree);
        if (!m_file.writeAt(0, next, sizeof next))
            return Error::make(e4write, 220, "Cannot write memo file header: " + path());
        m_dirty = false;
    }
    if (sync && !m_file.sync())
        return Error::make(e4write, 221, "Cannot flush memo file: " + path());
    return {};
}

Error MemoFile::read(std::uint32_t block, std::string& text) const
{
    text.clear();
    if (block < firstDataBlock())
        return {};
    const std::int64_t offset = static_cast<std::int64_t>(block) * m_blockSize;
    const std::int64_t size = m_file.size();
    unsigned char head[8];
    if (offset + 8 > size || !m_file.readAt(offset, head, sizeof head))
        return Error::make(e4memo, 222, "A memo points past the end of the memo file: " + path());
    const std::uint32_t len = getBig32(head + 4);
    if (len > maxMemoLen || offset + 8 + static_cast<std::int64_t>(len) > size)
        return Error::make(e4memo, 223, "A memo has a damaged length: " + path());
    text.resize(len);
    if (len > 0 && !m_file.readAt(offset + 8, text.data(), len)) {
        text.clear();
        return Error::make(e4read, 224, "Cannot read a memo: " + path());
    }
    return {};
}

Error MemoFile::write(const std::string& text, std::uint32_t oldBlock, std::uint32_t& newBlock)
{
    newBlock = 0;
    if (text.empty())
        return {};
    if (text.size() > maxMemoLen)
        return Error::make(e4memo, 225, "The memo text is too long");
    const auto bs = static_cast<std::uint64_t>(m_blockSize);
    const std::uint64_t needed = (text.size() + 8 + bs - 1) / bs;
    // Every memo goes to new blocks at the end: the memo it replaces stays
    // whole until the record points at the new one, whenever the program
    // ends.  The blocks left behind are reclaimed by memo compression.
    (void)oldBlock;
    const std::uint32_t target = m_nextFree;
    if (static_cast<std::uint64_t>(m_nextFree) + needed > 0xFFFFFFF0u)
        return Error::make(e4memo, 226, "The memo file is full: " + path());
    std::vector<char> buf(static_cast<std::size_t>(needed * bs), 0);
    auto* head = reinterpret_cast<unsigned char*>(buf.data());
    putBig32(head, textType);
    putBig32(head + 4, static_cast<std::uint32_t>(text.size()));
    std::memcpy(buf.data() + 8, text.data(), text.size());
    const std::int64_t offset = static_cast<std::int64_t>(target) * m_blockSize;
    if (!m_file.writeAt(offset, buf.data(), buf.size()))
        return Error::make(e4write, 227, "Cannot write a memo: " + path());
    // The header's next free block before the record that points at the memo.
    m_nextFree += static_cast<std::uint32_t>(needed);
    unsigned char next[4];
    putBig32(next, m_nextFree);
    if (!m_file.writeAt(0, next, sizeof next)) {
        m_dirty = true;
        return Error::make(e4write, 220, "Cannot write memo file header: " + path());
    }
    newBlock = target;
    return {};
}

} // namespace xbase
