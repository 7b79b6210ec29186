#pragma once
// A leaf node read entry by entry in its stored page, without decoding it
// into a CdxNode: what a cursor stepping forward along the leaves of a tag
// needs.  open checks the whole page as CdxNode::decode does (with the same
// reasons) and notes per entry its record number, the key bytes it shares
// with the entry before, the fill bytes cut from its end and where its own
// key bytes lie; a key is then rebuilt from the one before it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/xbase/CdxNode.h"

namespace xbase {

class CdxLeafScan {
public:
    // The page to open: filled by the caller, read by open.
    std::uint8_t* buffer() { return m_page.data(); }

    // Reads the page in buffer(); false with a reason when it is not a
    // valid node.  A valid interior node opens too (isLeaf() tells).
    bool open(int keyLen, std::uint8_t fill, std::string& error);

    bool isLeaf() const { return m_leaf; }
    int count() const { return static_cast<int>(m_entries.size()); }
    std::uint32_t left() const { return m_left; }
    std::uint32_t right() const { return m_right; }
    std::uint32_t rec(int i) const { return m_entries[static_cast<std::size_t>(i)].rec; }

    // Entry i against a whole key and record number (<0, 0, >0), when
    // prevKey is the key of entry i - 1 (any key for entry 0).
    int compareWith(int i, const std::uint8_t* prevKey, std::uint32_t prevRec) const;
    // Turns key (keyLen bytes) from the key of entry i - 1 (anything for
    // entry 0) into the key of entry i: only the bytes that differ are
    // written.
    void rebuild(int i, std::uint8_t* key) const;

private:
    struct Entry {
        std::uint32_t rec;
        std::uint16_t at; // the entry's own key bytes in the page
        std::uint8_t dup;
        std::uint8_t trail;
    };
    // The page, and room for reading an entry's bytes as one word.
    std::array<std::uint8_t, CdxNode::pageSize + 8> m_page {};
    std::vector<Entry> m_entries;
    int m_keyLen = 0;
    std::uint8_t m_fill = 0;
    bool m_leaf = false;
    std::uint32_t m_left = CdxNode::none;
    std::uint32_t m_right = CdxNode::none;
};

} // namespace xbase
