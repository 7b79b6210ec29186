/*
 * Sorts fixed-length entries, each a key followed by its record number, with an external merge
 * sort. Entries gather in m_buffer through add; when it is full, spill orders it through
 * sortBuffer and turns it into a Run. Once the last entry is in, finish either delivers straight
 * from the buffer, when nothing was spilled, or merges all runs through a heap. Comparison is by
 * unsigned bytes throughout, so the runs and the merge agree on one order. Failures of the sort
 * files leave their text in m_error beside the returned code.
 */
#include "platform/xbase/CdxSorter.h"

#include "platform/xbase/BinaryFile.h"
#include "platform/xbase/ByteOrder.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "platform/xbase/Xbase.h"

namespace xbase {

namespace {

// Eight bytes read as a big-endian number: compared as numbers, they order
// as the bytes do.
std::uint64_t bigEndian64(const std::uint8_t* p)
{
    std::uint64_t v = 0;
    // The copy lets p have any alignment, but eight bytes must be readable there; callers with
    // shorter entries pass a zero-filled array.
    std::memcpy(&v, p, 8);
    if constexpr (std::endian::native == std::endian::little)
        v = __builtin_bswap64(v);
    return v;
}

} // namespace

// One sorted run in an anonymous temporary file (unlinked at once, so
// nothing is left behind even when the program stops).
class CdxSorter::Run {
public:
    static constexpr std::size_t bufferBytes = 64 * 1024;

    Run(std::size_t entryLen)
        : m_entryLen(entryLen)
    {
    }
    ~Run()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // The folder is joined to the file name as it stands, so it has to end with its separator.
    // mkstemp writes the final name over the X's, hence the writable, zero-terminated copy.
    bool create(const std::string& folder, std::string& error)
    {
        std::string name = folder + ".cdxsortXXXXXX";
        std::vector<char> buf(name.begin(), name.end());
        buf.push_back('\0');
        m_fd = ::mkstemp(buf.data());
        if (m_fd < 0) {
            error = "cannot create a sort file in " + folder + ": " + std::strerror(errno);
            return false;
        }
        ::unlink(buf.data());
        return true;
    }

    // Appends at m_size, which moves on only after a complete write.
    bool write(const std::uint8_t* data, std::size_t len, std::string& error)
    {
        int err = 0;
        if (writeFully(m_fd, static_cast<std::int64_t>(m_size), data, len, err) < len) {
            error = std::string("cannot write a sort file: ") + std::strerror(err);
            return false;
        }
        m_size += len;
        return true;
    }

    // Starts reading from the beginning through a buffer of about the given
    // size (at least one entry).
    bool rewind(std::size_t bytes, std::string& error)
    {
        m_readAt = 0;
        // The buffer holds whole entries plus one entry of room that fill leaves unused. With
        // 14-byte entries and 4096 bytes asked for, 292 entries (4088 bytes) are read at a time
        // into 4102 bytes.
        m_buf.resize(std::max<std::size_t>(bytes / m_entryLen, 1) * m_entryLen + m_entryLen);
        m_have = 0;
        m_pos = 0;
        return fill(error);
    }

    bool atEnd() const { return m_pos >= m_have; }
    const std::uint8_t* current() const { return m_buf.data() + m_pos; }

    // May refill the buffer, so a pointer taken from current() must not be used after this call.
    bool advance(std::string& error)
    {
        m_pos += m_entryLen;
        if (m_pos >= m_have)
            return fill(error);
        return true;
    }

private:
    // Replaces the buffer with the next whole entries of the run. When none are left, want is 0
    // and m_have stays 0, which makes atEnd true without an error.
    bool fill(std::string& error)
    {
        m_pos = 0;
        m_have = 0;
        const std::size_t want = std::min<std::uint64_t>(m_buf.size() - m_entryLen, m_size - m_readAt);
        int err = 0;
        const long long n = readFully(m_fd, static_cast<std::int64_t>(m_readAt), m_buf.data(), want, err);
        if (n != static_cast<long long>(want)) {
            // A sort file ends where its last run was written: a short read
            // is a failed one.
            error = std::string("cannot read a sort file: ") + std::strerror(n < 0 ? err : EIO);
            return false;
        }
        m_have = want;
        m_readAt += want;
        return true;
    }

    std::size_t m_entryLen;
    int m_fd = -1;
    std::uint64_t m_size = 0;
    std::uint64_t m_readAt = 0;
    std::vector<std::uint8_t> m_buf;
    std::size_t m_have = 0;
    std::size_t m_pos = 0;
};

// Each buffered entry also costs a Slot during the sort, so both count against the memory. The
// initializers rely on m_entryLen being declared before m_capacity. A key of 10 bytes gives
// 14-byte entries; with 16-byte slots, 1 MiB then holds 34952 of them. Tiny limits still get 64
// entries.
CdxSorter::CdxSorter(int keyLen, std::string tempFolder, std::size_t memoryBytes)
    : m_keyLen(static_cast<std::size_t>(keyLen))
    , m_entryLen(static_cast<std::size_t>(keyLen) + 4)
    , m_folder(std::move(tempFolder))
    , m_capacity(std::max<std::size_t>(memoryBytes / (m_entryLen + sizeof(Slot)), 64))
{
}

// Defined here because destroying m_runs needs the complete Run type, which the header only
// declares.
CdxSorter::~CdxSorter() = default;

// A full buffer is spilled before the new entry goes in, not after the last one that fits, so
// input of exactly m_capacity entries is still sorted without a file. Keys shorter than m_keyLen
// are padded with blanks and longer ones cut. Record 258 is stored as the bytes 00 00 01 02.
int CdxSorter::add(std::string_view key, std::uint32_t recNo)
{
    if (m_buffer.size() / m_entryLen >= m_capacity)
        if (const int rc = spill(); rc != 0)
            return rc;
    // The whole buffer at once: growing it step by step would hold the old
    // and the new copy together (memory not yet used costs nothing).
    if (m_buffer.capacity() == 0)
        m_buffer.reserve(m_capacity * m_entryLen);
    const std::size_t at = m_buffer.size();
    m_buffer.resize(at + m_entryLen, 0x20);
    std::memcpy(m_buffer.data() + at, key.data(), std::min(key.size(), m_keyLen));
    // The record number big-endian after the key: one memcmp orders both.
    for (int i = 0; i < 4; ++i)
        m_buffer[at + m_keyLen + static_cast<std::size_t>(i)]
            = static_cast<std::uint8_t>(recNo >> (24 - 8 * i));
    return 0;
}

// Orders m_order only; the entries stay where they are in m_buffer and are read through
// Slot::index.
void CdxSorter::sortBuffer()
{
    const std::size_t n = m_buffer.size() / m_entryLen;
    const std::uint8_t* base = m_buffer.data();
    const std::size_t len = m_entryLen;
    // A one-byte key makes a five-byte entry, shorter than the prefix. The zero bytes filling it
    // up are the same for all entries, so they don't affect the order.
    const std::size_t head = std::min<std::size_t>(8, len);
    m_order.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        std::uint8_t bytes[8] = {};
        std::memcpy(bytes, base + i * len, head);
        m_order[i] = Slot { bigEndian64(bytes), static_cast<std::uint32_t>(i) };
    }
    std::sort(m_order.begin(), m_order.end(), [base, len, head](const Slot& a, const Slot& b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        // Only the bytes behind the prefix are left to compare: 6 of a 14-byte entry, none when
        // the entry fits in the prefix.
        return std::memcmp(base + a.index * len + head, base + b.index * len + head, len - head) < 0;
    });
}

// Writes the sorted buffer as one run and empties it. On failure the unfinished run is closed and
// m_buffer keeps its entries.
int CdxSorter::spill()
{
    sortBuffer();
    auto run = std::make_unique<Run>(m_entryLen);
    if (!run->create(m_folder, m_error))
        return e4create;
    std::vector<std::uint8_t> out;
    // The extra entry covers the one that carries the block past bufferBytes, so out never has to
    // grow.
    out.reserve(Run::bufferBytes + m_entryLen);
    for (const Slot& slot : m_order) {
        const std::uint8_t* e = m_buffer.data() + static_cast<std::size_t>(slot.index) * m_entryLen;
        out.insert(out.end(), e, e + m_entryLen);
        if (out.size() >= Run::bufferBytes) {
            if (!run->write(out.data(), out.size(), m_error))
                return e4write;
            out.clear();
        }
    }
    if (!out.empty() && !run->write(out.data(), out.size(), m_error))
        return e4write;
    m_runs.push_back(std::move(run));
    // clear keeps the allocation, so add fills the same memory again without reserving anew.
    m_buffer.clear();
    m_order.clear();
    return 0;
}

namespace {

std::uint32_t recOf(const std::uint8_t* e, std::size_t keyLen)
{
    return byteorder::getBig32(e + keyLen);
}

} // namespace

// The key pointer given to out leads into a buffer that is later refilled or released, so it holds
// only during the call. Equal entries are all delivered.
int CdxSorter::finish(const Output& out)
{
    if (m_runs.empty()) {
        sortBuffer();
        for (const Slot& slot : m_order) {
            const std::uint8_t* e = m_buffer.data() + static_cast<std::size_t>(slot.index) * m_entryLen;
            if (const int rc = out(e, recOf(e, m_keyLen)); rc != 0)
                return rc;
        }
        m_buffer = std::vector<std::uint8_t>();
        m_order = std::vector<Slot>();
        return 0;
    }
    // The remaining entries become the last run, so the merge has a single kind of source.
    if (!m_buffer.empty())
        if (const int rc = spill(); rc != 0)
            return rc;
    // Assigning empty vectors gives the memory back, which clear would not, before the runs
    // allocate their own buffers.
    m_buffer = std::vector<std::uint8_t>();
    m_order = std::vector<Slot>();
    // The runs share the memory the buffer had.
    const std::size_t perRun
        = std::clamp<std::size_t>(m_capacity * m_entryLen / m_runs.size(), 4 * 1024, Run::bufferBytes);
    // With 489328 bytes of entries, 20 runs get 24466 bytes each, while 2 runs are held to 64 KiB.
    // The floor of 4 KiB means that very many runs together take more than the buffer did.
    for (auto& run : m_runs)
        if (!run->rewind(perRun, m_error))
            return e4read;
    // A binary heap of the runs by their current entries, each beside its
    // first sixteen bytes so that most comparisons stay in the heap; the
    // smallest is taken, its run moves on and sinks to its place.
    const std::size_t len = m_entryLen;
    const std::size_t head = std::min<std::size_t>(16, len);
    struct Head {
        std::uint64_t high;
        std::uint64_t low;
        std::size_t run;
    };
    auto headOf = [head](const std::uint8_t* e, std::size_t run) {
        std::uint8_t bytes[16] = {};
        std::memcpy(bytes, e, head);
        return Head { bigEndian64(bytes), bigEndian64(bytes + 8), run };
    };
    // A tie on the sixteen bytes is settled from the runs' current entries, so each Head must
    // match its run's position and no run at its end may be in the heap.
    auto below = [this, len, head](const Head& a, const Head& b) {
        if (a.high != b.high)
            return a.high < b.high;
        if (a.low != b.low)
            return a.low < b.low;
        return std::memcmp(m_runs[a.run]->current() + head, m_runs[b.run]->current() + head, len - head) < 0;
    };
    std::vector<Head> heap;
    heap.reserve(m_runs.size());
    for (std::size_t i = 0; i < m_runs.size(); ++i)
        if (!m_runs[i]->atEnd())
            heap.push_back(headOf(m_runs[i]->current(), i));
    // Moves the entry at position at down until neither child is below it. Both subtrees must
    // already be in heap order, and the heap must not be empty.
    auto sink = [&heap, &below](std::size_t at) {
        const std::size_t n = heap.size();
        const Head moving = heap[at];
        for (;;) {
            std::size_t child = 2 * at + 1;
            if (child >= n)
                break;
            if (child + 1 < n && below(heap[child + 1], heap[child]))
                ++child;
            if (!below(heap[child], moving))
                break;
            heap[at] = heap[child];
            at = child;
        }
        heap[at] = moving;
    };
    // Starts at the last parent and works back to the root: with 5 runs, positions 1 and then 0.
    for (std::size_t i = heap.size() / 2; i-- > 0;)
        sink(i);
    while (!heap.empty()) {
        Run& run = *m_runs[heap.front().run];
        const std::uint8_t* e = run.current();
        // Must come before advance, which may overwrite the bytes e points to.
        if (const int rc = out(e, recOf(e, m_keyLen)); rc != 0)
            return rc;
        if (!run.advance(m_error))
            return e4read;
        if (run.atEnd()) {
            // An exhausted run gives its place to the last one; if it was the only one, pop_back
            // leaves the heap empty and the loop ends.
            heap.front() = heap.back();
            heap.pop_back();
        } else {
            heap.front() = headOf(run.current(), heap.front().run);
        }
        if (!heap.empty())
            sink(0);
    }
    // Destroying the runs closes their unlinked files, which frees the disk space.
    m_runs.clear();
    return 0;
}

} // namespace xbase
