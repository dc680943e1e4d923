// The structure of a compound file as its check found it: sector size, allocation tables, where
// the tables, the directory and the mini stream lie, and every element with its sector chain.
// Readers build the element tree from it; in-place commits start from it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fw {

struct CompoundFileMap {
  struct Element {
    std::u16string name;
    std::uint8_t type = 0;  // 5 root, 1 storage, 2 stream
    std::array<std::uint8_t, 16> clsid{};
    std::uint32_t stateBits = 0;
    std::uint64_t size = 0;
    // Streams: sectors (mini sectors when size is under the cut-off), in stream order.
    std::vector<std::uint32_t> chain;
    // Storages: the directory ids of their elements.
    std::vector<std::uint32_t> children;
  };

  std::uint16_t version = 0;
  std::uint32_t sectorSize = 0;
  // Sectors the file holds after its header.
  std::uint64_t sectorCount = 0;
  std::vector<std::uint32_t> fat;
  std::vector<std::uint32_t> fatSectors;
  std::vector<std::uint32_t> difatSectors;
  std::vector<std::uint32_t> directoryChain;
  std::vector<std::uint8_t> directory;
  std::vector<std::uint32_t> miniFat;
  std::vector<std::uint32_t> miniFatChain;
  std::vector<std::uint32_t> miniStreamChain;
  std::uint64_t miniStreamSize = 0;
  // By directory id; entries the tree does not reach stay empty (type 0).
  std::vector<Element> elements;
};

}  // namespace fw
