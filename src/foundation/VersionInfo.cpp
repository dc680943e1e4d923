// Reading a version block. Each node is checked against what remains of its parent before any
// part of it is read.
#include "foundation/VersionInfo.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "fw/core/Text.h"

namespace {

constexpr std::size_t kHeaderSize = 6;

std::size_t Align4(std::size_t offset) { return (offset + 3) & ~std::size_t{3}; }

std::uint16_t U16At(std::span<const std::uint8_t> block, std::size_t offset) {
  return static_cast<std::uint16_t>(block[offset] | (block[offset + 1] << 8));
}

std::uint32_t U32At(std::span<const std::uint8_t> block, std::size_t offset) {
  return U16At(block, offset) | (static_cast<std::uint32_t>(U16At(block, offset + 2)) << 16);
}

// One node: where it starts and ends, its key, and where its value and children start.
struct Node {
  std::size_t begin{};
  std::size_t end{};
  std::uint16_t valueLength{};
  std::wstring key;
  std::size_t valueBegin{};
};

// A zero-terminated UTF-16 text from offset, which must end before limit; nullopt when the
// terminator is missing. next gets the offset past the terminator.
std::optional<std::wstring> TextAt(std::span<const std::uint8_t> block, std::size_t offset,
                                   std::size_t limit, std::size_t& next) {
  std::u16string units;
  for (std::size_t at = offset; at + 2 <= limit; at += 2) {
    const char16_t unit = U16At(block, at);
    if (unit == 0) {
      next = at + 2;
      return fw::Utf16ToWide(units);
    }
    units.push_back(unit);
  }
  return std::nullopt;
}

// The node at offset, which must lie inside [offset, limit).
std::optional<Node> NodeAt(std::span<const std::uint8_t> block, std::size_t offset,
                           std::size_t limit) {
  if (offset > limit || limit - offset < kHeaderSize) return std::nullopt;
  const std::size_t length = U16At(block, offset);
  if (length < kHeaderSize || length > limit - offset) return std::nullopt;
  Node node;
  node.begin = offset;
  node.end = offset + length;
  node.valueLength = U16At(block, offset + 2);
  std::size_t afterKey = 0;
  auto key = TextAt(block, offset + kHeaderSize, node.end, afterKey);
  if (!key) return std::nullopt;
  node.key = std::move(*key);
  node.valueBegin = std::min(Align4(afterKey), node.end);
  return node;
}

// The children of a node whose children start at offset: each one inside the node. nullopt
// when one does not fit.
std::optional<std::vector<Node>> Children(std::span<const std::uint8_t> block, std::size_t offset,
                                          std::size_t end) {
  std::vector<Node> children;
  for (std::size_t at = Align4(offset); at < end; at = Align4(children.back().end)) {
    auto child = NodeAt(block, at, end);
    if (!child) return std::nullopt;
    children.push_back(std::move(*child));
  }
  return children;
}

// The hexadecimal number of a table key; digits after the eighth and any other character stop it.
std::uint32_t HexKey(std::wstring_view key) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < key.size() && i < 8; ++i) {
    const wchar_t c = key[i];
    std::uint32_t digit = 0;
    if (c >= L'0' && c <= L'9') {
      digit = static_cast<std::uint32_t>(c - L'0');
    } else if (c >= L'a' && c <= L'f') {
      digit = static_cast<std::uint32_t>(c - L'a' + 10);
    } else if (c >= L'A' && c <= L'F') {
      digit = static_cast<std::uint32_t>(c - L'A' + 10);
    } else {
      break;
    }
    value = value << 4 | digit;
  }
  return value;
}

// The string tables of a "StringFileInfo" node; nullopt when a node does not fit.
std::optional<std::vector<CVersionStringTable>> StringTables(std::span<const std::uint8_t> block,
                                                             const Node& info) {
  const auto tableNodes = Children(block, info.valueBegin, info.end);
  if (!tableNodes) return std::nullopt;
  std::vector<CVersionStringTable> tables;
  for (const Node& tableNode : *tableNodes) {
    CVersionStringTable table;
    table.key = fw::Trim(tableNode.key);
    const std::uint32_t number = HexKey(table.key);
    table.language = static_cast<std::uint16_t>(number >> 16);
    table.codePage = static_cast<std::uint16_t>(number & 0xFFFF);
    const auto strings = Children(block, tableNode.valueBegin, tableNode.end);
    if (!strings) return std::nullopt;
    for (const Node& string : *strings) {
      std::size_t next = 0;
      // The value runs to its terminator, or to the node's end when it has none.
      auto value = TextAt(block, string.valueBegin, string.end, next);
      if (!value) {
        std::u16string units;
        for (std::size_t at = string.valueBegin; at + 2 <= string.end; at += 2)
          units.push_back(U16At(block, at));
        value = fw::Utf16ToWide(units);
      }
      table.names.push_back(fw::Trim(string.key));
      table.values.push_back(std::move(*value));
    }
    tables.push_back(std::move(table));
  }
  return tables;
}

}  // namespace

void CVersionInfo::Clear() {
  version_.clear();
  secondVersion_.clear();
  fourthText_.clear();
  fixedFileInfo_.fill(0);
  tables_.clear();
}

bool CVersionInfo::Read(std::span<const std::uint8_t> block) {
  Clear();
  const auto root = NodeAt(block, 0, block.size());
  if (!root) return false;
  std::array<std::uint8_t, kFixedInfoSize> fixed{};
  std::wstring version;
  std::size_t childrenBegin = root->valueBegin;
  if (root->valueLength != 0) {
    if (root->valueLength > root->end - root->valueBegin) return false;
    std::memcpy(fixed.data(), block.data() + root->valueBegin,
                std::min<std::size_t>(root->valueLength, kFixedInfoSize));
    const std::span<const std::uint8_t> info(fixed);
    const std::uint32_t ms = U32At(info, 8);
    const std::uint32_t ls = U32At(info, 12);
    version = std::to_wstring(ms >> 16) + L'.' + std::to_wstring(ms & 0xFFFF) + L'.' +
              std::to_wstring(ls >> 16) + L'.' + std::to_wstring(ls & 0xFFFF);
    childrenBegin = root->valueBegin + root->valueLength;
  }
  const auto children = Children(block, childrenBegin, root->end);
  if (!children) return false;
  std::vector<CVersionStringTable> tables;
  for (const Node& child : *children) {
    if (!fw::EqualsNoCase(child.key, L"StringFileInfo")) continue;
    auto found = StringTables(block, child);
    if (!found) return false;
    for (auto& table : *found) tables.push_back(std::move(table));
  }
  fixedFileInfo_ = fixed;
  version_ = version;
  secondVersion_ = version;
  tables_ = std::move(tables);
  return true;
}
