// The property name table of the shape model: the document-level entries ahead of the shared
// shape property table, whose order every shape lookup walks.
#include "model/shape/ShapePropertyNames.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// Document-level entries (odd ids 1 to 39); their names belong to the case document, which
// names ids 1 and 9 only. No shape lookup searches them.
constexpr ShapePropertyName kDocumentEntries[] = {
    {1, L"FsMasterFile", L"", 0},
    {3, L"", L"", 0},
    {5, L"", L"", 0},
    {7, L"", L"", 0},
    {9, L"FsCustSettings", L"", 0},
    {11, L"", L"", 0},
    {13, L"", L"", 0},
    {15, L"", L"", 0},
    {17, L"", L"", 0},
    {19, L"", L"", 0},
    {21, L"", L"", 0},
    {23, L"", L"", 0},
    {25, L"", L"", 0},
    {27, L"", L"", 0},
    {29, L"", L"", 0},
    {31, L"", L"", 0},
    {33, L"", L"", 0},
    {35, L"", L"", 0},
    {37, L"", L"", 0},
    {39, L"", L"", 0},
};

static_assert(std::size(kDocumentEntries) == ShapePropertyNames::kDocumentEntryCount);

const std::array<ShapePropertyName, ShapePropertyNames::kEntryCount>& AllEntries() {
  static const auto all = [] {
    std::array<ShapePropertyName, ShapePropertyNames::kEntryCount> entries{};
    const auto shapes = ShapePropertyRows();
    auto out = std::copy(std::begin(kDocumentEntries), std::end(kDocumentEntries), entries.begin());
    std::copy_n(shapes.begin(), std::min(shapes.size(), ShapePropertyNames::kShapeEntryCount), out);
    return entries;
  }();
  return all;
}

}  // namespace

std::span<const ShapePropertyName> ShapePropertyNames::All() { return AllEntries(); }

std::span<const ShapePropertyName> ShapePropertyNames::ShapeEntries() {
  return ShapePropertyRows();
}

const ShapePropertyName* ShapePropertyNames::FindById(std::uint16_t id) {
  return FindPropertyRow(id);
}

const ShapePropertyName* ShapePropertyNames::FindByName(std::wstring_view name) {
  return name.empty() ? nullptr : FindPropertyRowByName(name);
}
