// Element trees from the checked structure of a compound file.
#include "fw/core/CompoundFileReader.h"

#include <string>
#include <vector>

#include "fw/core/MiniContent.h"
#include "fw/core/SectorContent.h"
#include "fw/core/Text.h"

namespace fw {
namespace {

// Has to agree with the cut-off the check applied: it decides whether an element's chain holds
// sector numbers or mini sector numbers.
constexpr std::uint64_t kMiniStreamCutoff = 4096;

// Goes depth first: a storage is filled before it is inserted into its parent. Sector chains are
// moved out of elements, so the list can serve for one tree only.
HResult AddChildren(const std::shared_ptr<SectorFile>& file,
                    std::vector<CompoundFileMap::Element>& elements, std::uint32_t parent,
                    StorageNode& node) {
  for (const std::uint32_t id : elements[parent].children) {
    CompoundFileMap::Element& element = elements[id];
    const bool isStorage = element.type == 1;
    auto child = std::make_shared<StorageNode>(Utf16ToWide(element.name), isStorage);
    // The check compares ids, not names, so two siblings with the same key are first noticed here.
    if (node.Find(child->Key())) return kStgDocfileCorrupt;
    if (isStorage) {
      child->clsid = Guid::FromBytes(element.clsid.data());
      child->stateBits = element.stateBits;
      const HResult hr = AddChildren(file, elements, id, *child);
      if (hr != kStgOk) return hr;
    } else if (element.size >= kMiniStreamCutoff) {
      child->content =
          std::make_shared<SectorContent>(file, std::move(element.chain), element.size);
    } else if (element.size > 0) {
      child->content = std::make_shared<MiniContent>(file, std::move(element.chain), element.size);
    }
    node.Insert(std::move(child));
  }
  return kStgOk;
}

}  // namespace

HResult CompoundFileReader::BuildTree(const std::shared_ptr<SectorFile>& file,
                                      std::shared_ptr<StorageNode>& root) {
  // The elements are taken out of the file object because building the tree uses them up. root is
  // set only when the whole tree was built.
  std::vector<CompoundFileMap::Element> elements = file->TakeElements();
  if (elements.empty()) return kStgDocfileCorrupt;
  auto node = std::make_shared<StorageNode>(L"", true);
  node->clsid = Guid::FromBytes(elements[0].clsid.data());
  node->stateBits = elements[0].stateBits;
  const HResult hr = AddChildren(file, elements, 0, *node);
  if (hr == kStgOk) root = std::move(node);
  return hr;
}

}  // namespace fw
