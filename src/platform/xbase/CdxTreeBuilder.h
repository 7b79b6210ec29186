#pragma once
// Builds a tag's B-tree bottom-up from entries delivered in order: leaves
// are filled in turn and written straight to the file, and each finished
// node passes its last entry to the level above.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/xbase/CdxNode.h"

namespace xbase {

class CdxPager;

class CdxTreeBuilder {
public:
    CdxTreeBuilder(CdxPager& pager, int keyLen, std::uint8_t fill, bool unique);
    ~CdxTreeBuilder();
    CdxTreeBuilder(const CdxTreeBuilder&) = delete;
    CdxTreeBuilder& operator=(const CdxTreeBuilder&) = delete;

    // Entries must come in ascending (key, record number) order.  A unique
    // tag keeps the first entry of each key.
    int add(const std::uint8_t* key, std::uint32_t recNo);
    // Writes the last nodes; root receives the root node's offset.
    int finish(std::uint32_t& root);

private:
    int addAt(std::size_t level, const std::uint8_t* key, std::uint32_t recNo, std::uint32_t child);
    std::unique_ptr<CdxNode> newNode(std::size_t level, std::uint32_t left);

    CdxPager& m_pager;
    int m_keyLen;
    std::uint8_t m_fill;
    bool m_unique;
    bool m_haveLast = false;
    std::vector<std::uint8_t> m_lastKey;
    std::uint32_t m_lastRec = 0;
    struct Level {
        std::unique_ptr<CdxNode> node;
        std::uint32_t finished = 0;
    };
    std::vector<Level> m_levels;
};

} // namespace xbase
