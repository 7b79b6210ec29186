#pragma once
// Sorts (key, record number) entries of one tag with bounded memory: entries
// gather in a buffer; a full buffer is sorted and written as a run to a
// temporary file in a given folder; the runs are merged at the end.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace xbase {

class CdxSorter {
public:
    // Receives the entries in order; a nonzero result stops the merge.
    using Output = std::function<int(const std::uint8_t* key, std::uint32_t recNo)>;

    CdxSorter(int keyLen, std::string tempFolder, std::size_t memoryBytes);
    ~CdxSorter();
    CdxSorter(const CdxSorter&) = delete;
    CdxSorter& operator=(const CdxSorter&) = delete;

    // 0, or e4create / e4write when a run cannot be written.
    int add(std::string_view key, std::uint32_t recNo);
    // Delivers every entry in order; 0, a read/write error or out's result.
    int finish(const Output& out);

    std::size_t runCount() const { return m_runs.size(); }
    const std::string& errorString() const { return m_error; }

    class Run;

private:
    int spill();
    void sortBuffer();

    std::size_t m_keyLen;
    std::size_t m_entryLen;
    std::string m_folder;
    std::size_t m_capacity; // entries per buffer
    std::vector<std::uint8_t> m_buffer;
    // Sort order: the first eight bytes of each entry beside its index, so
    // most comparisons stay in this array.
    struct Slot {
        std::uint64_t prefix;
        std::uint32_t index;
    };
    std::vector<Slot> m_order;
    std::vector<std::unique_ptr<Run>> m_runs;
    std::string m_error;
};

} // namespace xbase
